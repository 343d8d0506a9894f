/*
 * Tests results measured over five intervals: stroke counts, sizes, slants, distances, hooks,
 * margins and line directions, with their totals, means and the derived variables read through
 * GetVariavel. A fill helper puts values only in intervals 1 and 5. Snapshot joins the text dump
 * with the hook counts and spreads that the dump omits, so a test can tell whether a call changed
 * anything. The tests check clearing, the rhythm index and hook percentages with their rounding,
 * interval indexing, averages over the five intervals, range errors, the tolerance in Equals and
 * the exact dump.
 */
#include "Domain/Model/TResultadoAvaliacao.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Model/PlatformExceptions.h"
#include "ExceptionMessage.h"
#include "LocaleGuard.h"

namespace {

using Op = std::function<void(TResultadoAvaliacao &)>;

// Values only in intervals 1 and 5, so that an interval read one place off
// shows up as a 0 or a wrong value.
void FillIntervals1And5(TResultadoAvaliacao &r) {
    r.AddProdutividade(1, 2);
    r.AddTamanho(1, 3.5);
    r.AddTamanho(1, 4.0);
    r.AddInclinacao(1, 10.0);
    r.AddInclinacao(1, -5.0);
    r.AddDistanciaEntrePalos(1, 7.5);
    r.AddProdutividade(5, 1);
    r.AddTamanho(5, 2.0);
    r.AddInclinacao(5, 2.0);
    // Top margins are stored by position 1 or 2, while the margin, direction and line-distance
    // lists are appended and read from index 0.
    r.SetMargemSuperior(1, 20.0);
    r.SetMargemSuperior(2, 21.0);
    r.AddMargemEsquerda(10.0);
    r.AddMargemEsquerda(11.5);
    r.AddMargemDireita(5.0);
    r.AddDirecaoDaLinha(0.5);
    r.AddDirecaoDaLinha(-1.5);
    r.AddDistanciaEntreLinhasEsquerda(8.0);
    r.AddDistanciaEntreLinhasDireita(9.0);
    // One hook in interval 1, which also raises GanchosTotal to 1.
    r.AddGanchosPorTempo(1, 1);
}

// Everything a reader can observe, including what the dump leaves out.
std::string Snapshot(const TResultadoAvaliacao &r) {
    std::string s = r.ToString(0).toStdString();
    for (int t = 1; t <= 5; ++t)
        s += ' ' + std::to_string(r.GetGanchosPorTempo(t));
    for (TVertical v : {vSuperior, vInferior})
        for (THorizontal h : {hEsquerdo, hDireito})
            s += ' ' + std::to_string(r.GetGanchosPorTipo(v, h));
    double media = 0;
    double desvio = 0;
    r.TamanhoMedioEDesvioPadrao(media, desvio);
    s += ' ' + std::to_string(media) + ' ' + std::to_string(desvio);
    r.InclinacaoMediaEDesvioPadrao(media, desvio);
    return s + ' ' + std::to_string(media) + ' ' + std::to_string(desvio);
}

TEST(TResultadoAvaliacao, AClearedResultGivesZeroEverywhere) {
    TResultadoAvaliacao r;
    FillIntervals1And5(r);
    r.SetGanchosPorTipo(vInferior, hDireito, 3);
    r.Clear();
    // Every variable reads 0 after Clear, except vaGancho, which the test expects as NaN.
    for (int v = 0; v < kVariavelCount; ++v) {
        const auto variavel = static_cast<TVariavel>(v);
        if (variavel == vaGancho)
            EXPECT_TRUE(std::isnan(r.GetVariavel(variavel)));
        else
            EXPECT_EQ(0.0, r.GetVariavel(variavel)) << EnumName(variavel).toStdString();
    }
    EXPECT_EQ(0.0, r.GanchosTotalPercentual());
    EXPECT_EQ(0, r.GanchosTotal());
    EXPECT_EQ(0, r.NORSoma());
    for (int t = 1; t <= 5; ++t) {
        EXPECT_EQ(0.0, r.GetGanchosPorTempoPercentual(t)) << t;
        EXPECT_EQ(0.0, r.GetDistanciaEntrePalosMedia(t)) << t;
        EXPECT_EQ(0, r.GetGanchosPorTempo(t)) << t;
    }
    EXPECT_EQ(0.0, r.GetGanchosPorTipoPercentual(vInferior, hDireito));
    EXPECT_EQ(0, r.GetGanchosPorTipo(vInferior, hDireito));
    EXPECT_EQ(0.0, r.DistanciaEntreLinhasEsquerdaMedia());
    EXPECT_EQ(0, r.MargemEsquerdaCount());
    EXPECT_EQ(0.0, r.GetMargemSuperior(2));
    double media = -1;
    double desvio = -1;
    r.TamanhoMedioEDesvioPadrao(media, desvio);
    EXPECT_EQ(0.0, media);
    EXPECT_EQ(0.0, desvio);
    r.InclinacaoMediaEDesvioPadrao(media, desvio);
    EXPECT_EQ(0.0, media);
    EXPECT_EQ(0.0, desvio);
    TResultadoAvaliacao novo;
    // A cleared result must match a freshly built one in everything Snapshot observes.
    EXPECT_EQ(Snapshot(novo), Snapshot(r));
}

TEST(TResultadoAvaliacao, NorIsTheRhythmIndexMultipliedBeforeDividing) {
    const struct {
        int counts[5];
        int norSoma;
        int total;
        double norTotal;
    } cases[] = {
        {{10, 12, 9, 15, 11}, 15, 57, 26.3},
        {{457, 457, 457, 459, 170}, 291, 2000, 14.6},
        {{20, 20, 20, 20, 20}, 0, 100, 0.0},
        {{0, 0, 0, 0, 7}, 7, 7, 100.0},
    };
    // Each row gives the counts per interval, the sum of differences between neighbours, the total
    // and the expected index. First row: 2 + 3 + 6 + 4 = 15, and 1500/57 is 26.3. Second row: 0 +
    // 0 + 2 + 289 = 291, and 29100/2000 is 14.55, expected as 14.6. Equal counts give 0, and 7
    // strokes all in the last interval give 700/7 = 100.
    for (const auto &c : cases) {
        TResultadoAvaliacao r;
        for (int t = 1; t <= 5; ++t)
            r.AddProdutividade(t, c.counts[t - 1]);
        EXPECT_EQ(c.norSoma, r.NORSoma()) << c.counts[0];
        EXPECT_EQ(c.total, r.ProdutividadeTotal()) << c.counts[0];
        EXPECT_EQ(c.norTotal, r.NORTotal()) << c.counts[0];
        EXPECT_EQ(c.norTotal, r.GetVariavel(vaNOR)) << c.counts[0];
    }
}

TEST(TResultadoAvaliacao, HookPercentagesDivideFirstAndRound) {
    TResultadoAvaliacao r;
    for (int t = 1; t <= 5; ++t)
        r.SetProdutividade(t, 16);
    r.SetProdutividade(2, 30);
    r.SetProdutividade(3, 2);
    // Counts of 16, 30, 2, 16 and 16 make 80.
    EXPECT_EQ(80, r.ProdutividadeTotal());
    r.SetGanchos(23);
    // 23 hooks over 80 strokes is 28.75%, expected as 28.8.
    EXPECT_EQ(28.8, r.GanchosTotalPercentual());
    r.SetGanchosPorTempo(2, 4);
    // Interval 2 percentages divide by that interval's 30 strokes: 4/30 is 13.33%, expected as
    // 13.3.
    EXPECT_EQ(13.3, r.GetGanchosPorTempoPercentual(2));
    r.SetGanchosPorTipo(vSuperior, hDireito, 3);
    // Hooks by type divide by the total of 80: 3/80 is 3.75%, expected as 3.8.
    EXPECT_EQ(3.8, r.GetGanchosPorTipoPercentual(vSuperior, hDireito));
    EXPECT_EQ(0.0, r.GetGanchosPorTipoPercentual(vSuperior, hEsquerdo));
    EXPECT_EQ(23, r.Ganchos()) << "the setters leave the total alone";
    // vaGancho reads NaN even with hooks recorded.
    EXPECT_TRUE(std::isnan(r.GetVariavel(vaGancho)));
}

TEST(TResultadoAvaliacao, HookAddersAlsoCountIntoTheTotal) {
    TResultadoAvaliacao r;
    r.AddGanchosPorTipo(vSuperior, hDireito, 3);
    r.AddGanchosPorTipo(vSuperior, hDireito, 3);
    EXPECT_EQ(6, r.GetGanchosPorTipo(vSuperior, hDireito));
    EXPECT_EQ(0, r.GetGanchosPorTipo(vInferior, hDireito));
    EXPECT_EQ(6, r.Ganchos());
    // Setting replaces the count by type but, unlike adding, leaves Ganchos at 6.
    r.SetGanchosPorTipo(vSuperior, hDireito, 1);
    EXPECT_EQ(1, r.GetGanchosPorTipo(vSuperior, hDireito));
    EXPECT_EQ(6, r.Ganchos());
    r.AddGanchosPorTempo(5, 2);
    EXPECT_EQ(2, r.GetGanchosPorTempo(5));
    // Adding 2 hooks by interval raises the total from 6 to 8.
    EXPECT_EQ(8, r.GanchosTotal());
}

TEST(TResultadoAvaliacao, IntervalsOneAndFiveAreReadFromTheirOwnPlaces) {
    TResultadoAvaliacao r;
    FillIntervals1And5(r);
    EXPECT_EQ(2, r.GetProdutividade(1));
    EXPECT_EQ(1, r.GetProdutividade(5));
    EXPECT_EQ(4.0, r.GetTamanhoMaior(1));
    EXPECT_EQ(3.5, r.GetTamanhoMenor(1));
    EXPECT_EQ(2.0, r.GetTamanhoMaior(5));
    EXPECT_EQ(10.0, r.GetInclinacaoMaior(1));
    EXPECT_EQ(-5.0, r.GetInclinacaoMenor(1));
    EXPECT_EQ(2.0, r.GetInclinacaoMenor(5));
    // Interval 1's mean slant is (10 - 5) / 2 = 2.5; interval 5 has a single slant of 2.
    EXPECT_EQ(2.5, r.GetInclinacaoMedia(1));
    EXPECT_EQ(2.0, r.GetInclinacaoMedia(5));
    EXPECT_EQ(7.5, r.GetDistanciaEntrePalos(1));
    // 3.75 matches 7.5 over interval 1's 2 strokes; interval 5 has no distance, so its mean is 0.
    EXPECT_EQ(3.75, r.GetDistanciaEntrePalosMedia(1));
    EXPECT_EQ(0.0, r.GetDistanciaEntrePalosMedia(5));
    // NOR entries compare neighbouring intervals: |2 - 0| = 2 for the first pair and |0 - 1| = 1
    // for the fourth.
    EXPECT_EQ(2, r.GetNOR(1));
    EXPECT_EQ(1, r.GetNOR(4));
    // One hook in interval 1 over its 2 strokes is 50%.
    EXPECT_EQ(50.0, r.GetGanchosPorTempoPercentual(1));
    EXPECT_EQ(20.0, r.GetMargemSuperior(1));
    EXPECT_EQ(21.0, r.GetMargemSuperior(2));
    for (int t = 2; t <= 4; ++t) {
        EXPECT_EQ(0, r.GetProdutividade(t)) << t;
        EXPECT_EQ(0.0, r.GetTamanhoMaior(t)) << t;
        EXPECT_EQ(0.0, r.GetInclinacaoMedia(t)) << t;
    }
    // Line lists are read from index 0, so index 1 is the second left margin.
    EXPECT_EQ(11.5, r.GetMargemEsquerda(1));
    EXPECT_EQ(-1.5, r.GetDirecaoDaLinha(1));
    EXPECT_EQ(9.0, r.GetDistanciaEntreLinhasDireita(0));
}

TEST(TResultadoAvaliacao, EveryVariableAveragesOverFiveIntervals) {
    TResultadoAvaliacao r;
    FillIntervals1And5(r);
    const struct {
        TVariavel variavel;
        double valor;
    } cases[] = {
        {vaProdutividade, 3.0},   {vaNOR, 100.0},         {vaDistanciaPalos, 0.8},
        {vaInclinacaoPalos, 0.9}, {vaTamanhoPalos, 1.2},  {vaDistanciaLinhas, 8.5},
        {vaMargemEsquerda, 10.8}, {vaMargemDireita, 5.0}, {vaMargemSuperior, 20.5},
        {vaDirecaoLinhas, -0.5},  {vaImpulsividade, 4.0},
    };
    // Expected values from the filled data: NOR is 3 differences over 3 strokes, giving 100;
    // stroke distance is 3.75/5 = 0.75, shown as 0.8; slant is (2.5 + 2)/5 = 0.9; size is (4 +
    // 2)/5 = 1.2; line distance is (8 + 9)/2; left margin is (10 + 11.5)/2 = 10.75, shown as 10.8;
    // top margin is (20 + 21)/2; direction is (0.5 - 1.5)/2.
    for (const auto &c : cases)
        EXPECT_EQ(c.valor, r.GetVariavel(c.variavel)) << EnumName(c.variavel).toStdString();
    EXPECT_EQ(6.0, r.TamanhoMaiorSoma());
    EXPECT_EQ(1.2, r.TamanhoMaiorMedio());
    // The smallest sizes give (3.5 + 2)/5 = 1.1.
    EXPECT_EQ(1.1, r.TamanhoMenorMedio());
    EXPECT_EQ(0.0, r.TamanhoMenorPalo()) << "intervals without strokes keep 0";
    EXPECT_EQ(4.5, r.InclinacaoMediaSoma());
    EXPECT_EQ(3.75, r.DistanciaEntrePalosMediaSoma());
    EXPECT_EQ(10.75, r.MargemEsquerdaSoma() / r.MargemEsquerdaCount());
    // 1 hook over 3 strokes is 33.3%.
    EXPECT_EQ(33.3, r.GanchosTotalPercentual());
    // A value one past the last variable raises an argument error.
    EXPECT_EQ(QStringLiteral("Tipo de Variável inválida na classe TResultadoAvaliacao"),
              ExceptionMessage<EArgumentException>(
                  [&] { r.GetVariavel(static_cast<TVariavel>(kVariavelCount)); }));
}

TEST(TResultadoAvaliacao, OnlyTheFirstTopMarginGivesHalfOfIt) {
    TResultadoAvaliacao r;
    r.SetMargemSuperior(1, 25.3);
    // The second top margin is still 0, so the mean is (25.3 + 0)/2 = 12.65, expected as 12.7.
    EXPECT_EQ(12.7, r.MargemSuperiorMedia());
}

TEST(TResultadoAvaliacao, AStoredZeroCountsAsNothingRecorded) {
    TResultadoAvaliacao r;
    r.AddProdutividade(1, 5);
    const struct {
        double value;
        double maior;
        double menor;
    } steps[] = {
        {3.5, 3.5, 3.5}, {4.0, 4.0, 3.5}, {2.0, 4.0, 2.0}, {0.0, 4.0, 0.0}, {5.0, 5.0, 5.0}};
    // Each step adds a size to interval 1 and expects the largest and smallest so far; after 0
    // becomes the smallest, the next value 5 sets both, because a stored 0 counts as nothing
    // recorded.
    for (const auto &s : steps) {
        r.AddTamanho(1, s.value);
        EXPECT_EQ(s.maior, r.GetTamanhoMaior(1)) << s.value;
        EXPECT_EQ(s.menor, r.GetTamanhoMenor(1)) << s.value;
    }
    double media = 0;
    double desvio = 0;
    r.TamanhoMedioEDesvioPadrao(media, desvio);
    // Interval 1 holds 5 strokes, so all five sizes are kept: 3.5 + 4 + 2 + 0 + 5 = 14.5.
    EXPECT_DOUBLE_EQ(14.5 / 5, media) << "the size list holds all five values";
}

TEST(TResultadoAvaliacao, SpreadUsesOnlyTheRecordedValuesNotTheReservedRoom) {
    TResultadoAvaliacao r;
    r.AddProdutividade(1, 3);
    r.AddTamanho(1, 2.0);
    r.AddTamanho(1, 4.0);
    r.AddInclinacao(1, -1.0);
    double media = 0;
    double desvio = 0;
    r.TamanhoMedioEDesvioPadrao(media, desvio);
    EXPECT_EQ(3.0, media);
    // Only the 2 sizes recorded of the 3 strokes count: the mean is 3, and squared deviations 1 +
    // 1 over n - 1 = 1 give sqrt(2).
    EXPECT_DOUBLE_EQ(std::sqrt(2.0), desvio);
    r.InclinacaoMediaEDesvioPadrao(media, desvio);
    EXPECT_EQ(-1.0, media) << "one value is both mean and deviation";
    EXPECT_EQ(-1.0, desvio);

    r.AddProdutividade(5, 2);
    r.AddTamanho(5, 6.0);
    r.AddTamanho(5, 8.0);
    r.TamanhoMedioEDesvioPadrao(media, desvio);
    EXPECT_EQ(5.0, media) << "every interval takes part";
    // Sizes 2, 4, 6 and 8 give a mean of 5, and squared deviations 9 + 1 + 1 + 9 = 20 over 3.
    EXPECT_DOUBLE_EQ(std::sqrt(20.0 / 3.0), desvio);
}

TEST(TResultadoAvaliacao, BadIntervalsRaiseTheirMessageAndChangeNothing) {
    // Out-of-range intervals give one of these shared messages or a per-field one;
    // GetGanchosPorTempoPercentual reports the productivity message, and NOR accepts only 1 to 4.
    const QString tempos = QStringLiteral("Só existem Tempos entre 1 e 5");
    const QString produtividade = QStringLiteral("Só existe Produtividade entre 1 e 5");
    const QString margens = QStringLiteral("Só existem 2 Margens Superiores");
    const struct {
        const char *name;
        Op op;
        QString message;
    } cases[] = {
        {"AddProdutividade 0", [](auto &r) { r.AddProdutividade(0, 1); }, tempos},
        {"AddProdutividade 6", [](auto &r) { r.AddProdutividade(6, 1); }, tempos},
        {"AddTamanho 0", [](auto &r) { r.AddTamanho(0, 1.0); }, tempos},
        {"AddTamanho 6", [](auto &r) { r.AddTamanho(6, 1.0); }, tempos},
        {"AddInclinacao 6", [](auto &r) { r.AddInclinacao(6, 1.0); }, tempos},
        {"AddDistanciaEntrePalos 0", [](auto &r) { r.AddDistanciaEntrePalos(0, 1.0); }, tempos},
        {"AddGanchosPorTempo 6", [](auto &r) { r.AddGanchosPorTempo(6, 1); }, tempos},
        {"GetProdutividade 0", [](auto &r) { r.GetProdutividade(0); }, produtividade},
        {"SetProdutividade 6", [](auto &r) { r.SetProdutividade(6, 1); }, produtividade},
        {"GetTamanhoMaior 6", [](auto &r) { r.GetTamanhoMaior(6); },
         QStringLiteral("Só existe TamanhoMaior entre 1 e 5")},
        {"SetTamanhoMaior 0", [](auto &r) { r.SetTamanhoMaior(0, 1.0); },
         QStringLiteral("Só existe TamanhoMaior entre 1 e 5")},
        {"SetTamanhoMenor 6", [](auto &r) { r.SetTamanhoMenor(6, 1.0); },
         QStringLiteral("Só existe TamanhoMenor entre 1 e 5")},
        {"SetInclinacaoMaior 6", [](auto &r) { r.SetInclinacaoMaior(6, 1.0); },
         QStringLiteral("Só existe InclinacaoMaior entre 1 e 5")},
        {"GetInclinacaoMenor 0", [](auto &r) { r.GetInclinacaoMenor(0); },
         QStringLiteral("Só existe InclinacaoMenor entre 1 e 5")},
        {"SetDistanciaEntrePalos 6", [](auto &r) { r.SetDistanciaEntrePalos(6, 1.0); }, tempos},
        {"GetMargemSuperior 0", [](auto &r) { r.GetMargemSuperior(0); }, margens},
        {"SetMargemSuperior 3", [](auto &r) { r.SetMargemSuperior(3, 1.0); }, margens},
        {"GetNOR 0", [](auto &r) { r.GetNOR(0); }, QStringLiteral("Só existe NOR entre 1 e 4")},
        {"GetNOR 5", [](auto &r) { r.GetNOR(5); }, QStringLiteral("Só existe NOR entre 1 e 4")},
        {"GetInclinacaoMedia 6", [](auto &r) { r.GetInclinacaoMedia(6); }, tempos},
        {"GetDistanciaEntrePalosMedia 0", [](auto &r) { r.GetDistanciaEntrePalosMedia(0); },
         tempos},
        {"SetGanchosPorTempo 0", [](auto &r) { r.SetGanchosPorTempo(0, 1); }, tempos},
        {"GetGanchosPorTempo 6", [](auto &r) { r.GetGanchosPorTempo(6); }, tempos},
        {"GetGanchosPorTempoPercentual 6", [](auto &r) { r.GetGanchosPorTempoPercentual(6); },
         produtividade},
    };
    // Each case starts from a freshly filled result and compares Snapshot before and after, so a
    // failing call must change nothing.
    for (const auto &c : cases) {
        TResultadoAvaliacao r;
        FillIntervals1And5(r);
        const std::string before = Snapshot(r);
        EXPECT_EQ(c.message, ExceptionMessage<EAssertionFailed>([&] { c.op(r); })) << c.name;
        EXPECT_EQ(before, Snapshot(r)) << c.name;
    }
}

TEST(TResultadoAvaliacao, LineListsRaiseTheListErrorOutsideTheirEntries) {
    TResultadoAvaliacao r;
    FillIntervals1And5(r);
    const struct {
        const char *name;
        std::function<double(const TResultadoAvaliacao &, int)> get;
        int count;
    } lists[] = {
        {"DistanciaEntreLinhasEsquerda", &TResultadoAvaliacao::GetDistanciaEntreLinhasEsquerda, 1},
        {"DistanciaEntreLinhasDireita", &TResultadoAvaliacao::GetDistanciaEntreLinhasDireita, 1},
        {"MargemEsquerda", &TResultadoAvaliacao::GetMargemEsquerda, 2},
        {"MargemDireita", &TResultadoAvaliacao::GetMargemDireita, 1},
        {"DirecaoDaLinha", &TResultadoAvaliacao::GetDirecaoDaLinha, 2},
    };
    // For each list, the last filled index reads fine, while one past it and -1 raise EListError.
    for (const auto &l : lists) {
        EXPECT_NO_THROW(l.get(r, l.count - 1)) << l.name;
        EXPECT_THROW(l.get(r, l.count), EListError) << l.name;
        EXPECT_THROW(l.get(r, -1), EListError) << l.name;
    }
}

TEST(TResultadoAvaliacao, EqualsComparesMeasuredValuesWithinATolerance) {
    const struct {
        const char *name;
        Op change;
        bool equal;
    } cases[] = {
        {"nothing", [](auto &) {}, true},
        {"size within 1e-7", [](auto &r) { r.SetTamanhoMaior(1, 4.0 + 5e-8); }, true},
        {"size beyond 1e-7", [](auto &r) { r.SetTamanhoMaior(1, 4.0 + 1e-6); }, false},
        {"count", [](auto &r) { r.SetProdutividade(5, 2); }, false},
        {"smallest size", [](auto &r) { r.SetTamanhoMenor(5, 1.0); }, false},
        {"largest slant", [](auto &r) { r.SetInclinacaoMaior(5, 1.0); }, false},
        {"smallest slant", [](auto &r) { r.SetInclinacaoMenor(1, 1.0); }, false},
        {"distance sum", [](auto &r) { r.AddDistanciaEntrePalos(5, 0.1); }, false},
        {"hook total", [](auto &r) { r.SetGanchos(9); }, false},
        {"top margin", [](auto &r) { r.SetMargemSuperior(2, 20.0); }, false},
        {"left line distance", [](auto &r) { r.AddDistanciaEntreLinhasEsquerda(1.0); }, false},
        {"right line distance", [](auto &r) { r.AddDistanciaEntreLinhasDireita(1.0); }, false},
        {"left margin", [](auto &r) { r.AddMargemEsquerda(1.0); }, false},
        {"right margin", [](auto &r) { r.AddMargemDireita(1.0); }, false},
        {"direction", [](auto &r) { r.AddDirecaoDaLinha(1.0); }, false},
        {"hooks by type", [](auto &r) { r.SetGanchosPorTipo(vInferior, hEsquerdo, 4); }, true},
        {"hooks by interval", [](auto &r) { r.SetGanchosPorTempo(3, 4); }, true},
        {"stroke sizes", [](auto &r) { r.AddTamanho(1, 3.8); }, true},
        {"key", [](auto &r) { r.SetID(7); }, false},
    };
    // Each case changes one value in b and checks Equals: sizes may differ by less than 1e-7, and
    // hooks by type or by interval and the stroke size list are not compared, while the ID is.
    for (const auto &c : cases) {
        TResultadoAvaliacao a;
        TResultadoAvaliacao b;
        FillIntervals1And5(a);
        FillIntervals1And5(b);
        c.change(b);
        EXPECT_EQ(c.equal, a.Equals(&b)) << c.name;
    }
    TResultadoAvaliacao a;
    const TMyObject other;
    // A plain object of another type, and nullptr, never equal a result.
    EXPECT_FALSE(a.Equals(&other));
    EXPECT_FALSE(a.Equals(nullptr));
}

TEST(TResultadoAvaliacao, DumpListsEveryIntervalAndLine) {
    // The dump must keep a point as decimal separator and its fixed layout even with the pt_BR
    // locale active.
    LocaleGuard locale("pt_BR.UTF-8");
    ASSERT_TRUE(locale.Ok()) << "the pt_BR.UTF-8 locale is not installed";
    TResultadoAvaliacao r;
    FillIntervals1And5(r);
    // Arrays for the five intervals show intervals 2 to 4 as 0; totals and means use the same
    // rounding as GetVariavel, for example TamanhoMedioTotal 1.2 and MargemEsquerdaMedia 10.8.
    EXPECT_EQ(QStringLiteral("  \"ResultadoAvaliacao\": {\r\n"
                             "    \"Produtividade\": [ 2, 0, 0, 0, 1 ],\r\n"
                             "    \"ProdutividadeTotal\": 3,\r\n"
                             "    \"NOR\": [2, 0, 0, 1],\r\n"
                             "    \"NORTotal\": 100,\r\n"
                             "    \"TamanhoMaior\": [ 4, 0, 0, 0, 2 ],\r\n"
                             "    \"TamanhoMenor\": [ 3.5, 0, 0, 0, 2 ],\r\n"
                             "    \"TamanhoMedioTotal\": 1.2,\r\n"
                             "    \"InclinacaoMaior\": [ 10, 0, 0, 0, 2 ],\r\n"
                             "    \"InclinacaoMenor\": [ -5, 0, 0, 0, 2 ],\r\n"
                             "    \"InclinacaoMedia\": [ 2.5, 0, 0, 0, 2 ],\r\n"
                             "    \"InclinacaoMediaTotal\": 0.9,\r\n"
                             "    \"GanchosTotal\": 1,\r\n"
                             "    \"GanchosTotalPercentual\": 33.3,\r\n"
                             "    \"DistanciaEntrePalos\": [ 7.5, 0, 0, 0, 0 ],\r\n"
                             "    \"DistanciaEntrePalosMedia\": [ 3.75, 0, 0, 0, 0 ],\r\n"
                             "    \"DistanciaEntrePalosMediaTotal\": 0.8,\r\n"
                             "    \"DistanciaEntreLinhasEsquerda\": [8],\r\n"
                             "    \"DistanciaEntreLinhasEsquerdaMedia\": 8,\r\n"
                             "    \"DistanciaEntreLinhasDireita\": [9],\r\n"
                             "    \"DistanciaEntreLinhasDireitaMedia\": 9,\r\n"
                             "    \"DistanciaEntreLinhasMedia\": 8.5,\r\n"
                             "    \"MargemSuperior\": [ 20, 21],\r\n"
                             "    \"MargemSuperiorMedia\": 20.5,\r\n"
                             "    \"MargemEsquerda\": [10, 11.5],\r\n"
                             "    \"MargemEsquerdaMedia\": 10.8,\r\n"
                             "    \"MargemDireita\": [5],\r\n"
                             "    \"MargemDireitaMedia\": 5,\r\n"
                             "    \"DirecaoDaLinha\": [0.5, -1.5],\r\n"
                             "    \"DirecaoDaLinhaMedia\": -0.5\r\n"
                             "  }"),
              r.ToString(1));
    r.Clear();
    // After Clear, the left margin list dumps as empty brackets.
    EXPECT_TRUE(r.ToString(0).contains(QStringLiteral("\"MargemEsquerda\": [],\r\n")));
}

} // namespace
