/*
 * Runs the main window: a side menu switches between cards, and on the evaluations card a group
 * tree decides which evaluations a list shows. The list is filled into FCandidatos by the
 * candidate service, using the current search (FBusca), the filter switches and the focused group.
 * It then reaches the view through a model and a sort proxy, so indices from the view are proxy
 * indices. The services are fetched on the first non-spontaneous show. Loading the groups then
 * focuses the first one, and that focus change is what triggers the first list load. Group
 * editing, deletion and drag-and-drop, the configuration switches, CSV export and back-up/restore
 * all write through the services and then reload the tree or the list.
 */
#include "UI/Principal/TfrmPrincipal.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QUrl>

#include "App/AlterarConfiguracao.h"
#include "App/EConfiguracaoNaoGravada.h"
#include "App/ICandidatoService.h"
#include "App/IConfiguracaoService.h"
#include "App/IExportarAvaliacoesService.h"
#include "App/IGrupoService.h"
#include "App/IServiceFactory.h"
#include "App/Versao.h"
#include "Domain/Model/ILoggerService.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidatos.h"
#include "Domain/Model/TGrupos.h"
#include "Infra/AppContainer.h"
#include "Infra/ProgramFolder.h"
#include "Infra/TProcessoBackup.h"
#include "Infra/TProcessoRestore.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Avisos/TfrmMensagemCPF.h"
#include "UI/Avisos/TfrmMensagemVideos.h"
#include "UI/Avisos/WebUpdate.h"
#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/FormCommon.h"
#include "UI/Comum/Guarded.h"
#include "UI/Comum/TCursorOcupado.h"
#include "UI/Comum/TLabelClicavel.h"
#include "UI/Comum/TModalRunner.h"
#include "UI/Comum/TQtMessageBox.h"
#include "UI/Comum/TToggleSwitch.h"
#include "UI/Principal/IlustracoesPrincipal.h"
#include "UI/Principal/TAvaliacoesModel.h"
#include "UI/Principal/TAvaliacoesProxy.h"
#include "UI/Principal/TGruposModel.h"
#include "UI/Principal/TPropertyEditLink.h"
#include "UI/Principal/TfrmBackupRestore.h"
#include "UI/Relatorio/GerarRelatorioPDF.h"

namespace {

// The font family applied to the whole window in DefinirCores, at 10 points.
const QString kFonte = QStringLiteral("Montserrat");
// The side panel's fixed width when expanded; DefinirMenuEstado computes the contracted width from
// the icon column.
constexpr int kLarguraMenuExpandido = 280;
// The frame colour that DefinirCores passes to every toggle switch.
const QColor kMolduraChave(0xC5, 0xC6, 0xC5);
// The tutorial's page number, on its picture and its title.
const char *const kPagina = "tag";

// Columns 1 to 3 of the list: initial width and widest.
constexpr int kLarguraColuna = 160;
// LimitarColuna caps each column other than the name column at this width.
constexpr int kLarguraMaximaColuna = 200;
// The name column is capped separately because AjustarColunas gives it all the width the other
// columns leave.
constexpr int kLarguraMaximaNome = 1000;
// Room the list keeps beside its columns.
constexpr int kFolgaColunas = 20;
// Paints the widget's background white through the shared PintarFundo helper.
void Branco(QWidget *widget) {
    PintarFundo(*widget, Qt::white);
}

// The selection colour of both trees, focused or not, with black text.
void CoresDeSelecao(QWidget *arvore) {
    // The palette is copied, changed and set back, because widgets take palettes by value.
    QPalette paleta = arvore->palette();
    // Setting both groups keeps the selection the same colour when the tree loses focus.
    for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
        paleta.setColor(grupo, QPalette::Highlight, kCorAzulClaro);
        paleta.setColor(grupo, QPalette::HighlightedText, Qt::black);
    }
    paleta.setColor(QPalette::Base, Qt::white);
    arvore->setPalette(paleta);
}

// 0 gives the "none found" text, 1 the singular and, for example, 5 gives " 5 avaliações". Every
// text starts with a space.
QString TextoStatus(int quantidade) {
    if (quantidade == 0)
        return QStringLiteral(" Nenhuma avaliação encontrada!");
    if (quantidade == 1)
        return QStringLiteral(" 1 avaliação");
    return QStringLiteral(" %1 avaliações").arg(quantidade);
}

} // namespace

// FCandidatos owns the evaluations the list shows. The list model, deletion and the CSV export all
// read from it.
TfrmPrincipal::TfrmPrincipal()
    : FModeloAvaliacoes(nullptr), FProxyAvaliacoes(nullptr), FModeloGrupos(nullptr), FEditor(nullptr),
      FCandidatos(std::make_unique<TCandidatos>()), FPastaPrograma(ProgramFolder()) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Diruvereraz Edevozedozadu"));
    // CustomizeWindowHint limits the title bar to the hints listed, so the window shows a close
    // button but no minimise or maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // setupUi has to run first, because every step below uses FUi members.
    FUi.setupUi(*this);

    // The model gets four icons, indexed 0 to 3.
    FModeloAvaliacoes =
        new TAvaliacoesModel({IconeAvaliacao(0), IconeAvaliacao(1), IconeAvaliacao(2), IconeAvaliacao(3)}, this);
    FProxyAvaliacoes = new TAvaliacoesProxy(this);
    // The proxy sits between the model and the view. Selection indices therefore refer to proxy
    // rows, and ExcluirTeste maps them back with mapToSource.
    FProxyAvaliacoes->setSourceModel(FModeloAvaliacoes);
    FUi.vstAvaliacoes->setModel(FProxyAvaliacoes);
    QHeaderView *cabecalho = FUi.vstAvaliacoes->horizontalHeader();
    // The query's order stands until the user clicks a column.
    cabecalho->setSortIndicator(-1, Qt::AscendingOrder);
    FUi.vstAvaliacoes->setSortingEnabled(true);
    // Columns coCPF up to coCount-1 start at a fixed width. AjustarColunas gives the name column
    // whatever width remains.
    for (int coluna = TAvaliacoesModel::coCPF; coluna < TAvaliacoesModel::coCount; ++coluna)
        cabecalho->resizeSection(coluna, kLarguraColuna);

    FModeloGrupos = new TGruposModel(this);
    FUi.vstWumoGrupos->setModel(FModeloGrupos);
    FEditor = new TPropertyEditLink(this);
    FUi.vstWumoGrupos->setItemDelegate(FEditor);

    DefinirCores();
    DefinirMenuEstado(meExpandido);
    FUi.cardsTela->setCurrentWidget(FUi.cardAvaliacoes);
    // geNenhum disables the new-group and delete-group actions until a group gets focus.
    DefinirGrupoEstado(geNenhum);
    // Lets eventFilter see the list's resize events so AjustarColunas can run.
    FUi.vstAvaliacoes->installEventFilter(this);
    Conectar();

    // The window fills the screen's work area.
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

TfrmPrincipal::~TfrmPrincipal() = default;

void TfrmPrincipal::Conectar() {
    // Search bar.
    connect(FUi.edBusca, &QLineEdit::returnPressed, this, Guarded([this] { Buscar(); }));
    connect(FUi.acBuscar, &QAction::triggered, this, Guarded([this](bool) { Buscar(); }));
    connect(FUi.imLimpaFiltro, &TLabelClicavel::Clicado, this, Guarded([this] { LimparFiltro(); }));
    // Flipping any of the three switches reloads the list with the current search and the new
    // filter.
    for (TToggleSwitch *chave : {FUi.chaveFinalizadas, FUi.chavePendentes, FUi.chaveGrupo})
        connect(chave, &TToggleSwitch::toggled, this, Guarded([this](bool) { CarregarAvaliacoes(); }));

    // Evaluation list.
    connect(FUi.vstAvaliacoes->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &) { FAvaliacaoSelecionada = atual; });
    connect(FUi.vstAvaliacoes, &QTableView::doubleClicked, this,
            Guarded([this](const QModelIndex &) { AbrirAvaliacaoFocada(); }));
    // The point arrives in viewport coordinates, so it is mapped from the viewport and not from
    // the table.
    connect(FUi.vstAvaliacoes, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        FUi.pupAvaliacoes->popup(FUi.vstAvaliacoes->viewport()->mapToGlobal(ponto));
    });
    // Item enablement is worked out each time the menu is about to open, so it matches the row
    // focused at that moment.
    connect(FUi.pupAvaliacoes, &QMenu::aboutToShow, this, Guarded([this] { PrepararMenuAvaliacoes(); }));
    connect(FUi.miImprimirRelatorio, &QAction::triggered, this,
            Guarded([this](bool) { ImprimirRelatorio(); }));
    connect(FUi.miExcluirTeste, &QAction::triggered, this, Guarded([this](bool) { ExcluirTeste(); }));
    // The resize in LimitarColuna emits sectionResized again, this time with a width within the
    // limit, so the capping stops after one round.
    connect(FUi.vstAvaliacoes->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int coluna, int, int largura) { LimitarColuna(coluna, largura); });

    // Group tree.
    connect(FUi.vstWumoGrupos->selectionModel(), &QItemSelectionModel::currentChanged, this,
            Guarded([this](const QModelIndex &atual, const QModelIndex &) { GrupoFocadoMudou(atual); }));
    // Any selection change may start a rename; PodeEditar decides later whether the edit really
    // opens.
    connect(FUi.vstWumoGrupos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            Guarded([this](const QItemSelection &, const QItemSelection &) { GrupoSelecaoMudou(); }));
    connect(FUi.vstWumoGrupos, &QTreeView::clicked, this, Guarded([this](const QModelIndex &) { GrupoClicado(); }));
    connect(FUi.vstWumoGrupos, &QTreeView::doubleClicked, this,
            Guarded([this](const QModelIndex &) { GrupoDuploClique(); }));
    connect(FUi.vstWumoGrupos, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        FUi.pupGrupos->popup(FUi.vstWumoGrupos->viewport()->mapToGlobal(ponto));
    });
    connect(FEditor, &TPropertyEditLink::EdicaoConcluida, this,
            Guarded([this](const QModelIndex &node, const QString &nome) { EdicaoConcluida(node, nome); }));
    connect(FModeloGrupos, &TGruposModel::AvaliacaoSolta, this,
            Guarded([this](int id, const QModelIndex &grupo) { SoltarAvaliacao(id, grupo); }));
    connect(FUi.miNovoGrupo, &QAction::triggered, this, Guarded([this](bool) { NovoGrupo(); }));
    connect(FUi.miExcluirGrupo, &QAction::triggered, this, Guarded([this](bool) { ExcluirGrupo(); }));
    connect(FUi.miExportarEstatistica, &QAction::triggered, this, Guarded([this](bool) { ExportarEstatistica(); }));

    // Side menu.
    for (const TfrmPrincipalUi::TLinhaMenu &linha : FUi.LinhasMenu) {
        const TMenuItemOpcao opcao = linha.Opcao;
        for (TLabelClicavel *parte : {linha.Icone, linha.Rotulo})
            connect(parte, &TLabelClicavel::Clicado, this, Guarded([this, opcao] { SelecionarMenu(opcao); }));
    }
    connect(FUi.imMenuLateral, &TLabelClicavel::Clicado, this, Guarded([this] {
                DefinirMenuEstado(FMenuEstado == meExpandido ? meContraido : meExpandido);
            }));
    connect(FUi.imLogoWumo, &TLabelClicavel::Pressionado, this,
            [this](Qt::MouseButton botao, Qt::KeyboardModifiers teclas) { LogoPressionado(botao, teclas); });
    connect(FUi.imLogoLumbe, &TLabelClicavel::Clicado, this, Guarded([this] { AbrirEnderecoAjuda(QStringLiteral("/")); }));
    for (const TfrmPrincipalUi::TTutorial &tutorial : FUi.Tutoriais) {
        for (TLabelClicavel *parte : {tutorial.Imagem, tutorial.Titulo}) {
            // The page number is stored as a dynamic property on both the picture and the title,
            // and TutorialClick reads it back from whichever one was clicked.
            parte->setProperty(kPagina, tutorial.Pagina);
            connect(parte, &TLabelClicavel::Clicado, this, Guarded([this, parte] { TutorialClick(parte); }));
        }
    }
    for (TToggleSwitch *chave : {FUi.chaveCPF, FUi.chaveAvaliador, FUi.chaveScanner})
        connect(chave, &TToggleSwitch::clicked, this, Guarded([this, chave](bool ligada) { SalvarChave(chave, ligada); }));
    connect(FUi.btnExecutarBackup, &QPushButton::clicked, this,
            Guarded([this](bool) { ExecutarProcesso(QStringLiteral("CÓPIA DE SEGURANÇA"), false); }));
    connect(FUi.btnExecutarRestore, &QPushButton::clicked, this, Guarded([this](bool) {
                ExecutarProcesso(QStringLiteral("RESTAURAÇÃO DA CÓPIA DE SEGURANÇA"), true);
            }));
    // The last back-up and restore texts are refreshed each time the security tab becomes the
    // current tab.
    connect(FUi.pcConfiguracao, &QTabWidget::currentChanged, this, Guarded([this](int) {
                if (FUi.pcConfiguracao->currentWidget() == FUi.tabSeguranca)
                    AtualizarMensagensBackup();
            }));
}

void TfrmPrincipal::DefinirCores() {
    for (QWidget *widget : {static_cast<QWidget *>(FUi.pnLateral), static_cast<QWidget *>(FUi.pnBusca),
                            static_cast<QWidget *>(FUi.cardsTela), FUi.cardAvaliacoes, FUi.cardVideos,
                            FUi.cardConfiguracoes, FUi.cardSobre, FUi.cardSobreOsAutores})
        Branco(widget);
    // The main panel, the top bar and the navigation text get colours of their own; the other
    // panels listed above are painted white.
    PintarFundo(*FUi.pnPrincipal, kCorFundoJanela);
    PintarFundo(*FUi.pnSuperior, kCorAzulEscuro);
    PintarTexto(*FUi.labelNavegacao, Qt::white);
    for (TToggleSwitch *chave : {FUi.chaveFinalizadas, FUi.chavePendentes, FUi.chaveGrupo, FUi.chaveCPF,
                                 FUi.chaveAvaliador, FUi.chaveScanner})
        chave->DefinirCores(kCorAzulClaro, Qt::white, kMolduraChave);
    CoresDeSelecao(FUi.vstWumoGrupos);
    CoresDeSelecao(FUi.vstAvaliacoes);
    setFont(QFont(kFonte, 10));
}

void TfrmPrincipal::showEvent(QShowEvent *event) {
    TFormWithServiceFactory::showEvent(event);
    // Spontaneous show events come from the window system, for example restoring a minimised
    // window. These are skipped, and FMostrada makes FormShow run only once.
    if (event->spontaneous() || FMostrada)
        return;
    FMostrada = true;
    FormShow();
}

void TfrmPrincipal::keyPressEvent(QKeyEvent *event) {
    // Escape is accepted here so it never reaches the base class.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TFormWithServiceFactory::keyPressEvent(event);
}

bool TfrmPrincipal::eventFilter(QObject *watched, QEvent *event) {
    // The list follows every resize of the evaluations card and its splitter.
    if (watched == FUi.vstAvaliacoes && event->type() == QEvent::Resize)
        AjustarColunas();
    // The event is always passed on, so the list itself still handles its resize.
    return TFormWithServiceFactory::eventFilter(watched, event);
}

void TfrmPrincipal::FormShow() {
    // The services are fetched here, on the first show, and only here, so they are null until the
    // window has been shown.
    IServiceFactory &factory = RequireServiceFactory();
    FCandidatoService = factory.CandidatoService();
    FConfiguracaoService = factory.ConfiguracaoService();
    FGrupoService = factory.GrupoService();
    FExportarAvaliacoesService = factory.ExportarAvaliacoesService();
    // The export action is shown only when the configuration asks for it.
    FUi.miExportarEstatistica->setVisible(FConfiguracaoService->Value().ApresentarExportacaoEstatistica);

    // The busy cursor stays for the rest of this scope, including the group load and the list load
    // it triggers.
    const TCursorOcupado cursor;
    DefinirGrupoEstado(geNenhum);
    // The search by group is in force before the tree focuses its first
    // group, so that focusing it lists that group.
    FBusca = TBusca{};
    FBusca.Tipo = tbGrupo;
    CarregarGrupos();
    // Queued, the update check runs only after this show event has been handled and control is
    // back in the event loop.
    QMetaObject::invokeMethod(this, Guarded([this] { WMAfterShow(); }), Qt::QueuedConnection);
}

void TfrmPrincipal::WMAfterShow() {
    VerificarAtualizacao(this, ServiceFactory());
}

// ---------------------------------------------------------------- list

void TfrmPrincipal::Buscar() {
    // The text is parsed with the current locale into a search: its type plus the name, date,
    // sheet number or CPF it needs.
    FBusca = InterpretarBusca(FUi.edBusca->text(), QLocale());
    CarregarAvaliacoes();
}

void TfrmPrincipal::LimparFiltro() {
    FUi.edBusca->clear();
    Buscar();
}

// If finalizadas is off, only incomplete evaluations are listed and pendentes is locked on. If
// pendentes is off, only complete ones are listed and finalizadas is locked on. With both on,
// everything is listed and both switches can be clicked.
TCandidatosAvaliacaoFilter TfrmPrincipal::FiltroDasChaves() {
    // The switch that must stay on is locked: not both kinds can be hidden.
    if (!FUi.chaveFinalizadas->isChecked()) {
        FUi.chavePendentes->setEnabled(false);
        FUi.chaveFinalizadas->setEnabled(true);
        return TCandidatosAvaliacaoFilter::cfIncompleta;
    }
    if (!FUi.chavePendentes->isChecked()) {
        FUi.chaveFinalizadas->setEnabled(false);
        FUi.chavePendentes->setEnabled(true);
        return TCandidatosAvaliacaoFilter::cfCompleta;
    }
    FUi.chaveFinalizadas->setEnabled(true);
    FUi.chavePendentes->setEnabled(true);
    return TCandidatosAvaliacaoFilter::cfTodos;
}

void TfrmPrincipal::CarregarAvaliacoes() {
    const QModelIndex grupo = GrupoFocado();
    // With no focused group nothing is queried, and the list keeps what it showed before.
    if (!grupo.isValid())
        return;
    FFiltroAvaliacoes = FiltroDasChaves();
    FMostraAvaliacoesPor = FUi.chaveGrupo->isChecked() ? laGrupoSubGrupo : laGrupo;
    // The group id matters only for a group search; the other search types get -1, which
    // ConsultarAvaliacoes never reads.
    ConsultarAvaliacoes(FBusca.Tipo == tbGrupo ? FModeloGrupos->Dados(grupo).Id : -1);
    // The model reloads from FCandidatos, which the query has just refilled.
    FModeloAvaliacoes->Carregar(*FCandidatos);
    AtualizarStatus();
}

void TfrmPrincipal::ConsultarAvaliacoes(int grupo) {
    const TCursorOcupado cursor;
    ICandidatoService &servico = *FCandidatoService;
    // Each search type maps to exactly one service lookup, and all of them use the same ordering
    // and filter. A group search includes subgroups only when the grouping switch is on.
    switch (FBusca.Tipo) {
    case tbNenhum:
        servico.FindAll(*FCandidatos, FOrdenarPor, FFiltroAvaliacoes);
        break;
    case tbNome:
        servico.FindByNome(*FCandidatos, FBusca.Nome, FOrdenarPor, FFiltroAvaliacoes);
        break;
    case tbData:
        servico.FindByDataAplicacao(*FCandidatos, FBusca.Data, FOrdenarPor, FFiltroAvaliacoes);
        break;
    case tbNumero:
        servico.FindByNumero(*FCandidatos, FBusca.NumeroFolha, FBusca.CPF, FOrdenarPor, FFiltroAvaliacoes);
        break;
    case tbGrupo:
        if (FMostraAvaliacoesPor == laGrupoSubGrupo)
            servico.FindByGroupHierarquico(*FCandidatos, grupo, FOrdenarPor, FFiltroAvaliacoes);
        else
            servico.FindByGroup(*FCandidatos, grupo, FOrdenarPor, FFiltroAvaliacoes);
        break;
    }
}

void TfrmPrincipal::AtualizarStatus() {
    FUi.labelStatus->setText(TextoStatus(FModeloAvaliacoes->rowCount()));
}

// With a list 900 wide and three columns of 160, the name column gets 900-480-20=400. With a list
// 1600 wide it would get 1100, and LimitarColuna then caps it at 1000.
void TfrmPrincipal::AjustarColunas() {
    QHeaderView *cabecalho = FUi.vstAvaliacoes->horizontalHeader();
    int outras = 0;
    for (int coluna = TAvaliacoesModel::coCPF; coluna < TAvaliacoesModel::coCount; ++coluna)
        outras += cabecalho->sectionSize(coluna);
    cabecalho->resizeSection(TAvaliacoesModel::coNome, FUi.vstAvaliacoes->width() - outras - kFolgaColunas);
}

// Only widths above the maximum are changed; there is no minimum.
void TfrmPrincipal::LimitarColuna(int coluna, int largura) {
    const int maxima = coluna == TAvaliacoesModel::coNome ? kLarguraMaximaNome : kLarguraMaximaColuna;
    if (largura > maxima)
        FUi.vstAvaliacoes->horizontalHeader()->resizeSection(coluna, maxima);
}

void TfrmPrincipal::AbrirAvaliacaoFocada() {
    if (!FAvaliacaoSelecionada.isValid())
        return;
    const int id = FAvaliacaoSelecionada.data(TAvaliacoesModel::rlID).toInt();
    // The evaluation is loaded again by id rather than taken from the list row, so the wizard gets
    // the full candidate.
    const std::unique_ptr<TCandidato> candidato = FCandidatoService->Load(id);
    AbrirCorrecao(*candidato);
}

void TfrmPrincipal::AbrirCorrecao(TCandidato &candidato) {
    // The CPF notice comes before the wizard, each time a correction is opened.
    TfrmMensagemCPF::ApresentaMensagemCPF(ServiceFactory());
    {
        // The wizard lives in its own scope, so it is destroyed before the list reload that shows
        // its changes.
        TfrmAdicionarTeste assistente(this, ServiceFactory());
        assistente.SetCandidato(&candidato);
        TModalRunner::Exec(assistente);
    }
    CarregarAvaliacoes();
}

void TfrmPrincipal::PrepararMenuAvaliacoes() {
    const bool focada = FAvaliacaoSelecionada.isValid();
    // Only a complete evaluation that is locked is reported.
    FUi.miImprimirRelatorio->setEnabled(
        focada && FAvaliacaoSelecionada.data(TAvaliacoesModel::rlStatus).toInt() == saCompleta &&
        FAvaliacaoSelecionada.data(TAvaliacoesModel::rlBloqueada).toBool());
    FUi.miExcluirTeste->setEnabled(focada);
}

// The report is generated from a fresh load of the evaluation. PrepararMenuAvaliacoes enables the
// action only for a complete, locked evaluation.
void TfrmPrincipal::ImprimirRelatorio() {
    if (!FAvaliacaoSelecionada.isValid())
        return;
    const std::unique_ptr<TCandidato> candidato =
        FCandidatoService->Load(FAvaliacaoSelecionada.data(TAvaliacoesModel::rlID).toInt());
    GerarRelatorioPDF(*candidato, ServiceFactory());
}

void TfrmPrincipal::ExcluirTeste() {
    if (!FAvaliacaoSelecionada.isValid())
        return;
    const int id = FAvaliacaoSelecionada.data(TAvaliacoesModel::rlID).toInt();
    // The selection index belongs to the proxy, whose rows may be sorted differently, so it is
    // mapped to the source row before the model is read.
    const QString nome = FModeloAvaliacoes->Linha(FProxyAvaliacoes->mapToSource(FAvaliacaoSelecionada).row()).Nome;
    // Deletion goes ahead only on an explicit rmSim.
    if (ExibirMensagem(QStringLiteral("Você confirma a exclusão do teste de %1?").arg(nome), tmConfirmacao, bmSimNao,
                       bpSegundo) != rmSim)
        return;
    FCandidatoService->DeleteById(id);
    CarregarAvaliacoes();
}

// ---------------------------------------------------------------- group tree

QModelIndex TfrmPrincipal::GrupoFocado() const {
    return FUi.vstWumoGrupos->currentIndex();
}

void TfrmPrincipal::CarregarGrupos() {
    const TCursorOcupado cursor;
    TGrupos grupos;
    // The tree is rebuilt from every group the service returns, which replaces the previous model
    // contents.
    FGrupoService->FindAll(grupos);
    FModeloGrupos->Carregar(grupos);
    // Every group is shown expanded.
    FUi.vstWumoGrupos->expandAll();
    // Setting the current index fires currentChanged, and through it GrupoFocadoMudou reloads the
    // list. With no groups nothing gets focus and the list is not reloaded.
    const QModelIndex primeiro = FModeloGrupos->PrimeiroGrupo();
    if (primeiro.isValid())
        FUi.vstWumoGrupos->selectionModel()->setCurrentIndex(primeiro, QItemSelectionModel::ClearAndSelect);
}

void TfrmPrincipal::DefinirGrupoEstado(TGrupoEstado estado) {
    FGrupoEstado = estado;
    // New groups can be added under a root or a child group, but only a child group can be
    // deleted. geNenhum and geEmEdicao disable both actions.
    FUi.miNovoGrupo->setEnabled(estado == geRaiz || estado == geFilho);
    FUi.miExcluirGrupo->setEnabled(estado == geFilho);
}

void TfrmPrincipal::GrupoFocadoMudou(const QModelIndex &atual) {
    // A node without a parent is a root. An invalid index also counts as geRaiz.
    DefinirGrupoEstado(atual.isValid() && atual.parent().isValid() ? geFilho : geRaiz);
    CarregarAvaliacoes();
}

// Clicking a group drops any text search and lists that group again, even if the group was already
// focused.
void TfrmPrincipal::GrupoClicado() {
    FUi.edBusca->clear();
    FBusca = TBusca{};
    FBusca.Tipo = tbGrupo;
    CarregarAvaliacoes();
}

void TfrmPrincipal::GrupoDuploClique() {
    const QModelIndex node = GrupoFocado();
    // The name of a top-level group cannot be edited.
    if (!node.isValid() || !node.parent().isValid())
        return;
    DefinirGrupoEstado(geEmEdicao);
    // Clearing the selection leaves the state geEmEdicao in place, which PodeEditar requires
    // before the editor opens.
    FUi.vstWumoGrupos->selectionModel()->clearSelection();
    PostarEdicao(node);
}

void TfrmPrincipal::GrupoSelecaoMudou() {
    // The edit is posted for any selected child row, but it only opens while the state is
    // geEmEdicao.
    const QModelIndexList selecionados = FUi.vstWumoGrupos->selectionModel()->selectedRows();
    if (!selecionados.isEmpty() && selecionados.constFirst().parent().isValid())
        PostarEdicao(selecionados.constFirst());
}

void TfrmPrincipal::PostarEdicao(const QModelIndex &node) {
    // The edit starts once the double click's own handling has finished.
    const QPersistentModelIndex alvo(node);
    QMetaObject::invokeMethod(this, Guarded([this, alvo] { WMStartEditing(alvo); }), Qt::QueuedConnection);
}

void TfrmPrincipal::WMStartEditing(const QPersistentModelIndex &node) {
    if (node.isValid() && PodeEditar(node))
        FUi.vstWumoGrupos->edit(node);
}

bool TfrmPrincipal::PodeEditar(const QModelIndex &node) const {
    // The node must be a child group, in the group column, with a value type other than vtNone,
    // and a double click must have started the edit.
    return FGrupoEstado == geEmEdicao && node.parent().isValid() && node.column() == TGruposModel::coGrupos &&
           FModeloGrupos->Dados(node).ValueType != vtNone;
}

void TfrmPrincipal::EdicaoConcluida(const QModelIndex &node, const QString &nome) {
    const TPropertyData &dados = FModeloGrupos->Dados(node);
    TGrupo grupo;
    grupo.SetID(dados.Id);
    grupo.SetGrupoPai(dados.PaiId);
    grupo.SetNomeGrupo(nome);
    // A name the service refuses leaves the node with the name it had.
    FGrupoService->Update(grupo);
    FModeloGrupos->setData(node, nome);
    DefinirGrupoEstado(geNenhum);
}

void TfrmPrincipal::SelecionarGrupo(int id) {
    // The highlighted group is the focused one, which the list shows and a
    // new evaluation goes into.
    const QModelIndex node = FModeloGrupos->IndexDoGrupo(id);
    // An id that no longer exists in the tree is ignored.
    if (node.isValid())
        FUi.vstWumoGrupos->selectionModel()->setCurrentIndex(
            node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TfrmPrincipal::NovoGrupo() {
    const QModelIndex focado = GrupoFocado();
    if (!focado.isValid())
        return;
    // The new group goes under the focused group, which may be a root.
    const int pai = FModeloGrupos->Dados(focado).Id;
    TGrupo grupo;
    grupo.SetNomeGrupo(QStringLiteral("Novo Grupo"));
    grupo.SetGrupoPai(pai);
    FGrupoService->Save(grupo);
    CarregarGrupos();
    // After the reload, focus returns to the parent rather than to the new group.
    SelecionarGrupo(pai);
}

void TfrmPrincipal::ExcluirGrupo() {
    const QModelIndex focado = GrupoFocado();
    // A root group is never deleted.
    if (!focado.isValid() || !focado.parent().isValid())
        return;
    // A group with subgroups is refused, so deletion only ever removes leaves.
    if (FModeloGrupos->rowCount(focado) > 0) {
        ExibirMensagem(QStringLiteral("Este grupo não pode ser excluído, pois possui grupos filhos!"), tmAlerta, bmOK,
                       bpPrimeiro);
        return;
    }
    const TPropertyData dados = FModeloGrupos->Dados(focado);
    // The group's own list: the window's list stays what the screen shows.
    TCandidatos doGrupo;
    FCandidatoService->FindByGroup(doGrupo, dados.Id, TCandidatosOrderBy::cobOrderByNome,
                                   TCandidatosAvaliacaoFilter::cfTodos);
    QString pergunta;
    // The question depends on the count: one evaluation, several, or none, in which case it is a
    // plain deletion.
    if (doGrupo.Count() == 1)
        pergunta = QStringLiteral("A avaliação do grupo \"%1\" será transferida para o grupo superior. Você confirma?")
                       .arg(dados.Value);
    else if (doGrupo.Count() > 1)
        pergunta = QStringLiteral("As avaliações do grupo \"%1\" serão transferidas para o grupo superior. Você confirma?")
                       .arg(dados.Value);
    else
        pergunta = QStringLiteral("Você confirma a exclusão do Grupo %1?").arg(dados.Value);
    if (ExibirMensagem(pergunta, tmConfirmacao, bmSimNao, bpSegundo) != rmSim)
        return;

    // Each evaluation is moved whole, so that saving it keeps its status.
    for (const TCandidato &resumo : doGrupo) {
        const std::unique_ptr<TCandidato> candidato = FCandidatoService->Load(resumo.ID());
        // Each evaluation moves to the deleted group's parent before the group is removed.
        candidato->Avaliacao()->SetGrupo_ID(dados.PaiId);
        FCandidatoService->Save(*candidato);
    }
    TGrupo grupo;
    grupo.SetID(dados.Id);
    FGrupoService->Delete(grupo);
    // After the reload, focus moves to the parent group, which now holds the moved evaluations.
    CarregarGrupos();
    SelecionarGrupo(dados.PaiId);
}

void TfrmPrincipal::SoltarAvaliacao(int idCandidato, const QModelIndex &grupo) {
    // A drop onto an invalid index, meaning outside any group, is ignored.
    if (!grupo.isValid())
        return;
    const int destino = FModeloGrupos->Dados(grupo).Id;
    {
        // The candidate is released at the end of this scope, before the list reload.
        const std::unique_ptr<TCandidato> candidato = FCandidatoService->Load(idCandidato);
        candidato->Avaliacao()->SetGrupo_ID(destino);
        FCandidatoService->Save(*candidato);
    }
    // The reload removes the moved evaluation from the list unless the destination is still
    // covered by the current group search, for example a subgroup when subgroups are shown.
    CarregarAvaliacoes();
}

// ---------------------------------------------------------------- side menu

void TfrmPrincipal::ExibirCard(QWidget *card, const QString &titulo, bool busca) {
    // The search bar is shown only on cards that pass true.
    FUi.pnBusca->setVisible(busca);
    FUi.labelNavegacao->setText(titulo);
    FUi.cardsTela->setCurrentWidget(card);
}

void TfrmPrincipal::SelecionarMenu(TMenuItemOpcao opcao) {
    FMenuItem = opcao;
    switch (opcao) {
    case mioInicio:
        ExibirCard(FUi.cardAvaliacoes, QStringLiteral("INÍCIO"), true);
        break;
    case mioAdicionar:
        // Adding opens the wizard through NovaCorrecao, which returns to the start card
        // afterwards.
        NovaCorrecao();
        break;
    case mioVideos:
        // The video panel takes half the card's width, rounded; a card 1301 wide gives 651.
        FUi.panelVideolDir->setFixedWidth(qRound(FUi.cardsTela->width() / 2.0));
        ExibirCard(FUi.cardVideos, QStringLiteral("VÍDEOS TUTORIAIS"), false);
        break;
    case mioManual:
        AbrirEnderecoAjuda(QStringLiteral("/docs/ManualWUMO.pdf"));
        break;
    case mioConfiguracao:
        MostrarChaves();
        FUi.pcConfiguracao->setCurrentWidget(FUi.tabGeral);
        ExibirCard(FUi.cardConfiguracoes, QStringLiteral("CONFIGURAÇÃO"), false);
        break;
    case mioSobre:
        // The version line shows the product version and the current year.
        FUi.lbVersaoWumo->setText(QStringLiteral("Versão %1\n%2").arg(GetProdutoVersao()).arg(QDate::currentDate().year()));
        PreencherSobre();
        ExibirCard(FUi.cardSobre, QStringLiteral("SOBRE"), false);
        break;
    case mioSobreOsAutores:
        ExibirCard(FUi.cardSobreOsAutores, QStringLiteral("SOBRE OS AUTORES"), false);
        break;
    case mioSair:
        close();
        break;
    }
}

void TfrmPrincipal::NovaCorrecao() {
    const QModelIndex grupo = GrupoFocado();
    if (!grupo.isValid()) {
        ExibirMensagem(QStringLiteral("Selecionar o Grupo que a avaliação será incluída!"), tmInformacao, bmOK,
                       bpPrimeiro);
        return;
    }
    // The guard covers only the path after it: it runs on every exit from here on, including
    // exceptions, but not on the no-group return above.
    const auto inicio = qScopeGuard([this] { SelecionarMenu(mioInicio); });
    ExibirCard(FUi.cardAvaliacoes, QStringLiteral("NOVA CORREÇÃO"), true);
    // The new title is painted before the wizard opens.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The new candidate starts in the focused group.
    const std::unique_ptr<TCandidato> candidato = FCandidatoService->CreateCandidato();
    candidato->Avaliacao()->SetGrupo_ID(FModeloGrupos->Dados(grupo).Id);
    AbrirCorrecao(*candidato);
}

void TfrmPrincipal::PreencherSobre() {
    // A line followed by true is followed by an empty line.
    const std::pair<const char *, bool> linhas[] = {
        {"Sobre o WUMO", true},
        {"O WUMO permite ao psicólogo corrigir o Palográfico no computador a partir das folhas de aplicação "
         "digitalizadas.",
         false},
        {"O sistema localiza e mede os palos traçados pelo avaliado, calcula os resultados quantitativos em poucos "
         "minutos e permite ao psicólogo registrar as observações qualitativas sobre o traçado.",
         true},
        {"Diferenciais: ", false},
        {"- Relatório com os resultados quantitativos e qualitativos e suas interpretações;", false},
        {"- Correção manual dos palos detectados, para uma avaliação mais precisa;", false},
        {"- Todos os dados e resultados ficam guardados para consulta posterior;", false},
        {"- Vídeos tutoriais sobre o uso do sistema;", false},
        {"- Avaliação quantitativa e qualitativa rápida dos protocolos;", false},
        {"- Medidas e cálculos precisos, sem réguas nem transferidores;", false},
        {"- Sistema desenvolvido pela Lumbe Zivivur.", true},
        {"Scanner:", true},
        {"ATENÇÃO!", true},
        {"O WUMO FUNCIONA COM SCANNERS DE DIFERENTES MODELOS. CABE AO PSICÓLOGO CONFERIR SE CADA FOLHA FOI "
         "DIGITALIZADA POR INTEIRO E CORRETAMENTE.",
         true},
        {"*Alguns modelos de scanner testados não se mostraram compatíveis com o WUMO.", false},
    };
    // The text is rebuilt on every visit to the card, so the lines never accumulate.
    FUi.meSobre->clear();
    for (const auto &[texto, vazia] : linhas) {
        FUi.meSobre->appendPlainText(QString::fromUtf8(texto));
        if (vazia)
            FUi.meSobre->appendPlainText(QString());
    }
}

void TfrmPrincipal::DefinirMenuEstado(TMenuEstado estado) {
    FMenuEstado = estado;
    const bool expandido = estado == meExpandido;
    FUi.imLogoWumo->setVisible(expandido);
    FUi.imLogoLumbe->setVisible(expandido);
    for (const TfrmPrincipalUi::TLinhaMenu &linha : FUi.LinhasMenu)
        linha.Rotulo->setVisible(expandido);
    // Contracted, the panel is as wide as its icon column: the start icon's
    // left, its width and as much again on its right.
    const TLabelClicavel *icone = FUi.LinhasMenu.front().Icone;
    // The layout margin of the first menu row and its icon width set the contracted width; a
    // margin of 8 and an icon 32 wide give 8+32+8=48. LinhasMenu must not be empty.
    const int margem = FUi.LinhasMenu.front().Painel->layout()->contentsMargins().left();
    FUi.pnLateral->setFixedWidth(expandido ? kLarguraMenuExpandido : margem + icone->width() + margem);
}

void TfrmPrincipal::LogoPressionado(Qt::MouseButton botao, Qt::KeyboardModifiers teclas) {
    if (botao == Qt::LeftButton && teclas.testFlag(Qt::ShiftModifier))
        FUi.pnSobreOsAutores->setVisible(!FUi.pnSobreOsAutores->isVisibleTo(FUi.pnLateral));
}

void TfrmPrincipal::TutorialClick(const QObject *sender) {
    // The page property must come from Conectar, which sets it on every tutorial picture and
    // title.
    WUMO_ASSERT(sender != nullptr && sender->property(kPagina).isValid(),
                QStringLiteral("Evento TutorialClick associado a um objeto que não é TComponent"));
    // The server is checked before the videos notice, so the notice is not shown when the page
    // cannot be opened.
    if (!ServidorAjudaConfigurado())
        return;
    TfrmMensagemVideos::ApresentaMensagemVideos(ServiceFactory());
    AbrirEnderecoAjuda(QStringLiteral("/web/tutorial/details/%1").arg(sender->property(kPagina).toInt()));
}

bool TfrmPrincipal::ServidorAjudaConfigurado() {
    // A value that is empty or only whitespace counts as not configured, and the user is warned.
    if (!FConfiguracaoService->Value().ServidorAjuda.trimmed().isEmpty())
        return true;
    ExibirMensagem(QStringLiteral("O endereço das páginas de ajuda não está configurado (ServidorAjuda em Wumo.ini)."),
                   tmAlerta, bmOK, bpPrimeiro);
    return false;
}

void TfrmPrincipal::AbrirEnderecoAjuda(const QString &caminho) {
    if (!ServidorAjudaConfigurado())
        return;
    const QString servidor = FConfiguracaoService->Value().ServidorAjuda.trimmed();
    QUrl endereco;
    endereco.setScheme(QStringLiteral("https"));
    endereco.setAuthority(servidor);
    endereco.setPath(caminho);
    // An invalid address, one without a host, or one with user info is only logged; the user sees
    // nothing.
    if (!endereco.isValid() || endereco.host().isEmpty() || !endereco.userInfo().isEmpty()) {
        ServiceFactory()->LoggerService()->Warn(
            QStringLiteral("Servidor de ajuda inválido no arquivo de configuração: [%1].").arg(servidor));
        return;
    }
    AbrirDocumento(endereco.toString());
}

void TfrmPrincipal::MostrarChaves() {
    const TConfiguracao &configuracao = FConfiguracaoService->Value();
    // The CPF switch is on for any stored value other than "N".
    FUi.chaveCPF->setChecked(configuracao.ApresentarMensagemCPF != QStringLiteral("N"));
    FUi.chaveAvaliador->setChecked(configuracao.ApresentarUltimoAvaliador);
    FUi.chaveScanner->setChecked(configuracao.ApresentarUltimoScanner);
}

void TfrmPrincipal::SalvarChave(TToggleSwitch *chave, bool ligada) {
    try {
        AlterarConfiguracao(*FConfiguracaoService, [&](TConfiguracao &configuracao) {
            // Any switch that is neither CPF nor evaluator is taken to be the scanner switch.
            if (chave == FUi.chaveCPF)
                configuracao.ApresentarMensagemCPF = ligada ? QStringLiteral("S") : QStringLiteral("N");
            else if (chave == FUi.chaveAvaliador)
                configuracao.ApresentarUltimoAvaliador = ligada;
            else
                configuracao.ApresentarUltimoScanner = ligada;
        });
    } catch (const EConfiguracaoNaoGravada &) {
        // The value went back to what the file holds, and so does the switch:
        // the user, told why, can flip it again once the cause is gone.
        MostrarChaves();
        // The exception is thrown again after the switches are resynced, so the caller still
        // reports it.
        throw;
    }
}

void TfrmPrincipal::AtualizarMensagensBackup() {
    const TConfiguracao &configuracao = FConfiguracaoService->Value();
    const QLocale locale;
    // The last date of each operation appears in the locale's short format, or a fixed text when
    // none has been done.
    FUi.pnlMensagemBackup->setText(
        configuracao.FezAlgumBackup()
            ? QStringLiteral("Último backup feito em: %1")
                  .arg(locale.toString(configuracao.DataUltimoBackup, QLocale::ShortFormat))
            : QStringLiteral("Nenhum backup realizado desta instalação."));
    FUi.pnlMensagemRestore->setText(
        configuracao.FezAlgumRestore()
            ? QStringLiteral("Último restauração feita em: %1")
                  .arg(locale.toString(configuracao.DataUltimoRestore, QLocale::ShortFormat))
            : QStringLiteral("Nenhuma restauração realizada."));
}

void TfrmPrincipal::ExecutarProcesso(const QString &titulo, bool restauracao) {
    IServiceFactory &factory = RequireServiceFactory();
    const QString anterior = FUi.labelNavegacao->text();
    // The navigation title is put back on every exit, including a rethrow.
    const auto devolver = qScopeGuard([&] { FUi.labelNavegacao->setText(anterior); });
    std::exception_ptr falha;
    try {
        // The form is both the progress display and the file-dialog source. It belongs to the try
        // block, so it is destroyed, which hides it and restores the cursor, before the reload or
        // the rethrow.
        TfrmBackupRestore progresso(this);
        const auto mensagens = std::make_shared<TQtMessageBox>();
        std::unique_ptr<TAbstractProcesso> processo;
        if (restauracao)
            processo = std::make_unique<TProcessoRestore>(progresso, progresso, mensagens, factory.LoggerService(),
                                                          FConfiguracaoService, factory.UtilityService(),
                                                          FPastaPrograma, AppContainer::kVersaoRequerida);
        else
            processo = std::make_unique<TProcessoBackup>(progresso, progresso, mensagens, factory.LoggerService(),
                                                         FConfiguracaoService, factory.UtilityService(),
                                                         FPastaPrograma);
        FUi.labelNavegacao->setText(titulo);
        processo->Executar();
        // The messages are refreshed only after a successful run.
        AtualizarMensagensBackup();
    } catch (...) {
        // The failure is held so that a restore still reloads the groups before it is reported.
        falha = std::current_exception();
    }
    // After a restore the tree shows the groups of the database open now.
    // A failed restore may leave the database closed, and then the reload
    // fails too: the restore's failure is the one to report.
    if (restauracao) {
        try {
            CarregarGrupos();
        } catch (const std::exception &e) {
            // A reload failure is thrown only when the operation itself succeeded; otherwise it is
            // just logged.
            if (!falha)
                throw;
            factory.LoggerService()->WarnFmt(
                QStringLiteral("Não foi possível recarregar os grupos. Mensagem [%s]."),
                {QString::fromUtf8(e.what())});
        }
    }
    if (falha)
        std::rethrow_exception(falha);
}

void TfrmPrincipal::ExportarEstatistica() {
    // Only complete evaluations are exported: without one there is no file
    // to ask for.
    if (std::none_of(FCandidatos->begin(), FCandidatos->end(), [](const TCandidato &candidato) {
            return candidato.Avaliacao()->Status() == saCompleta;
        })) {
        ExibirMensagem(QStringLiteral("Nenhuma avaliação com status completa para exportar."), tmInformacao, bmOK,
                       bpPrimeiro);
        return;
    }
    QFileDialog dialogo(this, QStringLiteral("Escolha o nome do arquivo"), QString(),
                        QStringLiteral("Arquivo CSV (*.csv)"));
    dialogo.setObjectName(QStringLiteral("dlgExportarCSV"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(QStringLiteral("csv"));
    // The window asks its own question about an existing file.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    // The dialog is run through TModalRunner; a cancel or an empty selection ends the export.
    if (TModalRunner::Exec(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    const QString arquivo = dialogo.selectedFiles().constFirst();
    if (QFileInfo::exists(arquivo) &&
        ExibirMensagem(QStringLiteral("Já existe um arquivo com esse nome. Deseja sobrescrevê-lo?"), tmConfirmacao,
                       bmSimNao, bpSegundo) != rmSim)
        return;
    int deixadas = 0;
    {
        const TCursorOcupado cursor;
        // The busy cursor lasts only for the export, not for the message that follows.
        deixadas = FExportarAvaliacoesService->ExportarCSV(*FCandidatos, arquivo);
    }
    QString mensagem = QStringLiteral("Avaliações com status completa salvas com sucesso!");
    // The service returns how many evaluations it left out, and a non-zero count is added to the
    // message.
    if (deixadas > 0)
        mensagem += QStringLiteral("\n%1 avaliação(ões) não puderam ser exportadas; veja o log.").arg(deixadas);
    ExibirMensagem(mensagem, tmInformacao, bmOK, bpPrimeiro);
}
