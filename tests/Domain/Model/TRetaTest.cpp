/*
 * Exercises the segment type TReta through its public behaviour: a new segment's defaults, change
 * notifications, the cached equation and direction vector, rounding to a QRect, equality,
 * distances and perpendicular feet, tolerant horizontal and vertical tests, angles, crossings,
 * side-of-line tests and bands between parallel lines. Tables of fixed cases pin exact numbers.
 * The LinhasAleatorias fixture feeds thousands of seeded random segments to check properties that
 * must hold for any line. ContadorDeAlteracoes hooks an object's OnChange callback so tests can
 * count notifications.
 */
#include "Domain/Model/TReta.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

constexpr double kGrau = std::numbers::pi / 180;

// Counts the OnChange notifications of an object.
struct ContadorDeAlteracoes {
    explicit ContadorDeAlteracoes(TAbstractObject &objeto) {
        // The lambda captures this, so the counter must outlive every change made to the object
        // while this callback is set.
        objeto.SetOnChange([this](TAbstractObject *) { ++Vezes; });
    }
    int Vezes = 0;
};

TEST(TReta, NewSegmentIsClearAndUndrawn) {
    const TReta reta;
    EXPECT_TRUE(reta.IsClear());
    EXPECT_EQ(-1, reta.HandleObject());
    EXPECT_FALSE(reta.IsValidHandleObject());
    // IDObjeto and ID start from different sentinels, -99 and -1.
    EXPECT_EQ(-99, reta.IDObjeto());
    EXPECT_EQ(-1, reta.ID());
    EXPECT_FALSE(reta.IsDirty());
    EXPECT_EQ(Qt::SolidLine, reta.Estilo());
    EXPECT_EQ(0u, reta.Cor());
    EXPECT_EQ(0, reta.Espessura());
    EXPECT_EQ(nullptr, reta.Owner());
    EXPECT_TRUE(reta.EquacaoReta().RetaVertical());
}

TEST(TReta, EachChangedCoordinateNotifiesTheOwnerOnce) {
    TReta reta;
    ContadorDeAlteracoes alteracoes(reta);
    reta.SetCoordenadas(1, 2, 3, 4);
    // Each of the four coordinates differs from the new segment's, and each change raises one
    // notification.
    EXPECT_EQ(4, alteracoes.Vezes);
    EXPECT_TRUE(reta.IsDirty());

    reta.SetCoordenadas(1, 2, 3, 4);
    // Setting the same values again changes nothing, so the count stays at 4.
    EXPECT_EQ(4, alteracoes.Vezes);

    reta.P2().SetY(9);
    reta.P2().SetY(std::numeric_limits<double>::quiet_NaN());
    reta.P2().SetY(std::numeric_limits<double>::quiet_NaN());
    // Setting 9 and then NaN twice adds three notifications, because NaN never compares equal to
    // the stored value, not even to a stored NaN.
    EXPECT_EQ(7, alteracoes.Vezes) << "a NaN always counts as a change";

    // After Clear, setting and then clearing a handle leaves the segment clear with its handle
    // back at -1.
    reta.Clear();
    reta.SetHandleObject(12);
    reta.ClearHandleObject();
    EXPECT_EQ(-1, reta.HandleObject());
    EXPECT_TRUE(reta.IsClear());
}

TEST(TReta, CachedEquationAndVectorFollowEveryChange) {
    TReta reta(0, 0, 10, 10);
    // Slope (10 - 0) / (10 - 0) = 1; the vector is P2 - P1, so its X is 10.
    EXPECT_EQ(1, reta.EquacaoReta().m());
    EXPECT_EQ(10, reta.Vector().X());

    // Moving one endpoint through P2() must refresh the cached equation: the slope becomes 20 / 10
    // = 2.
    reta.P2().SetY(20);
    EXPECT_EQ(2, reta.EquacaoReta().m());
    EXPECT_EQ(20, reta.Vector().Y());

    reta.SetCoordenadas(0, 0, 10, 30);
    EXPECT_EQ(3, reta.EquacaoReta().m());
    EXPECT_EQ(30, reta.Vector().Y());

    // The rect's corners become the endpoints (5, 0) and (5, 8); equal x makes the line vertical
    // and the vector's Y 8.
    reta.SetRect(QRect(QPoint(5, 0), QPoint(5, 8)));
    EXPECT_TRUE(reta.EquacaoReta().RetaVertical());
    EXPECT_EQ(8, reta.Vector().Y());
}

TEST(TReta, RectIsRoundedAndNotNormalised) {
    // Each coordinate is rounded to the nearest integer (10.5 to 11, 7.6 to 8), and left and right
    // are not swapped although P1 lies right of P2.
    const TReta reta(10.5, 20.4, 3.5, 7.6);
    const QRect rect = reta.GetRect();
    EXPECT_EQ(11, rect.left());
    EXPECT_EQ(20, rect.top());
    EXPECT_EQ(4, rect.right());
    EXPECT_EQ(8, rect.bottom());
}

TEST(TReta, DrawingAttributesAndEquality) {
    TReta reta(1, 2, 3, 4);
    // A 40-character name is cut to 30 characters.
    reta.SetNome(QString(40, QLatin1Char('n')));
    EXPECT_EQ(QString(30, QLatin1Char('n')), reta.Nome());

    TReta igual(1, 2, 3, 4);
    igual.SetNome(QString(30, QLatin1Char('n')));
    // Equal coordinates and the stored 30-character name make the two segments equal.
    EXPECT_TRUE(reta.Equals(&igual));

    igual.SetCor(0xFF0000);
    EXPECT_FALSE(reta.Equals(&igual)) << "drawing attributes take part";
    igual.SetCor(0);
    igual.P1().SetIDObjeto(5);
    EXPECT_FALSE(reta.Equals(&igual)) << "the points compare their attributes too";
    igual.P1().SetIDObjeto(-99);
    igual.SetID(4);
    EXPECT_FALSE(reta.Equals(&igual)) << "different keys are never equal";

    const TPonto ponto(1, 2);
    // A TPonto is not a TReta, and null is accepted; both give false.
    EXPECT_FALSE(reta.Equals(&ponto));
    EXPECT_FALSE(reta.Equals(nullptr));
}

TEST(TReta, MeasuresAndFoot) {
    EXPECT_EQ(5, TReta(0, 0, 3, 4).Comprimento());
    // Distance to the infinite line x = 5 is 3, even though y = 100 lies far beyond the segment's
    // end.
    EXPECT_EQ(3, TReta(5, 0, 5, 10).DistanciaPonto(TPonto(8, 100)));
    EXPECT_EQ(3, TPonto(8, 100).DistanciaReta(TReta(5, 0, 5, 10)));
    EXPECT_EQ(5, TPonto(1, 1).DistanciaPonto(TPonto(4, 5)));

    struct Caso {
        TReta reta;
        TPonto s;
        double x;
        double y;
    };
    // Each case gives the foot of the perpendicular from s: on y = x the foot of (0, 2) is (1, 1),
    // and on y = x / 2 the foot of (0, 5) is (2, 1).
    const Caso casos[] = {
        {TReta(0, 10, 100, 10), TPonto(30, 50), 30, 10},
        {TReta(5, 0, 5, 10), TPonto(8, 100), 5, 100},
        {TReta(0, 0, 10, 10), TPonto(0, 2), 1, 1},
        {TReta(0, 0, 2, 1), TPonto(0, 5), 2, 1},
    };
    for (const Caso &c : casos) {
        TPonto pe;
        c.reta.PontoInterseccao(c.s, pe);
        EXPECT_NEAR(c.x, pe.X(), 1e-12) << c.reta.ToString(0).toStdString();
        EXPECT_NEAR(c.y, pe.Y(), 1e-12) << c.reta.ToString(0).toStdString();
    }

    TPonto meio;
    // Midpoint ((2 + 6) / 2, (4 + 10) / 2) = (4, 7).
    TReta(2, 4, 6, 10).PontoMedio(meio);
    EXPECT_EQ(4, meio.X());
    EXPECT_EQ(7, meio.Y());
}

TEST(TReta, TolerantHorizontalAndVerticalTests) {
    struct Caso {
        double x2;
        double y2;
        bool horizontal;
        bool vertical;
    };
    const Caso casos[] = {
        {100, -10, true, false},  // |m| = 0.1 < tan 10°
        {100, -20, false, false}, // 0.2 > 0.1763
        {1, 10, false, true},     // 10 > tan 80° = 5.671
        {1, -5, false, false},
        {0, 10, false, true}, // m = +infinity
        {10, 0, true, false},
    };
    for (const Caso &c : casos) {
        // Every segment starts at the origin, so its slope is y2 / x2, and both tests allow 10
        // degrees of tolerance.
        const TReta reta(0, 0, c.x2, c.y2);
        EXPECT_EQ(c.horizontal, reta.RetaHorizontal()) << c.x2 << "," << c.y2;
        EXPECT_EQ(c.vertical, reta.RetaVertical()) << c.x2 << "," << c.y2;
    }
}

TEST(TReta, AnglesBetweenLinesAndBetweenDirections) {
    const TReta base(0, 0, 100, 0);
    const TReta dois(0, 0, 100, 100 * std::tan(2 * kGrau));
    const TReta tres(0, 0, 100, 100 * std::tan(3 * kGrau));
    // A 2-degree difference still counts as parallel by angle but 3 degrees does not.
    EXPECT_TRUE(base.EParalelaPeloAngulo(dois));
    EXPECT_FALSE(base.EParalelaPeloAngulo(tres));
    EXPECT_NEAR(3, base.AnguloGraus(tres), 1e-12);

    const TReta oposta(100, 0, 0, 0);
    // Vector angles tell opposite directions apart (180 degrees), while AnguloGraus between the
    // lines gives 0.
    EXPECT_NEAR(180, base.AnguloVectorGraus(oposta), 1e-12);
    EXPECT_NEAR(std::numbers::pi, base.AnguloVectorRadianos(oposta), 1e-15);
    EXPECT_EQ(0, base.AnguloGraus(oposta));
    EXPECT_TRUE(base.EParalela(oposta));
    EXPECT_TRUE(base.EPerpendicular(TReta(5, 5, 5, 50)));

    // A zero-length segment has no direction, so the vector angle throws EFalhaDeCalculo.
    EXPECT_THROW((void)base.AnguloVectorGraus(TReta(3, 3, 3, 3)), EFalhaDeCalculo);
}

TEST(TReta, SegmentsCrossOnlyInsideBothBoxes) {
    struct Caso {
        TReta r1;
        TReta r2;
        bool cruzam;
    };
    // A crossing counts only inside both segments, ends included; nearly parallel lines and two
    // vertical lines never cross.
    const Caso casos[] = {
        {TReta(0, 0, 10, 0), TReta(10, -5, 10, 5), true}, // meet on the bounds of both
        {TReta(0, 0, 10, 10), TReta(0, 10, 10, 0), true},
        {TReta(0, 0, 10, 0), TReta(11, -5, 11, 5), false},     // lines cross beyond one end
        {TReta(0, 0, 10, 0), TReta(5, 1, 5, 5), false},        // beyond the other's end
        {TReta(0, 0, 10, 10), TReta(0, 1, 10, 11.04), false},  // parallel within 0.006
        {TReta(3, 0, 3, 10), TReta(4, 0, 4, 10), false},       // both vertical
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(c.cruzam, c.r1.CruzaSegmento(c.r2)) << c.r1.ToString(0).toStdString();
        // Each case is checked both ways round, because the answer must not depend on which
        // segment asks.
        EXPECT_EQ(c.cruzam, c.r2.CruzaSegmento(c.r1)) << c.r2.ToString(0).toStdString();
    }

    TPonto ponto;
    // Interseccao throws for nearly parallel lines instead of returning a far-off point.
    EXPECT_THROW(TReta(0, 0, 10, 10).Interseccao(TReta(0, 1, 10, 11.04), ponto),
                 EPontoDeInterseccaoInexistente);
    // The diagonals of the 10 x 10 square meet at (5, 5), which lies on y = x but not on the line
    // to (10, 4).
    TReta(0, 0, 10, 10).Interseccao(TReta(0, 10, 10, 0), ponto);
    EXPECT_EQ(5, ponto.X());
    EXPECT_EQ(5, ponto.Y());
    EXPECT_TRUE(TReta(0, 0, 10, 10).Contem(ponto));
    EXPECT_FALSE(TReta(0, 0, 10, 4).Contem(ponto));
}

TEST(TReta, SideOfTheLineCountsALevelPointAsAboveAndRight) {
    const TReta vertical(500, 0, 500, 1000);
    // A point on a vertical line counts as right of it, and a point on a horizontal line counts as
    // above it.
    EXPECT_TRUE(vertical.PontoEstaADireita(TPonto(500, 300)));
    EXPECT_TRUE(vertical.PontoEstaAEsquerda(TPonto(499, 300)));
    // Above and below are undefined for a vertical line, and left and right for a horizontal one;
    // each throws EPosicaoDoPontoIndeterminada.
    EXPECT_THAT([&] { (void)vertical.PontoEstaAcima(TPonto(1, 1)); },
                ThrowsMessage<EPosicaoDoPontoIndeterminada>(
                    StrEq("Impossível determinar se a posição do ponto está acima ou abaixo, pois "
                          "a reta é vertical")));
    EXPECT_THROW((void)vertical.PontoEstaAbaixo(TPonto(1, 1)), EPosicaoDoPontoIndeterminada);

    const TReta horizontal(0, 100, 1000, 100);
    EXPECT_TRUE(horizontal.PontoEstaAcima(TPonto(7, 100)));
    // A larger y counts as below, as in screen coordinates.
    EXPECT_TRUE(horizontal.PontoEstaAbaixo(TPonto(7, 100.5)));
    EXPECT_THAT([&] { (void)horizontal.PontoEstaADireita(TPonto(1, 1)); },
                ThrowsMessage<EPosicaoDoPontoIndeterminada>(
                    StrEq("Impossível determinar se a posição do ponto está a direita ou a "
                          "esquerda, pois a reta é horizontal")));
    EXPECT_THROW((void)horizontal.PontoEstaAEsquerda(TPonto(1, 1)), EPosicaoDoPontoIndeterminada);

    // y = 2x: at y = 10 the line lies at x = 5.
    const TReta obliqua(0, 0, 10, 20);
    EXPECT_TRUE(obliqua.PontoEstaADireita(TPonto(5, 10)));
    EXPECT_TRUE(obliqua.PontoEstaAEsquerda(TPonto(4.9, 10)));
    EXPECT_TRUE(obliqua.PontoEstaAcima(TPonto(5, 10)));
    EXPECT_TRUE(obliqua.PontoEstaAbaixo(TPonto(5, 10.1)));
}

TEST(TReta, PerpendicularAndParallelThroughAPoint) {
    using Construcao = void (TReta::*)(const TPonto &, TReta &) const;
    // Both constructions share one signature, so a single table drives them through a
    // member-function pointer.
    const Construcao perpendicular = &TReta::RetaPerpendicular;
    const Construcao paralela = &TReta::RetaParalela;
    struct Caso {
        Construcao construcao;
        TReta reta;
        TPonto p;
        double x1, y1, x2, y2;
    };
    const Caso casos[] = {
        // From P to its foot, left end first (upper end first on a line of slope 0).
        {perpendicular, TReta(10, 0, 10, 100), TPonto(0, 5), 0, 5, 10, 5},
        {perpendicular, TReta(10, 0, 10, 100), TPonto(20, 5), 10, 5, 20, 5},
        {perpendicular, TReta(0, 10, 100, 10), TPonto(3, 0), 3, 0, 3, 10},
        {perpendicular, TReta(0, 10, 100, 10), TPonto(3, 20), 3, 10, 3, 20},
        {perpendicular, TReta(0, 0, 10, 10), TPonto(0, 2), 0, 2, 1, 1},
        {perpendicular, TReta(0, 0, 10, 10), TPonto(2, 0), 1, 1, 2, 0},
        // Through P, across from the segment's two ends.
        {paralela, TReta(10, 0, 10, 100), TPonto(30, 50), 30, 0, 30, 100},
        {paralela, TReta(0, 10, 100, 10), TPonto(30, 50), 0, 50, 100, 50},
        {paralela, TReta(0, 0, 10, 10), TPonto(0, 10), -5, 5, 5, 15},
    };
    for (const Caso &c : casos) {
        TReta r;
        ContadorDeAlteracoes alteracoes(r);
        (c.reta.*c.construcao)(c.p, r);
        EXPECT_NEAR(c.x1, r.P1().X(), 1e-12) << r.ToString(0).toStdString();
        EXPECT_NEAR(c.y1, r.P1().Y(), 1e-12) << r.ToString(0).toStdString();
        EXPECT_NEAR(c.x2, r.P2().X(), 1e-12) << r.ToString(0).toStdString();
        EXPECT_NEAR(c.y2, r.P2().Y(), 1e-12) << r.ToString(0).toStdString();
        EXPECT_LT(0, alteracoes.Vezes) << "the owner of the result hears of the change";
    }
}

TEST(TReta, BandBetweenParallelLinesIncludesItsBounds) {
    const TReta x10(10, 0, 10, 100);
    const TReta x20(20, 50, 20, 0);
    // Bounds are inside the band, and neither the order of the two lines nor the direction of each
    // changes the answer.
    EXPECT_TRUE(TPonto(10, 500).EstaEntreRetas(x10, x20));
    EXPECT_TRUE(TPonto(15, -3).EstaEntreRetas(x20, x10));
    EXPECT_FALSE(TPonto(25, 5).EstaEntreRetas(x10, x20));

    const TReta y0(0, 0, 100, 50);
    const TReta y10(0, 10, 100, 60);
    // At x = 40 the lines y = x / 2 and y = x / 2 + 10 give a band from y 20 to 30, both ends
    // included.
    EXPECT_TRUE(TPonto(40, 30).EstaEntreRetas(y0, y10));
    EXPECT_TRUE(TPonto(40, 20).EstaEntreRetas(y0, y10));
    EXPECT_FALSE(TPonto(40, 31).EstaEntreRetas(y0, y10));

    // A segment is inside only when both ends are, and partially inside when one end is; (40,
    // 0)-(60, 0) has both ends below y0.
    EXPECT_TRUE(TReta(40, 22, 60, 38).EstaEntreRetas(y0, y10));
    EXPECT_FALSE(TReta(40, 22, 60, 41).EstaEntreRetas(y0, y10));
    EXPECT_TRUE(TReta(40, 22, 60, 41).EstaParcialmenteEntreRetas(y0, y10));
    EXPECT_TRUE(TReta(40, 0, 60, 38).EstaParcialmenteEntreRetas(y0, y10));
    EXPECT_FALSE(TReta(40, 0, 60, 0).EstaParcialmenteEntreRetas(y0, y10));

    // Lines that are not parallel have no band, so both tests throw.
    EXPECT_THAT([&] { (void)TPonto(1, 1).EstaEntreRetas(y0, x10); },
                ThrowsMessage<EPosicaoDoPontoIndeterminada>(
                    StrEq("Impossível determinar se o ponto está entre as retas, pois as retas "
                          "não são paralelas.")));
    EXPECT_THROW((void)TReta(1, 1, 2, 2).EstaParcialmenteEntreRetas(x10, y0),
                 EPosicaoDoPontoIndeterminada);
}

// Random lines of whole pixels, as drawn on a sheet.
class LinhasAleatorias : public testing::Test {
protected:
    // Whole numbers from -2000 to 2000, drawn from the fixture's seeded generator.
    double Coordenada() { return FCoordenada(FGerador); }
    TReta Linha() {
        const double x1 = Coordenada();
        const double y1 = Coordenada();
        double x2 = Coordenada();
        double y2 = Coordenada();
        // Equal endpoints would give a segment with no direction, so y2 moves one pixel.
        if (x1 == x2 && y1 == y2)
            y2 += 1;
        return TReta(x1, y1, x2, y2);
    }

private:
    // The fixed seed makes every run draw the same lines.
    std::mt19937 FGerador{20240611};
    std::uniform_int_distribution<int> FCoordenada{-2000, 2000};
};

TEST_F(LinhasAleatorias, PerpendicularFootLiesOnTheLine) {
    for (int i = 0; i < 2000; ++i) {
        const TReta reta = Linha();
        const TPonto s(Coordenada(), Coordenada());
        TPonto pe;
        reta.PontoInterseccao(s, pe);
        // The foot must lie on the line, and its distance from s must equal the distance from s to
        // the line, within 1e-6 for coordinates up to 2000.
        EXPECT_NEAR(0, reta.DistanciaPonto(pe), 1e-6) << reta.ToString(0).toStdString();
        EXPECT_NEAR(reta.DistanciaPonto(s), s.DistanciaPonto(pe), 1e-6);
        // Vertical and horizontal lines are left out; for any other line, the perpendicular runs
        // left end first and its length equals the distance.
        if (!reta.EquacaoReta().RetaVertical() && reta.EquacaoReta().m() != 0) {
            TReta perpendicular;
            reta.RetaPerpendicular(s, perpendicular);
            EXPECT_LE(perpendicular.P1().X(), perpendicular.P2().X());
            EXPECT_NEAR(reta.DistanciaPonto(s), perpendicular.Comprimento(), 1e-6);
        }
    }
}

TEST_F(LinhasAleatorias, BandTestIsSymmetricInItsTwoLines) {
    for (int i = 0; i < 2000; ++i) {
        const TReta reta1 = Linha();
        const double dx = Coordenada();
        const double dy = Coordenada();
        // reta2 is reta1 shifted by (dx, dy), so the two lines are parallel.
        const TReta reta2(reta1.P1().X() + dx, reta1.P1().Y() + dy, reta1.P2().X() + dx,
                          reta1.P2().Y() + dy);
        const TPonto p(Coordenada(), Coordenada());
        // Swapping the two lines must not change the answer, for a point or for a segment.
        EXPECT_EQ(p.EstaEntreRetas(reta1, reta2), p.EstaEntreRetas(reta2, reta1))
            << reta1.ToString(0).toStdString() << " " << reta2.ToString(0).toStdString();
        const TReta segmento = Linha();
        EXPECT_EQ(segmento.EstaEntreRetas(reta1, reta2), segmento.EstaEntreRetas(reta2, reta1));
    }
}

TEST(TReta, DumpIsOneLineWithTheFourCoordinates) {
    // ToString(1) indents by two spaces and writes each number in its shortest form, so -2 has no
    // decimals.
    EXPECT_EQ(QStringLiteral("  { \"P1\": { \"X\": 1.5, \"Y\": -2}, \"P2\": { \"X\": 100, \"Y\": 0.25} }"),
              TReta(1.5, -2, 100, 0.25).ToString(1));
}

} // namespace
