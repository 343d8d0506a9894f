/*
 * Tests how the sheet evaluator groups a sheet's stroke sets into lines. Each test builds a
 * hand-marked sheet with the FolhaMarcada helpers and calls IdentificarLinhas on the shared
 * evaluator. It then checks the lines stored on the sheet and the messages the fake logger
 * captured. The fixture gives every test a fresh logger, evaluator, evaluation and 200-dpi sheet,
 * so nothing carries over from one test to the next.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QStringList>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "FakeLogger.h"
#include "FolhaMarcada.h"

namespace {

class IdentificarLinhasTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeLogger> FLogger = std::make_shared<FakeLogger>();
    // Built from FLogger, which is declared above it, so the logger exists when the evaluator
    // receives it. Tests then read what the evaluator logged through the same pointer.
    TAvaliadorDeFolhaDeTeste FAvaliador{FLogger};
    TAvaliacao FAvaliacao;
    // Initialised after FAvaliacao because members are built in declaration order and NovaFolha
    // needs the evaluation to exist. Moving this field above FAvaliacao would hand NovaFolha an
    // unconstructed object.
    TFolhaDeTeste &FFolha = NovaFolha(FAvaliacao);
};

TEST_F(IdentificarLinhasTest, ARowOfTwoIntervalsIsOneLineFromItsFirstToItsLastStroke) {
    // The sets are created out of time order (3, then an empty 4, then 2), and the strokes in each
    // set are added right to left. The assertions below can only pass if the evaluator sorts both.
    TConjuntoDePalos &tempo3 = NovoConjunto(FFolha, 3);
    const TPalo &ultimo = PaloVertical(tempo3, 700, 300);
    PaloVertical(tempo3, 500, 300);
    NovoConjunto(FFolha, 4);
    TConjuntoDePalos &tempo2 = NovoConjunto(FFolha, 2);
    PaloVertical(tempo2, 300, 300);
    const TPalo &primeiro = PaloVertical(tempo2, 100.9, 300);
    // This stroke's base (100.2) and top (95) both lie left of primeiro's base and top (both at x
    // = 100.9). So it comes first whether the two bases count as one column or two.
    const TPalo &mesmaColuna = NovoPalo(tempo2, QPointF(95, 240), QPointF(100.2, 300));

    // Measuring again rebuilds the lines from scratch.
    FAvaliador.IdentificarLinhas(FFolha);
    // The second call must replace the lines of the first rather than add to them, so the count
    // below stays at one.
    FAvaliador.IdentificarLinhas(FFolha);

    // Every stroke stands on y = 300, so the two intervals share a single line.
    ASSERT_EQ(1, FFolha.Linhas().Count());
    const TLinhaDaFolha &linha = FFolha.Linhas().First();
    EXPECT_EQ(0, linha.Linha());
    // Strokes are sorted by the column of their base, then of their top.
    EXPECT_EQ(&mesmaColuna, linha.PaloInicial());
    // After sorting, primeiro sits at index 1 of the time-2 set, behind mesmaColuna.
    EXPECT_EQ(&primeiro, &tempo2.Palos()[1]);
    EXPECT_EQ(&ultimo, linha.PaloFinal());
    EXPECT_EQ(nullptr, linha.HifenEsquerda());
    EXPECT_EQ(nullptr, linha.HifenDireita());
    // The sheet's list is reordered by time: the set of time 2 was created after the set of time 3
    // but now comes first.
    EXPECT_EQ(&tempo2, &FFolha.ConjuntoDePalosLista()[0]);
    EXPECT_EQ(&tempo3, &FFolha.ConjuntoDePalosLista()[1]);
    // The info messages open with the method's start, which names the sheet's file, and close with
    // its end.
    EXPECT_EQ(QStringLiteral("Finalizando o metodo TFolhaDeTeste.IdentificarLinhas"),
              FLogger->TextsAt(FakeLogger::lvInfo).last());
    EXPECT_EQ(QStringLiteral("Iniciando o metodo TFolhaDeTeste.IdentificarLinhas para a folha "
                             "[folha1.jpg]"),
              FLogger->TextsAt(FakeLogger::lvInfo).first());
}

TEST_F(IdentificarLinhasTest, ALineKeepsItsLeftmostLeftAndItsRightmostRightTimeMark) {
    // The strokes of time 1 stand at x = 300 and 500, and those of time 2 at 650 and 850. Both
    // time marks of time 1 lie left of 300, and both of time 2 lie right of 850.
    TConjuntoDePalos &tempo1 = NovoConjunto(FFolha, 1, QLineF(250, 280, 550, 280));
    PaloVertical(tempo1, 300, 300);
    PaloVertical(tempo1, 500, 300);
    // This mark is drawn right to left. Whichever end is compared, 170..195 lies left of 200..230,
    // so this mark must win even though it is added first.
    const THifen &maisAEsquerda = NovoHifen(tempo1, QLineF(195, 280, 170, 280));
    NovoHifen(tempo1, QLineF(200, 280, 230, 280));
    TConjuntoDePalos &tempo2 = NovoConjunto(FFolha, 2, QLineF(600, 280, 900, 280));
    PaloVertical(tempo2, 650, 300);
    PaloVertical(tempo2, 850, 300);
    // The span 870..900 reaches further right than 860..885 at both ends. Because this mark is
    // added first, it must survive when the later mark is weighed against it.
    const THifen &maisADireita = NovoHifen(tempo2, QLineF(870, 280, 900, 280));
    NovoHifen(tempo2, QLineF(860, 280, 885, 280));

    FAvaliador.IdentificarLinhas(FFolha);

    ASSERT_EQ(1, FFolha.Linhas().Count());
    EXPECT_EQ(&maisAEsquerda, FFolha.Linhas().First().HifenEsquerda());
    EXPECT_EQ(&maisADireita, FFolha.Linhas().First().HifenDireita());
    // The debug log shows the marks weighed in the order they were added: on each side the first
    // mark is taken and the second is discarded against it.
    EXPECT_EQ(
        (QStringList{QStringLiteral("Ordenando o conjunto de palos de acordo com suas posições"),
                     QStringLiteral("Hifen esquerdo identificado na linha"),
                     QStringLiteral("Hifen esquerdo desprezado, pois está a direita do hifen "
                                    "atual"),
                     QStringLiteral("Hifen direito identificado na linha"),
                     QStringLiteral("Hifen direito desprezado, pois está a esquerda do hifen "
                                    "atual")}),
        FLogger->TextsAt(FakeLogger::lvDebug));
}

TEST_F(IdentificarLinhasTest, ATimeMarkBelowTheLastRowBecomesALineWithoutStrokes) {
    // The helper lays two rows at y = 300 and 420 and puts a lone mark at y = 480 below the second
    // row, with no strokes under it.
    const THifen &isolado = MarcarHifenIsoladoAbaixoDaUltimaLinha(FFolha);

    FAvaliador.IdentificarLinhas(FFolha);

    // The sheet gets two stroke rows plus one line made of the lone mark.
    ASSERT_EQ(3, FFolha.Linhas().Count());
    // The lone mark lies left of the second row's strokes, yet it must not be attached to that row
    // as its left mark.
    EXPECT_EQ(nullptr, FFolha.Linhas()[1].HifenEsquerda());
    const TLinhaDaFolha &linhaDoHifen = FFolha.Linhas()[2];
    // Lines are numbered from zero, so the third line has index 2.
    EXPECT_EQ(2, linhaDoHifen.Linha());
    EXPECT_EQ(&isolado, linhaDoHifen.HifenEsquerda());
    EXPECT_EQ(nullptr, linhaDoHifen.HifenDireita());
    // A line built from a mark alone has neither a first nor a last stroke.
    EXPECT_EQ(nullptr, linhaDoHifen.PaloInicial());
    EXPECT_EQ(nullptr, linhaDoHifen.PaloFinal());
    EXPECT_TRUE(FLogger->TextsAt(FakeLogger::lvInfo)
                    .contains(QStringLiteral("Detectado Hifen isolado na última linha")));
}

} // namespace
