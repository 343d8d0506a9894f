/*
 * Runs the sheet step end to end on generated sheets: the mouse marks the margins and the row
 * lines as the generator's truth places them. The results are then checked against the truth
 * through the sheet tree's texts, the view's objects and the rows stored in the database. The
 * fixture subclass adds margin marking. MaisProximo links a selected model stroke back to its true
 * stroke so its planted outlier can be checked. SalvarTela writes screenshots of the wizard for
 * inspection.
 */
#include "UI/Assistente/Passo3/TfrmPasso3.h"

#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QToolButton>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TConjuntoDePalos.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TPalo.h"
#include "Passo3Fixture.h"
#include "TCaixasRespondidas.h"
#include "UI/Assistente/TfrmAdicionarTeste.h"
#include "UI/Folha/SheetView.h"

namespace {

// The true stroke whose base lies nearest the given point.
const TruthStroke &MaisProximo(const SheetTruth &verdade, const TPonto &base) {
    // A linear scan over every stroke of every set; on equal distances the first one found stays.
    // The truth must hold at least one stroke.
    const TruthStroke *achado = nullptr;
    double menor = 0;
    for (const TruthStrokeSet &conjunto : verdade.Sets)
        for (const TruthStroke &palo : conjunto.Strokes) {
            const double d = std::hypot(palo.Base.X - base.X(), palo.Base.Y - base.Y());
            if (achado == nullptr || d < menor) {
                achado = &palo;
                menor = d;
            }
        }
    return *achado;
}

void SalvarTela(QWidget &janela, const QString &nome) {
    // The folder comes from the build-time macro WUMO_SCREENSHOT_DIR and is created with any
    // missing parents; a failed save is recorded without stopping the test.
    const QString pasta = QStringLiteral(WUMO_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(pasta));
    EXPECT_TRUE(janela.grab().save(QDir(pasta).filePath(nome)));
}

class Passo3DePontaAPonta : public Passo3Fixture {
protected:
    // Marks the top and left margins with the mouse as the truth has them.
    void MarcarMargens(const SheetTruth &verdade) {
        // Clicking a panel chooses what the next drag marks, so each panel click comes before its
        // drag.
        ClicarPainel(QStringLiteral("pnMargemSuperior"));
        Arrastar(Pixel(verdade.TopMargin.From), Pixel(verdade.TopMargin.To));
        ClicarPainel(QStringLiteral("pnMargemEsquerda"));
        // A stretch of the left margin that fits on screen gives the same line.
        const TruthSegment &esquerda = verdade.LeftMargin;
        const auto ponto = [&](double t) {
            return QPoint(static_cast<int>(std::lround(esquerda.From.X + t * (esquerda.To.X - esquerda.From.X))),
                          static_cast<int>(std::lround(esquerda.From.Y + t * (esquerda.To.Y - esquerda.From.Y))));
        };
        // Only the stretch from 10% to 40% of the left margin is dragged, since Arrastar needs
        // both ends on screen at once. For example, with From.Y 100 and To.Y 2100, the drag runs
        // from Y 300 to Y 900.
        Arrastar(ponto(0.1), ponto(0.4));
    }
};

// A psychologist's whole road through the step on a generated sheet with
// three planted outliers: the margins and every row's line drawn with the
// mouse, the counts of the five intervals, the review that NEXT insists on,
// and the lock of the evaluation once it passes.
TEST_F(Passo3DePontaAPonta, MarksReviewsAndLocksAGeneratedSheet) {
    SheetGenerator::Options opcoes;
    opcoes.PlantOutliers = true;
    // The truth and the image come from the same options, so the pixels dragged match the lines
    // drawn in the image.
    const SheetTruth verdade = SheetGenerator(opcoes).Truth();
    NovaFolha(opcoes);
    AbrirPasso3();
    EscolherFolha(0);

    MarcarMargens(verdade);
    std::map<int, int> produtividade;
    // Each interval's panel is clicked and then every true set of that interval is dragged along
    // its line. produtividade sums each interval's true object counts as the expected T values.
    for (int tempo = 1; tempo <= 5; ++tempo) {
        ClicarPainel(QStringLiteral("pnTempo%1").arg(tempo));
        for (const TruthStrokeSet &conjunto : verdade.Sets)
            if (conjunto.Interval == tempo) {
                Arrastar(Pixel(conjunto.Line.From), Pixel(conjunto.Line.To));
                produtividade[tempo] += conjunto.ObjectCount();
            }
    }
    ASSERT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
    // The expected tree starts with the root text and the sheet, then one count per interval; only
    // T5, the interval marked last, is shown in brackets.
    const QStringList esperado{
        QStringLiteral("0000000"),
        QStringLiteral("Folha 1"),
        QStringLiteral("T1 = %1").arg(produtividade[1]),
        QStringLiteral("T2 = %1").arg(produtividade[2]),
        QStringLiteral("T3 = %1").arg(produtividade[3]),
        QStringLiteral("T4 = %1").arg(produtividade[4]),
        QStringLiteral("[ T5 = %1 ]").arg(produtividade[5]),
    };
    EXPECT_EQ(esperado, Arvore());
    SalvarTela(*FAssistente, QStringLiteral("TfrmPasso3-deteccao.png"));


    {
        // TCaixasRespondidas records the message boxes shown while it exists; this NEXT is refused
        // because the review has not been done.
        const TCaixasRespondidas caixas;
        Avancar();
        EXPECT_EQ(QStringLiteral("Alerta"), caixas.Ultima().Titulo);
        EXPECT_EQ(QStringLiteral("Para garantir a qualidade de sua avaliação, antes de avançar para "
                                 "o próximo passo, clique no botão Verificar Ocorrências \"!\" na "
                                 "barra de ferramentas ao lado e verifique todos os palos suspeitos."),
                  caixas.Ultima().Texto);
    }
    ASSERT_TRUE(FPasso->isVisible());
    EXPECT_FALSE(FAvaliacao.Bloqueada());

    Clicar(QStringLiteral("btAnalisar"));
    // The message has the form "Ocorrências: 1 de N" and splits into exactly four words, so the
    // last word holds the number of suspects.
    const QStringList suspeitos = Mensagem().split(QLatin1Char(' '));
    ASSERT_EQ(4, suspeitos.size()) << Mensagem().toStdString();
    EXPECT_EQ(QStringLiteral("Ocorrências: 1 de"), suspeitos.mid(0, 3).join(QLatin1Char(' ')));
    const int total = suspeitos[3].toInt();
    EXPECT_GE(total, 1);
    const int selecionado = FVista->SelectedObject();
    ASSERT_NE(-1, selecionado);
    // The selected suspect must carry a stroke. The true stroke nearest its base must be a planted
    // outlier, and the suspect must be drawn in the orange used for review.
    const auto *palo = dynamic_cast<const TPalo *>(FVista->UserData(selecionado));
    ASSERT_NE(nullptr, palo);
    EXPECT_NE(PlantedOutlier::None, MaisProximo(verdade, palo->Base()).Outlier);
    EXPECT_EQ(0x00A5FFu, FVista->ObjectColor(selecionado));
    SalvarTela(*FAssistente, QStringLiteral("TfrmPasso3-revisao.png"));

    // total-1 presses of NEXT reach the last suspect. The database still holds N until the advance
    // that passes, and Sqlite3 output ends in a newline.
    for (int i = 1; i < total; ++i)
        Clicar(QStringLiteral("btNext"));
    EXPECT_EQ(QStringLiteral("Ocorrências: %1 de %1").arg(total), Mensagem());
    EXPECT_EQ(QStringLiteral("N\n"), FBanco.Db.Sqlite3(QStringLiteral("SELECT Bloqueada FROM Avaliacao WHERE ID = %1;").arg(FAvaliacao.ID())));
    // With every suspect seen, NEXT leaves the step and the lock is held both in memory and in the
    // stored row.
    Avancar();
    EXPECT_FALSE(FPasso->isVisible()) << "on to the qualitative step";
    EXPECT_TRUE(FAvaliacao.Bloqueada());
    EXPECT_EQ(QStringLiteral("Y\n"), FBanco.Db.Sqlite3(QStringLiteral("SELECT Bloqueada FROM Avaliacao WHERE ID = %1;").arg(FAvaliacao.ID())));
    // What was measured on screen is what was stored.
    EXPECT_EQ(QString::number(produtividade[1] + produtividade[2] + produtividade[3] +
                              produtividade[4] + produtividade[5]) + QLatin1Char('\n'),
              FBanco.Db.Sqlite3(QStringLiteral("SELECT COUNT(*) FROM Palo p JOIN ConjuntoDePalos c ON "
                                               "c.ID = p.ConjuntoDePalos_ID JOIN FolhaDeTeste f ON "
                                               "f.ID = c.FolhaDeTeste_ID WHERE f.Avaliacao_ID = %1;")
                                    .arg(FAvaliacao.ID())));
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
}

// Undoing the only line of a sheet leaves it with nothing to measure: the
// sheet list shows no count of the strokes no longer drawn.
TEST_F(Passo3DePontaAPonta, UndoingTheOnlyLineLeavesNoCountInTheSheetList) {
    // NovaFolha() uses default options, matching this truth.
    const SheetTruth verdade = SheetGenerator({}).Truth();
    NovaFolha();
    AbrirPasso3();
    EscolherFolha(0);
    MarcarMargens(verdade);
    // Taken after only the margins are drawn, as the baseline the undo must return to.
    const int margens = FVista->ObjectCount();
    ClicarPainel(QStringLiteral("pnTempo1"));
    const TruthStrokeSet &primeiro = verdade.Sets.front();
    ASSERT_EQ(1, primeiro.Interval);
    Arrastar(Pixel(primeiro.Line.From), Pixel(primeiro.Line.To));
    ASSERT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(QStringLiteral("[ T1 = %1 ]").arg(primeiro.ObjectCount()), Arvore().value(2));

    // Undoing the only line removes its count line from the tree, and exactly one error is
    // expected, naming the missing strokes.
    Clicar(QStringLiteral("btDesfazer"));
    EXPECT_EQ((QStringList{QStringLiteral("0000000"), QStringLiteral("Folha 1")}), Arvore());
    EXPECT_EQ(margens, FVista->ObjectCount()) << "only the margins are left";
    ASSERT_EQ(1, Erros().size());
    EXPECT_TRUE(Erros()[0].contains(QStringLiteral("não possui nenhum Palo"))) << Erros()[0].toStdString();
    SalvarTela(*FAssistente, QStringLiteral("TfrmPasso3-desfazer-unica-linha.png"));
}

// Deleting, stroke by stroke, every stroke of a sheet's only line leaves
// nothing to measure: as after an undo, the sheet list keeps no count of the
// strokes deleted.
TEST_F(Passo3DePontaAPonta, DeletingEveryStrokeOfTheOnlyLineLeavesNoCountInTheSheetList) {
    const SheetTruth verdade = SheetGenerator({}).Truth();
    NovaFolha();
    AbrirPasso3();
    EscolherFolha(0);
    MarcarMargens(verdade);
    ClicarPainel(QStringLiteral("pnTempo1"));
    const TruthStrokeSet &primeiro = verdade.Sets.front();
    Arrastar(Pixel(primeiro.Line.From), Pixel(primeiro.Line.To));
    ASSERT_TRUE(Erros().isEmpty()) << Erros().join(QLatin1Char('\n')).toStdString();

    Clicar(QStringLiteral("btSelecionar"));
    TPalos &palos = FAvaliacao.FolhasDeTeste()[0].ConjuntoDePalosLista()[0].Palos();
    const int total = palos.Count();
    ASSERT_GT(total, 1);
    // The first remaining stroke is deleted each time, clicked a third of the way down to avoid
    // the line at zoom 2. A count line may show with or without brackets, so both forms pass. With
    // total 4, the first deletion gives "T1 = 3". The last deletion is not checked here because
    // the count line goes away.
    for (int excluidos = 1; excluidos <= total; ++excluidos) {
        // A point a third of the way down the stroke, clear of the line.
        const TPonto &topo = palos.First().Topo();
        const TPonto &base = palos.First().Base();
        const QPoint ponto =
            QPointF(topo.X() + (base.X() - topo.X()) / 3, topo.Y() + (base.Y() - topo.Y()) / 3)
                .toPoint();
        FVista->SetZoom(2);
        FVista->centerOn(ponto);
        ClicarNaImagem(ponto);
        ASSERT_EQ(palos.First().RetaPalo().HandleObject(), FVista->SelectedObject()) << excluidos;
        Tecla(Qt::Key_Delete);
        const QString contagem = QStringLiteral("T1 = %1").arg(total - excluidos);
        if (excluidos < total) {
            ASSERT_TRUE(Arvore().value(2) == contagem ||
                        Arvore().value(2) == QStringLiteral("[ %1 ]").arg(contagem))
                << Arvore().value(2).toStdString();
        }
    }
    EXPECT_EQ(0, palos.Count());
    // Once the last stroke is gone, the tree and the single error match the undo case above.
    EXPECT_EQ((QStringList{QStringLiteral("0000000"), QStringLiteral("Folha 1")}), Arvore());
    ASSERT_EQ(1, Erros().size());
    EXPECT_TRUE(Erros()[0].contains(QStringLiteral("não possui nenhum Palo")))
        << Erros()[0].toStdString();
    SalvarTela(*FAssistente, QStringLiteral("TfrmPasso3-linha-unica-esvaziada.png"));
}

} // namespace
