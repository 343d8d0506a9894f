/*
 * Tests the ordering of a sheet's stroke sets in four ways: the pairwise cost
 * DistanciaEntreConjuntos, the list order and rows OrdenarConjuntos leaves behind, the trace and
 * info texts it logs, and a generated sheet whose measured lines and result must not change when
 * its sets are shuffled. Sets are built with NovaFolha, NovoConjunto and PaloVertical, ordered
 * with the sheet's own DPI and a FakeLogger, then read back by identity, by Linha or by logged
 * text.
 */
#include "Domain/Service/OrdenacaoDeConjuntos.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <QStringList>

#include "Domain/Model/TAvaliacao.h"
#include "Domain/Model/TFolhaDeTeste.h"
#include "Domain/Model/TFolhasDeTeste.h"
#include "Domain/Model/TResultadoAvaliacao.h"
#include "Domain/Model/TraceDump.h"
#include "Domain/Service/TAvaliadorDeFolhaDeTeste.h"
#include "FakeLogger.h"
#include "FolhaMarcada.h"
#include "SheetGenerator.h"
#include "SheetMarking.h"

namespace {

// One cost case, from point `de` to point `para` at `dpi`, weighted or plain; `esperada` is the
// exact expected cost, negative when the two do not link.
struct CasoDeDistancia {
    const char *nome;
    QPoint de;
    QPoint para;
    int dpi;
    bool ponderada;
    double esperada;
};

// Gives gtest the case name to print on failure instead of the struct's raw bytes.
void PrintTo(const CasoDeDistancia &caso, std::ostream *os) {
    *os << caso.nome;
}

class DistanciaEntreConjuntosTest : public ::testing::TestWithParam<CasoDeDistancia> {};

// Worked case ARiseBeyondTCostsMoreThanItsSquare: dy = 14, t = 7, so (14/7)^1.4 = 2.639, times 196
// = 517.2, plus dx² = 10000, giving 10517.2.
TEST_P(DistanciaEntreConjuntosTest, CostsTheContinuationOfARow) {
    const CasoDeDistancia &caso = GetParam();
    const double custo = DistanciaEntreConjuntos(caso.de, caso.para, caso.dpi, caso.ponderada);
    // EXPECT_DOUBLE_EQ alone cannot tell -0.0 from 0.0, so the touching cases also need the
    // signbit check below.
    EXPECT_DOUBLE_EQ(caso.esperada, custo);
    // A negative cost (no link) keeps its sign also when it is zero.
    EXPECT_EQ(std::signbit(caso.esperada), std::signbit(custo));
}

// t = 7 pixels at 200 dpi and 20 at 600 dpi; the weighted cost is
// (|dy| / t)^1.4 x dy² + dx², negative when there is no link.
INSTANTIATE_TEST_SUITE_P(
    Casos, DistanciaEntreConjuntosTest,
    ::testing::Values(
        CasoDeDistancia{"PlainDistanceIsTheSquaredOne", {0, 0}, {3, 4}, 200, false, 25},
        CasoDeDistancia{"ALevelContinuationCostsDxSquared", {100, 100}, {120, 100}, 200, true, 400},
        CasoDeDistancia{"FivePixelsBackAndThreeLowerTouch", {100, 100}, {95, 103}, 200, true, -0.0},
        CasoDeDistancia{"At600DpiEndsWithin20PixelsTouch", {0, 0}, {-15, 18}, 600, true, -0.0},
        CasoDeDistancia{"ARiseBeyondTCostsMoreThanItsSquare",
                        {100, 100},
                        {200, 114},
                        200,
                        true,
                        10517.247101022975},
        CasoDeDistancia{"AStepBackBeyondTIsNoLink", {100, 100}, {90, 100}, 200, true, -100},
        CasoDeDistancia{"ARiseOf2Point2TimesTheRunStillLinks",
                        {100, 100},
                        {110, 122},
                        200,
                        true,
                        2504.915706710581},
        CasoDeDistancia{
            "SteeperThan2Point2IsNoLink", {100, 100}, {110, 130}, 200, true, -7003.590302634776}),
    [](const auto &info) { return std::string(info.param.nome); });

// A set as the case writes it: its time interval, the bases of its strokes, and the row it holds
// before the ordering.
struct ConjuntoDoCaso {
    int tempo;
    std::vector<QPointF> bases;
    int linhaInicial = 0;
};

// Sets are listed in creation order, which is the list order the ordering starts from.
struct CasoDeOrdenacao {
    const char *nome;
    std::vector<ConjuntoDoCaso> conjuntos;
    // Indexes into `conjuntos`, in the list order after the ordering.
    std::vector<int> ordem;
    // Linha of each set, in the list order after the ordering.
    std::vector<int> linhas;
};

void PrintTo(const CasoDeOrdenacao &caso, std::ostream *os) {
    *os << caso.nome;
}

// The evaluation owns the sheet built by each case; the logger only receives the ordering's texts.
class OrdenarConjuntosTest : public ::testing::TestWithParam<CasoDeOrdenacao> {
protected:
    TAvaliacao FAvaliacao;
    FakeLogger FLogger;
};

TEST_P(OrdenarConjuntosTest, RestoresTheWritingOrder) {
    const CasoDeOrdenacao &caso = GetParam();
    TFolhaDeTeste &folha = NovaFolha(FAvaliacao);
    // Addresses in creation order, so the list after the ordering maps back to case indexes by
    // identity.
    std::vector<const TConjuntoDePalos *> criados;
    for (const ConjuntoDoCaso &c : caso.conjuntos) {
        TConjuntoDePalos &conjunto = NovoConjunto(folha, c.tempo);
        // Seeding a row shows which sets keep it: the stroke-less ones in
        // SetsWithoutStrokesGoLastAndKeepTheirRow end with 7 and 9.
        conjunto.SetLinha(c.linhaInicial);
        for (const QPointF &base : c.bases)
            PaloVertical(conjunto, base.x(), base.y(), 40);
        criados.push_back(&conjunto);
    }

    OrdenarConjuntos(folha.ConjuntoDePalosLista(), folha.DPI(), FLogger);

    std::vector<int> ordem;
    std::vector<int> linhas;
    for (const TConjuntoDePalos &conjunto : folha.ConjuntoDePalosLista()) {
        // A set not created here would give criados.size() as its index and fail the comparison.
        ordem.push_back(static_cast<int>(std::find(criados.begin(), criados.end(), &conjunto) -
                                         criados.begin()));
        linhas.push_back(conjunto.Linha());
    }
    EXPECT_EQ(caso.ordem, ordem);
    EXPECT_EQ(caso.linhas, linhas);
}

// One row at y = 300; its last base (400, 300) is the end that later sets link from.
const std::vector<QPointF> kLinhaDe100a400 = {{100, 300}, {250, 300}, {400, 300}};

// ThreeRowsDrawnBottomRowFirst, for example, is created from y = 540 up to y = 300, so the sets
// end in order 2, 1, 0 with rows 0, 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Casos, OrdenarConjuntosTest,
    ::testing::Values(
        CasoDeOrdenacao{"OneSetGetsRow0", {{1, kLinhaDe100a400, 5}}, {0}, {0}},
        CasoDeOrdenacao{"ALoneSetWithoutStrokesGetsRow0", {{1, {}, 5}}, {0}, {0}},
        CasoDeOrdenacao{"TwoIntervalsOfOneRowDrawnRightPartFirst",
                        {{2, {{920, 300}, {1200, 300}, {1500, 300}}},
                         {1, {{100, 300}, {500, 300}, {900, 300}}}},
                        {1, 0},
                        {0, 0}},
        CasoDeOrdenacao{"ThreeRowsDrawnBottomRowFirst",
                        {{3, {{100, 540}, {900, 540}}},
                         {2, {{100, 420}, {900, 420}}},
                         {1, {{100, 300}, {900, 300}}}},
                        {2, 1, 0},
                        {0, 1, 2}},
        CasoDeOrdenacao{"FivePixelsBackAndThreeLowerStillLinks",
                        {{2, {{395, 303}, {700, 303}}}, {1, kLinhaDe100a400}},
                        {1, 0},
                        {0, 0}},
        CasoDeOrdenacao{"ARiseOf2Point2TimesTheRunLinks",
                        {{1, kLinhaDe100a400}, {2, {{420, 344}, {700, 344}}}},
                        {0, 1},
                        {0, 0}},
        CasoDeOrdenacao{"SteeperThan2Point2StartsARowOfItsOwn",
                        {{1, kLinhaDe100a400}, {2, {{420, 350}, {700, 350}}}},
                        {0, 1},
                        {0, 1}},
        CasoDeOrdenacao{
            "SetsWithoutStrokesGoLastAndKeepTheirRow",
            {{1, {}, 7}, {2, {{920, 300}, {1500, 300}}}, {3, {}, 9}, {1, {{100, 300}, {900, 300}}}},
            {3, 1, 0, 2},
            {0, 0, 7, 9}},
        // The three one-stroke sets touch each other at both ends, so the
        // greedy links close the cycle 1 -> 2 -> 3 -> 1; it is opened at the
        // set nearest the first set's left end.
        CasoDeOrdenacao{"ACycleOfTouchingSetsIsOpenedAndEverySetPlaced",
                        {{1, {{100, 500}, {200, 500}, {300, 500}}},
                         {1, {{600, 500}}},
                         {1, {{603, 502}}},
                         {1, {{598, 504}}}},
                        {0, 3, 1, 2},
                        {0, 1, 1, 1}}),
    [](const auto &info) { return std::string(info.param.nome); });

// Formats a pointer as zero-padded, upper-case hex of 16 digits, the form the expected Addr texts
// use.
QString Endereco(const void *ponteiro) {
    return QStringLiteral("%1")
        .arg(reinterpret_cast<quintptr>(ponteiro), 16, 16, QLatin1Char('0'))
        .toUpper();
}

// The right part is created first, so the trace shows it first before the ordering and last after
// it.
TEST(OrdenarConjuntosLog, TracesTheSetsAndTheCostMatrix) {
    TAvaliacao avaliacao;
    TFolhaDeTeste &folha = NovaFolha(avaliacao);
    TConjuntoDePalos &direita = NovoConjunto(folha, 2);
    PaloVertical(direita, 920, 300, 40);
    PaloVertical(direita, 1500, 300, 40);
    TConjuntoDePalos &esquerda = NovoConjunto(folha, 1);
    PaloVertical(esquerda, 100, 300, 40);
    PaloVertical(esquerda, 900.5, 300, 40);
    FakeLogger logger;

    OrdenarConjuntos(folha.ConjuntoDePalosLista(), folha.DPI(), logger);

    const QString dumpDireita =
        QStringLiteral("Tempo: 2, QtdPalos: 2, Linha: 0, PaloFirst: { \"920\", \"300\", \"920\", "
                       "\"260\" }, PaloLast: { \"1500\", \"300\", \"1500\", \"260\" }");
    // The dump keeps 900.5, while the cost of 361 is 19², not 19.5² = 380.25, so the cost uses the
    // rounded point.
    const QString dumpEsquerda =
        QStringLiteral("Tempo: 1, QtdPalos: 2, Linha: 0, PaloFirst: { \"100\", \"300\", \"100\", "
                       "\"260\" }, PaloLast: { \"900.5\", \"300\", \"900.5\", \"260\" }");
    // Neither set is given an ID, and both are dumped with -1.
    const QString id = QStringLiteral(", ID: -1, ");
    const QStringList esperado = {
        QStringLiteral("Antes da ordenação..."),
        QStringLiteral("Addr: ") + Endereco(&direita) + id + dumpDireita,
        QStringLiteral("Addr: ") + Endereco(&esquerda) + id + dumpEsquerda,
        QStringLiteral("Matriz DistanciaEntreConjuntos: {"),
        // (901, 300) -> (920, 300): 19²; back from 1500 to 100: no link.
        QStringLiteral("{ \"1.79769313486232e+308\" ,\"361\" } ,"),
        QStringLiteral("{ \"1.79769313486232e+308\" ,\"1.79769313486232e+308\" } }"),
        QStringLiteral("Depois da ordenação..."),
        QStringLiteral("Addr: ") + Endereco(&esquerda) + id + dumpEsquerda,
        QStringLiteral("Addr: ") + Endereco(&direita) + id + dumpDireita};
    EXPECT_EQ(esperado, logger.TextsAt(FakeLogger::lvTrace));
    // At info level the ordering logs only its start and end.
    EXPECT_EQ((QStringList{
                  QStringLiteral("Iniciando o metodo TConjuntoDePalosLista.IdentificarLinhas"),
                  QStringLiteral("Finalizando o metodo TConjuntoDePalosLista.IdentificarLinhas")}),
              logger.TextsAt(FakeLogger::lvInfo));
}

// With one set nothing is dumped and no matrix is traced: the abandon message is the only trace
// text.
TEST(OrdenarConjuntosLog, ALoneSetAbandonsTheOrdering) {
    TAvaliacao avaliacao;
    TFolhaDeTeste &folha = NovaFolha(avaliacao);
    PaloVertical(NovoConjunto(folha, 1), 100, 300);
    FakeLogger logger;

    OrdenarConjuntos(folha.ConjuntoDePalosLista(), folha.DPI(), logger);

    EXPECT_EQ(
        QStringList{QStringLiteral("Existe somente 1 conjunto de dados. Ordenação abandonada.")},
        logger.TextsAt(FakeLogger::lvTrace));
}

// The lines of a measured sheet, by the coordinates of their strokes and time
// marks.
QString Ponto(double x, double y) {
    // Coordinates go through DumpFloat so they compare with the sheet's own number formatting.
    return QLatin1Char('(') + DumpFloat(x) + QStringLiteral(", ") + DumpFloat(y) + QLatin1Char(')');
}

// Each line becomes its number, the bases of its first and last stroke, then the left point of its
// left and right time marks, or " -" for one it lacks.
QStringList DescreverLinhas(const TFolhaDeTeste &folha) {
    const auto ponto = [](const TPonto &p) {
        return Ponto(p.X(), p.Y());
    };
    QStringList linhas;
    for (const TLinhaDaFolha &linha : folha.Linhas()) {
        QString texto = QString::number(linha.Linha());
        // A line without strokes has no first stroke, and only its time marks are described.
        if (linha.PaloInicial() != nullptr)
            texto += QLatin1Char(' ') + ponto(linha.PaloInicial()->Base()) + QLatin1Char(' ') +
                     ponto(linha.PaloFinal()->Base());
        for (const THifen *hifen : {linha.HifenEsquerda(), linha.HifenDireita()})
            texto += hifen == nullptr ? QStringLiteral(" -")
                                      : QLatin1Char(' ') + ponto(hifen->PontoEsquerdo());
        linhas << texto;
    }
    return linhas;
}

// The result text and the line descriptions together are what must stay equal under any drawing
// order.
struct Medicao {
    QString resultado;
    QStringList linhas;
};

// Measures a sheet marked from the truth, its sets first shuffled with the
// seed when one is given.
Medicao Medir(const SheetTruth &truth, std::optional<unsigned> semente) {
    // Debug and trace are switched off; only the measured result and lines are read back.
    auto logger = std::make_shared<FakeLogger>();
    logger->SetDebugActive(false);
    logger->SetTraceActive(false);
    TAvaliacao avaliacao;
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(avaliacao.FolhasDeTeste());
    MarkSheet(truth, folha);
    if (semente) {
        std::mt19937 aleatorio(*semente);
        TConjuntoDePalosLista &lista = folha.ConjuntoDePalosLista();
        // Fisher–Yates shuffle: position i swaps with a uniform index in [0, i], from the last
        // down to 1, so one seed gives one permutation.
        for (int i = lista.Count() - 1; i > 0; --i)
            lista.Exchange(i, std::uniform_int_distribution<int>(0, i)(aleatorio));
    }
    // The evaluation runs on the list as it stands, shuffled or not, and writes into the
    // evaluation's result.
    TAvaliadorDeFolhaDeTeste(logger).AvaliarPalos(folha, avaliacao.ResultadoAvaliacao());
    return {avaliacao.ResultadoAvaliacao().ToString(0), DescreverLinhas(folha)};
}

TEST(OrdenarConjuntosDeUmaFolhaReal, AnyDrawingOrderGivesTheSameLinesAndResult) {
    SheetGenerator::Options options;
    options.Seed = 11;
    options.PlantOutliers = true;
    const SheetTruth truth = SheetGenerator(options).Truth();
    const Medicao emOrdem = Medir(truth, std::nullopt);

    // One line per written row, from its first to its last stroke; a time
    // mark written alone below the last row may follow as a line of its own.
    std::map<int, std::pair<TruthPoint, TruthPoint>> extremos;
    // try_emplace sets a row's start and end only for its first set in truth.Sets; each later set
    // of that row moves the end only.
    for (const TruthStrokeSet &set : truth.Sets) {
        const auto [linha, nova] =
            extremos.try_emplace(set.Row, set.Strokes.front().Base, set.Strokes.back().Base);
        if (!nova)
            linha->second.second = set.Strokes.back().Base;
    }
    const int linhasEscritas = static_cast<int>(extremos.size());
    // Every written row has its line, and at most one extra line may follow.
    ASSERT_LE(linhasEscritas, emOrdem.linhas.size());
    ASSERT_GE(linhasEscritas + 1, emOrdem.linhas.size());
    // The row number doubles as the index into the measured lines.
    for (const auto &[row, bases] : extremos)
        EXPECT_TRUE(emOrdem.linhas[row].startsWith(
            QString::number(row) + QLatin1Char(' ') + Ponto(bases.first.X, bases.first.Y) +
            QLatin1Char(' ') + Ponto(bases.second.X, bases.second.Y)))
            << emOrdem.linhas[row].toStdString();

    // Each of 50 seeds must reproduce the unshuffled lines and result exactly, and a failure
    // prints its seed.
    for (unsigned semente = 1; semente <= 50; ++semente) {
        const Medicao embaralhada = Medir(truth, semente);
        EXPECT_EQ(emOrdem.linhas, embaralhada.linhas) << "seed " << semente;
        EXPECT_EQ(emOrdem.resultado, embaralhada.resultado) << "seed " << semente;
    }
}

} // namespace
