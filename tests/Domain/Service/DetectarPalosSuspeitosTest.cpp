/*
 * Tests how the sheet evaluator flags suspect strokes. Each case fills the evaluation's size and
 * slant statistics, draws strokes into sets on a new sheet, runs DetectarPalosSuspeitos, and then
 * compares both the returned list and the strokes' own flags. In these cases a stroke is small or
 * large when its size leaves mean ± 2 sample standard deviations, and slanted when its slant
 * leaves the same band. Size is checked before slant. A stroke is a twin when another base lies
 * under 8 px away; only the earlier one is listed, and a stroke already suspect is not compared.
 * The fixture tests cover reruns, logging and both failures.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QStringList>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TPaloSuspeito.h"
#include "Domain/Model/TPalosSuspeitos.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "ExceptionMessage.h"
#include "FakeLogger.h"
#include "FolhaMarcada.h"

namespace {

// Mean 10 mm and standard deviation 1: sizes of 8.0 to 12.0 mm are usual.
const std::vector<double> kTamanhos = {9, 11, 9, 11, 10};
// Mean 90 degrees and standard deviation 5: slants of 80 to 100 are usual.
const std::vector<double> kInclinacoes = {85, 95, 85, 95, 90};

// Clears the result first, so a second call replaces the statistics rather than adding to them.
// The statistics are sample ones: for {9, 11, 9, 11, 10} the squared deviations sum to 4, and
// dividing by n − 1 = 4 gives the logged deviation of 1, not 0.89.
void Preencher(TResultadoAvaliacao &resultado, const std::vector<double> &tamanhos,
               const std::vector<double> &inclinacoes) {
    resultado.Clear();
    resultado.AddProdutividade(1, static_cast<int>(tamanhos.size()));
    for (const double tamanho : tamanhos)
        resultado.AddTamanho(1, tamanho);
    for (const double inclinacao : inclinacoes)
        resultado.AddInclinacao(1, inclinacao);
}

// A stroke standing on (x, 300), `altura` px high, its top `desvio` px to the
// right of its base. Against the sheet's horizontal reference line an upright
// stroke has a slant of 90 degrees, one whose top leans right more.
struct PaloDoCaso {
    double x;
    double altura = 79; // 10.0 mm
    // A negative value leans the top left, giving a slant below 90 degrees.
    double desvio = 0;
};

struct Entrada {
    int conjunto;
    int palo;
    TTipoSuspeitaPalo tipo;
    // Defaulted equality lets EXPECT_EQ compare whole vectors of entries, and PrintTo makes a
    // mismatch readable.
    bool operator==(const Entrada &) const = default;
};

void PrintTo(const Entrada &e, std::ostream *os) {
    *os << "{set " << e.conjunto << ", stroke " << e.palo << ", kind " << int(e.tipo) << "}";
}

struct CasoDeSuspeita {
    const char *nome;
    std::vector<std::vector<PaloDoCaso>> conjuntos;
    std::vector<Entrada> esperadas;
    std::vector<double> tamanhos = kTamanhos;
    std::vector<double> inclinacoes = kInclinacoes;
};

void PrintTo(const CasoDeSuspeita &caso, std::ostream *os) {
    *os << caso.nome;
}

class DetectarPalosSuspeitosTest : public ::testing::Test {
protected:
    void Marcar(const std::vector<std::vector<PaloDoCaso>> &conjuntos) {
        for (const std::vector<PaloDoCaso> &palos : conjuntos) {
            // Each inner vector becomes a new set with time 1, so set indices follow the vector's
            // order. Each stroke's base sits on y = 300.
            TConjuntoDePalos &conjunto = NovoConjunto(FFolha, 1);
            for (const PaloDoCaso &p : palos)
                NovoPalo(conjunto, QPointF(p.x + p.desvio, 300 - p.altura), QPointF(p.x, 300));
        }
    }

    // Keeps the detector's own order and locates each suspect by its set's index on the sheet and
    // its index within that set. The expected vectors therefore fix both position and order.
    std::vector<Entrada> Entradas() const {
        std::vector<Entrada> entradas;
        const TConjuntoDePalosLista &conjuntos = FFolha.ConjuntoDePalosLista();
        for (const TPaloSuspeito &suspeito : FSuspeitos) {
            const TPalo &palo = suspeito.Palo();
            const TConjuntoDePalos &conjunto = *palo.Palos()->ConjuntoDePalos();
            entradas.push_back({conjuntos.IndexOf(&conjunto), conjunto.Palos().IndexOf(&palo),
                                suspeito.TipoSuspeita()});
        }
        return entradas;
    }

    // The strokes flagged as suspect, as entries of kind tspPequeno.
    std::vector<Entrada> Marcados() const {
        // Walks sets and then strokes, so the result is in sheet order. The kind is fixed because
        // a stroke stores only the flag.
        std::vector<Entrada> marcados;
        const TConjuntoDePalosLista &conjuntos = FFolha.ConjuntoDePalosLista();
        for (int c = 0; c < conjuntos.Count(); ++c)
            for (int p = 0; p < conjuntos[c].Palos().Count(); ++p)
                if (conjuntos[c].Palos()[p].Suspeito())
                    marcados.push_back({c, p, tspPequeno});
        return marcados;
    }

    // Reshapes expected entries to match Marcados, so the comparison checks only which strokes
    // carry the flag. This works only while expected entries are listed in sheet order.
    static std::vector<Entrada> ComoMarcados(std::vector<Entrada> entradas) {
        for (Entrada &e : entradas)
            e.tipo = tspPequeno;
        return entradas;
    }

    // Members are initialised in declaration order. FLogger must come before FAvaliador, which
    // takes it, and FAvaliacao must come before FFolha, which NovaFolha creates inside it.
    std::shared_ptr<FakeLogger> FLogger = std::make_shared<FakeLogger>();
    TAvaliadorDeFolhaDeTeste FAvaliador{FLogger};
    TAvaliacao FAvaliacao;
    TFolhaDeTeste &FFolha = NovaFolha(FAvaliacao);
    TPalosSuspeitos FSuspeitos;
};

class SuspeitasTest : public DetectarPalosSuspeitosTest,
                      public ::testing::WithParamInterface<CasoDeSuspeita> {};

TEST_P(SuspeitasTest, FlagsTheStrokesOutsideTheUsual) {
    const CasoDeSuspeita &caso = GetParam();
    Preencher(FAvaliacao.ResultadoAvaliacao(), caso.tamanhos, caso.inclinacoes);
    Marcar(caso.conjuntos);

    FAvaliador.DetectarPalosSuspeitos(FFolha, FSuspeitos);

    EXPECT_EQ(caso.esperadas, Entradas());
    EXPECT_EQ(ComoMarcados(caso.esperadas), Marcados());
}

// 1 mm is 7.874 px at 200 dpi; sizes are rounded to one decimal first.
INSTANTIATE_TEST_SUITE_P(
    Casos, SuspeitasTest,
    ::testing::Values(
        // 63 px = 8.0 mm and 94.5 px = 12.0 mm lie on the bounds; 62 px =
        // 7.9 mm and 95 px = 12.1 mm beyond them.
        CasoDeSuspeita{"SizesOnTheBoundsAreUsual",
                       {{{200, 63}, {240, 94.5}, {280, 62}, {320, 95}}},
                       {{0, 2, tspPequeno}, {0, 3, tspGrande}}},
        // Tops 15 px aside: 79.25 and 100.75 degrees; 13 px aside: 80.66 and
        // 99.34 degrees.
        CasoDeSuspeita{"SlantsBeyondTheirBounds",
                       {{{200, 79, -15}, {260, 79, 15}, {320, 79, 13}, {380, 79, -13}}},
                       {{0, 0, tspInclinadoDireita}, {0, 1, tspInclinadoEsquerda}}},
        // 7.9 mm at 75.96 degrees; 13.0 mm at 101.3 degrees.
        CasoDeSuspeita{"TheFirstRuleThatHoldsWins",
                       {{{200, 60, -15}, {260, 100, 20}}},
                       {{0, 0, tspPequeno}, {0, 1, tspGrande}}},
        CasoDeSuspeita{"OnlyTheEarlierOfTwoTwinsInOneSet",
                       {{{200}, {204}, {300}, {340}, {344}}},
                       {{0, 0, tspDuplicado}, {0, 3, tspDuplicado}}},
        CasoDeSuspeita{"TwinsAcrossSets", {{{200}}, {{160}, {207}}}, {{0, 0, tspDuplicado}}},
        CasoDeSuspeita{"EightPixelsApartAreNoTwins", {{{200}, {208}}}, {}},
        CasoDeSuspeita{"AStrokeAlreadySuspectIsNotComparedForTwins",
                       {{{200, 95}, {204, 95}}},
                       {{0, 0, tspGrande}, {0, 1, tspGrande}}},
        // Mean 12.5 and standard deviation 5.0: up to 22.5 mm is usual.
        CasoDeSuspeita{
            "A20MmStrokeAmongFewStrokesIsUsual", {{{200, 157.5}}}, {}, {10.0, 10.2, 9.8, 20.0}},
        CasoDeSuspeita{"A20MmStrokeAmongTwentyOfAbout10MmIsLarge",
                       {{{200, 157.5}, {240}}},
                       {{0, 0, tspGrande}},
                       {10.0, 10.2, 9.8,  10.0, 10.2, 9.8,  10.0, 10.2, 9.8,  10.0,
                        10.2, 9.8,  10.0, 10.2, 9.8,  10.0, 10.2, 9.8,  10.0, 20.0}}),
    [](const auto &info) { return std::string(info.param.nome); });

// The first run lists stroke 0 as small (7.9 mm), stroke 1 as the twin of the stroke 4 px to its
// right, and stroke 3 as large (12.1 mm).
TEST_F(DetectarPalosSuspeitosTest, ASecondRunGivesTheSameListAndClearsStrokesNoLongerSuspect) {
    Preencher(FAvaliacao.ResultadoAvaliacao(), kTamanhos, kInclinacoes);
    Marcar({{{200, 62}, {240}, {244}, {300, 95}}});
    FAvaliador.DetectarPalosSuspeitos(FFolha, FSuspeitos);
    const std::vector<Entrada> primeira = Entradas();
    // Moves the list's cursor, so the test can see the rerun reset it to -1.
    FSuspeitos.First();

    FAvaliador.DetectarPalosSuspeitos(FFolha, FSuspeitos);

    EXPECT_EQ(primeira, Entradas());
    EXPECT_EQ(-1, FSuspeitos.Posicao());
    EXPECT_FALSE(FSuspeitos.TodosForamVerificados());

    // Sizes of 5 to 15 mm are usual now.
    Preencher(FAvaliacao.ResultadoAvaliacao(), {5, 15, 5, 15, 10}, kInclinacoes);
    // With the band at 5 to 15 mm, 7.9 and 12.1 mm are usual, and only the twin remains. Marcados
    // then shows that the flags on strokes 0 and 3 were cleared.
    FAvaliador.DetectarPalosSuspeitos(FFolha, FSuspeitos);

    EXPECT_EQ((std::vector<Entrada>{{0, 1, tspDuplicado}}), Entradas());
    EXPECT_EQ(ComoMarcados(Entradas()), Marcados());
}

// Debug lines give mean and deviation, then bounds at mean ± 2 deviations: 10 ± 2·1 and 90 ± 2·5.
// Info lines mark entry and exit.
TEST_F(DetectarPalosSuspeitosTest, LogsTheBoundsItJudgesBy) {
    Preencher(FAvaliacao.ResultadoAvaliacao(), kTamanhos, kInclinacoes);
    Marcar({{{200}}});

    FAvaliador.DetectarPalosSuspeitos(FFolha, FSuspeitos);

    EXPECT_EQ((QStringList{
                  QStringLiteral("Comprimento Media=10, DesvioPadrao=1"),
                  QStringLiteral("Comprimento Minimo=8"), QStringLiteral("Comprimento Maximo=12"),
                  QStringLiteral("Inclinacao Media=90, DesvioPadrao=5"),
                  QStringLiteral("Inclinacao Minima=80"), QStringLiteral("Inclinacao Maxima=100")}),
              FLogger->TextsAt(FakeLogger::lvDebug));
    EXPECT_EQ(
        (QStringList{QStringLiteral("Iniciando o metodo TFolhaDeTeste.DetectarPalosSuspeitos"),
                     QStringLiteral("Finalizando o metodo TFolhaDeTeste.DetectarPalosSuspeitos")}),
        FLogger->TextsAt(FakeLogger::lvInfo));
}

// Preencher is not called here, so the result holds no measured strokes and the detector throws
// before judging any stroke.
TEST_F(DetectarPalosSuspeitosTest, WithoutMeasuredStrokesTheListIsEmptiedAndNoFlagTouched) {
    Marcar({{{200}, {240}}});
    TPalo &marcado = FFolha.ConjuntoDePalosLista().First().Palos().First();
    // Seeds the list with an entry, to show that the failure empties the list while the stroke
    // stays flagged.
    TPaloSuspeito::Create(FSuspeitos, marcado, tspGrande);

    EXPECT_EQ(QStringLiteral("Não existem palos para analisar, realize a Avaliação da folha "
                             "primeiro."),
              ExceptionMessage<EFalhaAoAvaliarPalos>(
                  [&] { FAvaliador.DetectarPalosSuspeitos(FFolha, FSuspeitos); }));
    EXPECT_EQ(0, FSuspeitos.Count());
    EXPECT_TRUE(marcado.Suspeito());
}

TEST_F(DetectarPalosSuspeitosTest, AStrokeWithoutLengthStopsTheSearchKeepingTheEntriesBefore) {
    Preencher(FAvaliacao.ResultadoAvaliacao(), kTamanhos, kInclinacoes);
    // The middle stroke's top and base coincide, so its length is zero.
    Marcar({{{200, 62}, {240, 0}, {280, 62}}});

    EXPECT_THROW(FAvaliador.DetectarPalosSuspeitos(FFolha, FSuspeitos), EFalhaDeCalculo);
    // Stroke 0 (62 px, 7.9 mm) was listed before the failure, and stroke 2 was never reached.
    EXPECT_EQ((std::vector<Entrada>{{0, 0, tspPequeno}}), Entradas());
}

} // namespace
