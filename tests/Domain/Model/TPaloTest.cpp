/*
 * Tests strokes (TPalo), hyphens (THifen) and their owning lists. Each shape owns a TReta segment
 * whose points report back to it, so moving a point marks the shape dirty. The tests cover which
 * end counts as base or top and as left or right, integer coordinate rounding, hook flags and
 * equality, and measures against margin lines. They also cover the ordering of TPalos, the
 * two-hyphen limit of THifenLista and the one-line dump. NovoPalo creates a stroke inside a list
 * and then sets its segment.
 */
#include "Domain/Model/TPalo.h"

#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/THifenLista.h"
#include "Domain/Model/TPalos.h"

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TPalo &NovoPalo(TPalos &palos, double x1, double y1, double x2, double y2) {
    TPalo &palo = TPalo::Create(palos);
    palo.RetaPalo().SetCoordenadas(x1, y1, x2, y2);
    return palo;
}

// Base is the end with the greater Y (50 over 20), and on a tie P2 is the base. The x1..y2 getters
// round P1 and P2 away from zero: 0.5 gives 1, -1.5 gives -2.
TEST(TPalo, BaseIsTheLowerEndAndTopoTheUpperOne) {
    TPalo palo;
    palo.SetCoordenadas(10, 50, 12, 20);
    EXPECT_EQ(&palo.RetaPalo().P1(), &palo.Base());
    EXPECT_EQ(&palo.RetaPalo().P2(), &palo.Topo());
    EXPECT_EQ(10, palo.x1());
    EXPECT_EQ(50, palo.y1());
    EXPECT_EQ(12, palo.x2());
    EXPECT_EQ(20, palo.y2());
    // Coordenadas is the QRect spanning from P1 to P2.
    EXPECT_EQ(QRect(QPoint(10, 50), QPoint(12, 20)), palo.Coordenadas());

    palo.SetCoordenadas(10, 20, 10, 20);
    EXPECT_EQ(&palo.RetaPalo().P2(), &palo.Base()) << "P2 is the base on a tie";
    EXPECT_EQ(&palo.RetaPalo().P1(), &palo.Topo());

    palo.RetaPalo().SetCoordenadas(0.5, 1.5, -0.5, -1.5);
    EXPECT_EQ(1, palo.x1());
    EXPECT_EQ(2, palo.y1());
    EXPECT_EQ(-1, palo.x2());
    EXPECT_EQ(-2, palo.y2());
}

// A new stroke is owned by nobody and starts clean.
TEST(TPalo, ChangeTracking) {
    TPalo palo;
    EXPECT_EQ(&palo, palo.RetaPalo().Owner());
    EXPECT_EQ(nullptr, palo.Palos());
    EXPECT_FALSE(palo.IsDirty());

    // Hook setters mark the stroke dirty even when the value does not change.
    palo.SetGanchoInferiorDireito(false);
    EXPECT_TRUE(palo.IsDirty()) << "hook setters mark without comparing";

    palo.SetIsDirty(false);
    palo.RetaPalo().P1().SetX(3);
    EXPECT_TRUE(palo.IsDirty()) << "moving the segment marks the stroke";

    // OnSuspeito fires only when the flag really changes: the repeated true is silent. SetSuspeito
    // never marks the stroke dirty.
    palo.SetIsDirty(false);
    int eventos = 0;
    palo.SetOnSuspeito([&](TAbstractObject *sender) {
        EXPECT_EQ(&palo, sender);
        ++eventos;
    });
    palo.SetSuspeito(true);
    palo.SetSuspeito(true);
    EXPECT_EQ(1, eventos);
    palo.SetSuspeito(false);
    EXPECT_EQ(2, eventos);
    EXPECT_FALSE(palo.IsDirty()) << "the suspect flag is not stored";

    palo.SetCoordenadas(1, 1, 1, 1);
    EXPECT_TRUE(palo.IsDirty());
}

// Equality compares the segment and all four hooks, but not the suspect flag.
TEST(TPalo, HooksCountAndCompare) {
    TPalo palo;
    palo.SetCoordenadas(1, 2, 3, 4);
    palo.SetGanchoInferiorEsquerdo(true);
    palo.SetGanchoSuperiorDireito(true);
    EXPECT_EQ(2, palo.QtdGanchos());

    TPalo outro;
    outro.SetCoordenadas(1, 2, 3, 4);
    outro.SetGanchoInferiorEsquerdo(true);
    outro.SetGanchoSuperiorDireito(true);
    outro.SetSuspeito(true);
    EXPECT_TRUE(palo.Equals(&outro)) << "the suspect flag is not compared";
    using Getter = bool (TPalo::*)() const;
    using Setter = void (TPalo::*)(bool);
    const std::pair<Getter, Setter> ganchos[] = {
        {&TPalo::GanchoInferiorDireito, &TPalo::SetGanchoInferiorDireito},
        {&TPalo::GanchoInferiorEsquerdo, &TPalo::SetGanchoInferiorEsquerdo},
        {&TPalo::GanchoSuperiorDireito, &TPalo::SetGanchoSuperiorDireito},
        {&TPalo::GanchoSuperiorEsquerdo, &TPalo::SetGanchoSuperiorEsquerdo},
    };
    // Each pass copies all four hooks from palo and then flips just one of them, so any single
    // differing hook breaks equality.
    for (const auto &[obter, definir] : ganchos) {
        TPalo diferente;
        diferente.SetCoordenadas(1, 2, 3, 4);
        for (const auto &[g, d] : ganchos)
            (diferente.*d)((palo.*g)());
        (diferente.*definir)(!(palo.*obter)());
        EXPECT_FALSE(palo.Equals(&diferente));
    }
    outro.RetaPalo().P2().SetY(5);
    EXPECT_FALSE(palo.Equals(&outro));
}

TEST(TPalo, Measures) {
    TPalo palo;
    palo.SetCoordenadas(10, 50, 12, 20);
    // The length is sqrt(2² + 30²) = sqrt(904) ≈ 30.0666.
    EXPECT_NEAR(30.066592756745816, palo.GetComprimento(), 1e-12);
    EXPECT_EQ(10, palo.DistanciaMargensLaterais(TReta(1, 0, 1, 100)));

    TPalo vizinho;
    vizinho.SetCoordenadas(13, 20, 13, 46);
    // The bases are (10,50) and (13,46), so the distance is sqrt(3² + 4²) = 5.
    EXPECT_EQ(5, palo.DistanciaEntreBases(vizinho));

    const TReta base(0, 0, 10, 0);
    TPalo vertical;
    vertical.SetCoordenadas(5, 30, 5, 0);
    // The three segments give 90, 45 and 135, so the angle to the base line spans past 90 and
    // tells apart the two lean directions.
    EXPECT_NEAR(90, vertical.GetInclinacao(base), 1e-12);
    vertical.SetCoordenadas(0, 0, 10, 10);
    EXPECT_NEAR(45, vertical.GetInclinacao(base), 1e-12);
    vertical.SetCoordenadas(0, 0, -10, 10);
    EXPECT_NEAR(135, vertical.GetInclinacao(base), 1e-12);
}

// The distance is measured from the top to the top margin. A top at 130 below a margin at 100
// gives 30, and tops at or above the margin give 0, never a negative value.
TEST(TPalo, DistanceToTheTopMarginRunsAlongTheLeftMargin) {
    const TReta esquerda(0, 0, 0, 1000);
    const TReta superior(0, 100, 1000, 100);
    struct Caso {
        double topoY;
        double distancia;
    };
    for (const Caso c : {Caso{130, 30}, Caso{100, 0}, Caso{90, 0}}) {
        TPalo palo;
        palo.SetCoordenadas(50, 200, 50, c.topoY);
        EXPECT_EQ(c.distancia, palo.DistanciaMargemSuperior(superior, esquerda)) << c.topoY;
    }
    TPalo palo;
    palo.SetCoordenadas(50, 200, 50, 130);
    // This margin runs parallel to the left margin and never meets it, so the intersection the
    // method needs does not exist and it raises.
    EXPECT_THROW((void)palo.DistanciaMargemSuperior(TReta(5, 0, 5, 100), esquerda),
                 EPontoDeInterseccaoInexistente);
}

// Strokes cross only when the meeting point lies within both segments. Lines that meet beyond the
// ends, or are parallel, do not count.
TEST(TPalo, StrokesCrossOnlyWithinBothSegments) {
    TPalo a;
    a.SetCoordenadas(0, 0, 10, 10);
    TPalo b;
    b.SetCoordenadas(0, 10, 10, 0);
    EXPECT_TRUE(a.SeCruzam(b));
    b.SetCoordenadas(20, 30, 30, 20);
    EXPECT_FALSE(a.SeCruzam(b)) << "the lines cross beyond the ends";
    b.SetCoordenadas(0, 1, 10, 11);
    EXPECT_FALSE(a.SeCruzam(b)) << "parallel strokes";
}

// Sort compares the whole-pixel column of the base first: 29.5 gives column 29 and comes first,
// while 30.9 and 30.1 both give 30. The top column then decides, 31 before 35, so a precedes b.
TEST(TPalos, SortOrdersByTheWholePixelColumnOfTheBaseThenOfTheTop) {
    TPalos palos(nullptr);
    TPalo &a = NovoPalo(palos, 30.9, 100, 31.0, 60);
    TPalo &b = NovoPalo(palos, 30.1, 100, 35.0, 60);
    TPalo &c = NovoPalo(palos, 29.5, 100, 40.0, 60);
    palos.Sort();
    EXPECT_EQ(&c, &palos.Items(0));
    EXPECT_EQ(&a, &palos.Items(1)) << "same base column 30: the top decides";
    EXPECT_EQ(&b, &palos.Items(2));
    EXPECT_EQ(&palos, a.Palos());
}

// ToString(level) indents two spaces per level. Hooks always print in the order GIE, GID, GSE,
// GSD, whatever order they were set in.
TEST(TPalo, DumpIsOneLineWithTheSegmentAndTheHooks) {
    TPalo palo;
    palo.SetCoordenadas(1, 2, 3, 4);
    EXPECT_EQ(QStringLiteral("    { \"Reta\": { \"P1\": { \"X\": 1, \"Y\": 2}, \"P2\": { \"X\": 3, "
                             "\"Y\": 4} }, \"GIE\": false, \"GID\": false, \"GSE\": false, "
                             "\"GSD\": false }"),
              palo.ToString(2));
    palo.SetGanchoSuperiorDireito(true);
    palo.SetGanchoInferiorEsquerdo(true);
    EXPECT_EQ(QStringLiteral("{ \"Reta\": { \"P1\": { \"X\": 1, \"Y\": 2}, \"P2\": { \"X\": 3, "
                             "\"Y\": 4} }, \"GIE\": true, \"GID\": false, \"GSE\": false, "
                             "\"GSD\": true }"),
              palo.ToString(0));
}

// The right end of a hyphen is P1 when P1.X is greater than or equal to P2.X, otherwise P2.
TEST(THifen, EndsAndOwnership) {
    THifen hifen;
    EXPECT_EQ(&hifen, hifen.Reta().Owner());
    EXPECT_EQ(nullptr, hifen.HifenLista());
    hifen.Reta().SetCoordenadas(100, 40, 80, 41);
    EXPECT_TRUE(hifen.IsDirty());
    EXPECT_EQ(&hifen.Reta().P1(), &hifen.PontoDireito());
    EXPECT_EQ(&hifen.Reta().P2(), &hifen.PontoEsquerdo());
    EXPECT_EQ(80, hifen.x2());
    EXPECT_EQ(41, hifen.y2());

    hifen.Reta().SetCoordenadas(80, 40, 80, 41);
    EXPECT_EQ(&hifen.Reta().P1(), &hifen.PontoDireito()) << "equal X: P1 is right";
    EXPECT_EQ(&hifen.Reta().P2(), &hifen.PontoEsquerdo()) << "equal X: P2 is left";

    THifen outro;
    outro.Reta().SetCoordenadas(80, 40, 80, 41);
    EXPECT_TRUE(hifen.Equals(&outro));
    outro.Reta().P1().SetX(81);
    EXPECT_FALSE(hifen.Equals(&outro));
    // EstaMaisAEsquerda compares the left ends strictly: equal left ends (80 and 80) give false
    // both ways, and 79 against 80 gives true.
    EXPECT_FALSE(hifen.EstaMaisAEsquerda(outro)) << "same left end";
    EXPECT_FALSE(outro.EstaMaisAEsquerda(hifen));
    outro.Reta().P2().SetX(79);
    EXPECT_TRUE(outro.EstaMaisAEsquerda(hifen));
    EXPECT_FALSE(hifen.EstaMaisAEsquerda(outro));
}

// The right margin is at x 500: a right end at 499 gives 1, while touching or passing it raises.
// The left margin is at x 20: a left end at 20 gives 0, 21 gives 1, and 19 raises.
TEST(THifen, DistanceToTheMarginsRefusesAHyphenBeyondThem) {
    const TReta direita(500, 0, 500, 1000);
    const TReta esquerda(20, 1000, 20, 0);
    struct Caso {
        double x1, x2;
        const TReta &margem;
        bool aDireita;
        double distancia; // -1: raises
    };
    const Caso casos[] = {
        {480, 499, direita, true, 1},  {480, 500, direita, true, -1}, {501, 480, direita, true, -1},
        {20, 40, esquerda, false, 0},  {40, 21, esquerda, false, 1},  {19, 40, esquerda, false, -1},
    };
    for (const Caso &c : casos) {
        THifen hifen;
        hifen.Reta().SetCoordenadas(c.x1, 300, c.x2, 302);
        const auto distancia = [&] {
            return c.aDireita ? hifen.DistanciaMargemDireita(c.margem)
                              : hifen.DistanciaMargemEsquerda(c.margem);
        };
        if (c.distancia >= 0)
            EXPECT_EQ(c.distancia, distancia()) << c.x1 << "-" << c.x2;
        else if (c.aDireita)
            EXPECT_THAT(distancia, ThrowsMessage<ETesteInvalido>(StrEq(
                                       "O Traço Horizontal (Hifen) da direita não pode "
                                       "ultrapassar a margem direta.")));
        else
            EXPECT_THAT(distancia, ThrowsMessage<ETesteInvalido>(StrEq(
                                       "O Traço Horizontal (Hifen) da esquerda não pode "
                                       "ultrapassar a margem esquerda.")));
    }
    // A horizontal margin line leaves the hyphen's side undecidable, so the method raises
    // EPosicaoDoPontoIndeterminada.
    THifen hifen;
    hifen.Reta().SetCoordenadas(10, 10, 20, 10);
    EXPECT_THROW((void)hifen.DistanciaMargemDireita(TReta(0, 5, 100, 5)),
                 EPosicaoDoPontoIndeterminada);
}

// Create refuses a third live hyphen in a THifenLista and leaves the count at 2.
TEST(THifenLista, RefusesAThirdLiveHyphen) {
    THifenLista lista(nullptr);
    THifen &primeiro = THifen::Create(lista);
    THifen::Create(lista);
    EXPECT_EQ(&lista, primeiro.HifenLista());
    EXPECT_THAT([&] { THifen::Create(lista); },
                ThrowsMessage<EConjuntoDePalosJaPossuiHifen>(StrEq(
                    "Conjunto de palos já possui dois hífens (traço horizontal) associados a ele.")));
    EXPECT_EQ(2, lista.Count());

    // The ID makes Remove park the hyphen in the deleted list instead of freeing it. That shows
    // waiting hyphens do not count toward the limit.
    primeiro.SetID(7);
    lista.Remove(&primeiro);
    ASSERT_EQ(1, lista.DeletedCount());
    EXPECT_NO_THROW(THifen::Create(lista)) << "waiting hyphens do not count";
    EXPECT_EQ(2, lista.Count());
}

// Coordinates print as stored: 80.5 keeps its fraction, while whole values print without decimals.
TEST(THifen, DumpIsOneLineWithTheSegment) {
    THifen hifen;
    hifen.Reta().SetCoordenadas(80.5, 40, 100, 41);
    EXPECT_EQ(QStringLiteral("    { \"Reta\": { \"P1\": { \"X\": 80.5, \"Y\": 40}, \"P2\": { \"X\": "
                             "100, \"Y\": 41} } }"),
              hifen.ToString(2));
}

} // namespace
