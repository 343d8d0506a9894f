/*
 * Builds the main window's whole widget tree and stores each widget the form works with in a
 * TfrmPrincipalUi member. setupUi is the only entry point: it builds the fixed-width side menu,
 * then the top and search bars, then adds the five cards to the cardsTela stack, and only then
 * lays everything out in the dialog. Most widgets are created without a parent and get one when
 * they are added to a layout, a splitter or the stack. No signal is connected and no service is
 * used here, so every list, message and version line starts empty until the form fills it.
 */
#include "UI/Principal/TfrmPrincipalUi.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/Logos.h"
#include "UI/Comum/TLabelClicavel.h"
#include "UI/Comum/TToggleSwitch.h"
#include "UI/Principal/IlustracoesPrincipal.h"

namespace {

// The side menu's fixed width; pnPrincipal takes every pixel the dialog has beyond it.
constexpr int kLarguraMenu = 280;
constexpr int kLadoIconeMenu = 28;
constexpr int kMargemIconeMenu = 18;
constexpr int kAlturaLinhaMenu = 46;
constexpr int kAlturaBarraSuperior = 50;
constexpr int kAlturaLinha = 30;
constexpr int kAlturaCabecalho = 35;
// Size of each tutorial thumbnail, used both for its fixed label size and for the image drawn to
// fill it.
const QSize kTamanhoTutorial(192, 108);
// Flat header buttons.
const QString kEstiloCabecalho = QStringLiteral(
    "QHeaderView { background: white; } "
    "QHeaderView::section { background: white; border: none; border-bottom: 1px solid #C5C6C5; "
    "border-right: 1px solid #E4E9EC; padding: 0 6px; }");

// Sets the object name and hands back the same pointer, so a widget can be created, named and
// stored in one expression; the name is converted as Latin-1, so only plain ASCII names belong
// here.
template <typename T> T *Nomeado(T *widget, const char *nome) {
    widget->setObjectName(QString::fromLatin1(nome));
    return widget;
}

// A bold label at pontos points; the parent may be left out because the label is normally put into
// a layout, which reparents it.
QLabel *Titulo(const QString &texto, int pontos, QWidget *parent = nullptr) {
    auto *rotulo = new QLabel(texto, parent);
    QFont fonte = rotulo->font();
    fonte.setPointSize(pontos);
    fonte.setBold(true);
    rotulo->setFont(fonte);
    return rotulo;
}

// A word-wrapped label for descriptive text that has to fit the width of its column.
QLabel *Texto(const QString &texto, QWidget *parent = nullptr) {
    auto *rotulo = new QLabel(texto, parent);
    rotulo->setWordWrap(true);
    return rotulo;
}

// autoDefault is turned off because a QDialog otherwise makes a focused push button the default
// one, and Enter would then press it.
QPushButton *BotaoDeAcao(const QString &texto, const char *nome) {
    auto *botao = Nomeado(new QPushButton(texto), nome);
    botao->setAutoDefault(false);
    botao->setFixedSize(200, 40);
    return botao;
}

// A switch of the search bar under its label.
QWidget *ChaveRotulada(const QString &rotulo, const QString &dica, TToggleSwitch *chave) {
    // Zero margins and a 2-pixel gap keep the label tight above its switch; the same tooltip goes
    // on both, so hovering either one shows it.
    auto *grupo = new QWidget;
    auto *layout = new QVBoxLayout(grupo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *texto = new QLabel(rotulo);
    texto->setToolTip(dica);
    chave->setToolTip(dica);
    layout->addWidget(texto);
    layout->addWidget(chave);
    return grupo;
}

} // namespace

// cardsTela must exist before the Montar card calls, since each of them adds its card to it; their
// order fixes the stack indexes: evaluations 0, videos 1, configuration 2, about 3, authors 4.
void TfrmPrincipalUi::setupUi(QDialog &janela) {
    MontarMenuLateral(janela);
    pnPrincipal = Nomeado(new QFrame(&janela), "pnPrincipal");
    MontarBarras();
    cardsTela = Nomeado(new QStackedWidget, "cardsTela");
    MontarCardAvaliacoes();
    MontarCardVideos();
    MontarCardConfiguracoes();
    MontarCardSobre();
    MontarCardSobreOsAutores();

    // The right-hand column: the two bars keep their own heights and the card stack, with stretch
    // 1, takes the rest.
    auto *principal = new QVBoxLayout(pnPrincipal);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    principal->addWidget(pnSuperior);
    principal->addWidget(pnBusca);
    principal->addWidget(cardsTela, 1);

    // Menu on the left at its fixed width, the main panel stretched across the remaining width.
    auto *layout = new QHBoxLayout(&janela);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnLateral);
    layout->addWidget(pnPrincipal, 1);
}

// Builds the side menu from top to bottom: logo, one row per entry of the table below, a stretch,
// and the second logo pinned to the bottom.
void TfrmPrincipalUi::MontarMenuLateral(QDialog &janela) {
    pnLateral = Nomeado(new QFrame(&janela), "pnLateral");
    pnLateral->setFixedWidth(kLarguraMenu);
    auto *layout = new QVBoxLayout(pnLateral);
    layout->setContentsMargins(0, 16, 0, 16);
    layout->setSpacing(0);

    imLogoWumo = Nomeado(new TLabelClicavel, "imLogoWumo");
    imLogoWumo->setPixmap(QPixmap::fromImage(LogoWumo(QSize(200, 64))));
    imLogoWumo->setAlignment(Qt::AlignCenter);
    // The arrow cursor is set explicitly on this clickable label.
    imLogoWumo->setCursor(Qt::ArrowCursor);
    layout->addWidget(imLogoWumo);
    layout->addSpacing(20);

    // One side-menu row: the option it stands for, the object names of its panel, icon and label,
    // the label's text and the icon's tooltip.
    struct TEntrada {
        TMenuItemOpcao Opcao;
        const char *Painel;
        const char *Icone;
        const char *Rotulo;
        const char *Texto;
        const char *Dica;
    };
    // Table order is the on-screen order and also the order of LinhasMenu; an empty Dica leaves
    // the icon without a tooltip.
    const TEntrada entradas[] = {
        {mioInicio, "pnInicio", "imInicio", "lbInicio", "Início", "Tela Inicial"},
        {mioAdicionar, "pnAdicionar", "imAdicionar", "lbAdicionar", "Adicionar Novo Teste", "Adicionar Novo Teste"},
        {mioVideos, "pnVideos", "imVideos", "lbVideos", "Vídeos Tutoriais", ""},
        {mioManual, "pnManual", "imManual", "lbManual", "Manual do Usuário", ""},
        {mioConfiguracao, "pnConfiguracao", "imConfiguracao", "lbConfiguracao", "Configuração", ""},
        {mioSobre, "pnSobre", "imSobre", "lbSobre", "Sobre o Wumo", ""},
        {mioSobreOsAutores, "pnSobreOsAutores", "imSobreOsAutores", "lbSobreOsAutores", "Sobre os Autores", ""},
        {mioSair, "pnSair", "imSair", "lbSair", "Sair", "Sair do Wumo"},
    };
    // Each row is a fixed 46-pixel panel with the icon at a fixed 28-pixel square 18 pixels from
    // the left edge and the label taking the rest of the width.
    for (const TEntrada &entrada : entradas) {
        auto *painel = Nomeado(new QFrame, entrada.Painel);
        painel->setFixedHeight(kAlturaLinhaMenu);
        auto *linha = new QHBoxLayout(painel);
        linha->setContentsMargins(kMargemIconeMenu, 0, 8, 0);
        linha->setSpacing(14);
        auto *icone = Nomeado(new TLabelClicavel, entrada.Icone);
        icone->setFixedSize(kLadoIconeMenu, kLadoIconeMenu);
        // The icon image is drawn for the row's option at exactly the icon's side length, so it is
        // not scaled by the label.
        icone->setPixmap(QPixmap::fromImage(IconeMenu(entrada.Opcao, kLadoIconeMenu)));
        icone->setToolTip(QString::fromUtf8(entrada.Dica));
        auto *rotulo = Nomeado(new TLabelClicavel, entrada.Rotulo);
        rotulo->setText(QString::fromUtf8(entrada.Texto));
        QFont fonte = rotulo->font();
        fonte.setPointSize(11);
        rotulo->setFont(fonte);
        linha->addWidget(icone);
        linha->addWidget(rotulo, 1);
        // Folded, the label is hidden and the icon keeps its place.
        linha->addStretch(0);
        layout->addWidget(painel);
        // LinhasMenu keeps option, panel, icon and label together so a row can later be found by
        // its option.
        LinhasMenu.push_back({entrada.Opcao, painel, icone, rotulo});
        // pnSobreOsAutores is only set if the table holds mioSobreOsAutores; the setVisible call
        // after the loop needs that entry to be present.
        if (entrada.Opcao == mioSobreOsAutores)
            pnSobreOsAutores = painel;
    }
    // The authors row is built like the others but starts hidden.
    pnSobreOsAutores->setVisible(false);

    // The stretch takes all spare height, so the rows stay packed under the top logo and the
    // bottom logo stays at the foot of the menu.
    layout->addStretch(1);
    imLogoLumbe = Nomeado(new TLabelClicavel, "imLogoLumbe");
    imLogoLumbe->setPixmap(QPixmap::fromImage(LogoLumbeZivivur(QSize(200, 48))));
    imLogoLumbe->setAlignment(Qt::AlignCenter);
    layout->addWidget(imLogoLumbe);
}

// The top bar holds the menu toggle icon and the section title; the search bar holds the search
// field, the clear-filter icon and the three status switches.
void TfrmPrincipalUi::MontarBarras() {
    pnSuperior = Nomeado(new QFrame, "pnSuperior");
    pnSuperior->setFixedHeight(kAlturaBarraSuperior);
    auto *superior = new QHBoxLayout(pnSuperior);
    superior->setContentsMargins(12, 0, 20, 0);
    superior->setSpacing(14);
    imMenuLateral = Nomeado(new TLabelClicavel, "imMenuLateral");
    imMenuLateral->setFixedSize(32, 32);
    imMenuLateral->setPixmap(QPixmap::fromImage(IconeMenuLateral(32)));
    // The title starts on the home section's caption, which matches the form's initial FMenuItem
    // of mioInicio.
    labelNavegacao = Nomeado(Titulo(QStringLiteral("INÍCIO"), 13), "labelNavegacao");
    superior->addWidget(imMenuLateral);
    superior->addWidget(labelNavegacao, 1);

    pnBusca = Nomeado(new QFrame, "pnBusca");
    auto *busca = new QHBoxLayout(pnBusca);
    busca->setContentsMargins(16, 8, 20, 8);
    busca->setSpacing(10);
    busca->addWidget(new QLabel(QStringLiteral("Buscar:")));
    imLimpaFiltro = Nomeado(new TLabelClicavel, "imLimpaFiltro");
    imLimpaFiltro->setFixedSize(24, 24);
    imLimpaFiltro->setPixmap(QPixmap::fromImage(IconeLimparFiltro(24)));
    imLimpaFiltro->setToolTip(QStringLiteral("Limpa o filtro aplicado"));
    busca->addWidget(imLimpaFiltro);
    edBusca = Nomeado(new QLineEdit, "edBusca");
    edBusca->setMinimumWidth(320);
    edBusca->setFixedHeight(30);
    // The search icon sits as a trailing action inside the line edit itself; acBuscar keeps the
    // QAction so a trigger handler can be attached to it.
    acBuscar = edBusca->addAction(IconeBuscar(), QLineEdit::TrailingPosition);
    acBuscar->setObjectName(QStringLiteral("acBuscar"));
    busca->addWidget(edBusca);
    // The stretch pushes the three switches to the right end of the bar, whatever the window
    // width.
    busca->addStretch(1);
    chaveFinalizadas = Nomeado(new TToggleSwitch, "chaveFinalizadas");
    chavePendentes = Nomeado(new TToggleSwitch, "chavePendentes");
    chaveGrupo = Nomeado(new TToggleSwitch, "chaveGrupo");
    // Finished and pending evaluations both start shown; the subgroup switch is left at the state
    // the switch class starts in.
    chaveFinalizadas->setChecked(true);
    chavePendentes->setChecked(true);
    busca->addWidget(ChaveRotulada(QStringLiteral("Exibir Finalizadas?"),
                                   QStringLiteral("Exibe ou oculta as avaliações finalizadas"), chaveFinalizadas));
    busca->addSpacing(12);
    busca->addWidget(ChaveRotulada(QStringLiteral("Exibir Pendentes?"),
                                   QStringLiteral("Exibe ou oculta as avaliações pendentes"), chavePendentes));
    busca->addSpacing(12);
    busca->addWidget(ChaveRotulada(
        QStringLiteral("Exibir SubGrupos?"),
        QStringLiteral("Exibe as avaliações do grupo selecionado e de seus subgrupos ou somente do grupo"),
        chaveGrupo));
}

// The evaluations card: group tree and evaluation table side by side in a splitter, a status line
// under them, and the two context menus.
void TfrmPrincipalUi::MontarCardAvaliacoes() {
    cardAvaliacoes = Nomeado(new QWidget, "cardAvaliacoes");

    vstWumoGrupos = Nomeado(new QTreeView, "vstWumoGrupos");
    vstWumoGrupos->header()->setFixedHeight(kAlturaCabecalho);
    vstWumoGrupos->header()->setStyleSheet(kEstiloCabecalho);
    vstWumoGrupos->header()->setStretchLastSection(true);
    // Clicking the tree's header does nothing, so the tree is never re-sorted from there.
    vstWumoGrupos->header()->setSectionsClickable(false);
    vstWumoGrupos->setRootIsDecorated(true);
    vstWumoGrupos->setUniformRowHeights(true);
    vstWumoGrupos->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstWumoGrupos->setSelectionMode(QAbstractItemView::SingleSelection);
    vstWumoGrupos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No user gesture opens an editor on a group; any renaming has to be started from code.
    vstWumoGrupos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vstWumoGrupos->setExpandsOnDoubleClick(true);
    vstWumoGrupos->setAutoScroll(true);
    // While a drag hovers over a collapsed group for 600 ms, the view expands it so a subgroup can
    // be reached as the drop target.
    vstWumoGrupos->setAutoExpandDelay(600);
    vstWumoGrupos->setAcceptDrops(true);
    // The tree only accepts drops; with overwrite mode on, a drop lands on an item rather than
    // between two rows.
    vstWumoGrupos->setDragDropMode(QAbstractItemView::DropOnly);
    vstWumoGrupos->setDragDropOverwriteMode(true);
    vstWumoGrupos->setDropIndicatorShown(true);
    // CustomContextMenu makes the view emit customContextMenuRequested instead of showing a menu
    // itself; the same is done for the table below.
    vstWumoGrupos->setContextMenuPolicy(Qt::CustomContextMenu);

    vstAvaliacoes = Nomeado(new QTableView, "vstAvaliacoes");
    // Row headers are hidden and every row is fixed at 30 pixels, so the user cannot resize rows.
    vstAvaliacoes->verticalHeader()->hide();
    vstAvaliacoes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vstAvaliacoes->verticalHeader()->setDefaultSectionSize(kAlturaLinha);
    QHeaderView *cabecalho = vstAvaliacoes->horizontalHeader();
    cabecalho->setFixedHeight(kAlturaCabecalho);
    // Columns can be reordered and resized by hand, but never narrower than 50 pixels.
    cabecalho->setSectionsMovable(true);
    cabecalho->setSectionResizeMode(QHeaderView::Interactive);
    cabecalho->setMinimumSectionSize(50);
    cabecalho->setHighlightSections(false);
    cabecalho->setStyleSheet(kEstiloCabecalho);
    vstAvaliacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstAvaliacoes->setSelectionMode(QAbstractItemView::SingleSelection);
    vstAvaliacoes->setShowGrid(true);
    vstAvaliacoes->setGridStyle(Qt::SolidLine);
    // With the horizontal scroll bar off, the columns have to fit the visible width; anything
    // wider is cut off at the right.
    vstAvaliacoes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vstAvaliacoes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    vstAvaliacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vstAvaliacoes->setWordWrap(false);
    // The table is only a drag source, offering a copy by default, and it pairs with the tree's
    // drop-only mode.
    vstAvaliacoes->setDragEnabled(true);
    vstAvaliacoes->setDragDropMode(QAbstractItemView::DragOnly);
    vstAvaliacoes->setDefaultDropAction(Qt::CopyAction);
    vstAvaliacoes->setIconSize(QSize(16, 16));
    vstAvaliacoes->setContextMenuPolicy(Qt::CustomContextMenu);

    spGrupos = Nomeado(new QSplitter(Qt::Horizontal), "spGrupos");
    spGrupos->addWidget(vstWumoGrupos);
    spGrupos->addWidget(vstAvaliacoes);
    // When the window grows, the table gets all the extra width and the tree keeps its own; the
    // 260 to 800 split is only the starting proportion.
    spGrupos->setStretchFactor(0, 0);
    spGrupos->setStretchFactor(1, 1);
    // Neither pane can be dragged down to nothing, so the tree and the table always stay visible.
    spGrupos->setChildrenCollapsible(false);
    spGrupos->setSizes({260, 800});

    labelStatus = Nomeado(new QLabel, "labelStatus");
    labelStatus->setFixedHeight(26);
    labelStatus->setContentsMargins(6, 0, 6, 0);

    auto *layout = new QVBoxLayout(cardAvaliacoes);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(spGrupos, 1);
    layout->addWidget(labelStatus);

    // Each menu is parented to its view, so it is destroyed with that view; only the actions are
    // stored, for their handlers and enabled state.
    pupAvaliacoes = Nomeado(new QMenu(vstAvaliacoes), "pupAvaliacoes");
    miImprimirRelatorio = pupAvaliacoes->addAction(QStringLiteral("Imprimir Relatório..."));
    miImprimirRelatorio->setObjectName(QStringLiteral("miImprimirRelatorio"));
    pupAvaliacoes->addSeparator();
    miExcluirTeste = pupAvaliacoes->addAction(QStringLiteral("Excluir Teste..."));
    miExcluirTeste->setObjectName(QStringLiteral("miExcluirTeste"));

    pupGrupos = Nomeado(new QMenu(vstWumoGrupos), "pupGrupos");
    miNovoGrupo = pupGrupos->addAction(QStringLiteral("Novo &Grupo"));
    miNovoGrupo->setObjectName(QStringLiteral("miNovoGrupo"));
    miExcluirGrupo = pupGrupos->addAction(QStringLiteral("&Excluir Grupo"));
    miExcluirGrupo->setObjectName(QStringLiteral("miExcluirGrupo"));
    pupGrupos->addSeparator();
    miExportarEstatistica = pupGrupos->addAction(QStringLiteral("Exportar para Estatística..."));
    miExportarEstatistica->setObjectName(QStringLiteral("miExportarEstatistica"));

    cardsTela->addWidget(cardAvaliacoes);
}

// The videos card: one clickable thumbnail and title per tutorial, with its description, placed in
// a left or a right column.
void TfrmPrincipalUi::MontarCardVideos() {
    cardVideos = Nomeado(new QWidget, "cardVideos");
    // A tutorial entry: its Pagina number, the column it goes in, and its title, description and
    // title tooltip.
    struct TDados {
        int Pagina;
        bool Direita;
        const char *Titulo;
        const char *Descricao;
        const char *Dica;
    };
    // Direita picks the column: with this table four tutorials go on the left and three on the
    // right.
    const TDados dados[] = {
        {101, false, "Adicionar Novo Teste",
         "Nesse vídeo explicativo, aprenda o passo a passo para fazer a correção de um novo teste",
         "Este tutorial tem o objetivo de ensinar o passo a passo para fazer a correção de um novo teste"},
        {102, false, "Capturar Folhas",
         "Aprenda como digitalizar as folhas do palográfico para fazer as correções no WUMO.", ""},
        {103, false, "Desenhar Palo Manualmente",
         "Nos casos em que o WUMO não consiga detectar o palo automaticamente, faça o desenho a mão.", ""},
        {104, false, "Desenhar Sinal", "Aprenda a fazer a marcação de tempo durante a identificação dos palos", ""},
        {105, true, "Gerenciar Grupos", "Aprenda como criar, alterar e excluir os grupos de avaliações.", ""},
        {106, true, "Cópia de Segurança", "Veja como manter uma cópia de segurança de suas correções  ", ""},
        {107, true, "Restaurar Cópia de Segurança", "Veja como restaurar uma  cópia de segurança de suas correções  ",
         ""},
    };
    // Only the right column is kept as a member; the left one is reached only through this layout.
    auto *esquerda = Nomeado(new QWidget, "panelVideolEsq");
    panelVideolDir = Nomeado(new QWidget, "panelVideolDir");
    auto *colunaEsquerda = new QVBoxLayout(esquerda);
    auto *colunaDireita = new QVBoxLayout(panelVideolDir);
    for (QVBoxLayout *coluna : {colunaEsquerda, colunaDireita}) {
        coluna->setContentsMargins(20, 20, 20, 20);
        coluna->setSpacing(16);
    }
    for (const TDados &tutorial : dados) {
        auto *painel = new QFrame;
        // The Pagina number becomes the suffix of each object name, so the panel, image, title and
        // description of one tutorial share it.
        painel->setObjectName(QStringLiteral("pnVideo%1").arg(tutorial.Pagina));
        auto *linha = new QHBoxLayout(painel);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->setSpacing(14);
        const QString titulo = QString::fromUtf8(tutorial.Titulo);
        auto *imagem = new TLabelClicavel;
        imagem->setObjectName(QStringLiteral("imVideo%1").arg(tutorial.Pagina));
        imagem->setFixedSize(kTamanhoTutorial);
        // The thumbnail is drawn from the tutorial's title at the thumbnail's own size.
        imagem->setPixmap(QPixmap::fromImage(IlustracaoTutorial(titulo, kTamanhoTutorial)));
        auto *rotulo = new TLabelClicavel;
        rotulo->setObjectName(QStringLiteral("lbVideo%1").arg(tutorial.Pagina));
        rotulo->setText(titulo);
        QFont negrito = rotulo->font();
        negrito.setPointSize(11);
        negrito.setBold(true);
        rotulo->setFont(negrito);
        rotulo->setToolTip(QString::fromUtf8(tutorial.Dica));
        auto *descricao = Texto(QString::fromUtf8(tutorial.Descricao));
        descricao->setObjectName(QStringLiteral("lbDescricaoVideo%1").arg(tutorial.Pagina));
        auto *textos = new QVBoxLayout;
        textos->setSpacing(6);
        // Stretches above and below centre the title and description vertically beside the
        // top-aligned thumbnail.
        textos->addStretch(1);
        textos->addWidget(rotulo);
        textos->addWidget(descricao);
        textos->addStretch(1);
        linha->addWidget(imagem, 0, Qt::AlignTop);
        linha->addLayout(textos, 1);
        (tutorial.Direita ? colunaDireita : colunaEsquerda)->addWidget(painel);
        // Tutoriais keeps the Pagina with the clickable image and title, so either widget can be
        // traced back to its tutorial.
        Tutoriais.push_back({tutorial.Pagina, imagem, rotulo});
    }
    // Trailing stretches keep each column's panels packed at the top instead of spread over the
    // height.
    colunaEsquerda->addStretch(1);
    colunaDireita->addStretch(1);
    auto *layout = new QHBoxLayout(cardVideos);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The left column takes all extra width; the right one stays at its preferred width.
    layout->addWidget(esquerda, 1);
    layout->addWidget(panelVideolDir);
    cardsTela->addWidget(cardVideos);
}

// The configuration card: a tab page of general switches and a tab page of back-up and restore,
// inside one tab widget.
void TfrmPrincipalUi::MontarCardConfiguracoes() {
    cardConfiguracoes = Nomeado(new QWidget, "cardConfiguracoes");
    pcConfiguracao = Nomeado(new QTabWidget, "pcConfiguracao");

    tabGeral = Nomeado(new QWidget, "tabGeral");
    auto *geral = new QVBoxLayout(tabGeral);
    geral->setContentsMargins(24, 20, 24, 20);
    geral->setSpacing(18);
    geral->addWidget(Titulo(QStringLiteral("CONFIGURAÇÕES GERAIS"), 12));
    auto *linhas = new QGridLayout;
    linhas->setHorizontalSpacing(24);
    linhas->setVerticalSpacing(14);
    chaveCPF = Nomeado(new TToggleSwitch, "chaveCPF");
    chaveAvaliador = Nomeado(new TToggleSwitch, "chaveAvaliador");
    chaveScanner = Nomeado(new TToggleSwitch, "chaveScanner");
    // One grid row per switch, with the text in column 0 and the switch in column 1, in the order
    // listed.
    const std::array<std::pair<const char *, TToggleSwitch *>, 3> chaves{{
        {"Exibir a tela de obrigatoriedade de CPF", chaveCPF},
        {"Utilizar o último Avaliador, Psicólogo Responsável e CRP", chaveAvaliador},
        {"Utilizar o último Scanner", chaveScanner},
    }};
    int linha = 0;
    for (const auto &[texto, chave] : chaves) {
        linhas->addWidget(new QLabel(QString::fromUtf8(texto)), linha, 0);
        linhas->addWidget(chave, linha, 1);
        ++linha;
    }
    // An empty stretching column 2 takes the extra width, which keeps each switch right beside its
    // text.
    linhas->setColumnStretch(2, 1);
    geral->addLayout(linhas);
    geral->addStretch(1);

    tabSeguranca = Nomeado(new QWidget, "tabSeguranca");
    auto *seguranca = new QVBoxLayout(tabSeguranca);
    seguranca->setContentsMargins(24, 20, 24, 20);
    seguranca->setSpacing(10);
    // The back-up and restore message labels start empty and are shown in italics; their text is
    // set outside this builder.
    pnlMensagemBackup = Nomeado(new QLabel, "pnlMensagemBackup");
    pnlMensagemRestore = Nomeado(new QLabel, "pnlMensagemRestore");
    for (QLabel *mensagem : {pnlMensagemBackup, pnlMensagemRestore}) {
        QFont italico = mensagem->font();
        italico.setItalic(true);
        mensagem->setFont(italico);
    }
    btnExecutarBackup = BotaoDeAcao(QStringLiteral("EXECUTAR BACKUP"), "btnExecutarBackup");
    btnExecutarRestore = BotaoDeAcao(QStringLiteral("EXECUTAR RESTORE"), "btnExecutarRestore");
    seguranca->addWidget(Titulo(QStringLiteral("CÓPIA DE SEGURANÇA"), 12));
    seguranca->addWidget(Texto(QStringLiteral("Faça uma cópia de segurança de suas correções do Wumo")));
    seguranca->addWidget(pnlMensagemBackup);
    seguranca->addWidget(btnExecutarBackup);
    seguranca->addSpacing(28);
    seguranca->addWidget(Titulo(QStringLiteral("RESTAURAÇÃO DE UMA CÓPIA DE SEGURANÇA"), 12));
    seguranca->addWidget(Texto(QStringLiteral("Faça a restauração de uma cópia de segurança de suas correções")));
    seguranca->addWidget(pnlMensagemRestore);
    seguranca->addWidget(btnExecutarRestore);
    seguranca->addStretch(1);

    // PintarFundo is applied with white to both pages once their contents exist.
    for (QWidget *aba : {tabGeral, tabSeguranca})
        PintarFundo(*aba, Qt::white);
    pcConfiguracao->addTab(tabGeral, QStringLiteral("Geral"));
    pcConfiguracao->addTab(tabSeguranca, QStringLiteral("Segurança"));
    auto *layout = new QVBoxLayout(cardConfiguracoes);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(pcConfiguracao);
    cardsTela->addWidget(cardConfiguracoes);
}

// The about card: the logo and version line on the left, a read-only text area on the right.
void TfrmPrincipalUi::MontarCardSobre() {
    cardSobre = Nomeado(new QWidget, "cardSobre");
    logoWumoSobre = Nomeado(new QLabel, "logoWumoSobre");
    logoWumoSobre->setPixmap(QPixmap::fromImage(LogoWumo(QSize(260, 84))));
    logoWumoSobre->setAlignment(Qt::AlignCenter);
    // The version line starts empty and wraps, so a long text grows downward instead of widening
    // the column.
    lbVersaoWumo = Nomeado(new QLabel, "lbVersaoWumo");
    lbVersaoWumo->setAlignment(Qt::AlignCenter);
    lbVersaoWumo->setWordWrap(true);
    meSobre = Nomeado(new QPlainTextEdit, "meSobre");
    meSobre->setReadOnly(true);
    meSobre->setFrameShape(QFrame::NoFrame);

    auto *esquerda = new QVBoxLayout;
    esquerda->setSpacing(12);
    esquerda->addStretch(1);
    esquerda->addWidget(logoWumoSobre);
    esquerda->addWidget(lbVersaoWumo);
    // Twice as much stretch below as above places the logo and version line above the vertical
    // middle.
    esquerda->addStretch(2);
    auto *layout = new QHBoxLayout(cardSobre);
    layout->setContentsMargins(30, 20, 30, 20);
    layout->setSpacing(30);
    // Left and right share the spare width as 2 to 3.
    layout->addLayout(esquerda, 2);
    layout->addWidget(meSobre, 3);
    cardsTela->addWidget(cardSobre);
}

// The authors card: an illustration above a read-only rich-text area that takes all the remaining
// height.
void TfrmPrincipalUi::MontarCardSobreOsAutores() {
    cardSobreOsAutores = Nomeado(new QWidget, "cardSobreOsAutores");
    imAutores = Nomeado(new QLabel, "imAutores");
    // The illustration is drawn at 320 by 200 and centred in its label.
    imAutores->setPixmap(QPixmap::fromImage(IlustracaoAutores(QSize(320, 200))));
    imAutores->setAlignment(Qt::AlignCenter);
    meAutores = Nomeado(new QTextEdit, "meAutores");
    meAutores->setReadOnly(true);
    meAutores->setFrameShape(QFrame::NoFrame);
    meAutores->setHtml(QStringLiteral(
        "<p align=center><b>DIREITOS AUTORAIS DO TESTE PALOGRÁFICO</b></p>"
        "<p align=center>[nome do primeiro autor]<br>[nome do segundo autor]</p>"
        "<p align=center>[ano inicial] – [ano atual]</p>"
        "<p align=center><i>Texto provisório: os nomes e os anos serão informados pelos detentores "
        "dos direitos.</i></p>"));
    auto *layout = new QVBoxLayout(cardSobreOsAutores);
    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(20);
    layout->addWidget(imAutores);
    layout->addWidget(meAutores, 1);
    cardsTela->addWidget(cardSobreOsAutores);
}
