/*
 * Tests cover a set of strokes, which holds a time, a line number, a drawn line, a stroke list and
 * a hyphen list. Both lists point back to the set. The tests check which setters mark the set
 * dirty, and how Create links the set into its owning list. They also check how the left and right
 * limits are taken from stroke bases and hyphen ends, what Equals compares, and the dump format at
 * two levels.
 */
#include "Domain/Model/TConjuntoDePalos.h"

#include <gtest/gtest.h>

#include "Domain/Model/TConjuntoDePalosLista.h"

namespace {

// The stroke runs from its top (topoX, 100) as P1 to its base (baseX, 130) as P2.
void AdicionarPalo(TConjuntoDePalos &conjunto, double baseX, double topoX) {
    TPalo::Create(conjunto.Palos()).RetaPalo().SetCoordenadas(topoX, 100, baseX, 130);
}

// The hyphen goes from (x1, 115) to (x2, 116). It is returned so tests can compare the address of
// its points.
THifen &AdicionarHifen(TConjuntoDePalos &conjunto, double x1, double x2) {
    THifen &hifen = THifen::Create(conjunto.HifenLista());
    hifen.Reta().SetCoordenadas(x1, 115, x2, 116);
    return hifen;
}

TEST(TConjuntoDePalos, NewSetAndWhatMarksIt) {
    TConjuntoDePalos conjunto;
    EXPECT_EQ(0, conjunto.Tempo());
    EXPECT_EQ(0, conjunto.Linha());
    EXPECT_EQ(0, conjunto.Palos().Count());
    EXPECT_EQ(0, conjunto.HifenLista().Count());
    EXPECT_TRUE(conjunto.Reta().IsClear());
    EXPECT_FALSE(conjunto.IsDirty());
    EXPECT_EQ(nullptr, conjunto.ConjuntoDePalosLista());
    EXPECT_EQ(nullptr, conjunto.Reta().Owner()) << "the drawn line carries no entity";
    EXPECT_EQ(&conjunto, conjunto.Palos().ConjuntoDePalos());
    EXPECT_EQ(&conjunto, conjunto.HifenLista().ConjuntoDePalos());

    // SetLinha leaves the set clean while SetTempo marks it dirty. Setting the same Tempo again
    // after clearing does not mark it, so only a change counts.
    conjunto.SetLinha(4);
    EXPECT_FALSE(conjunto.IsDirty());
    conjunto.SetTempo(3);
    EXPECT_TRUE(conjunto.IsDirty());
    conjunto.SetIsDirty(false);
    conjunto.SetTempo(3);
    EXPECT_FALSE(conjunto.IsDirty());

    // The new stroke marks the stroke list dirty, not the set.
    AdicionarPalo(conjunto, 10, 10);
    EXPECT_FALSE(conjunto.IsDirty()) << "adding a stroke marks only the stroke list";
    EXPECT_TRUE(conjunto.Palos().IsDirty());

    // The integer accessors round the line's coordinates. For example 29.5 gives 30, 115.4 gives
    // 115, 420.5 gives 421 and 114.5 gives 115.
    conjunto.Reta().SetCoordenadas(29.5, 115.4, 420.5, 114.5);
    EXPECT_TRUE(conjunto.IsDirty());
    EXPECT_EQ(30, conjunto.x1());
    EXPECT_EQ(115, conjunto.y1());
    EXPECT_EQ(421, conjunto.x2());
    EXPECT_EQ(115, conjunto.y2());
}

TEST(TConjuntoDePalos, CreateAddsTheSetToItsList) {
    // The list is built with no owner. Create both sets the set's back pointer and appends the
    // set, marking the list dirty.
    TConjuntoDePalosLista lista(nullptr);
    TConjuntoDePalos &conjunto = TConjuntoDePalos::Create(lista);
    EXPECT_EQ(&lista, conjunto.ConjuntoDePalosLista());
    EXPECT_EQ(&conjunto, &lista.First());
    EXPECT_TRUE(lista.IsDirty());
}

// One limit case. The hyphen ends select which hyphens exist, and the expected limit points follow
// them.
struct CasoLimites {
    const char *nome;
    double hifenEsquerdo1, hifenEsquerdo2; // 0, 0: none
    double hifenDireito1, hifenDireito2;
    // The limits as points: stroke bases lie at Y 130, hyphen ends at Y 115
    // (P1) and 116 (P2), so a tie shows which one won.
    double esquerdaX, esquerdaY;
    double direitaX, direitaY;
};

class TConjuntoDePalosLimites : public testing::TestWithParam<CasoLimites> {};

// A set drawn from X 30 to X 420 (middle 225) with stroke bases at X 50 and
// X 400.
TEST_P(TConjuntoDePalosLimites, HyphensExtendTheLimits) {
    // For HifensForaDosPalos, the left hyphen's end at X 20 lies left of base 50, so the left
    // limit is (20, 116). The right hyphen's end at 430 lies past base 400, giving (430, 116). At
    // a tie, a hyphen at the right base wins, but one at the left base does not.
    const CasoLimites &c = GetParam();
    TConjuntoDePalos conjunto;
    conjunto.Reta().SetCoordenadas(30, 115, 420, 115);
    AdicionarPalo(conjunto, 50, 52);
    AdicionarPalo(conjunto, 400, 398);
    // Equal ends, such as the 0, 0 of a case with no hyphen, add nothing.
    if (c.hifenEsquerdo1 != c.hifenEsquerdo2)
        AdicionarHifen(conjunto, c.hifenEsquerdo1, c.hifenEsquerdo2);
    if (c.hifenDireito1 != c.hifenDireito2)
        AdicionarHifen(conjunto, c.hifenDireito1, c.hifenDireito2);
    EXPECT_EQ(c.esquerdaX, conjunto.LimiteEsquerda().X());
    EXPECT_EQ(c.esquerdaY, conjunto.LimiteEsquerda().Y());
    EXPECT_EQ(c.direitaX, conjunto.LimiteDireita().X());
    EXPECT_EQ(c.direitaY, conjunto.LimiteDireita().Y());
}

// Each case is named after its nome field, so failures show which case broke.
INSTANTIATE_TEST_SUITE_P(
    Casos, TConjuntoDePalosLimites,
    testing::Values(
        CasoLimites{"SemHifens", 0, 0, 0, 0, 50, 130, 400, 130},
        CasoLimites{"HifensForaDosPalos", 40, 20, 410, 430, 20, 116, 430, 116},
        CasoLimites{"HifenEsquerdoDepoisDaBase", 60, 70, 0, 0, 50, 130, 400, 130},
        CasoLimites{"HifenEsquerdoNaBaseNaoSubstitui", 50, 60, 0, 0, 50, 130, 400, 130},
        CasoLimites{"HifenDireitoNaBaseSubstitui", 0, 0, 380, 400, 50, 130, 400, 116},
        CasoLimites{"HifenDireitoAntesDaBase", 0, 0, 380, 390, 50, 130, 400, 130},
        // A hyphen whose middle is level with the set's middle is on the left.
        CasoLimites{"HifenNoMeioContaComoEsquerdo", 0, 0, 10, 440, 10, 115, 400, 130}),
    [](const testing::TestParamInfo<CasoLimites> &info) { return info.param.nome; });

// With no stroke both limits throw EListError even when a hyphen could supply one.
TEST(TConjuntoDePalos, TheLimitIsThePointItselfAndNeedsAStroke) {
    TConjuntoDePalos conjunto;
    EXPECT_THROW((void)conjunto.LimiteEsquerda(), EListError);
    EXPECT_THROW((void)conjunto.LimiteDireita(), EListError);
    conjunto.Reta().SetCoordenadas(30, 115, 420, 115);
    AdicionarPalo(conjunto, 50, 52);
    THifen &hifen = AdicionarHifen(conjunto, 20, 40);
    // The limit is returned by reference: the left one here is the hyphen's own point object.
    EXPECT_EQ(&hifen.PontoEsquerdo(), &conjunto.LimiteEsquerda());
    // With no hyphen to the right, the right limit is the sole stroke's base.
    EXPECT_EQ(&conjunto.Palos().First().Base(), &conjunto.LimiteDireita());
}

// Only Tempo and the drawn line take part: a's extra stroke and different Linha do not break
// equality.
TEST(TConjuntoDePalos, EqualsComparesIntervalAndLineOnly) {
    TConjuntoDePalos a;
    TConjuntoDePalos b;
    a.SetTempo(2);
    b.SetTempo(2);
    a.Reta().SetCoordenadas(1, 2, 3, 4);
    b.Reta().SetCoordenadas(1, 2, 3, 4);
    AdicionarPalo(a, 10, 10);
    a.SetLinha(3);
    EXPECT_TRUE(a.Equals(&b));
    b.SetTempo(3);
    EXPECT_FALSE(a.Equals(&b));
    b.SetTempo(2);
    // A single changed coordinate of the drawn line is enough to make the sets differ.
    b.Reta().P1().SetX(0);
    EXPECT_FALSE(a.Equals(&b));
}

// At level 1 the braces get two spaces and the fields four. Tempo and the line share one line, and
// empty lists print as [].
TEST(TConjuntoDePalos, DumpOfAnEmptySetHasFiveLines) {
    TConjuntoDePalos conjunto;
    EXPECT_EQ(QStringLiteral("  {\r\n"
                             "    \"Tempo\": 0, \"Reta\": { \"P1\": { \"X\": 0, \"Y\": 0}, \"P2\": "
                             "{ \"X\": 0, \"Y\": 0} },\r\n"
                             "    \"HifenLista\": [],\r\n"
                             "    \"PalosLista\": []\r\n"
                             "  }"),
              conjunto.ToString(1));
}

// At level 0 the list items are indented one level deeper than their keys and separated by commas.
// Each stroke shows four hook flags, and only the last stroke's GID is true. Coordinates keep
// their fractions here, as in 420.5.
TEST(TConjuntoDePalos, DumpListsHyphensAndStrokesOneLevelDeeper) {
    TConjuntoDePalos conjunto;
    conjunto.SetTempo(2);
    conjunto.Reta().SetCoordenadas(30, 115, 420.5, 115);
    AdicionarHifen(conjunto, 20, 40);
    AdicionarHifen(conjunto, 410, 430);
    AdicionarPalo(conjunto, 50, 52);
    AdicionarPalo(conjunto, 400, 398);
    conjunto.Palos().Last().SetGanchoInferiorDireito(true);
    EXPECT_EQ(
        QStringLiteral(
            "{\r\n"
            "  \"Tempo\": 2, \"Reta\": { \"P1\": { \"X\": 30, \"Y\": 115}, \"P2\": { \"X\": 420.5, "
            "\"Y\": 115} },\r\n"
            "  \"HifenLista\": [\r\n"
            "    { \"Reta\": { \"P1\": { \"X\": 20, \"Y\": 115}, \"P2\": { \"X\": 40, \"Y\": 116} } },\r\n"
            "    { \"Reta\": { \"P1\": { \"X\": 410, \"Y\": 115}, \"P2\": { \"X\": 430, \"Y\": 116} } }\r\n"
            "  ],\r\n"
            "  \"PalosLista\": [\r\n"
            "    { \"Reta\": { \"P1\": { \"X\": 52, \"Y\": 100}, \"P2\": { \"X\": 50, \"Y\": 130} }, "
            "\"GIE\": false, \"GID\": false, \"GSE\": false, \"GSD\": false },\r\n"
            "    { \"Reta\": { \"P1\": { \"X\": 398, \"Y\": 100}, \"P2\": { \"X\": 400, \"Y\": 130} }, "
            "\"GIE\": false, \"GID\": true, \"GSE\": false, \"GSD\": false }\r\n"
            "  ]\r\n"
            "}"),
        conjunto.ToString(0));
}

} // namespace
