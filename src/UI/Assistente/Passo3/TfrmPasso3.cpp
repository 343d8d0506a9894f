/*
 * Runs the wizard's sheet-correction step: a tree of the evaluation's sheets, command panels and
 * tool buttons on the left, and a SheetView with a guidance label on the right. Clicking a sheet
 * loads and filters its image and shows it through the folha service, then detects the strokes and
 * refreshes the tree's counts per interval. Each line drawn in the view goes, by the active
 * command, to the service as an interval line, a margin, a stroke or a hyphen. DefinirEstadoTela
 * applies DefinicaoDoEstado's table to the controls, and DefinirComando sets FComandoAtivo, the
 * pen and the matching state. The sheet on screen survives leaving and re-entering the step only
 * while the evaluation's sheet list is unchanged, as Deactivate and Activate track it.
 */
#include "UI/Assistente/Passo3/TfrmPasso3.h"

#include <utility>

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "App/IAvaliacaoService.h"
#include "App/IConfiguracaoService.h"
#include "App/IFolhaDeTesteService.h"
#include "App/IServiceFactory.h"
#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/Arredondar.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Service/ImageFile.h"
#include "Domain/Service/WorkingImageBitmap.h"
#include "UI/Assistente/Passo3/IconesPasso3.h"
#include "UI/Assistente/Passo3/RetasDaFolha.h"
#include "UI/Comum/Guarded.h"
#include "UI/Comum/TCursorOcupado.h"
#include "UI/Comum/TPainelDeComando.h"
#include "UI/Folha/SheetView.h"

namespace {

const QString kFonte = QStringLiteral("Montserrat");
constexpr int kLarguraColunaEsquerda = 252;
constexpr int kLadoBotao = 40;
constexpr int kLadoIcone = 24;
constexpr int kAlturaPainel = 28;
constexpr int kLarguraME = 40;
constexpr int kEspacoPaineis = 2;

// Panel colours: the face of a raised panel and of the active, lowered one.
const QColor kFaceDoBotao(0xF0, 0xF0, 0xF0);
const QColor kLuz3D(0xE3, 0xE3, 0xE3);
const QColor kFundoDaArvore(0xE8, 0xE8, 0xE8);

// The printed width of the sheet, 8.435 inches: the right margin lies this
// far right of the left one.
constexpr double kLarguraDaFolhaEmPolegadas = 8.435;

// Where the progress bar goes back to rest.
constexpr int kFimDoProgresso = 97;

// The guidance after an interval line is drawn. For interval 5 it points to the analysis button;
// for any other interval it points to the next interval.
QString MensagemAposLinha(int tempo) {
    const QString n = QString::number(tempo);
    QString texto = QStringLiteral("Continue marcando os demais Palos do ") + n +
                    QStringLiteral("° tempo. Quando finalizar o ") + n + QStringLiteral("° tempo, ");
    if (tempo == 5)
        return texto + QStringLiteral("selecione o botão de análise de palos [!] no painel esquerdo");
    return texto + QStringLiteral("selecione o próximo e continue as marcações. Caso precise "
                                  "ajustar, excluir ou inserir algum palo utilize as "
                                  "funcionalidades no painel a esquerda.");
}

// alternar makes the button checkable, which the select and drawing tools need to show pressed.
QToolButton *Botao(QWidget *parent, const QString &nome, TIconePasso3 icone, const QString &dica,
                   bool alternar = false) {
    auto *botao = new QToolButton(parent);
    botao->setObjectName(nome);
    botao->setIcon(IconeDoPasso3(icone));
    botao->setIconSize(QSize(kLadoIcone, kLadoIcone));
    botao->setFixedSize(kLadoBotao, kLadoBotao);
    botao->setToolTip(dica);
    botao->setAutoRaise(true);
    botao->setCheckable(alternar);
    return botao;
}

// The trailing stretch keeps the buttons packed to the left of the column.
QHBoxLayout *BarraDeFerramentas(std::initializer_list<QToolButton *> botoes) {
    auto *barra = new QHBoxLayout;
    barra->setSpacing(2);
    for (QToolButton *botao : botoes)
        barra->addWidget(botao);
    barra->addStretch(1);
    return barra;
}

// A line from the rect's top-left corner to its bottom-right corner, which is how stored line
// rects are drawn in the view.
QLine Linha(const QRect &rect) {
    return QLine(rect.topLeft(), rect.bottomRight());
}

} // namespace

QString TfrmPasso3::MensagemDoTempo(int tempo) {
    return QStringLiteral("Sempre da esquerda para direita, clique e segure o mouse para traçar uma "
                          "linha no meio dos palos do ") +
           QString::number(tempo) +
           QStringLiteral("° tempo, você pode traçar mais de uma linha para marcar os palos. "
                          "Verifique se as linhas estão traçadas no meio de todos os palos e "
                          "clique no botão salvar.");
}

// CriarControles must run first, because FBitmap wraps svFolha and the connections need every
// control to exist.
TfrmPasso3::TfrmPasso3(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory)
    : TFormWizard(host, std::move(serviceFactory)) {
    setObjectName(QStringLiteral("frmPasso3"));
    setWindowTitle(QStringLiteral("Análise Quantitativa"));
    setFont(QFont(kFonte, 10));
    CriarControles();
    DefinirCores();
    // The filters repaint what changed while they work and report their
    // progress on the bar.
    FBitmap = std::make_unique<WorkingImageBitmap>(
        *svFolha, ImageFilters([this] { Repintar(); },
                               [this](int percentual) { svFolhaProgress(percentual); }));
    // The view starts empty, before any sheet is chosen.
    svFolha->Clear();
    ConectarEventos();
}

TfrmPasso3::~TfrmPasso3() = default;

void TfrmPasso3::CriarControles() {
    tvFolhas = new QTreeWidget(this);
    tvFolhas->setObjectName(QStringLiteral("tvFolhas"));
    tvFolhas->setHeaderHidden(true);
    tvFolhas->setRootIsDecorated(false);
    tvFolhas->setItemsExpandable(false);
    tvFolhas->setExpandsOnDoubleClick(false);
    tvFolhas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvFolhas->setIndentation(14);
    // The tree is always expanded: no node shows an expand button.
    tvFolhas->setStyleSheet(QStringLiteral("QTreeView { background-color: %1; } "
                                           "QTreeView::branch { image: none; }")
                                .arg(kFundoDaArvore.name()));

    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    pbProgress->setTextVisible(false);
    pbProgress->setFixedHeight(10);

    btDesfazer = Botao(this, QStringLiteral("btDesfazer"), TIconePasso3::Desfazer,
                       QStringLiteral("Desfaz a última marcação no tempo selecionado"));
    btAmpliar = Botao(this, QStringLiteral("btAmpliar"), TIconePasso3::Ampliar,
                      QStringLiteral("Amplia o tamanho da folha do palográfico"));
    btReduzir = Botao(this, QStringLiteral("btReduzir"), TIconePasso3::Reduzir,
                      QStringLiteral("Reduz o tamanho da folha do palográfico"));
    btSelecionar = Botao(this, QStringLiteral("btSelecionar"), TIconePasso3::Selecionar,
                         QStringLiteral("Seleciona um palo detectado para fazer ajustes"), true);
    btDesenharPalo = Botao(this, QStringLiteral("btDesenharPalo"), TIconePasso3::DesenharPalo,
                           QStringLiteral("Desenha manualmente um palo"), true);
    btDesenharHifen = Botao(this, QStringLiteral("btDesenharHifen"), TIconePasso3::DesenharHifen,
                            QStringLiteral("Desenha um sinal de tempo"), true);
    btAnalisar = Botao(this, QStringLiteral("btAnalisar"), TIconePasso3::Analisar,
                       QStringLiteral("Inicia a análise dos palos suspeitos"));
    btFirst = Botao(this, QStringLiteral("btFirst"), TIconePasso3::Primeiro,
                    QStringLiteral("Vai para o primeiro palo suspeito"));
    btPrevious = Botao(this, QStringLiteral("btPrevious"), TIconePasso3::Anterior,
                       QStringLiteral("Vai para o palo suspeito anterior"));
    btNext = Botao(this, QStringLiteral("btNext"), TIconePasso3::Proximo,
                   QStringLiteral("Vai para o próximo palo suspeito"));
    btLast = Botao(this, QStringLiteral("btLast"), TIconePasso3::Ultimo,
                   QStringLiteral("Vai para o último palo suspeito"));

    pnMargemSuperior = new TPainelDeComando(QStringLiteral("pnMargemSuperior"),
                                            QStringLiteral("Margem Superior"), this);
    pnMargemSuperior->setFixedHeight(kAlturaPainel);
    pnMargemSuperior->setAlignment(Qt::AlignCenter);
    pnMargemEsquerda =
        new TPainelDeComando(QStringLiteral("pnMargemEsquerda"), QStringLiteral("ME"), this);
    // The left-margin panel is as tall as the column of interval panels beside it: 5 × 28 + 4 × 2
    // = 148 pixels.
    pnMargemEsquerda->setFixedSize(kLarguraME, 5 * kAlturaPainel + 4 * kEspacoPaineis);
    pnMargemEsquerda->setAlignment(Qt::AlignCenter);
    auto *tempos = new QVBoxLayout;
    tempos->setSpacing(kEspacoPaineis);
    for (std::size_t i = 0; i < pnTempo.size(); ++i) {
        pnTempo[i] = new TPainelDeComando(QStringLiteral("pnTempo%1").arg(i + 1),
                                          QStringLiteral(" %1º Tempo").arg(i + 1), this);
        pnTempo[i]->setFixedHeight(kAlturaPainel);
        pnTempo[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        tempos->addWidget(pnTempo[i]);
    }
    // Every panel starts raised; DefinirComando later lowers the active one.
    ElevarPaineis();
    auto *comandos = new QHBoxLayout;
    comandos->setSpacing(kEspacoPaineis);
    comandos->addWidget(pnMargemEsquerda);
    comandos->addLayout(tempos, 1);

    svFolha = new SheetView(this);
    svFolha->setObjectName(QStringLiteral("svFolha"));
    svFolha->setContextMenuPolicy(Qt::CustomContextMenu);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setFont(QFont(kFonte, 9));
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the longest guidance, three lines.
    lblMessage->setMinimumHeight(3 * lblMessage->fontMetrics().lineSpacing() + 6);

    Passo3PopUp = new QMenu(this);
    Passo3PopUp->setObjectName(QStringLiteral("Passo3PopUp"));
    ExcluirPalo1 = Passo3PopUp->addAction(QStringLiteral("&Excluir Palo"));
    ExcluirPalo1->setObjectName(QStringLiteral("ExcluirPalo1"));

    auto *esquerda = new QVBoxLayout;
    esquerda->setSpacing(4);
    esquerda->addWidget(tvFolhas, 1);
    esquerda->addWidget(pbProgress);
    esquerda->addWidget(pnMargemSuperior);
    esquerda->addLayout(comandos);
    esquerda->addLayout(BarraDeFerramentas(
        {btDesfazer, btAmpliar, btReduzir, btSelecionar, btDesenharPalo, btDesenharHifen}));
    esquerda->addLayout(BarraDeFerramentas({btAnalisar, btFirst, btPrevious, btNext, btLast}));
    auto *colunaEsquerda = new QWidget(this);
    colunaEsquerda->setFixedWidth(kLarguraColunaEsquerda);
    colunaEsquerda->setLayout(esquerda);
    esquerda->setContentsMargins(0, 0, 0, 0);

    auto *direita = new QVBoxLayout;
    direita->setSpacing(4);
    direita->addWidget(svFolha, 1);
    direita->addWidget(lblMessage);

    auto *pagina = new QHBoxLayout(this);
    pagina->setContentsMargins(6, 6, 6, 6);
    pagina->setSpacing(6);
    pagina->addWidget(colunaEsquerda);
    pagina->addLayout(direita, 1);

    // Every tool button and panel starts disabled until a screen state enables it.
    for (QWidget *controle : std::initializer_list<QWidget *>{
             btDesfazer, btAmpliar, btReduzir, btSelecionar, btDesenharPalo, btDesenharHifen,
             btAnalisar, btFirst, btPrevious, btNext, btLast})
        controle->setEnabled(false);
    for (TPainelDeComando *painel : Paineis())
        painel->setEnabled(false);
}

std::array<TPainelDeComando *, 7> TfrmPasso3::Paineis() const {
    return {pnMargemSuperior, pnMargemEsquerda, pnTempo[0], pnTempo[1],
            pnTempo[2],       pnTempo[3],       pnTempo[4]};
}

void TfrmPasso3::ElevarPaineis() {
    for (TPainelDeComando *painel : Paineis())
        painel->DefinirAparencia(false, kFaceDoBotao);
}

void TfrmPasso3::ConectarEventos() {
    connect(tvFolhas, &QTreeWidget::itemClicked, this,
            Guarded([this](QTreeWidgetItem *item, int) { tvFolhasClick(item); }));
    connect(pnMargemSuperior, &TPainelDeComando::Clicado, this,
            Guarded([this] { DefinirComando(cmdMargemSuperior); }));
    connect(pnMargemEsquerda, &TPainelDeComando::Clicado, this,
            Guarded([this] { DefinirComando(cmdMargemEsquerda); }));
    for (std::size_t i = 0; i < pnTempo.size(); ++i) {
        // cmdTempo1 to cmdTempo5 have consecutive ordinals, so i from 0 to 4 maps panel i to
        // interval i + 1.
        const auto comando = static_cast<EComandos>(cmdTempo1 + i);
        connect(pnTempo[i], &TPainelDeComando::Clicado, this,
                Guarded([this, comando] { DefinirComando(comando); }));
    }
    connect(btAmpliar, &QToolButton::clicked, svFolha, Guarded([this](bool) {
                svFolha->UserZoomIn();
            }));
    connect(btReduzir, &QToolButton::clicked, svFolha, Guarded([this](bool) {
                svFolha->UserZoomOut();
            }));
    connect(btDesfazer, &QToolButton::clicked, this, Guarded([this](bool) { btDesfazerClick(); }));
    connect(btSelecionar, &QToolButton::clicked, this,
            Guarded([this](bool pressionado) { btSelecionarClick(pressionado); }));
    connect(btDesenharHifen, &QToolButton::clicked, this,
            Guarded([this](bool pressionado) { btDesenharHifenClick(pressionado); }));
    connect(btDesenharPalo, &QToolButton::clicked, this,
            Guarded([this](bool pressionado) { btDesenharPaloClick(pressionado); }));
    connect(btAnalisar, &QToolButton::clicked, this, Guarded([this](bool) { btAnalisarClick(); }));
    connect(btFirst, &QToolButton::clicked, this,
            Guarded([this](bool) { NavegarPalosSuspeitos(TNavegacao::Primeiro); }));
    connect(btPrevious, &QToolButton::clicked, this,
            Guarded([this](bool) { NavegarPalosSuspeitos(TNavegacao::Anterior); }));
    connect(btNext, &QToolButton::clicked, this,
            Guarded([this](bool) { NavegarPalosSuspeitos(TNavegacao::Proximo); }));
    connect(btLast, &QToolButton::clicked, this,
            Guarded([this](bool) { NavegarPalosSuspeitos(TNavegacao::Ultimo); }));

    connect(svFolha, &SheetView::NewObject, this,
            Guarded([this](int handle, TRect rect) { svFolhaNewObject(handle, rect); }));
    connect(svFolha, &SheetView::ObjectMoveResize, this,
            Guarded([this](int handle, TRect rect) { svFolhaObjectMoveResize(handle, rect); }));
    connect(svFolha, &SheetView::UserSelectObject, this,
            Guarded([this](int handle) { svFolhaUserSelectObject(handle); }));
    connect(svFolha, &SheetView::UserZoom, this, Guarded([this](double zoom) { svFolhaZoom(zoom); }));
    connect(svFolha, &SheetView::KeyDown, this,
            Guarded([this](int key, Qt::KeyboardModifiers modifiers) {
                svFolhaKeyDown(key, modifiers);
            }));
    // This signal fires because CriarControles gave svFolha a custom context-menu policy.
    connect(svFolha, &QWidget::customContextMenuRequested, this,
            Guarded([this](const QPoint &posicao) { Passo3PopUpPopup(posicao); }));
    connect(ExcluirPalo1, &QAction::triggered, this,
            Guarded([this](bool) { ExcluirObjetoSelecionado(); }));
}

void TfrmPasso3::DefinirCores() {
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    // The wizard's page frame colours its border through its text colour,
    // which its pages would otherwise take for their captions.
    paleta.setColor(QPalette::WindowText, Qt::black);
    setPalette(paleta);
}

void TfrmPasso3::GetLegendasBotoes(QString &voltar, QString &avancar) {
    voltar = QStringLiteral("VOLTAR");
    avancar = QStringLiteral("PRÓXIMO");
}

// The list is read from the evaluation on every call rather than kept, so it always reflects the
// current evaluation.
TFolhasDeTeste &TfrmPasso3::Folhas() const {
    return Avaliacao().FolhasDeTeste();
}

void TfrmPasso3::Mensagem(const QString &texto) {
    lblMessage->setText(texto);
}

// Processes pending update requests at once, so the label and the bar repaint during long work
// without a return to the event loop.
void TfrmPasso3::Repintar() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void TfrmPasso3::Activate() {
    // The service is taken anew on each activation.
    FFolhaDeTesteService = RequireServiceFactory().FolhaDeTesteService();
    FPalosSuspeitosVerificados = true;
    pbProgress->setValue(0);
    Mensagem(QStringLiteral("Carregando a lista de folhas de teste ... aguarde!"));
    Repintar();
    {
        const TCursorOcupado cursor;
        TFolhasDeTeste &folhas = Folhas();
        // The sheet on screen is kept only when no sheet came or went since
        // the step was left; otherwise it may have been freed, and it is
        // neither followed nor looked up.
        const bool manter = FFolhaAtiva != nullptr && &folhas == FFolhasAoSair &&
                            folhas.Alteracoes() == FAlteracoesAoSair;
        if (!manter) {
            // When the same list has changed, every line of every sheet drops its view handle. The
            // start state applied below clears the view with no active sheet, so a later load must
            // create the objects again.
            if (FFolhaAtiva != nullptr && &folhas == FFolhasAoSair)
                for (TFolhaDeTeste &folha : folhas)
                    ParaCadaRetaDaFolha(folha, [](TReta &reta) { reta.ClearHandleObject(); });
            FFolhaAtiva = nullptr;
            LimparPalosSuspeitos();
            ReconstruirArvore();
        } else {
            // The kept sheet's node is selected again at its old index under the root.
            tvFolhas->setCurrentItem(tvFolhas->topLevelItem(0)->child(FNodeIndex));
        }
        tvFolhas->expandAll();
    }
    Mensagem(QStringLiteral("Na lista de folhas à esquerda, clique com o mouse para selecionar uma "
                            "folha para correção."));
    // A kept sheet passes through entry, which rescales and scrolls, and then through correction,
    // which sets the buttons.
    if (FFolhaAtiva != nullptr) {
        DefinirEstadoTela(tetEntrada);
        DefinirEstadoTela(tetCorrecao);
    } else {
        DefinirEstadoTela(tetInicio);
    }
}

// The list and its change count are recorded here and compared on the next Activate.
void TfrmPasso3::Deactivate() {
    const TFolhasDeTeste &folhas = Folhas();
    FFolhasAoSair = &folhas;
    FAlteracoesAoSair = folhas.Alteracoes();
}

bool TfrmPasso3::PossuiAlteracoesNaoSalvas() const {
    return FAlteradaDesdeASalva;
}

void TfrmPasso3::AoSalvar() {
    FAlteradaDesdeASalva = false;
}

// The root is captioned with the evaluation's sheet number, with one child per sheet, numbered
// from 1, in list order. FNodeIndex -1 means no child is on screen.
void TfrmPasso3::ReconstruirArvore() {
    tvFolhas->clear();
    FNodeIndex = -1;
    auto *raiz = new QTreeWidgetItem(tvFolhas, {Avaliacao().NumeroFolhaAsString()});
    for (int i = 0; i < Folhas().Count(); ++i)
        new QTreeWidgetItem(raiz, {QStringLiteral("Folha %1").arg(i + 1)});
}

void TfrmPasso3::tvFolhasClick(QTreeWidgetItem *item) {
    // Only a sheet's node other than the one on screen.
    if (item == nullptr || item->parent() == nullptr || item->parent()->parent() != nullptr)
        return;
    // The tree is built in list order, so the node's index among the root's children is the
    // sheet's index.
    const int indice = item->parent()->indexOfChild(item);
    // Clicking the sheet already on screen does nothing.
    if (indice == FNodeIndex)
        return;
    LimparPalosSuspeitos();
    // Applied while FFolhaAtiva still names the previous sheet, so clearing the view also removes
    // that sheet's lines from the bitmap.
    DefinirEstadoTela(tetInicio);
    TFolhaDeTeste &folha = Folhas()[indice];
    FFolhaAtiva = &folha;
    FNodeIndex = indice;
    // If loading throws, CarregarImagem has already cleared the active sheet and the exception
    // leaves this handler.
    CarregarImagem(folha);

    const bool primeira = folha.PrimeiraFolha();
    // The guidance asks for the first missing step: the top margin, which only the first sheet
    // has, then the left margin, then the intervals.
    if (primeira && folha.MargemSuperior().IsClear())
        Mensagem(QStringLiteral("No grupo de botões à esquerda, selecione com o mouse, o botão "
                                "[Margem Superior] para marcar a Margem Superior na folha "
                                "selecionada."));
    else if (folha.MargemEsquerda().IsClear())
        Mensagem(QStringLiteral("No grupo de botões à esquerda, selecione com o mouse, o botão [ME] "
                                "para marcar a Margem Esquerda na folha selecionada."));
    else
        Mensagem(QStringLiteral("No grupo de botões à esquerda, selecione com o mouse um dos 5 "
                                "tempos para continuar a marcação dos Palos."));
    Repintar();
    // Whatever fails from here on, the sheet is on screen to be corrected.
    try {
        FFolhaDeTesteService->ShowFolhaDeTeste(folha, *FBitmap, ManipuladorDeSuspeito());
        // Strokes are detected only once the margins they need exist: both margins on the first
        // sheet, the left margin on any other.
        if (primeira ? folha.PossuiMargemSuperiorEMargemEsquerda()
                     : !folha.MargemEsquerda().IsClear())
            DetectarEAvaliar();
    } catch (...) {
        DefinirEstadoTela(tetCorrecao);
        tvFolhas->setFocus();
        throw;
    }
    DefinirEstadoTela(tetCorrecao);
    tvFolhas->setFocus();
}

// Reads and filters the sheet's image with the wizard's controls disabled.
// A sheet that cannot be loaded leaves the screen empty, with no sheet on
// it, so that the user can pick it, or another, again.
void TfrmPasso3::CarregarImagem(TFolhaDeTeste &folha) {
    DisableControls(window());
    const TCursorOcupado cursor;
    // The guard restores the controls on every exit, including a throw from reading or filtering.
    const auto restaurar = qScopeGuard([this] { RestoreControls(); });
    Mensagem(QStringLiteral("Carregando a folha selecionada ... aguarde!"));
    Repintar();
    try {
        WorkingImage imagem = ImageFile(FConfiguracao->NomeArquivoCompleto(folha.NomeArquivo())).Read();
        // The bar climbs through 30 and 50 as the load goes on. At 100, svFolhaProgress sends it
        // back to rest.
        svFolhaProgress(30);
        FBitmap->Show(std::move(imagem));
        // Entry is applied after Show, so the fit-to-width zoom measures the new image.
        DefinirEstadoTela(tetEntrada);
        // Painted at once, so the unfiltered image is seen before the filters run.
        svFolha->viewport()->repaint();
        FBitmap->Update();
        svFolhaProgress(50);
        Mensagem(QStringLiteral(
            "Aplicando os filtros para iniciar o processo de correção ... aguarde!"));
        Repintar();
        FFolhaDeTesteService->AplicarFiltro(*FBitmap, folha);
        svFolhaProgress(100);
    } catch (...) {
        FFolhaAtiva = nullptr;
        FNodeIndex = -1;
        svFolhaProgress(100);
        DefinirEstadoTela(tetInicio);
        throw;
    }
}

void TfrmPasso3::svFolhaProgress(int percentual) {
    // Any value above 97 shows as 0. For example, 100 at the end of a load empties the bar, while
    // 30 and 50 show as they are.
    pbProgress->setValue(percentual > kFimDoProgresso ? 0 : percentual);
    Repintar();
}

void TfrmPasso3::DefinirEstadoTela(TTipoEstadoTela estado) {
    FEstadoTela = estado;
    // With no sheet on screen, the sheet counts as not the first one.
    const bool primeira = FFolhaAtiva != nullptr && FFolhaAtiva->PrimeiraFolha();
    const TEstadoDaTela e =
        DefinicaoDoEstado(estado, primeira, svFolha->ObjectCount() > 0, Tempo(), FPenColor);

    const auto habilitar = [](QWidget *controle, const std::optional<bool> &valor) {
        if (valor)
            controle->setEnabled(*valor);
    };
    const auto pressionar = [](QToolButton *botao, const std::optional<bool> &valor) {
        if (valor)
            botao->setChecked(*valor);
    };
    const auto painel = [](TPainelDeComando *controle,
                           const std::optional<TPainelNoEstado> &valor) {
        if (!valor)
            return;
        controle->setEnabled(valor->Habilitado);
        controle->SetCorDaFonte(valor->Fonte);
    };
    habilitar(btDesfazer, e.Desfazer);
    habilitar(btAmpliar, e.Zoom);
    habilitar(btReduzir, e.Zoom);
    habilitar(btSelecionar, e.Selecionar);
    habilitar(btDesenharPalo, e.DesenharPalo);
    habilitar(btDesenharHifen, e.DesenharHifen);
    habilitar(btAnalisar, e.Analisar);
    pressionar(btSelecionar, e.SelecionarPressionado);
    pressionar(btDesenharPalo, e.DesenharPaloPressionado);
    pressionar(btDesenharHifen, e.DesenharHifenPressionado);
    // The review buttons are switched off unless the state leaves them to the review.
    if (e.DesligarRevisao)
        HabilitarRevisao(false, false);
    painel(pnMargemSuperior, e.MargemSuperior);
    painel(pnMargemEsquerda, e.MargemEsquerda);
    for (std::size_t i = 0; i < pnTempo.size(); ++i)
        painel(pnTempo[i], e.Tempos[i]);

    // The order matters: suspects are cleared before the view mode changes, the view is emptied
    // before deselecting, and the zoom is set before scrolling to the corner.
    if (e.LimparSuspeitos)
        LimparPalosSuspeitos();
    if (e.Modo)
        svFolha->SetMode(*e.Modo);
    if (e.Cursor)
        svFolha->viewport()->setCursor(*e.Cursor);
    if (e.Caneta)
        svFolha->SetPenColor(*e.Caneta);
    if (e.LimparVista)
        LimparVista();
    if (e.Desselecionar)
        DesmarcarObjetos();
    // For example, a fraction of 0.8 sets the zoom to 0.8 times the zoom that fits the image to
    // the view's width.
    if (e.FracaoDaLargura > 0)
        svFolha->SetZoom(e.FracaoDaLargura * svFolha->FitToWidth());
    if (e.RolarAoInicio)
        svFolha->ScrollToTopLeft();
    if (e.SemComando)
        DefinirComando(cmdNenhum);
}

int TfrmPasso3::Tempo() const {
    // The command's ordinal is the interval for the five interval commands, for example cmdTempo3
    // gives 3. Every other command gives 0.
    return FComandoAtivo >= cmdTempo1 && FComandoAtivo <= cmdTempo5 ? FComandoAtivo : 0;
}

void TfrmPasso3::DefinirComando(EComandos comando) {
    FComandoAtivo = comando;
    // All panels are raised first; only an interval or margin command lowers its own panel again.
    // Any other command just raises all panels and focuses the view.
    ElevarPaineis();
    svFolha->setFocus();
    switch (comando) {
    case cmdTempo1:
    case cmdTempo2:
    case cmdTempo3:
    case cmdTempo4:
    case cmdTempo5:
        pnTempo[static_cast<std::size_t>(comando - cmdTempo1)]->DefinirAparencia(true, kLuz3D);
        // MensagemDoTempo is given the command itself, whose ordinal equals the interval number.
        Mensagem(MensagemDoTempo(comando));
        FPenColor = kCorDaLinhaDoTempo;
        DefinirEstadoTela(tetTempos);
        break;
    case cmdMargemSuperior:
        pnMargemSuperior->DefinirAparencia(true, kLuz3D);
        Mensagem(QStringLiteral("Para marcar a Margem Superior, clique e segure o botão esquerdo do "
                                "mouse no início da linha superior feita pelo avaliado, arraste e "
                                "solte o mouse no final da linha."));
        FPenColor = kCorDaMargem;
        DefinirEstadoTela(tetMargemSuperior);
        break;
    case cmdMargemEsquerda:
        pnMargemEsquerda->DefinirAparencia(true, kLuz3D);
        Mensagem(QStringLiteral("Para marcar a Margem Esquerda, clique e arraste o botão esquerdo "
                                "do mouse na margem esquerda da folha e faça a marcação."));
        FPenColor = kCorDaMargem;
        DefinirEstadoTela(tetMargemEsquerda);
        break;
    default:
        break;
    }
}

void TfrmPasso3::DetectarEAvaliar() {
    if (FFolhaAtiva == nullptr)
        return;
    // Detects the strokes of the sheet on screen, then evaluates the evaluation up to this sheet,
    // and shows the counts per interval in the tree.
    FFolhaDeTesteService->DetectarPalos(*FFolhaAtiva, *FBitmap, ManipuladorDeSuspeito());
    const TResultadoAvaliacao &resultado =
        FAvaliacaoService->AvaliarParcialmenteAteAFolha(Avaliacao(), FFolhaAtiva);
    AtualizarArvore(resultado);
    Mensagem(QStringLiteral("Verifique se o programa traçou uma linha vermelha em cima de cada palo "
                            "desse tempo. Caso precise ajustar ou inserir algum palo clique na "
                            "opção Selecionar e Corrigir um Palo."));
}

QTreeWidgetItem *TfrmPasso3::NoDaFolhaAtiva() const {
    QTreeWidgetItem *raiz = tvFolhas->topLevelItem(0);
    // Null when the tree has no root, no sheet is on screen, or the index no longer fits the
    // root's children.
    if (raiz == nullptr || FNodeIndex < 0 || FNodeIndex >= raiz->childCount())
        return nullptr;
    return raiz->child(FNodeIndex);
}

void TfrmPasso3::AtualizarArvore(const TResultadoAvaliacao &resultado) {
    QTreeWidgetItem *no = NoDaFolhaAtiva();
    if (no == nullptr)
        return;
    tvFolhas->setUpdatesEnabled(false);
    // The tree stops repainting while its count nodes are rebuilt; the guard turns repainting back
    // on at every exit.
    const auto retomar = qScopeGuard([this] { tvFolhas->setUpdatesEnabled(true); });
    qDeleteAll(no->takeChildren());
    for (int i = 1; i <= TResultadoAvaliacao::kTempos; ++i) {
        QString texto = QStringLiteral("T%1 = %2").arg(i).arg(resultado.GetProdutividade(i));
        // Intervals are compared with command ordinals. For example, with cmdTempo2 active the
        // second node reads "[ T2 = n ]".
        if (i == FComandoAtivo || i == FUltimoComandoAtivo)
            texto = QStringLiteral("[ ") + texto + QStringLiteral(" ]");
        new QTreeWidgetItem(no, {texto});
    }
    no->setExpanded(true);
}

void TfrmPasso3::MedirDeNovo() {
    // A sheet that can no longer be measured (its only line gone, or every
    // stroke of it) shows no counts rather than those of strokes no longer
    // drawn.
    try {
        DetectarEAvaliar();
    } catch (...) {
        RemoverContagens();
        throw;
    }
}

void TfrmPasso3::RemoverContagens() {
    if (QTreeWidgetItem *no = NoDaFolhaAtiva())
        qDeleteAll(no->takeChildren());
}

void TfrmPasso3::DesmarcarObjetos() {
    svFolha->UnselectAll();
}

// Once the view has finished with the line just drawn.
void TfrmPasso3::PostarDesmarcarObjetos() {
    QMetaObject::invokeMethod(this, Guarded([this] { DesmarcarObjetos(); }),
                              Qt::QueuedConnection);
}

void TfrmPasso3::svFolhaNewObject(int handle, const TRect &rect) {
    // A line drawn under any other command, such as none or select, is ignored here.
    switch (FComandoAtivo) {
    case cmdTempo1:
    case cmdTempo2:
    case cmdTempo3:
    case cmdTempo4:
    case cmdTempo5:
        LinhaDoTempo(handle, rect);
        break;
    case cmdMargemSuperior:
        MargemSuperiorDesenhada(handle, rect);
        break;
    case cmdMargemEsquerda:
        MargemEsquerdaDesenhada(handle, rect);
        break;
    case cmdAdicionarHifen:
    case cmdAdicionarPalo:
        HifenOuPaloDesenhado(handle, rect);
        break;
    default:
        break;
    }
}

void TfrmPasso3::LinhaDoTempo(int handle, const TRect &rect) {
    PostarDesmarcarObjetos();
    // A right-to-left line, for example Left 300 and Right 120, is removed from the view and
    // rejected. The deselect posted above still runs.
    if (rect.Right < rect.Left) {
        svFolha->RemoveObject(handle);
        throw ETesteInvalido(QStringLiteral("A reta deve ser desenhada da esquerda para a direita."));
    }
    // The sheet is marked as changed and its suspects as unchecked before the service stores the
    // line.
    FPalosSuspeitosVerificados = false;
    FAlteradaDesdeASalva = true;
    const TConjuntoDePalos &conjunto =
        FFolhaDeTesteService->AdicionarConjuntoDePalos(*FFolhaAtiva, rect, Tempo(), handle);
    SincronizarObjeto(conjunto.Reta());
    // The interval is read here, so the guidance names the interval the line was drawn for.
    const int tempo = Tempo();
    DetectarEAvaliar();
    Mensagem(MensagemAposLinha(tempo));
}

void TfrmPasso3::MargemSuperiorDesenhada(int handle, const TRect &rect) {
    PostarDesmarcarObjetos();
    FAlteradaDesdeASalva = true;
    // The service stores the margin bound to the view handle; the view object is then moved to the
    // stored rect.
    FFolhaDeTesteService->AdicionarMargemSuperior(*FFolhaAtiva, rect, handle, *FBitmap);
    SincronizarObjeto(FFolhaAtiva->MargemSuperior());
    Mensagem(QStringLiteral("No grupo de botões à esquerda, selecione com o mouse, o botão [ME] "
                            "para marcar a Margem Esquerda na folha selecionada."));
    DefinirEstadoTela(tetCorrecao);
}

// The right margin follows the left one as stored (upper end first), the
// printed width of the sheet to its right.
void TfrmPasso3::MargemEsquerdaDesenhada(int handle, const TRect &rect) {
    PostarDesmarcarObjetos();
    FAlteradaDesdeASalva = true;
    FFolhaDeTesteService->AdicionarMargemEsquerda(*FFolhaAtiva, rect, handle, *FBitmap);
    const TReta &esquerda = FFolhaAtiva->MargemEsquerda();
    SincronizarObjeto(esquerda);
    // For example, at 200 dpi, 200 × 8.435 = 1687 pixels.
    const auto largura =
        static_cast<int>(ArredondarInteiro(FFolhaAtiva->DPI() * kLarguraDaFolhaEmPolegadas));
    const QRect e = esquerda.GetRect();
    // The left margin's rect shifted right by that width. For example, a left margin at x 120
    // gives a right margin at x 1807.
    const TRect direita{e.left() + largura, e.top(), e.right() + largura, e.bottom()};
    const int handleDireita = svFolha->AddLine(
        QLine(direita.Left, direita.Top, direita.Right, direita.Bottom), svFolha->ObjectColor(handle));
    FFolhaDeTesteService->AdicionarMargemDireita(*FFolhaAtiva, direita, handleDireita, *FBitmap);
    Mensagem(QStringLiteral("Verifique a margem direita e, caso necessário, utilize as setas do "
                            "teclado para ajustá-la. Em seguida, selecione com o mouse o 1° Tempo "
                            "no grupo de botões à esquerda."));
    DefinirEstadoTela(tetCorrecao);
}

void TfrmPasso3::svFolhaKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Delete with Shift, Ctrl or Alt does nothing. Either way it returns, so Delete never moves
    // the margins.
    if (key == Qt::Key_Delete) {
        if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0)
            ExcluirObjetoSelecionado();
        return;
    }
    if (FFolhaAtiva != nullptr)
        AjustarMargensLaterais(key, (modifiers & Qt::ControlModifier) != 0);
}

// Both lateral margins move together, in the model and on screen, or
// neither does: never past the left edge of the image.
void TfrmPasso3::AjustarMargensLaterais(int key, bool ctrl) {
    // Ctrl steps 10 pixels, otherwise 1. Left and Right shift both ends; Up narrows the line by
    // one pixel at each end and Down widens it. For example, 120..125 with Ctrl+Right becomes
    // 130..135.
    const int passo = ctrl ? 10 : 1;
    const auto mover = [&](QRect r) {
        switch (key) {
        case Qt::Key_Left:
            r.setLeft(r.left() - passo);
            r.setRight(r.right() - passo);
            break;
        case Qt::Key_Right:
            r.setLeft(r.left() + passo);
            r.setRight(r.right() + passo);
            break;
        case Qt::Key_Up:
            r.setLeft(r.left() + 1);
            r.setRight(r.right() - 1);
            break;
        case Qt::Key_Down:
            r.setLeft(r.left() - 1);
            r.setRight(r.right() + 1);
            break;
        default:
            break;
        }
        return r;
    };
    TReta &direita = FFolhaAtiva->MargemDireita();
    TReta &esquerda = FFolhaAtiva->MargemEsquerda();
    const QRect novaDireita = mover(direita.GetRect());
    const QRect novaEsquerda = mover(esquerda.GetRect());
    // Only the left margin is checked. A move that would take either of its ends below 0 is
    // dropped for both margins.
    if (!esquerda.IsClear() && (novaEsquerda.left() < 0 || novaEsquerda.right() < 0))
        return;
    // The right margin is updated before the left one; a margin not yet drawn is skipped.
    for (auto [margem, nova] : {std::pair{&direita, novaDireita}, std::pair{&esquerda, novaEsquerda}}) {
        if (margem->IsClear())
            continue;
        FAlteradaDesdeASalva = true;
        margem->SetRect(nova);
        SincronizarObjeto(*margem);
    }
}

void TfrmPasso3::LimparVista() {
    if (FFolhaAtiva != nullptr)
        ParaCadaRetaDaFolha(*FFolhaAtiva, [this](TReta &reta) { FBitmap->RemoverReta(reta); });
    FBitmap->Show(WorkingImage());
    svFolha->Clear();
}

void TfrmPasso3::SincronizarObjeto(const TReta &reta) {
    // Only a line bound to a view object is moved; a line with no valid handle is left off the
    // view.
    if (reta.IsValidHandleObject())
        svFolha->MoveObject(reta.HandleObject(), Linha(reta.GetRect()));
}
