/*
 * Exercises the test-sheet model. A sheet is created into a TFolhasDeTeste list; the tests cover
 * its DPI, sequence number, file name, three margins, equality and text dump, and the list's
 * numbering, top-margin count and change counter. A sheet removed after getting an ID stays
 * waiting for deletion until ClearDeletedList, and the tests check which queries still see it.
 * TLinhaDaFolha is tested for its distances to the side margins, its length and its inclination.
 * These run first on axis-aligned coordinates and then in the FolhaInclinada fixture, whose
 * rotated frame makes every expected distance a whole number of 25-pixel steps.
 */
#include "Domain/Model/TFolhaDeTeste.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TFolhasDeTeste.h"

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

// Expected distance on a side where the row has neither strokes nor a hyphen to measure.
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(TFolhaDeTeste, NewSheet) {
    TFolhasDeTeste folhas(nullptr);
    // Create adds the sheet to the list and returns a reference held by the list. The list becomes
    // dirty, while the new sheet itself starts clean, with DPI 1 and sequence 0.
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(folhas);
    EXPECT_EQ(&folhas, &folha.FolhasDeTeste());
    EXPECT_TRUE(folhas.IsDirty());
    EXPECT_FALSE(folha.IsDirty());
    EXPECT_EQ(1, folha.DPI());
    EXPECT_EQ(0, folha.Sequencia());
    EXPECT_TRUE(folha.MargemSuperior().IsClear());
    EXPECT_TRUE(folha.MargemEsquerda().IsClear());
    EXPECT_TRUE(folha.MargemDireita().IsClear());
    EXPECT_EQ(0, folha.ConjuntoDePalosLista().Count());
    EXPECT_EQ(0, folha.Linhas().Count());
    // The stroke-set list and the row list both point back to the sheet that holds them.
    EXPECT_EQ(&folha, folha.ConjuntoDePalosLista().FolhaDeTeste());
    EXPECT_EQ(&folha, folha.Linhas().FolhaDeTeste());
    // With one sheet it is both first and last; creating a second one moves the last flag to the
    // new sheet.
    EXPECT_TRUE(folha.PrimeiraFolha());
    EXPECT_TRUE(folha.UltimaFolha());
    EXPECT_FALSE(folha.PossuiMargemSuperiorEMargemEsquerda());

    TFolhaDeTeste &segunda = TFolhaDeTeste::Create(folhas);
    EXPECT_TRUE(folha.PrimeiraFolha());
    EXPECT_FALSE(folha.UltimaFolha());
    EXPECT_FALSE(segunda.PrimeiraFolha());
    EXPECT_TRUE(segunda.UltimaFolha());

    // An ID is set before Remove, as before every Remove in these tests. The removed sheet is then
    // kept waiting for deletion, and it no longer counts as the last sheet.
    segunda.SetID(4);
    folhas.Remove(&segunda);
    EXPECT_FALSE(segunda.UltimaFolha()) << "a sheet waiting for deletion is not live";
}

TEST(TFolhaDeTeste, SettersMarkOnRealChangesAndDpiMustBePositive) {
    TFolhasDeTeste folhas(nullptr);
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(folhas);
    // A rejected DPI throws EInvalidArgument and leaves both the DPI and the dirty flag as they
    // were.
    for (int dpi : {0, -5}) {
        EXPECT_THAT([&] { folha.SetDPI(dpi); },
                    ThrowsMessage<EInvalidArgument>(StrEq("O DPI deve ser maior que zero.")));
        EXPECT_EQ(1, folha.DPI());
        EXPECT_FALSE(folha.IsDirty());
    }
    folha.SetDPI(200);
    EXPECT_TRUE(folha.IsDirty());
    // After the flag is cleared, DPI 200, sequence 0 and a null file name equal the stored values,
    // so none of these three calls marks the sheet.
    folha.SetIsDirty(false);
    folha.SetDPI(200);
    folha.SetSequencia(0);
    folha.SetNomeArquivo(QString());
    EXPECT_FALSE(folha.IsDirty());

    // The file name is neither trimmed nor reformatted: the surrounding spaces survive.
    folha.SetNomeArquivo(QStringLiteral(" F1 - S00001.jpg "));
    EXPECT_EQ(QStringLiteral(" F1 - S00001.jpg "), folha.NomeArquivo()) << "stored unchanged";
    EXPECT_TRUE(folha.IsDirty());
    folha.SetIsDirty(false);
    folha.SetSequencia(2);
    EXPECT_TRUE(folha.IsDirty());
}

TEST(TFolhaDeTeste, MovingAnyMarginMarksACleanSheet) {
    TFolhasDeTeste folhas(nullptr);
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(folhas);
    // Each margin is a TReta owned by the sheet. Moving one point of any of them marks the sheet,
    // so the flag is reset before each move.
    for (TReta *margem : {&folha.MargemSuperior(), &folha.MargemEsquerda(), &folha.MargemDireita()}) {
        EXPECT_EQ(&folha, margem->Owner());
        folha.SetID(9);
        folha.SetIsDirty(false);
        margem->P2().SetY(margem->P2().Y() + 100);
        EXPECT_TRUE(folha.IsDirty());
    }
    // All three margins now have a nonzero point. Clearing only the left one is enough to make the
    // pair check fail.
    EXPECT_TRUE(folha.PossuiMargemSuperiorEMargemEsquerda());
    folha.MargemEsquerda().Clear();
    EXPECT_FALSE(folha.PossuiMargemSuperiorEMargemEsquerda());
}

TEST(TFolhaDeTeste, EqualsComparesFileNumberDpiAndMargins) {
    TFolhasDeTeste folhas(nullptr);
    TFolhaDeTeste &a = TFolhaDeTeste::Create(folhas);
    TFolhaDeTeste &b = TFolhaDeTeste::Create(folhas);
    for (TFolhaDeTeste *folha : {&a, &b}) {
        folha->SetNomeArquivo(QStringLiteral("F1 - S00001.jpg"));
        folha->SetSequencia(1);
        folha->SetDPI(200);
        folha->MargemEsquerda().SetCoordenadas(10, 0, 12, 1000);
    }
    TConjuntoDePalos::Create(a.ConjuntoDePalosLista());
    EXPECT_TRUE(a.Equals(&b)) << "stroke sets are not compared";
    // A right margin set on only one side breaks equality. After it is cleared again, DPI 600
    // against 200 breaks equality too.
    b.MargemDireita().SetCoordenadas(1, 1, 1, 2);
    EXPECT_FALSE(a.Equals(&b));
    b.MargemDireita().Clear();
    b.SetDPI(600);
    EXPECT_FALSE(a.Equals(&b));
}

TEST(TFolhasDeTeste, NumbersAndTopMarginsCount) {
    TFolhasDeTeste folhas(nullptr);
    // An empty list has highest sequence 0 and no evaluation.
    EXPECT_EQ(0, folhas.GetMaxSequencia());
    EXPECT_EQ(nullptr, folhas.Avaliacao());
    TFolhaDeTeste &unica = TFolhaDeTeste::Create(folhas);
    unica.SetSequencia(3);
    unica.MargemSuperior().SetCoordenadas(0, 10, 100, 10);
    EXPECT_EQ(3, folhas.GetMaxSequencia());
    EXPECT_EQ(1, folhas.QuantidadeMargensSuperiores());
    EXPECT_TRUE(folhas.PossuiMargemSuperior());

    // The removed sheet still holds number 3 while it waits, but it no longer counts toward top
    // margins. Only ClearDeletedList frees the number, bringing the maximum back to 0.
    unica.SetID(1);
    folhas.Remove(&unica);
    EXPECT_EQ(3, folhas.GetMaxSequencia()) << "the number stays taken while its deletion waits";
    EXPECT_EQ(0, folhas.QuantidadeMargensSuperiores()) << "only live sheets count";
    EXPECT_FALSE(folhas.PossuiMargemSuperior());
    folhas.ClearDeletedList();
    EXPECT_EQ(0, folhas.GetMaxSequencia());

    // The maximum is taken over the numbers, not the creation order: 5 and then 4 gives 5. Neither
    // new sheet has a top margin.
    TFolhaDeTeste::Create(folhas).SetSequencia(5);
    TFolhaDeTeste::Create(folhas).SetSequencia(4);
    EXPECT_EQ(5, folhas.GetMaxSequencia());
    EXPECT_EQ(0, folhas.QuantidadeMargensSuperiores());
}

// Every way a live sheet enters or leaves the list moves the counter on;
// changes of a sheet itself and of the deleted list do not.
TEST(TFolhasDeTeste, ChangeCounterFollowsLiveSheetsOnly) {
    TFolhasDeTeste folhas(nullptr);
    // Baseline for mudou. Each call reports whether Alteracoes moved since the previous call and
    // then adopts the current value, so each check sees only the steps taken since the last one.
    std::uint64_t antes = folhas.Alteracoes();
    const auto mudou = [&] {
        const bool mudanca = folhas.Alteracoes() != antes;
        antes = folhas.Alteracoes();
        return mudanca;
    };
    TFolhaDeTeste &primeira = TFolhaDeTeste::Create(folhas);
    EXPECT_TRUE(mudou()) << "Create";
    TFolhaDeTeste::Create(folhas);
    EXPECT_TRUE(mudou()) << "Create";
    primeira.MargemEsquerda().SetCoordenadas(10, 0, 10, 100);
    primeira.SetDPI(200);
    EXPECT_FALSE(mudou()) << "a sheet's own changes";
    primeira.SetID(7);
    folhas.Remove(&primeira);
    EXPECT_TRUE(mudou()) << "Remove";
    folhas.ClearDeletedList();
    EXPECT_FALSE(mudou()) << "ClearDeletedList";
    // Delete(0) drops the sheet live at index 0, the second one created, because the first was
    // already removed.
    folhas.Delete(0);
    EXPECT_TRUE(mudou()) << "Delete";
    TFolhaDeTeste::Create(folhas);
    // A sheet is created first so that DeleteAll has a live sheet to drop; Clear is then checked
    // right after it and still moves the counter.
    folhas.DeleteAll();
    EXPECT_TRUE(mudou()) << "DeleteAll";
    folhas.Clear();
    EXPECT_TRUE(mudou()) << "Clear";
}

TEST(TFolhaDeTeste, DumpListsMarginsAndStrokeSets) {
    TFolhasDeTeste folhas(nullptr);
    TFolhaDeTeste &folha = TFolhaDeTeste::Create(folhas);
    folha.SetSequencia(2);
    folha.SetNomeArquivo(QStringLiteral("F10 - S00002.jpg"));
    folha.MargemSuperior().SetCoordenadas(100, 300, 1060, 20);
    folha.MargemEsquerda().SetCoordenadas(100, 300, 380, 1260.5);
    TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(folha.ConjuntoDePalosLista());
    conjunto.SetTempo(1);
    TPalo::Create(conjunto.Palos()).SetCoordenadas(228, 408, 242, 456);
    // At level 1 the sheet key gets two spaces of indent, with two more per nesting level. Lines
    // end in CR LF and the closing brace has no indent. The cleared right margin and the set's
    // unset line print as zero points, and 1260.5 keeps its fraction.
    EXPECT_EQ(
        QStringLiteral(
            "  \"FolhaDeTeste\": {\r\n"
            "    \"Sequencia\": 2,\r\n"
            "    \"NomeArquivo\": \"F10 - S00002.jpg\",\r\n"
            "    \"MargemSuperior\": { \"P1\": { \"X\": 100, \"Y\": 300}, \"P2\": { \"X\": 1060, "
            "\"Y\": 20} },\r\n"
            "    \"MargemEsquerda\": { \"P1\": { \"X\": 100, \"Y\": 300}, \"P2\": { \"X\": 380, "
            "\"Y\": 1260.5} },\r\n"
            "    \"MargemDireita\": { \"P1\": { \"X\": 0, \"Y\": 0}, \"P2\": { \"X\": 0, \"Y\": 0} "
            "},\r\n"
            "    \"CjPalosLista\": [\r\n"
            "      {\r\n"
            "        \"Tempo\": 1, \"Reta\": { \"P1\": { \"X\": 0, \"Y\": 0}, \"P2\": { \"X\": 0, "
            "\"Y\": 0} },\r\n"
            "        \"HifenLista\": [],\r\n"
            "        \"PalosLista\": [\r\n"
            "          { \"Reta\": { \"P1\": { \"X\": 228, \"Y\": 408}, \"P2\": { \"X\": 242, "
            "\"Y\": 456} }, \"GIE\": false, \"GID\": false, \"GSE\": false, \"GSD\": false }\r\n"
            "        ]\r\n"
            "      }\r\n"
            "    ]\r\n"
            "}"),
        folha.ToString(1));
}

TEST(TLinhaDaFolha, LineWithoutStrokes) {
    TListaLinhas linhas(nullptr);
    TLinhaDaFolha &linha = TLinhaDaFolha::Create(linhas);
    EXPECT_EQ(&linha, &linhas.First());
    // A fresh row has no hyphens and no strokes, so its left distance is infinite.
    EXPECT_EQ(nullptr, linha.HifenEsquerda());
    EXPECT_EQ(nullptr, linha.HifenDireita());
    const TReta esquerda(20, 0, 20, 1000);
    const TReta direita(500, 0, 500, 1000);
    EXPECT_EQ(kInf, linha.DistanciaMargemEsquerda(esquerda));

    THifen hifen;
    hifen.Reta().SetCoordenadas(30, 400, 50, 401);
    // A left hyphen from X 30 to 50 against the margin at X 20 gives 30 - 20 = 10. The length
    // stays 0 because the row has no strokes, and with no right hyphen the right distance stays
    // infinite.
    linha.SetHifenEsquerda(&hifen);
    EXPECT_EQ(0, linha.Comprimento());
    EXPECT_EQ(10, linha.DistanciaMargemEsquerda(esquerda));
    EXPECT_EQ(kInf, linha.DistanciaMargemDireita(direita));

    // Inclination and the below-hyphen check both need strokes and fail with EAssertionFailed on a
    // stroke-less row.
    EXPECT_THAT([&] { (void)linha.Inclinacao(esquerda); },
                ThrowsMessage<EAssertionFailed>(StrEq("A linha da folha não possui palos.")));
    EXPECT_THAT([&] { (void)linha.HifenEstaAbaixo(hifen); },
                ThrowsMessage<EAssertionFailed>(StrEq("A linha da folha não possui palos.")));
}

TEST(TLinhaDaFolha, NearerOfStrokeAndMarkedHyphen) {
    // The first stroke lies 40 pixels from the left margin, the hyphen 24.
    const TReta esquerda(20, 0, 20, 1000);
    TPalo palo;
    palo.SetCoordenadas(59, 380, 61, 420); // midpoint X 60: 40 pixels
    THifen hifen;
    hifen.Reta().SetCoordenadas(44, 400, 60, 400);
    // The row is built directly, with no list, and uses the same stroke as both first and last.
    TLinhaDaFolha linha;
    linha.SetPaloInicial(&palo);
    linha.SetPaloFinal(&palo);
    linha.SetHifenEsquerda(&hifen);
    // The hyphen's nearer end at X 44 is 24 from the margin, while the stroke's midpoint is 40
    // away, so the smaller value wins.
    EXPECT_EQ(24, linha.DistanciaMargemEsquerda(esquerda));
    hifen.Reta().Clear();
    EXPECT_EQ(40, linha.DistanciaMargemEsquerda(esquerda)) << "a cleared hyphen is ignored";
    // A hyphen starting at X 19 crosses the margin at X 20, so the distance call refuses it with
    // ETesteInvalido.
    hifen.Reta().SetCoordenadas(19, 400, 40, 400);
    EXPECT_THROW((void)linha.DistanciaMargemEsquerda(esquerda), ETesteInvalido);

    EXPECT_EQ(0, linha.Comprimento());
    EXPECT_EQ(0, linha.Inclinacao(esquerda)) << "both ends share one base point";
    EXPECT_EQ(0, linha.Inclinacao(TReta(3, 3, 3, 3))) << "no angle is taken for length 0";
    // Once the last stroke sits elsewhere the row has a length, and its angle against the
    // zero-length margin TReta(3, 3, 3, 3) fails with EFalhaDeCalculo.
    TPalo outro;
    outro.SetCoordenadas(200, 380, 200, 420);
    linha.SetPaloFinal(&outro);
    EXPECT_THROW((void)linha.Inclinacao(TReta(3, 3, 3, 3)), EFalhaDeCalculo);
}

// A sheet rotated by atan(7/24) = 16.26°, built in its own frame: a point
// (a, b) lies a steps along the rows and b steps down the left margin, 25
// pixels per step; so every distance to a margin is a whole number of steps.
// Two rows of two intervals each; strokes run from b - 2 (top) to b (base),
// hyphens lie at mid-height.
class FolhaInclinada : public testing::Test {
protected:
    // One step along a is (24, -7) and one step along b is (7, 24), both of length 25, with frame
    // point (0, 0) at pixel (100, 300). For example, (1, 7) maps to (100 + 24 + 49, 300 - 7 + 168)
    // = (173, 461).
    static double X(double a, double b) { return 100 + 24 * a + 7 * b; }
    static double Y(double a, double b) { return 300 - 7 * a + 24 * b; }

    static void Segmento(TReta &reta, double a1, double b1, double a2, double b2) {
        reta.SetCoordenadas(X(a1, b1), Y(a1, b1), X(a2, b2), Y(a2, b2));
    }

    // Adds a stroke set with the given time. Its line runs one step above base row b, from a1 to
    // a2, and it gets one stroke per listed a, each running from b - 2 to b.
    TConjuntoDePalos &Conjunto(int tempo, double a1, double a2, double b, std::initializer_list<double> palos) {
        TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(FFolha.ConjuntoDePalosLista());
        conjunto.SetTempo(tempo);
        Segmento(conjunto.Reta(), a1, b - 1, a2, b - 1);
        for (double a : palos)
            Segmento(TPalo::Create(conjunto.Palos()).RetaPalo(), a, b - 2, a, b);
        return conjunto;
    }

    // Adds a hyphen to the set, lying on row b from a1 to a2.
    static THifen &Hifen(TConjuntoDePalos &conjunto, double a1, double a2, double b) {
        THifen &hifen = THifen::Create(conjunto.HifenLista());
        Segmento(hifen.Reta(), a1, b, a2, b);
        return hifen;
    }

    void SetUp() override {
        // The top margin lies along b = 0, the left along a = 0 and the right along a = 40, each
        // 40 steps long.
        Segmento(FFolha.MargemSuperior(), 0, 0, 40, 0);
        Segmento(FFolha.MargemEsquerda(), 0, 0, 0, 40);
        Segmento(FFolha.MargemDireita(), 40, 0, 40, 40);

        // Sets a and b share base row 8 and form the first row. Sets c (base 16) and d (base 17)
        // form the second row, so it falls by one step.
        TConjuntoDePalos &a = Conjunto(1, 2, 6, 8, {3, 4, 5});
        TConjuntoDePalos &b = Conjunto(2, 19, 39, 8, {20, 21, 22});
        TConjuntoDePalos &c = Conjunto(3, 1, 9, 16, {2, 3});
        TConjuntoDePalos &d = Conjunto(4, 29, 39, 17, {30, 31});
        FHifenA = &Hifen(a, 1, 2, 7);
        FHifenB = &Hifen(b, 37, 38, 7);
        FHifenIsolado = &Hifen(c, 1, 2, 23); // the time mark alone on the next row
        FHifenD = &Hifen(d, 39, 40, 16);     // right end on the right margin

        // Row 1 runs from a's first stroke to b's last, with hyphens on both sides. Row 2 runs
        // from c to d with only a right hyphen. Row 3 has no strokes, only the isolated hyphen.
        TLinhaDaFolha &linha1 = TLinhaDaFolha::Create(FFolha.Linhas());
        linha1.SetPaloInicial(&a.Palos().First());
        linha1.SetPaloFinal(&b.Palos().Last());
        linha1.SetHifenEsquerda(FHifenA);
        linha1.SetHifenDireita(FHifenB);
        TLinhaDaFolha &linha2 = TLinhaDaFolha::Create(FFolha.Linhas());
        linha2.SetLinha(1);
        linha2.SetPaloInicial(&c.Palos().First());
        linha2.SetPaloFinal(&d.Palos().Last());
        linha2.SetHifenDireita(FHifenD);
        TLinhaDaFolha &linha3 = TLinhaDaFolha::Create(FFolha.Linhas());
        linha3.SetLinha(2);
        linha3.SetHifenEsquerda(FHifenIsolado);
    }

    TConjuntoDePalos &Conj(int i) { return FFolha.ConjuntoDePalosLista().Items(i); }
    TLinhaDaFolha &Linha(int i) { return FFolha.Linhas().Items(i); }

    // The left margin drawn the other way round: same line, opposite direction.
    void InverterMargemEsquerda() { Segmento(FFolha.MargemEsquerda(), 0, 40, 0, 0); }

    // FFolhas is declared before FFolha so that it is constructed first, because FFolha is created
    // into it.
    TFolhasDeTeste FFolhas{nullptr};
    TFolhaDeTeste &FFolha = TFolhaDeTeste::Create(FFolhas);
    THifen *FHifenA = nullptr;
    THifen *FHifenB = nullptr;
    THifen *FHifenIsolado = nullptr;
    THifen *FHifenD = nullptr;
};

TEST_F(FolhaInclinada, LimitsOfTheStrokeSets) {
    struct Limites {
        double esquerdaX, esquerdaY, direitaX, direitaY;
    };
    // Each limit is a frame point mapped through X and Y. Set 0 runs from the hyphen start (1, 7)
    // = (173, 461) to the base of stroke a = 5, which is (5, 8) = (276, 457). Set 3 ends at (40,
    // 16) = (1172, 404).
    const Limites esperados[] = {
        {173, 461, 276, 457},   // hyphen at a = 1; base a = 5
        {636, 352, 1061, 202},  // base a = 20; hyphen end at a = 38
        {260, 670, 284, 663},   // the hyphen below lies right of the first base
        {939, 498, 1172, 404},  // base a = 30; hyphen end on the margin
    };
    for (int i = 0; i < 4; ++i) {
        const Limites &e = esperados[i];
        EXPECT_EQ(e.esquerdaX, Conj(i).LimiteEsquerda().X()) << "set " << i;
        EXPECT_EQ(e.esquerdaY, Conj(i).LimiteEsquerda().Y()) << "set " << i;
        EXPECT_EQ(e.direitaX, Conj(i).LimiteDireita().X()) << "set " << i;
        EXPECT_EQ(e.direitaY, Conj(i).LimiteDireita().Y()) << "set " << i;
    }
}

TEST_F(FolhaInclinada, FirstRowDistancesAndInclination) {
    const TLinhaDaFolha &linha = Linha(0);
    // The strokes run from a = 3 to a = 22 on one base row: 19 steps of 25 pixels, or 475.
    EXPECT_NEAR(19 * 25, linha.Comprimento(), 1e-9);
    // The first stroke's midpoint is 3 steps from the left margin, the left
    // hyphen's end 1 step; the last stroke's midpoint 18 steps from the right
    // margin, the right hyphen's end 2 steps.
    EXPECT_NEAR(25, linha.DistanciaMargemEsquerda(FFolha.MargemEsquerda()), 1e-9);
    // On each side the nearer of stroke and hyphen wins: min(75, 25) on the left and min(450, 50)
    // on the right.
    EXPECT_NEAR(50, linha.DistanciaMargemDireita(FFolha.MargemDireita()), 1e-9);
    // DistanciaMargensLaterais measures the stroke alone, giving its own 3 steps and ignoring the
    // hyphen.
    EXPECT_NEAR(75, linha.PaloInicial()->DistanciaMargensLaterais(FFolha.MargemEsquerda()), 1e-9);
    // Both bases lie on row b = 8, parallel to the top margin, so the inclination is 0.
    EXPECT_NEAR(0, linha.Inclinacao(FFolha.MargemEsquerda()), 1e-9);
    // The first stroke's top lies 6 steps below the top margin, measured along
    // the left margin.
    EXPECT_NEAR(150,
                linha.PaloInicial()->DistanciaMargemSuperior(FFolha.MargemSuperior(),
                                                             FFolha.MargemEsquerda()),
                1e-9);
    // The row's own left hyphen lies on row 7, above base row 8, so it is not reported as below.
    EXPECT_FALSE(linha.HifenEstaAbaixo(*FHifenA));
}

TEST_F(FolhaInclinada, SecondRowFallsOneStepOverTwentyNine) {
    const TLinhaDaFolha &linha = Linha(1);
    // Bases at (2, 16) and (31, 17): 29 steps along, 1 step down.
    EXPECT_NEAR(725.4309064273455, linha.Comprimento(), 1e-9);       // 25 * sqrt(842)
    constexpr double kInclinacao = -1.9749340108819766;             // -atan(1/29) in degrees
    // The expected angle is negative as the row drops one step over 29 steps along.
    EXPECT_NEAR(kInclinacao, linha.Inclinacao(FFolha.MargemEsquerda()), 1e-9);
    InverterMargemEsquerda();
    EXPECT_NEAR(kInclinacao, linha.Inclinacao(FFolha.MargemEsquerda()), 1e-9)
        << "the direction in which the margin was drawn does not matter";
    // There is no left hyphen here, so only the first stroke counts: it sits at a = 2, two steps
    // away, which gives 50.
    EXPECT_NEAR(50, linha.DistanciaMargemEsquerda(FFolha.MargemEsquerda()), 1e-9);
    // The isolated hyphen on row 23 lies below the row's bases at 16 and 17.
    EXPECT_TRUE(linha.HifenEstaAbaixo(*FHifenIsolado));
}

TEST_F(FolhaInclinada, HyphensOnOrBeyondTheMarginsAreRefused) {
    const TLinhaDaFolha &linha = Linha(1);
    // FHifenD ends at a = 40, exactly on the right margin, and is refused instead of being
    // measured as 0.
    EXPECT_THROW((void)linha.DistanciaMargemDireita(FFolha.MargemDireita()), ETesteInvalido)
        << "right end on the right margin";
    Segmento(FHifenD->Reta(), 39, 16, 41, 16);
    // Reaching past the margin to a = 41 is refused as well. Pulling the hyphen back to 38..39
    // gives one step, which beats the stroke at a = 31, nine steps away.
    EXPECT_THROW((void)linha.DistanciaMargemDireita(FFolha.MargemDireita()), ETesteInvalido);
    Segmento(FHifenD->Reta(), 38, 16, 39, 16);
    EXPECT_NEAR(25, linha.DistanciaMargemDireita(FFolha.MargemDireita()), 1e-9);

    // The left margin is checked in both drawing directions. A hyphen from a = -1 crosses it,
    // while one from a = 1 lies one step away.
    for (bool invertida : {false, true}) {
        if (invertida)
            InverterMargemEsquerda();
        Segmento(FHifenA->Reta(), -1, 7, 2, 7);
        EXPECT_THROW((void)Linha(0).DistanciaMargemEsquerda(FFolha.MargemEsquerda()),
                     ETesteInvalido);
        Segmento(FHifenA->Reta(), 1, 7, 2, 7);
        EXPECT_NEAR(25, Linha(0).DistanciaMargemEsquerda(FFolha.MargemEsquerda()), 1e-9);
    }
}

TEST_F(FolhaInclinada, IsolatedTimeMarkLine) {
    const TLinhaDaFolha &linha = Linha(2);
    // Row 3 has no strokes, so its length is 0 and its left distance comes from the hyphen at a =
    // 1. With no right hyphen that distance is infinite, and the inclination is refused.
    EXPECT_EQ(0, linha.Comprimento());
    EXPECT_NEAR(25, linha.DistanciaMargemEsquerda(FFolha.MargemEsquerda()), 1e-9);
    EXPECT_EQ(kInf, linha.DistanciaMargemDireita(FFolha.MargemDireita()));
    EXPECT_THROW((void)linha.Inclinacao(FFolha.MargemEsquerda()), EAssertionFailed);
}

} // namespace
