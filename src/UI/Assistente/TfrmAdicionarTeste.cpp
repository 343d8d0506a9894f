/*
 * Builds the correction wizard's window in code: a top bar of step pictures and a caption, a
 * framed QStackedWidget with one step per page, and a bottom bar of buttons that are placed by
 * hand, not by a layout. Every page change reaches AtualizarPasso through currentChanged.
 * AtualizarPasso repaints the pictures, sets the title and buttons, activates the step, then
 * places the focus. The button handlers ask the current step, save the candidate through the
 * candidate service and then move pages through IrParaPagina, which deactivates the old step
 * before the switch. The candidate is given through SetCandidato and read by the steps through
 * CandidatoAtual.
 */
#include "UI/Assistente/TfrmAdicionarTeste.h"

#include <utility>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "App/ICandidatoService.h"
#include "App/IServiceFactory.h"
#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/TCandidato.h"
#include "Domain/Model/Trim.h"
#include "UI/Assistente/AlteracoesNaoSalvas.h"
#include "UI/Assistente/ImagensDosPassos.h"
#include "UI/Assistente/TFormWizard.h"
#include "UI/Comum/CoresJanela.h"
#include "UI/Comum/FormCommon.h"
#include "UI/Comum/Guarded.h"
#include "UI/Comum/TCursorOcupado.h"

namespace {

const QString kFonte = QStringLiteral("Montserrat");
// The single border around the steps' pages.
const QColor kBorda(0xA0, 0xA0, 0xA0);
// The client area the window opens with, which is also its minimum size.
constexpr int kLarguraCliente = 990;
constexpr int kAlturaCliente = 608;
constexpr int kAlturaTopo = 52;
constexpr int kMargemTopo = 20;
constexpr int kAlturaBase = 60;
constexpr int kMargemBotoes = 23;
// The gap between CANCELAR and SALVAR when both are shown.
constexpr int kEspacoCancelarSalvar = 10;
// The current step's picture is drawn at 48 pixels and the others at 32, inside labels sized for
// the larger one.
constexpr int kLadoImagemAtual = 48;
constexpr int kLadoImagemOutra = 32;

QFrame *Painel(QWidget *parent, const QString &nome) {
    auto *painel = new QFrame(parent);
    painel->setObjectName(nome);
    painel->setAutoFillBackground(true);
    return painel;
}

QPushButton *Botao(QWidget *parent, const QString &nome, const QString &texto, int largura) {
    auto *botao = new QPushButton(texto, parent);
    botao->setObjectName(nome);
    // Every button is 40 pixels high. PosicionarBotoes relies on these fixed sizes when it centres
    // the buttons.
    botao->setFixedSize(largura, 40);
    return botao;
}

// Half a pixel goes to the right.
int Centro(int espaco, int tamanho) {
    // Centro(60, 40) is qRound(10.0), that is 10. Centro(61, 40) is qRound(10.5), that is 11,
    // leaving 11 pixels before the item and 10 after. An item larger than its space gets a
    // negative offset.
    return qRound((espaco - tamanho) / 2.0);
}

} // namespace

TfrmAdicionarTeste::TfrmAdicionarTeste(QWidget *owner,
                                       std::shared_ptr<IServiceFactory> serviceFactory,
                                       const TCriadoresDePassos &passos)
    : TFormWithServiceFactory(owner, std::move(serviceFactory)) {
    setObjectName(QStringLiteral("frmAdicionarTeste"));
    setWindowTitle(QStringLiteral("Adicionar Teste"));
    // With CustomizeWindowHint only the listed title-bar controls appear: title, system menu,
    // maximize and close, with no minimize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(kFonte, 10));
    setAutoFillBackground(true);
    // The smallest window is the client area it opens with.
    resize(kLarguraCliente, kAlturaCliente);
    setMinimumSize(kLarguraCliente, kAlturaCliente);

    pnlTopo = Painel(this, QStringLiteral("pnlTopo"));
    pnlTopo->setFixedHeight(kAlturaTopo);
    auto *topo = new QHBoxLayout(pnlTopo);
    topo->setContentsMargins(kMargemTopo, 0, kMargemTopo, 0);
    topo->setSpacing(2);
    // Each step's lit and unlit pictures are made once here, indexed like imgPasso. Later page
    // changes only swap them.
    for (std::size_t i = 0; i < imgPasso.size(); ++i) {
        imgPasso[i] = new QLabel(pnlTopo);
        imgPasso[i]->setObjectName(QStringLiteral("imgPasso%1").arg(i + 1));
        imgPasso[i]->setFixedSize(kLadoImagemAtual, kLadoImagemAtual);
        imgPasso[i]->setAlignment(Qt::AlignCenter);
        topo->addWidget(imgPasso[i]);
        // Step pictures are numbered from 1, while the labels are indexed from 0.
        imgPassosOn.append(ImagemDoPasso(static_cast<int>(i) + 1, kLadoImagemAtual, true));
        imgPassosOff.append(ImagemDoPasso(static_cast<int>(i) + 1, kLadoImagemOutra, false));
    }
    // The title takes the rest of the bar, so a longer one is never cut.
    lblNomeTela = new QLabel(pnlTopo);
    lblNomeTela->setObjectName(QStringLiteral("lblNomeTela"));
    lblNomeTela->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNomeTela->setFont(QFont(kFonte, 16));
    topo->addWidget(lblNomeTela, 1);

    pnPrincipal = Painel(this, QStringLiteral("pnPrincipal"));
    pnPrincipal->setFrameStyle(QFrame::Box | QFrame::Plain);
    PintarTexto(*pnPrincipal, kBorda);
    auto *principal = new QVBoxLayout(pnPrincipal);
    principal->setContentsMargins(0, 0, 0, 0);
    pgPrincipal = new QStackedWidget(pnPrincipal);
    pgPrincipal->setObjectName(QStringLiteral("pgPrincipal"));
    // The frame's border colour is its text colour; the pages inside keep the
    // ordinary text colour.
    PintarTexto(*pgPrincipal, palette().color(QPalette::WindowText));
    principal->addWidget(pgPrincipal);

    pnlBase = Painel(this, QStringLiteral("pnlBase"));
    pnlBase->setFixedHeight(kAlturaBase);
    btAnterior = Botao(pnlBase, QStringLiteral("btAnterior"), QStringLiteral("ANTERIOR"), 200);
    btProximo = Botao(pnlBase, QStringLiteral("btProximo"), QStringLiteral("PRÓXIMO"), 200);
    // NEXT starts as the dialog's default. ExibirAvancar later moves the default to SAVE REPORT on
    // the last page.
    btProximo->setDefault(true);
    btSalvarPDF =
        Botao(pnlBase, QStringLiteral("btSalvarPDF"), QStringLiteral("SALVAR RELATÓRIO"), 200);
    btFechar = Botao(pnlBase, QStringLiteral("btFechar"), QStringLiteral("CANCELAR"), 140);
    btFechar->setToolTip(QStringLiteral("Sair"));
    btSalvar = Botao(pnlBase, QStringLiteral("btSalvar"), QStringLiteral("SALVAR"), 140);
    btSalvar->setToolTip(QStringLiteral("Salvar"));

    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(pnlTopo);
    janela->addWidget(pnPrincipal, 1);
    janela->addWidget(pnlBase);

    DefinirCores();

    FCandidatoService = RequireServiceFactory().CandidatoService();
    // Pages are added in the order of passos, so a step's page index is its position in the array.
    for (const TCriadorDePasso &criador : passos)
        AdicionarPasso(criador(*this, ServiceFactory()));
    // Enter always advances: no button, the steps' included, becomes the
    // default by taking the focus.
    for (QPushButton *botao : findChildren<QPushButton *>())
        botao->setAutoDefault(false);
    // Page 0 starts lit here. AtualizarPasso repaints all five pictures once the window is shown.
    imgPasso[0]->setPixmap(imgPassosOn[0]);
    for (std::size_t i = 1; i < imgPasso.size(); ++i)
        imgPasso[i]->setPixmap(imgPassosOff[static_cast<qsizetype>(i)]);
    // pnlBase may not have its final width yet. resizeEvent places the buttons again once the
    // layout sizes it.
    PosicionarBotoes();
    // The currentChanged connection is made only after this, so no AtualizarPasso runs here; the
    // first showing runs it.
    pgPrincipal->setCurrentIndex(0);

    // Guarded passes the signal's arguments on, so each body takes them.
    connect(pgPrincipal, &QStackedWidget::currentChanged, this,
            Guarded([this](int) { AtualizarPasso(); }));
    connect(btProximo, &QPushButton::clicked, this, Guarded([this](bool) { btProximoClick(); }));
    connect(btAnterior, &QPushButton::clicked, this, Guarded([this](bool) { btAnteriorClick(); }));
    connect(btSalvar, &QPushButton::clicked, this, Guarded([this](bool) { btSalvarClick(); }));
    connect(btSalvarPDF, &QPushButton::clicked, this,
            Guarded([this](bool) { btSalvarPDFClick(); }));
    // CANCELAR goes through the overridden reject, so it gets the same unsaved-work prompt as
    // Escape and the close box.
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmAdicionarTeste::~TfrmAdicionarTeste() = default;

void TfrmAdicionarTeste::showEvent(QShowEvent *event) {
    TFormWithServiceFactory::showEvent(event);
    // Qt marks a show caused by the window system, such as restoring a minimized window, as
    // spontaneous. Only the program's own showing, as at exec, refreshes the page.
    if (!event->spontaneous())
        AtualizarPasso();
}

void TfrmAdicionarTeste::resizeEvent(QResizeEvent *event) {
    TFormWithServiceFactory::resizeEvent(event);
    // The bottom buttons are outside any layout, so each resize places them again.
    PosicionarBotoes();
}

void TfrmAdicionarTeste::reject() {
    // The user is asked only when work would be lost. Any answer other than rmSim returns without
    // closing.
    if (PerderiaAlteracoes() &&
        ExibirMensagem(QStringLiteral("Existem alterações não salvas. Deseja sair sem salvar?"),
                       tmConfirmacao, bmSimNao, bpSegundo) != rmSim)
        return;
    TFormWithServiceFactory::reject();
}

bool TfrmAdicionarTeste::PerderiaAlteracoes() const {
    // Each step's own unsaved work is checked first, then the candidate's records. A missing
    // candidate counts as nothing to lose in the second check.
    for (int i = 0; i < pgPrincipal->count(); ++i)
        if (Passo(i).PossuiAlteracoesNaoSalvas())
            return true;
    return FCandidato != nullptr && AlteracoesNaoSalvas(*FCandidato);
}

TCandidato &TfrmAdicionarTeste::CandidatoAtual() const {
    WUMO_ASSERT(FCandidato != nullptr, QStringLiteral("O assistente não recebeu o candidato."));
    return *FCandidato;
}

bool TfrmAdicionarTeste::AvancarHabilitado() const {
    // isEnabledTo(this) leaves out this window's own enabled state. It reports whether a button
    // would be enabled if the window were.
    return btProximo->isEnabledTo(this) || btSalvarPDF->isEnabledTo(this);
}

void TfrmAdicionarTeste::HabilitarAvancar(bool value) {
    btProximo->setEnabled(value);
    btSalvarPDF->setEnabled(value);
}

void TfrmAdicionarTeste::ExibirAvancar(bool value) {
    // Either NEXT or SAVE REPORT is shown, decided by the current page; false hides both.
    btProximo->setVisible(value && !NaUltimaPagina());
    btSalvarPDF->setVisible(value && NaUltimaPagina());
    // The default moves with the page even while both buttons are hidden. QDialog presses the
    // default on Enter only while it is visible and enabled.
    BotaoAvancar().setDefault(true);
}

QPushButton &TfrmAdicionarTeste::BotaoAvancar() const {
    return NaUltimaPagina() ? *btSalvarPDF : *btProximo;
}

void TfrmAdicionarTeste::SalvarCandidato() {
    // Save runs before any step is told. If Save raises, no AoSalvar runs.
    FCandidatoService->Save(CandidatoAtual());
    for (int i = 0; i < pgPrincipal->count(); ++i)
        Passo(i).AoSalvar();
}

void TfrmAdicionarTeste::HabilitarVoltar(bool value) {
    btAnterior->setEnabled(value);
}

void TfrmAdicionarTeste::ExibirVoltar(bool value) {
    btAnterior->setVisible(value);
}

void TfrmAdicionarTeste::DefinirCores() {
    // The window, the page frame and both bars are all painted white.
    for (QWidget *widget : {static_cast<QWidget *>(this), static_cast<QWidget *>(pnPrincipal),
                            static_cast<QWidget *>(pnlTopo), static_cast<QWidget *>(pnlBase)})
        PintarFundo(*widget, Qt::white);
}

void TfrmAdicionarTeste::AdicionarPasso(std::unique_ptr<TFormWizard> passo) {
    // The page control owns the step from here on, as a child widget.
    pgPrincipal->addWidget(passo.release());
}

TFormWizard &TfrmAdicionarTeste::Passo(int index) const {
    // The index must be within 0 to count() - 1. Pages are added only through AdicionarPasso, so
    // each page is a TFormWizard.
    return *static_cast<TFormWizard *>(pgPrincipal->widget(index));
}

bool TfrmAdicionarTeste::NaUltimaPagina() const {
    // With five pages this is true at index 4. An empty stack gives -1 == -1, which is also true.
    return pgPrincipal->currentIndex() == pgPrincipal->count() - 1;
}

void TfrmAdicionarTeste::AtualizarPasso() {
    const int pagina = pgPrincipal->currentIndex();
    // Exactly one picture is lit, the one whose index matches the current page.
    for (std::size_t i = 0; i < imgPasso.size(); ++i) {
        const auto indice = static_cast<qsizetype>(i);
        imgPasso[i]->clear();
        imgPasso[i]->setPixmap(indice == pagina ? imgPassosOn[indice] : imgPassosOff[indice]);
    }
    TFormWizard &passo = Passo(pagina);
    // Once the candidate has a non-blank name, the window title shows the name and CPF; otherwise
    // it shows the step's caption.
    if (FCandidato != nullptr && !Trim(FCandidato->Nome()).isEmpty())
        setWindowTitle(QStringLiteral(" %1 - CPF: %2").arg(FCandidato->Nome(), FCandidato->CPF()));
    else
        setWindowTitle(passo.windowTitle());
    // The right-aligned caption always shows the step's own title. The two trailing spaces set it
    // slightly in from the bar's edge.
    lblNomeTela->setText(passo.windowTitle() + QStringLiteral("  "));
    // This order matters. The buttons are reset before Activate so the step can override them, the
    // buttons are placed after Activate, and the focus is placed last so it sees the final enabled
    // states.
    AtualizarBotoes(passo);
    passo.Activate();
    PosicionarBotoes();
    FocarNaChegada(passo);
}

void TfrmAdicionarTeste::FocarNaChegada(TFormWizard &passo) {
    const auto utilizavel = [this](const QWidget *widget) {
        return widget->isVisibleTo(this) && widget->isEnabled();
    };
    // If the focus is already on a usable widget inside the step (for example, one set by
    // Activate), it stays there.
    if (const QWidget *foco = focusWidget();
        foco != nullptr && passo.isAncestorOf(foco) && utilizavel(foco))
        return;
    // The walk follows the window's focus chain from just after the step until it comes back to
    // the step. It skips widgets outside the step and widgets that do not take Tab focus.
    for (QWidget *widget = passo.nextInFocusChain(); widget != &passo;
         widget = widget->nextInFocusChain()) {
        if (passo.isAncestorOf(widget) && utilizavel(widget) &&
            (widget->focusPolicy() & Qt::TabFocus) != 0) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // As a last resort the focus goes to the advance button, but only if that button is visible
    // and enabled; otherwise the focus is left unchanged.
    if (utilizavel(&BotaoAvancar()))
        BotaoAvancar().setFocus(Qt::OtherFocusReason);
}

void TfrmAdicionarTeste::FocarAposRecusa(TFormWizard &passo) {
    QWidget *campo = passo.CampoComErro();
    if (campo != nullptr && campo->isVisibleTo(this) && campo->isEnabled())
        campo->setFocus(Qt::OtherFocusReason);
    else
        BotaoAvancar().setFocus(Qt::OtherFocusReason);
}

void TfrmAdicionarTeste::AtualizarBotoes(TFormWizard &passo) {
    QString voltar;
    QString avancar;
    passo.GetLegendasBotoes(voltar, avancar);
    // A non-empty caption shows and enables the advance button again, undoing any disable from the
    // previous page. The caption is set on NEXT only; SAVE REPORT keeps its own text.
    if (!avancar.isEmpty()) {
        ExibirAvancar(true);
        HabilitarAvancar(true);
        btProximo->setText(avancar);
    } else {
        ExibirAvancar(false);
    }
    if (!voltar.isEmpty()) {
        ExibirVoltar(true);
        HabilitarVoltar(true);
        btAnterior->setText(voltar);
    } else {
        ExibirVoltar(false);
    }
}

// Example: a 990-wide, 60-high base with 40-high buttons puts every button at y 10 and NEXT at x
// 990 - 23 - 200 = 767. On earlier pages CANCELAR and SALVAR span 140 + 10 + 140 = 290, so
// CANCELAR starts at 350 and SALVAR at 500. On the last page CANCELAR alone sits at 425.
void TfrmAdicionarTeste::PosicionarBotoes() {
    const int largura = pnlBase->width();
    const int altura = pnlBase->height();
    const int direita = largura - kMargemBotoes - btProximo->width();
    btProximo->move(direita, Centro(altura, btProximo->height()));
    // SAVE REPORT shares NEXT's position because both are 200 wide and only one is shown at a
    // time.
    btSalvarPDF->move(direita, Centro(altura, btSalvarPDF->height()));
    btAnterior->move(kMargemBotoes, Centro(altura, btAnterior->height()));
    if (NaUltimaPagina()) {
        btSalvar->hide();
        btFechar->move(Centro(largura, btFechar->width()), Centro(altura, btFechar->height()));
    } else {
        btSalvar->show();
        const int esquerda =
            Centro(largura, btFechar->width() + btSalvar->width() + kEspacoCancelarSalvar);
        btFechar->move(esquerda, Centro(altura, btFechar->height()));
        btSalvar->move(esquerda + btFechar->width() + kEspacoCancelarSalvar,
                       Centro(altura, btSalvar->height()));
    }
}

void TfrmAdicionarTeste::IrParaPagina(int index) {
    // An out-of-range index does nothing, not even Deactivate, so BACK on page 0 leaves the page
    // as it is.
    if (index < 0 || index >= pgPrincipal->count())
        return;
    // Deactivate runs before the switch. The switch then emits currentChanged, which runs
    // AtualizarPasso for the new page.
    Passo(pgPrincipal->currentIndex()).Deactivate();
    pgPrincipal->setCurrentIndex(index);
}

void TfrmAdicionarTeste::btProximoClick() {
    const TCursorOcupado cursor;
    // Disabling NEXT while the handler runs stops a second click from starting another advance.
    btProximo->setEnabled(false);
    const int pagina = pgPrincipal->currentIndex();
    TFormWizard &passo = Passo(pagina);
    // Disabled, NEXT lost the focus: usable again, it places it anew.
    const auto reabilitar = qScopeGuard([this, pagina, &passo] {
        // The guard runs on every exit: a refusal, a raised exception or success. After a page
        // change, the arrival focus is placed again, because AtualizarPasso placed it while NEXT
        // was still disabled.
        btProximo->setEnabled(true);
        if (pgPrincipal->currentIndex() == pagina)
            FocarAposRecusa(passo);
        else
            FocarNaChegada(Passo(pgPrincipal->currentIndex()));
    });
    // If the step sets ok to false, the handler returns before AoAvancar, the save and the page
    // change.
    bool ok = true;
    passo.PodeAvancar(ok);
    if (!ok)
        return;
    // AoAvancar runs before the save, so whatever the step writes into the candidate is saved
    // along with it.
    passo.AoAvancar();
    SalvarCandidato();
    IrParaPagina(pagina + 1);
}

void TfrmAdicionarTeste::btAnteriorClick() {
    const int pagina = pgPrincipal->currentIndex();
    // BACK runs no check and no save. The step's AoVoltar runs even on page 0, where the page
    // change below is then ignored.
    Passo(pagina).AoVoltar();
    IrParaPagina(pagina - 1);
}

void TfrmAdicionarTeste::btSalvarClick() {
    // The cursor is non-const so it can be restored before the message box appears.
    TCursorOcupado cursor;
    DisableControls(this);
    // RestoreControls runs at scope exit: after the success message closes, on a refused check, or
    // when Save raises.
    const auto restaurar = qScopeGuard([this] { RestoreControls(); });
    bool ok = true;
    // Only the first step's check copies its fields into the candidate.
    if (pgPrincipal->currentIndex() == 0)
        Passo(0).PodeAvancar(ok);
    if (!ok)
        return;
    SalvarCandidato();
    cursor.Restaurar();
    ExibirMensagem(QStringLiteral("A correção foi salva com sucesso!"), tmInformacao, bmOK,
                   bpPrimeiro);
}

void TfrmAdicionarTeste::btSalvarPDFClick() {
    const TCursorOcupado cursor;
    btSalvarPDF->setEnabled(false);
    TFormWizard &passo = Passo(pgPrincipal->currentIndex());
    bool ok = true;
    // ok is captured by reference so the guard sees the step's answer. On success the focus is
    // left where it is.
    const auto reabilitar = qScopeGuard([this, &passo, &ok] {
        btSalvarPDF->setEnabled(true);
        if (!ok)
            FocarAposRecusa(passo);
    });
    passo.PodeAvancar(ok);
    if (!ok)
        return;
    SalvarCandidato();
    // The report action runs only after a completed save, and is skipped if Save raises.
    passo.AoSalvarRelatorio();
}
