/*
 * Builds the wizard's qualitative analysis step: a fixed column of item selectors beside a tab
 * widget whose first tab stacks one page per qualitative group and whose second shows the test
 * sheets' images. Each page pairs an option list with a read-only interpretation memo. Ticking or
 * selecting options writes into the TLaudoQualitativo model, and each change refreshes that
 * group's memo, its selector's answered mark and the Next button. Activate must run before use: it
 * binds the model to the current evaluation, copies every item's marks into the lists with signals
 * blocked, fills the productivity labels and chart, and reloads the sheet tree. Sheet images are
 * read from file only when a sheet node is clicked.
 */
#include "UI/Assistente/Passo4/TfrmPasso4.h"

#include <utility>

#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "App/IConfiguracaoService.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TLaudoQualitativo.h"
#include "Domain/Model/TLaudoQualitativoItemEmotividade.h"
#include "Domain/Model/TLaudoQualitativoOutrasIrregularidades.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Service/ImageFile.h"
#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/Guarded.h"
#include "UI/Comum/TAlternarLinhaAoClicar.h"
#include "UI/Comum/TCursorOcupado.h"
#include "UI/Comum/TSeletorDeItem.h"
#include "UI/Folha/SheetView.h"
#include "UI/Relatorio/GraficoRendimento.h"

namespace {

// Fixed width of the selector column, so the tab widget takes all remaining width.
constexpr int kLarguraDosItens = 240;

// Kept as UTF-8 C strings and turned into QString with fromUtf8 where used, so the accented
// captions survive.
struct TItemDaPagina {
    const char *Seletor;
    const char *Lista;
};

// Per item, in the order of the groups: the selector's caption and the
// option list's name (its memo is named alike with "mem").
const TItemDaPagina kItens[kGrupoQualitativoCount] = {
    {" Produtividade", "Produtividade"},
    {" Gráfico de Rendimento", "Grafico"},
    {" Distância entre Palos", "DistanciaEntrePalos"},
    {" Inclinação dos Palos", "InclinacaoDosPalos"},
    {" Tamanho dos Palos", "TamanhoDosPalos"},
    {" Direção das Linhas", "DirecaoDasLinhas"},
    {" Distância entre Linhas", "DistanciaEntreLinhas"},
    {" Margem Esquerda", "MargemEsquerda"},
    {" Margem Direita", "MargemDireita"},
    {" Pressão e Qualidade do Traçado   ", "Pressao"},
    {" Irregularidades do Traçado", "Irregularidades"},
    {" Outras Irregularidades", "OutrasIrregularidades"},
    {" Organização ou Ordem", "Organizacao"},
    {" Emotividade", "Emotividade"},
    {" Ganchos", "Ganchos"},
};

// Multiple-choice items get checkable rows; every other item gets a single-selection list.
bool MultiplaEscolha(const TLaudoQualitativoItemAbstract &item) {
    return dynamic_cast<const TLaudoQualitativoItemMultiplaEscolha *>(&item) != nullptr;
}

// The multiple choices whose option 0 ("none of the others applies")
// excludes every other option.
bool OpcaoZeroExclusiva(const TLaudoQualitativoItemAbstract &item) {
    return dynamic_cast<const TLaudoQualitativoOutrasIrregularidades *>(&item) != nullptr ||
           dynamic_cast<const TLaudoQualitativoItemEmotividade *>(&item) != nullptr;
}

// White, with black text whatever the text colour of the wizard's frame
// around the page.
void Branco(QWidget *widget) {
    PintarFundo(*widget, Qt::white);
    PintarTexto(*widget, Qt::black);
}

// Labels start empty; MostrarProdutividade sets their text once an evaluation is active.
QLabel *Rotulo(const QString &nome) {
    auto *rotulo = new QLabel;
    rotulo->setObjectName(nome);
    return rotulo;
}

} // namespace

// The model is built in the initializer list because CriarPaginaDoItem reads its items to fill
// each page's options.
TfrmPasso4::TfrmPasso4(TfrmAdicionarTeste &host, std::shared_ptr<IServiceFactory> serviceFactory)
    : TFormWizard(host, std::move(serviceFactory)),
      FLaudoQualitativo(std::make_unique<TLaudoQualitativo>()) {
    setObjectName(QStringLiteral("frmPasso4"));
    setWindowTitle(QStringLiteral("Análise Qualitativa"));

    auto *pnItens = new QFrame;
    pnItens->setObjectName(QStringLiteral("pnItens"));
    pnItens->setFixedWidth(kLarguraDosItens);
    auto *itens = new QVBoxLayout(pnItens);
    itens->setContentsMargins(0, 0, 0, 0);
    itens->setSpacing(0);

    // The stack must exist before CriarItens, which appends one page per group, so stack index and
    // group number match.
    pcAnaliseQualitativa = new QStackedWidget;
    pcAnaliseQualitativa->setObjectName(QStringLiteral("pcAnaliseQualitativa"));
    pcQualitativo = new QTabWidget;
    pcQualitativo->setObjectName(QStringLiteral("pcQualitativo"));
    pcQualitativo->addTab(pcAnaliseQualitativa, QStringLiteral("Análise"));
    // CriarFolhas also creates tvFolhas and svFolha; this tab is index 1, the one DefinirCores
    // paints separately.
    pcQualitativo->addTab(CriarFolhas(), QStringLiteral("Folhas"));

    CriarItens();
    for (TSeletorDeItem *seletor : FSeletores)
        itens->addWidget(seletor);
    itens->addStretch();

    auto *pagina = new QHBoxLayout(this);
    pagina->setContentsMargins(8, 8, 8, 8);
    pagina->setSpacing(8);
    pagina->addWidget(pnItens);
    pagina->addWidget(pcQualitativo, 1);
    // Runs after all pages exist, since it paints each stacked page.
    DefinirCores();

    // Page 0 and selector 0 start together, so the shown page and the marked selector agree from
    // the start.
    pcAnaliseQualitativa->setCurrentIndex(0);
    ItemSelecionado = FSeletores[0];
    ItemSelecionado->SetSelecionado(true);
}

TfrmPasso4::~TfrmPasso4() = default;

void TfrmPasso4::CriarItens() {
    for (int i = 0; i < kGrupoQualitativoCount; ++i) {
        const auto grupo = static_cast<TGrupoQualitativo>(i);
        // Object names are padded to two digits, e.g. i = 3 gives "Item03".
        FSeletores[i] = new TSeletorDeItem(QStringLiteral("Item%1").arg(i, 2, 10, QLatin1Char('0')),
                                           QString::fromUtf8(kItens[i].Seletor));
        // i is captured by value, so each selector switches to its own page.
        connect(FSeletores[i], &TSeletorDeItem::Clicado, this,
                Guarded([this, i] { tratarSeletorItens(i); }));
        // Pages are appended in group order, which tratarSeletorItens relies on when it uses one
        // index for both selector and page.
        pcAnaliseQualitativa->addWidget(CriarPaginaDoItem(grupo));
    }
}

QWidget *TfrmPasso4::CriarPaginaDoItem(TGrupoQualitativo grupo) {
    const TLaudoQualitativoItemAbstract &item = FLaudoQualitativo->GetItems(grupo);
    const int i = grupo;
    const QString nome = QString::fromUtf8(kItens[i].Lista);

    auto *lista = new QListWidget;
    lista->setObjectName(QStringLiteral("lst") + nome);
    QStringList opcoes;
    // Row j of the list is option j of the item; that row number is the index later passed to
    // LigarOpcao and DesligarOpcao.
    item.PopularOpcoes(opcoes);
    lista->addItems(opcoes);
    // Long options wrap rather than hide behind a scroll bar.
    lista->setWordWrap(true);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setResizeMode(QListView::Adjust);
    lista->setSpacing(2);
    const bool varias = MultiplaEscolha(item);
    if (varias) {
        // With no selection, a multiple choice is held only in check states, and itemChanged fires
        // on each toggle.
        lista->setSelectionMode(QAbstractItemView::NoSelection);
        for (int j = 0; j < lista->count(); ++j) {
            QListWidgetItem *opcao = lista->item(j);
            opcao->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            opcao->setCheckState(Qt::Unchecked);
        }
        new TAlternarLinhaAoClicar(*lista);
        // Decided once per page and captured, so the handler need not test the item's type on
        // every toggle.
        const bool exclusiva = OpcaoZeroExclusiva(item);
        connect(lista, &QListWidget::itemChanged, this,
                Guarded([this, grupo, exclusiva](QListWidgetItem *opcao) {
                    if (exclusiva)
                        marcarMultiplaEscolhaComNDA(grupo, *opcao);
                    else
                        marcarMultiplaEscolhaSemNDA(grupo, *opcao);
                }));
    } else {
        // A single choice is held in the selection; itemSelectionChanged also fires when the
        // selection is cleared, which marcarPadrao handles.
        lista->setSelectionMode(QAbstractItemView::SingleSelection);
        for (int j = 0; j < lista->count(); ++j)
            lista->item(j)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        connect(lista, &QListWidget::itemSelectionChanged, this,
                Guarded([this, grupo] { marcarPadrao(grupo); }));
    }
    // Lists and memos are indexed by group number, for MostrarItem and the option handlers.
    ListBoxQualitativos[i] = lista;

    auto *memo = new QPlainTextEdit;
    memo->setObjectName(QStringLiteral("mem") + nome);
    memo->setReadOnly(true);
    MemoQualitativos[i] = memo;

    auto *caixaDeOpcoes = new QGroupBox(QStringLiteral(" %1 ").arg(item.Nome()));
    auto *conteudo = new QHBoxLayout(caixaDeOpcoes);
    conteudo->addWidget(lista, 1);
    // Only these two pages get an extra panel, so CriarProdutividade and CriarGrafico each run
    // once; they set the labels and FGrafico that MostrarProdutividade dereferences.
    if (grupo == gqProdutividade)
        conteudo->addWidget(CriarProdutividade());
    else if (grupo == gqGrafico)
        conteudo->addWidget(CriarGrafico(), 1);

    auto *instrucao =
        new QLabel(varias ? QStringLiteral("* Selecione uma ou mais das opções acima ")
                          : QStringLiteral("* Escolha acima, somente uma das opções "));
    auto *interpretacao = new QGroupBox(QStringLiteral(" Interpretação "));
    auto *texto = new QVBoxLayout(interpretacao);
    texto->addWidget(memo);

    auto *pagina = new QWidget;
    // Page names start at 00 while titles count from 1, e.g. group 0 named "X" gives "tsItem00"
    // and "01.X".
    pagina->setObjectName(QStringLiteral("tsItem%1").arg(i, 2, 10, QLatin1Char('0')));
    pagina->setWindowTitle(
        QStringLiteral("%1.%2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(item.Nome()));
    auto *coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(8, 8, 8, 8);
    // The chart's page gives its options' box more of the height.
    coluna->addWidget(caixaDeOpcoes, grupo == gqGrafico ? 5 : 3);
    coluna->addWidget(instrucao);
    coluna->addWidget(interpretacao, 2);
    return pagina;
}

QWidget *TfrmPasso4::CriarProdutividade() {
    auto *caixa = new QGroupBox(QStringLiteral("Produtividade:"));
    caixa->setObjectName(QStringLiteral("gbProdutividade"));
    auto *rotulos = new QVBoxLayout(caixa);
    for (std::size_t t = 0; t < FLabelsTempos.size(); ++t) {
        // Label names count from 1, matching the times shown: index 0 is "lblTempo1".
        FLabelsTempos[t] = Rotulo(QStringLiteral("lblTempo%1").arg(t + 1));
        rotulos->addWidget(FLabelsTempos[t]);
    }
    lblTotal = Rotulo(QStringLiteral("lblTotal"));
    lblNOR = Rotulo(QStringLiteral("lblNOR"));
    rotulos->addWidget(lblTotal);
    rotulos->addWidget(lblNOR);
    rotulos->addStretch();
    caixa->setMinimumWidth(170);
    return caixa;
}

QWidget *TfrmPasso4::CriarGrafico() {
    // The unique_ptr owns the chart until setChart takes it through release; FGrafico keeps a raw
    // pointer for later refills.
    std::unique_ptr<QChart> grafico = CriarGraficoRendimento(TLegendaGrafico::ValoresAbaixo);
    FGrafico = grafico.get();
    FGrafico->setMargins(QMargins(2, 2, 2, 2));
    chtGrafico = new QChartView;
    chtGrafico->setObjectName(QStringLiteral("chtGrafico"));
    chtGrafico->setChart(grafico.release());
    chtGrafico->setRenderHint(QPainter::Antialiasing);
    chtGrafico->setMinimumSize(360, 240);
    return chtGrafico;
}

QWidget *TfrmPasso4::CriarFolhas() {
    tvFolhas = new QTreeWidget;
    tvFolhas->setObjectName(QStringLiteral("tvFolhas"));
    tvFolhas->setHeaderHidden(true);
    tvFolhas->setFixedWidth(170);
    connect(tvFolhas, &QTreeWidget::itemClicked, this,
            Guarded([this](QTreeWidgetItem *no, int) { tvFolhasClick(no); }));
    svFolha = new SheetView;
    svFolha->setObjectName(QStringLiteral("svFolha"));
    // Mode None: the sheet is shown for viewing only.
    svFolha->SetMode(SheetView::Mode::None);

    auto *folhas = new QWidget;
    auto *linha = new QHBoxLayout(folhas);
    linha->setContentsMargins(6, 6, 6, 6);
    linha->addWidget(tvFolhas);
    linha->addWidget(svFolha, 1);
    return folhas;
}

void TfrmPasso4::DefinirCores() {
    Branco(this);
    for (int i = 0; i < pcAnaliseQualitativa->count(); ++i)
        Branco(pcAnaliseQualitativa->widget(i));
    // The sheets tab is index 1; the analysis tab's pages were already painted one by one in the
    // loop.
    Branco(pcQualitativo->widget(1));
}

void TfrmPasso4::GetLegendasBotoes(QString &voltar, QString &avancar) {
    voltar = QStringLiteral("VOLTAR");
    avancar = QStringLiteral("PRÓXIMO");
}

// The flag is recomputed first so the answer follows the latest marks, not a stale button state.
void TfrmPasso4::PodeAvancar(bool &ok) {
    AtualizarAvancar();
    ok = AvancarHabilitado();
}

void TfrmPasso4::AtualizarAvancar() {
    HabilitarAvancar(FLaudoQualitativo->TodosEstaoMarcados());
}

void TfrmPasso4::Activate() {
    TAvaliacao &avaliacao = Avaliacao();
    // Must precede MostrarItem, which reads each item's marks from the model.
    FLaudoQualitativo->DefinirAvaliacao(avaliacao);
    for (int i = 0; i < kGrupoQualitativoCount; ++i)
        MostrarItem(static_cast<TGrupoQualitativo>(i));
    AtualizarAvancar();
    MostrarProdutividade();
    CarregarArvoreDeFolhas();

    // Hooks are an item of the checklist only when they are assessed
    // qualitatively; otherwise step 5 counts them.
    const bool ganchos = avaliacao.TipoAnaliseGancho() == tagQualitativo;
    FSeletores[gqGanchos]->setVisible(ganchos);
    // If the hooks page was open when it became hidden, the view falls back to productivity rather
    // than leave a hidden item showing.
    if (!ganchos && ItemSelecionado == FSeletores[gqGanchos])
        tratarSeletorItens(gqProdutividade);
}

void TfrmPasso4::MostrarItem(TGrupoQualitativo grupo) {
    const TLaudoQualitativoItemAbstract &item = FLaudoQualitativo->GetItems(grupo);
    QListWidget *lista = ListBoxQualitativos[grupo];
    // Without the blocker, setting check states or the current row would fire the handlers, which
    // would write the same marks back into the model; it is released at scope end.
    const QSignalBlocker bloqueio(lista);
    if (MultiplaEscolha(item)) {
        for (int j = 0; j < lista->count(); ++j)
            lista->item(j)->setCheckState(item.OpcaoLigada(j) ? Qt::Checked : Qt::Unchecked);
    } else if (item.Marcado()) {
        // For a marked single choice, the selected option is also the row to select.
        lista->setCurrentRow(item.OpcaoSelecionada());
    } else {
        lista->clearSelection();
    }
    MostrarLaudo(grupo);
}

void TfrmPasso4::MostrarLaudo(TGrupoQualitativo grupo) {
    const TLaudoQualitativoItemAbstract &item = FLaudoQualitativo->GetItems(grupo);
    QStringList laudo;
    item.PopularLaudo(laudo);
    FSeletores[grupo]->SetRespondido(item.Marcado());
    MemoQualitativos[grupo]->setPlainText(laudo.join(QLatin1Char('\n')));
}

void TfrmPasso4::AtualizarItem(TGrupoQualitativo grupo) {
    MostrarLaudo(grupo);
    AtualizarAvancar();
}

void TfrmPasso4::MostrarProdutividade() {
    const TResultadoAvaliacao &resultado = Avaliacao().ResultadoAvaliacao();
    PreencherGraficoRendimento(*FGrafico, resultado);
    for (std::size_t t = 0; t < FLabelsTempos.size(); ++t) {
        const int tempo = static_cast<int>(t) + 1;
        FLabelsTempos[t]->setText(
            QStringLiteral("%1º Tempo = %2").arg(tempo).arg(resultado.GetProdutividade(tempo)));
    }
    lblTotal->setText(QStringLiteral("Total = %1").arg(resultado.ProdutividadeTotal()));
    lblNOR->setText(
        QStringLiteral("NOR = ") +
        QLocale::system().toString(resultado.NORTotal(), 'g', QLocale::FloatingPointShortest));
}

void TfrmPasso4::CarregarArvoreDeFolhas() {
    const TCursorOcupado cursor;
    const TAvaliacao &avaliacao = Avaliacao();
    tvFolhas->clear();
    // -1 matches no node, so the first click after a reload always loads an image.
    NodeIndex = -1;
    // The root shows the evaluation's sheet number; children count from 1, e.g. index 0 is "Folha
    // 1".
    auto *raiz = new QTreeWidgetItem(tvFolhas, {avaliacao.NumeroFolhaAsString()});
    for (int i = 0; i < avaliacao.FolhasDeTeste().Count(); ++i)
        new QTreeWidgetItem(raiz, {QStringLiteral("Folha %1").arg(i + 1)});
    tvFolhas->expandAll();
    // Cleared so an image from an earlier evaluation is not left on screen.
    svFolha->Clear();
}

void TfrmPasso4::marcarPadrao(TGrupoQualitativo grupo) {
    TLaudoQualitativoItemAbstract &item = FLaudoQualitativo->GetItems(grupo);
    // A selected row turns its option on; an empty selection on a marked item turns off the option
    // that was selected; an empty selection on an unmarked item changed nothing, so nothing is
    // refreshed.
    const QList<QListWidgetItem *> selecionadas = ListBoxQualitativos[grupo]->selectedItems();
    if (!selecionadas.isEmpty())
        item.LigarOpcao(ListBoxQualitativos[grupo]->row(selecionadas.first()));
    else if (item.Marcado())
        item.DesligarOpcao(item.OpcaoSelecionada());
    else
        return;
    AtualizarItem(grupo);
}

void TfrmPasso4::marcarMultiplaEscolhaSemNDA(TGrupoQualitativo grupo, QListWidgetItem &opcao) {
    TLaudoQualitativoItemAbstract &item = FLaudoQualitativo->GetItems(grupo);
    const int p = ListBoxQualitativos[grupo]->row(&opcao);
    if (opcao.checkState() == Qt::Checked)
        item.LigarOpcao(p);
    else
        item.DesligarOpcao(p);
    AtualizarItem(grupo);
}

// Runs after the toggled row's state has changed. Example: option 0 ticked, user ticks 2: option 0
// is turned off and unticked, then 2 is turned on. User ticks 0 while 1 and 3 are ticked: 1 and 3
// go, then 0 is turned on. When row 0 is unticked, including when the user just unticked it,
// nothing else is cleared.
void TfrmPasso4::marcarMultiplaEscolhaComNDA(TGrupoQualitativo grupo, QListWidgetItem &opcao) {
    TLaudoQualitativoItemAbstract &item = FLaudoQualitativo->GetItems(grupo);
    QListWidget *lista = ListBoxQualitativos[grupo];
    const int p = lista->row(&opcao);
    if (lista->item(0)->checkState() == Qt::Checked) {
        // The rows unticked below would fire itemChanged and re-enter this handler; the blocker
        // stops that.
        const QSignalBlocker bloqueio(lista);
        if (p == 0) {
            // "None of the others" was just ticked: the others go.
            for (int j = 1; j < lista->count(); ++j) {
                if (lista->item(j)->checkState() == Qt::Checked) {
                    item.DesligarOpcao(j);
                    lista->item(j)->setCheckState(Qt::Unchecked);
                }
            }
        } else {
            item.DesligarOpcao(0);
            lista->item(0)->setCheckState(Qt::Unchecked);
        }
    }
    if (opcao.checkState() == Qt::Checked)
        item.LigarOpcao(p);
    else
        item.DesligarOpcao(p);
    AtualizarItem(grupo);
}

// One index picks both the selector and the stacked page; the Analysis tab is forced to the front
// and focus goes to the list.
void TfrmPasso4::tratarSeletorItens(int indice) {
    if (ItemSelecionado != nullptr)
        ItemSelecionado->SetSelecionado(false);
    ItemSelecionado = FSeletores[indice];
    ItemSelecionado->SetSelecionado(true);
    pcAnaliseQualitativa->setCurrentIndex(indice);
    pcQualitativo->setCurrentIndex(0);
    ListBoxQualitativos[indice]->setFocus();
}

void TfrmPasso4::tvFolhasClick(QTreeWidgetItem *no) {
    QTreeWidgetItem *raiz = no != nullptr ? no->parent() : nullptr;
    // Only sheet nodes have a parent; clicks on the root are ignored.
    if (raiz == nullptr)
        return;
    const int posicao = raiz->indexOfChild(no);
    // The root is node 0, its children follow.
    const int indice = posicao + 1;
    // The sheet already on screen is not read again.
    if (indice == NodeIndex)
        return;
    const TCursorOcupado cursor;
    // posicao indexes the evaluation's sheets; the file path comes from the configuration's full
    // name for that sheet's file.
    const TFolhaDeTeste &folha = Avaliacao().FolhasDeTeste().Items(posicao);
    const WorkingImage imagem =
        ImageFile(FConfiguracao->NomeArquivoCompleto(folha.NomeArquivo())).Read();
    svFolha->ShowImage(imagem.Pixels());
    // Fits the width and scrolls to the top-left, so every newly loaded sheet opens at its top.
    svFolha->FitToWidth();
    svFolha->ScrollToTopLeft();
    NodeIndex = indice;
}
