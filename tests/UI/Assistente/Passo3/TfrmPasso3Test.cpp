/*
 * Drives the wizard's third step through its fixture and checks the result. The tests click
 * panels, pick sheets in the tree, drag lines on the sheet view and press keys, then check the
 * step's screen state, guidance text, panel enablement, view mode, cursor and pen colour, plus the
 * geometry stored on the test sheets. Each test builds its sheets, blank with NovaFolha or
 * pre-marked with FolhaMarcada, before AbrirPasso3 opens the step. A sheet must be picked with
 * EscolherFolha before panels or drawing can act. Errors reported by the step collect in Erros, so
 * most tests end by asserting it is empty or holds exactly the expected messages.
 */
#include "UI/Assistente/Passo3/TfrmPasso3.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "AssistenteDeTeste.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Passo3Fixture.h"
#include "TCaixasRespondidas.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Comum/TPainelDeComando.h"
#include "UI/Folha/SheetView.h"

namespace {

// Pen colour expected for margin lines, compared as a raw TColor with PenColor and ObjectColor;
// tempo lines are expected to use 0 instead.
constexpr TColor kAzul = 0xFF0000;

// Guidance texts are compared verbatim with Mensagem, so any rewording in the step must be copied
// here.
const QString kGuiaInicial = QStringLiteral(
    "Na lista de folhas à esquerda, clique com o mouse para selecionar uma folha para correção.");
const QString kGuiaMargemSuperior =
    QStringLiteral("No grupo de botões à esquerda, selecione com o mouse, o botão [Margem Superior] "
                   "para marcar a Margem Superior na folha selecionada.");
const QString kGuiaME = QStringLiteral("No grupo de botões à esquerda, selecione com o mouse, o "
                                       "botão [ME] para marcar a Margem Esquerda na folha "
                                       "selecionada.");

// Adds helpers for reading panel states and drawing at a fixed scale to the shared step-3 fixture.
class Passo3Marcacao : public Passo3Fixture {
protected:
    // The reference dynamic_cast throws std::bad_cast if the named control is not a
    // TPainelDeComando, so a retyped panel fails the test instead of yielding null.
    TPainelDeComando &Painel(const QString &nome) const {
        return dynamic_cast<TPainelDeComando &>(Controle(nome));
    }

    // "1" for each enabled panel, "0" for each disabled one: the top margin,
    // ME and the five tempos.
    QString Paineis() const {
        // Characters follow the listed order, so "0111111" means only the top-margin panel is
        // disabled.
        QString estado;
        for (const QString &nome :
             {QStringLiteral("pnMargemSuperior"), QStringLiteral("pnMargemEsquerda"),
              QStringLiteral("pnTempo1"), QStringLiteral("pnTempo2"), QStringLiteral("pnTempo3"),
              QStringLiteral("pnTempo4"), QStringLiteral("pnTempo5")})
            estado += Controle(nome).isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return estado;
    }

    // Draws a line at zoom 2 from one pixel to another, in the current command.
    void Tracar(QPoint de, QPoint ate) {
        FVista->SetZoom(2);
        Arrastar(de, ate);
    }
};

TEST_F(Passo3Marcacao, TheFirstSheetOffersTheTopMarginAndClicksBesideASheetChangeNothing) {
    NovaFolha();
    NovaFolha();
    AbrirPasso3();
    // Before any sheet is opened the tree holds only the root caption and one entry per sheet,
    // with no interval nodes.
    EXPECT_EQ((QStringList{"0000000", "Folha 1", "Folha 2"}), Arvore());
    EXPECT_EQ(tetInicio, FPasso->EstadoTela());
    EXPECT_EQ(kGuiaInicial, Mensagem());
    EXPECT_EQ(QStringLiteral("0000000"), Paineis());
    EXPECT_EQ(SheetView::Mode::None, FVista->GetMode());
    EXPECT_EQ(Qt::ForbiddenCursor, FVista->viewport()->cursor().shape());

    // Picking the first sheet loads its image and enters tetCorrecao; btSelecionar and btAnalisar
    // stay off because nothing has been drawn yet.
    EscolherFolha(0);
    EXPECT_EQ(tetCorrecao, FPasso->EstadoTela());
    EXPECT_EQ(kGuiaMargemSuperior, Mensagem());
    EXPECT_EQ(QStringLiteral("1111111"), Paineis());
    EXPECT_TRUE(FVista->HasImage());
    EXPECT_FALSE(Botao(QStringLiteral("btSelecionar")).isEnabled()) << "nothing drawn yet";
    EXPECT_FALSE(Botao(QStringLiteral("btAnalisar")).isEnabled());
    EXPECT_TRUE(Botao(QStringLiteral("btAmpliar")).isEnabled());
    EXPECT_EQ(SheetView::Mode::None, FVista->GetMode());
    EXPECT_EQ(Qt::OpenHandCursor, FVista->viewport()->cursor().shape());
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();

    // Only the first sheet offers the top margin, so on sheet 1 that panel is disabled and the
    // guidance skips straight to ME.
    EscolherFolha(1);
    EXPECT_EQ(kGuiaME, Mensagem());
    EXPECT_EQ(QStringLiteral("0111111"), Paineis());
    EXPECT_EQ(QColor(Qt::black),
              Painel(QStringLiteral("pnMargemSuperior")).palette().color(QPalette::Disabled,
                                                                         QPalette::WindowText))
        << "the top-margin caption stays black on the other sheets";

    // The root, the sheet on screen and an interval's node change nothing.
    ClicarPainel(QStringLiteral("pnTempo2"));
    // A command must be active here, so the checks below prove the clicks leave tetTempos and its
    // guidance untouched rather than merely repeating the idle state.
    ASSERT_EQ(tetTempos, FPasso->EstadoTela());
    const QString guia = Mensagem();
    EscolherFolha(-1);
    EscolherFolha(1);
    EXPECT_EQ(tetTempos, FPasso->EstadoTela());
    EXPECT_EQ(guia, Mensagem());
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
}

// Clicking a tempo panel sinks and disables it: pnTempo3 is the fifth character, giving "1111011".
// Clicking another panel raises and re-enables the previous one.
TEST_F(Passo3Marcacao, CommandsLowerTheirPanelAndSetTheView) {
    NovaFolha();
    AbrirPasso3();
    EscolherFolha(0);
    ClicarPainel(QStringLiteral("pnTempo3"));
    EXPECT_EQ(tetTempos, FPasso->EstadoTela());
    EXPECT_EQ(QStringLiteral("1111011"), Paineis());
    EXPECT_EQ(QFrame::Sunken, Painel(QStringLiteral("pnTempo3")).frameShadow());
    EXPECT_EQ(QFrame::Raised, Painel(QStringLiteral("pnTempo2")).frameShadow());
    // A lowered command's caption turns grey, while the top margin disabled on later sheets keeps
    // a black caption; this separates "active" from "unavailable".
    EXPECT_EQ(QColor(0x80, 0x80, 0x80), Painel(QStringLiteral("pnTempo3"))
                                            .palette()
                                            .color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_TRUE(Mensagem().contains(QStringLiteral("no meio dos palos do 3° tempo,")));
    EXPECT_EQ(SheetView::Mode::PutLine, FVista->GetMode());
    EXPECT_EQ(Qt::CrossCursor, FVista->viewport()->cursor().shape());
    EXPECT_EQ(0u, FVista->PenColor());
    EXPECT_TRUE(Botao(QStringLiteral("btDesfazer")).isEnabled());

    // Switching to the top margin leaves the pen at kAzul and turns undo off again, unlike the
    // tempo command above.
    ClicarPainel(QStringLiteral("pnMargemSuperior"));
    EXPECT_EQ(tetMargemSuperior, FPasso->EstadoTela());
    EXPECT_EQ(QFrame::Raised, Painel(QStringLiteral("pnTempo3")).frameShadow());
    EXPECT_EQ(QFrame::Sunken, Painel(QStringLiteral("pnMargemSuperior")).frameShadow());
    EXPECT_EQ(QStringLiteral("0111111"), Paineis());
    EXPECT_EQ(kAzul, FVista->PenColor());
    EXPECT_FALSE(Botao(QStringLiteral("btDesfazer")).isEnabled());
}

// The right margin lies the sheet's printed width (8.435 inches) to the right
// of the left one as stored, upper end first, whichever way it was drawn.
TEST_F(Passo3Marcacao, TheRightMarginFollowsTheLeftOneAtThePrintedWidth) {
    struct Caso {
        int Dpi;
        int Distancia;
        bool ParaCima;
    };
    // Distancia is 8.435 inches times dpi, rounded to nearest: 200 gives 1687, 300 gives 2530.5 →
    // 2531, 600 gives 5061. ParaCima alternates the drawing direction between cases.
    const Caso casos[] = {{200, 1687, false}, {300, 2531, true}, {600, 5061, false}};
    // Sheets are created in case order, so sheet i uses casos[i].
    for (const Caso &caso : casos)
        NovaFolha({}, caso.Dpi);
    AbrirPasso3();
    for (int i = 0; i < 3; ++i) {
        const Caso &caso = casos[i];
        SCOPED_TRACE(caso.Dpi);
        EscolherFolha(i);
        ClicarPainel(QStringLiteral("pnMargemEsquerda"));
        EXPECT_EQ(tetMargemEsquerda, FPasso->EstadoTela());
        if (caso.ParaCima)
            Tracar(QPoint(150, 300), QPoint(152, 200));
        else
            Tracar(QPoint(152, 200), QPoint(150, 300));

        const TFolhaDeTeste &folha = FAvaliacao.FolhasDeTeste()[i];
        // The rect keeps the upper end as topLeft without normalising x (left 152 > right 150), so
        // both drawing directions must store this same rect.
        const QRect esquerda(QPoint(152, 200), QPoint(150, 300));
        EXPECT_EQ(esquerda, folha.MargemEsquerda().GetRect());
        // A pure horizontal shift, so the right margin keeps the left margin's slope.
        const QRect direita = esquerda.translated(caso.Distancia, 0);
        EXPECT_EQ(direita, folha.MargemDireita().GetRect());
        // The right margin gets its own view object, drawn from topLeft to bottomRight, whose user
        // data points back to the model entity.
        const int handle = folha.MargemDireita().HandleObject();
        ASSERT_TRUE(FVista->HasObject(handle));
        EXPECT_EQ(QLine(direita.topLeft(), direita.bottomRight()), FVista->ObjectLine(handle));
        EXPECT_EQ(kAzul, FVista->ObjectColor(handle));
        EXPECT_EQ(&folha.MargemDireita(), FVista->UserData(handle));
        EXPECT_EQ(QLine(esquerda.topLeft(), esquerda.bottomRight()),
                  FVista->ObjectLine(folha.MargemEsquerda().HandleObject()));
        // Once the left margin is placed the step returns to tetCorrecao and asks the user to
        // check the derived right margin.
        EXPECT_EQ(tetCorrecao, FPasso->EstadoTela());
        EXPECT_TRUE(Mensagem().startsWith(QStringLiteral("Verifique a margem direita")));
    }
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
}

// Arrow keys move both lateral margins, in the model and on screen; Ctrl
// makes a horizontal step 10 pixels; Up and Down tilt them by one pixel at
// each end; nothing moves that would put the left margin past the image's
// left edge.
TEST_F(Passo3Marcacao, ArrowKeysMoveBothLateralMargins) {
    NovaFolha();
    AbrirPasso3();
    EscolherFolha(0);
    ClicarPainel(QStringLiteral("pnMargemEsquerda"));
    // A vertical line at x = 30; its right margin is created automatically and moves with it.
    Tracar(QPoint(30, 100), QPoint(30, 250));
    const TFolhaDeTeste &folha = FAvaliacao.FolhasDeTeste()[0];
    struct Caso {
        Qt::Key Tecla;
        Qt::KeyboardModifiers Modificadores;
        int Dx1;
        int Dx2;
    };
    // Dx1 shifts the upper end (left()) and Dx2 the lower end (right()). Ctrl does not enlarge a
    // tilt. From 30/30 the ends go 20/20, 19/19, 20/20, 30/30, 31/29, 32/28, 31/29.
    const Caso casos[] = {
        {Qt::Key_Left, Qt::ControlModifier, -10, -10}, {Qt::Key_Left, Qt::NoModifier, -1, -1},
        {Qt::Key_Right, Qt::NoModifier, 1, 1},          {Qt::Key_Right, Qt::ControlModifier, 10, 10},
        {Qt::Key_Up, Qt::NoModifier, 1, -1},            {Qt::Key_Up, Qt::ControlModifier, 1, -1},
        {Qt::Key_Down, Qt::NoModifier, -1, 1},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.Tecla << " " << caso.Modificadores.toInt());
        // Both rects are read before each key so every expectation is relative to the previous
        // step.
        const QRect esquerda = folha.MargemEsquerda().GetRect();
        const QRect direita = folha.MargemDireita().GetRect();
        Tecla(caso.Tecla, caso.Modificadores);
        // Each margin is checked in the model and as its line on the view.
        for (const auto &[antes, margem] :
             {std::pair{esquerda, &folha.MargemEsquerda()}, std::pair{direita, &folha.MargemDireita()}}) {
            QRect esperado = antes;
            esperado.setLeft(antes.left() + caso.Dx1);
            esperado.setRight(antes.right() + caso.Dx2);
            EXPECT_EQ(esperado, margem->GetRect());
            EXPECT_EQ(QLine(esperado.topLeft(), esperado.bottomRight()),
                      FVista->ObjectLine(margem->HandleObject()));
        }
    }

    // The left margin ends at x = 31 and 29: a third Ctrl + Left would take
    // its lower end to -1.
    Tecla(Qt::Key_Left, Qt::ControlModifier);
    // 31/29 becomes 21/19, then 11/9, as asserted next.
    Tecla(Qt::Key_Left, Qt::ControlModifier);
    const QRect esquerda = folha.MargemEsquerda().GetRect();
    const QRect direita = folha.MargemDireita().GetRect();
    ASSERT_EQ(QRect(QPoint(11, 100), QPoint(9, 250)), esquerda);
    // The move is refused as a whole: neither margin moves in the model, and the right margin's
    // view line does not move either.
    Tecla(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(esquerda, folha.MargemEsquerda().GetRect());
    EXPECT_EQ(direita, folha.MargemDireita().GetRect());
    EXPECT_EQ(QLine(direita.topLeft(), direita.bottomRight()),
              FVista->ObjectLine(folha.MargemDireita().HandleObject()));
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Passo3Marcacao, ATempoLineDrawnRightToLeftIsRefusedAndTheViewGoesOn) {
    FolhaMarcada();
    AbrirPasso3();
    EscolherFolha(0);
    TFolhaDeTeste &folha = FAvaliacao.FolhasDeTeste()[0];
    // Sets and objects are counted before the bad drag, so the refusal can be shown to add
    // neither.
    const int conjuntos = folha.ConjuntoDePalosLista().Count();
    ClicarPainel(QStringLiteral("pnTempo1"));
    const int objetos = FVista->ObjectCount();
    Tracar(QPoint(400, 1200), QPoint(300, 1200));
    EXPECT_EQ((QStringList{"A reta deve ser desenhada da esquerda para a direita."}), Erros());
    EXPECT_EQ(objetos, FVista->ObjectCount());
    EXPECT_EQ(conjuntos, folha.ConjuntoDePalosLista().Count());
    // The command stays active after the refusal, so the next drag is taken without clicking the
    // panel again.
    EXPECT_EQ(cmdTempo1, FPasso->ComandoAtivo());

    Tracar(QPoint(300, 1200), QPoint(400, 1200));
    EXPECT_EQ(conjuntos + 1, folha.ConjuntoDePalosLista().Count());
    const TReta &linha = folha.ConjuntoDePalosLista().Last().Reta();
    EXPECT_EQ(QRect(QPoint(300, 1200), QPoint(400, 1200)), linha.GetRect());
    // Still one error: the left-to-right line added no message.
    EXPECT_EQ(1, Erros().size());
}

// Escape while a line is being drawn drops that line only; once something
// is drawn, closing asks, and after a save it no longer does.
TEST_F(Passo3Marcacao, EscapeWhileDrawingCancelsTheDrawingOnlyAndClosingAsksAfterADrawing) {
    FolhaMarcada();
    AbrirPasso3();
    // The window must be active so the Escape key below reaches the view that holds focus.
    FAssistente->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
    EscolherFolha(0);
    {
        // Saving first makes the later closing question depend only on what is drawn afterwards.
        const TCaixasRespondidas caixas;
        FAssistente->findChild<QPushButton *>(QStringLiteral("btSalvar"))->click();
        ASSERT_EQ(QStringList{"A correção foi salva com sucesso!"}, caixas.Textos());
    }
    // The box took the activation with it.
    FAssistente->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FAssistente.get()));
    TFolhaDeTeste &folha = FAvaliacao.FolhasDeTeste()[0];
    // The same cancelled drag is run under a tempo command and under the left-margin command.
    for (const QString &painel : {QStringLiteral("pnTempo1"), QStringLiteral("pnMargemEsquerda")}) {
        ClicarPainel(painel);
        const EComandos comando = FPasso->ComandoAtivo();
        FVista->SetZoom(2);
        const int objetos = FVista->ObjectCount();
        const int conjuntos = folha.ConjuntoDePalosLista().Count();
        const QRect margem = folha.MargemEsquerda().GetRect();
        QWidget *viewport = FVista->viewport();
        // Centring at zoom 2 keeps the sheet points used below inside the viewport when NaTela
        // maps them to screen positions.
        FVista->centerOn(QPointF(350, 1200));
        const TCaixasRespondidas caixas;
        QTest::mousePress(viewport, Qt::LeftButton, {}, NaTela(QPoint(300, 1200)));
        QTest::mouseMove(viewport, NaTela(QPoint(400, 1300)));
        ASSERT_EQ(FVista, QApplication::focusWidget());
        // Escape arrives mid-drag; the move and release that follow must not complete a line.
        QTest::keyClick(FVista, Qt::Key_Escape);
        QTest::mouseMove(viewport, NaTela(QPoint(420, 1310)));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, NaTela(QPoint(420, 1310)));
        EXPECT_EQ(objetos, FVista->ObjectCount()) << painel.toStdString();
        EXPECT_EQ(conjuntos, folha.ConjuntoDePalosLista().Count()) << painel.toStdString();
        EXPECT_EQ(margem, folha.MargemEsquerda().GetRect()) << painel.toStdString();
        EXPECT_EQ(comando, FPasso->ComandoAtivo()) << painel.toStdString();
        EXPECT_TRUE(FAssistente->isVisible()) << painel.toStdString();
        // No box appeared and the wizard stayed open, so this Escape only cancelled the drawing
        // and was not taken as closing the wizard.
        EXPECT_EQ(QStringList(), caixas.Textos()) << painel.toStdString();
    }

    ClicarPainel(QStringLiteral("pnTempo1"));
    // A line actually drawn is an unsaved change, so closing with Esc must ask.
    Tracar(QPoint(300, 1200), QPoint(400, 1200));
    const QString pergunta =
        QStringLiteral("Confirmação|Existem alterações não salvas. Deseja sair sem salvar?|Não");
    EXPECT_EQ(QStringList{pergunta}, Fechar(*FAssistente, TFechamento::Esc, QStringLiteral("Não")));
    EXPECT_TRUE(FAssistente->isVisible());
    {
        const TCaixasRespondidas caixas;
        FAssistente->findChild<QPushButton *>(QStringLiteral("btSalvar"))->click();
    }
    // After the second save the step reports nothing pending, and closing with Esc asks nothing
    // and hides the wizard.
    EXPECT_FALSE(FPasso->PossuiAlteracoesNaoSalvas());
    EXPECT_EQ(QStringList(), Fechar(*FAssistente, TFechamento::Esc, QStringLiteral("Não")));
    EXPECT_FALSE(FAssistente->isVisible());
    EXPECT_EQ(QStringList(), Erros());
}

// A stored correction only looked at, its sheet opened and measured again,
// has nothing to lose: closing asks nothing.
TEST_F(Passo3Marcacao, AStoredCorrectionOnlyLookedAtClosesWithoutAsking) {
    FolhaMarcada();
    AbrirPasso3();
    EscolherFolha(0);
    {
        const TCaixasRespondidas caixas;
        FAssistente->findChild<QPushButton *>(QStringLiteral("btSalvar"))->click();
        ASSERT_EQ(QStringList{"A correção foi salva com sucesso!"}, caixas.Textos());
    }
    // Reopening reloads the stored correction; the nonzero T1 proves the sheet was measured again
    // on opening.
    Reabrir();
    EscolherFolha(0);
    ASSERT_NE(QStringLiteral("T1 = 0"), Arvore()[2]);

    EXPECT_EQ(QStringList(), Fechar(*FAssistente, TFechamento::Esc, QStringLiteral("Não")));
    EXPECT_FALSE(FAssistente->isVisible());
    EXPECT_EQ(QStringList(), Erros());
}

// Before the first sheet has its top margin, a tempo line cannot be measured:
// the set stays, the tree is not refreshed and the handler shows why.
TEST_F(Passo3Marcacao, ATempoLineBeforeTheTopMarginKeepsItsSet) {
    NovaFolha();
    AbrirPasso3();
    EscolherFolha(0);
    ClicarPainel(QStringLiteral("pnMargemEsquerda"));
    // The left margin is in place but no sheet has a top margin yet.
    Tracar(QPoint(70, 300), QPoint(70, 500));
    ClicarPainel(QStringLiteral("pnTempo1"));
    const QStringList arvore = Arvore();
    Tracar(QPoint(150, 300), QPoint(450, 300));
    EXPECT_EQ((QStringList{"Margem Superior não identificada em nenhuma folha."}), Erros());
    EXPECT_EQ(1, FAvaliacao.FolhasDeTeste()[0].ConjuntoDePalosLista().Count());
    EXPECT_EQ(arvore, Arvore());
    // The view stays in PutLine mode, so drawing can go on after the error.
    EXPECT_EQ(SheetView::Mode::PutLine, FVista->GetMode());
}

// A stored first sheet with both margins is detected and measured as it
// opens; coming back from another step keeps the sheet, its drawing and
// its tree.
TEST_F(Passo3Marcacao, AStoredSheetIsMeasuredOnOpeningAndKeptAcrossSteps) {
    FolhaMarcada();
    AbrirPasso3();
    EscolherFolha(0);
    const QStringList arvore = Arvore();
    // Entries 2 to 6 hold T1 to T5, after the two entries that come before the intervals.
    ASSERT_EQ(7, arvore.size());
    for (int t = 1; t <= 5; ++t)
        EXPECT_TRUE(arvore[1 + t].startsWith(QStringLiteral("T%1 = ").arg(t))) << arvore[1 + t].toStdString();
    EXPECT_NE(QStringLiteral("T1 = 0"), arvore[2]);
    auto *tvFolhas = FPasso->findChild<QTreeWidget *>(QStringLiteral("tvFolhas"));
    // The fifth child of the first sheet's node is T5; a non-empty visual rect shows the tree was
    // expanded to show the counts.
    const QTreeWidgetItem *t5 = tvFolhas->topLevelItem(0)->child(0)->child(4);
    EXPECT_FALSE(tvFolhas->visualItemRect(t5).isEmpty()) << "the counts are on screen";
    EXPECT_TRUE(Botao(QStringLiteral("btAnalisar")).isEnabled());
    // Handles are captured to prove that going to the next step and back keeps the drawn objects
    // instead of drawing them again.
    const std::vector<int> objetos = FVista->Handles();

    Avancar();
    ASSERT_FALSE(FPasso->isVisible());
    Voltar();
    ASSERT_TRUE(FPasso->isVisible());
    EXPECT_EQ(tetCorrecao, FPasso->EstadoTela());
    EXPECT_EQ(objetos, FVista->Handles());
    EXPECT_EQ(arvore, Arvore());
    ExpectDadosVivos();
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
}

// An image that cannot be read leaves the step as it was before the click,
// with the wizard usable, and the sheet can be picked again.
TEST_F(Passo3Marcacao, ASheetThatCannotBeLoadedCanBePickedAgain) {
    const TFolhaDeTeste &folha = NovaFolha();
    // The sheet's image file is deleted from the bank, so loading the sheet fails.
    ASSERT_TRUE(QFile::remove(FBanco.Imagem(folha.NomeArquivo())));
    AbrirPasso3();
    EscolherFolha(0);
    ASSERT_EQ(1, Erros().size());
    // After the failure the step stays at its start state, the wizard's next button and the sheet
    // tree stay enabled, and every panel stays off.
    EXPECT_EQ(tetInicio, FPasso->EstadoTela());
    EXPECT_FALSE(FVista->HasImage());
    EXPECT_TRUE(FAssistente->findChild<QPushButton *>(QStringLiteral("btProximo"))->isEnabled());
    EXPECT_TRUE(Controle(QStringLiteral("tvFolhas")).isEnabled());
    EXPECT_EQ(QStringLiteral("0000000"), Paineis());
    EscolherFolha(0);
    // A second error proves the new pick was tried again rather than ignored.
    EXPECT_EQ(2, Erros().size()) << "picked again";
}

} // namespace
