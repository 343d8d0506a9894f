/*
 * Tests cover a straight line held both as a·x + b·y + c = 0 and as y = m·x + q. The line can be
 * built from two points, from a, b and c, from a slope and a point, or from a slope and an
 * intercept. Vertical lines have infinite m and throw for q and GetY. Parallel and perpendicular
 * checks, the angle between lines, and intersection are tested across a shared slope tolerance. A
 * few vector checks cover angle, length and dot product.
 */
#include "Domain/Model/TEquacaoReta.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TPonto.h"
#include "Domain/Model/TVector.h"

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;

// Gives 1·x + 0·y − x = 0, the vertical line through that X.
TEquacaoReta Vertical(double x) { return TEquacaoReta(1, 0, -x); }

TEST(TEquacaoReta, LineThroughTwoPointsHoldsBothForms) {
    // From (0, 1) and (2, 5) the result is 2x − y + 1 = 0. So m = −a/b = 2 and q = −c/b = 1, and
    // GetY(3) = 7.
    const TEquacaoReta obliqua(TPonto(0, 1), TPonto(2, 5));
    EXPECT_EQ(2, obliqua.a());
    EXPECT_EQ(-1, obliqua.b());
    EXPECT_EQ(1, obliqua.c());
    EXPECT_EQ(2, obliqua.m());
    EXPECT_EQ(1, obliqua.q());
    EXPECT_EQ(7, obliqua.GetY(3));
    EXPECT_EQ(3, obliqua.GetX(7));
    EXPECT_FALSE(obliqua.RetaVertical());

    // Both points share X 2, so b is 0 and the line is x − 2 = 0, with m as +infinity.
    const TEquacaoReta vertical(TPonto(2, 0), TPonto(2, 5));
    EXPECT_EQ(1, vertical.a());
    EXPECT_EQ(0, vertical.b());
    EXPECT_EQ(-2, vertical.c());
    EXPECT_EQ(kInf, vertical.m());
    EXPECT_EQ(2, vertical.GetX(7));
    EXPECT_TRUE(vertical.RetaVertical());
    EXPECT_FALSE(vertical.RetaHorizontal());
    EXPECT_THAT([&] { (void)vertical.q(); },
                ThrowsMessage<EValorInexistenteParaAReta>(
                    StrEq("O valor de Q não existe pois a reta é vertical")));
    EXPECT_THROW((void)vertical.GetY(1), EValorInexistenteParaAReta);

    // Two equal points give the vertical line through them.
    EXPECT_TRUE(TEquacaoReta(TPonto(4, 4), TPonto(4, 4)).RetaVertical());
}

TEST(TEquacaoReta, CoefficientsAandBMustNotBothBeZero) {
    EXPECT_THAT([] { TEquacaoReta(0, 0, 5); },
                ThrowsMessage<EEquacaoRetaInvalida>(
                    StrEq("As variáveis A e B não podem ser simultaneamente iguais a zero")));
    // 3y + 6 = 0 gives y = −2: slope 0 and intercept −2.
    const TEquacaoReta horizontal(0, 3, 6);
    EXPECT_EQ(0, horizontal.m());
    EXPECT_EQ(-2, horizontal.q());
    EXPECT_TRUE(horizontal.RetaHorizontal());

    // The slope 0.5 through (4, 1) gives 0.5x − y − 1 = 0, and 0.5·4 − 1 − 1 = 0 holds.
    const TEquacaoReta porPonto(0.5, TPonto(4, 1));
    EXPECT_EQ(0.5, porPonto.a());
    EXPECT_EQ(-1, porPonto.b());
    EXPECT_EQ(-1, porPonto.c());
}

struct ParDeRetas {
    double m1; // +infinity for a vertical line
    double m2;
    bool paralelas;
    bool perpendiculares;
    double anguloRadianos;
};

// An infinite slope picks the vertical line x = 3. Any other slope gives y = m·x + 1, with slope
// first and intercept second.
TEquacaoReta PorInclinacao(double m) { return std::isinf(m) ? Vertical(3) : TEquacaoReta(m, 1.0); }

class TEquacaoRetaPares : public testing::TestWithParam<ParDeRetas> {};

// Parallelism is checked both ways round, but perpendicularity only one way.
TEST_P(TEquacaoRetaPares, ParallelPerpendicularAndAngle) {
    const ParDeRetas &c = GetParam();
    const TEquacaoReta r1 = PorInclinacao(c.m1);
    const TEquacaoReta r2 = PorInclinacao(c.m2);
    EXPECT_EQ(c.paralelas, r1.EParalela(r2));
    EXPECT_EQ(c.paralelas, r2.EParalela(r1));
    EXPECT_EQ(c.perpendiculares, r1.EPerpendicular(r2));
    EXPECT_NEAR(c.anguloRadianos, r1.AnguloRadianos(r2), 1e-12);
    // The degree result must equal the radian result times 180/π.
    EXPECT_NEAR(c.anguloRadianos * 180 / kPi, r1.AnguloGraus(r2), 1e-10);
}

// Angles follow tan θ = |m2 − m1| / (1 + m1·m2). For 0.5 and 0.505 that is 0.005 / 1.2525. For 2
// and −0.49 the denominator is 0.02, close to perpendicular but not within it.
INSTANTIATE_TEST_SUITE_P(
    Casos, TEquacaoRetaPares,
    testing::Values(
        // The parallel tolerance is an absolute difference of slopes of 0.006.
        ParDeRetas{0.5, 0.505, true, false, std::atan(0.005 / 1.2525)},
        ParDeRetas{0.5, 0.507, false, false, std::atan(0.007 / 1.2535)},
        ParDeRetas{kInf, kInf, true, false, 0},
        ParDeRetas{kInf, 1, false, false, kPi / 4},
        ParDeRetas{1, kInf, false, false, kPi / 4},
        ParDeRetas{kInf, 0, false, true, kPi / 2},
        ParDeRetas{0, kInf, false, true, kPi / 2},
        ParDeRetas{1, -1, false, true, kPi / 2},
        ParDeRetas{0, 1, false, false, kPi / 4},
        ParDeRetas{2, -0.5, false, true, kPi / 2},
        ParDeRetas{2, -0.49, false, false, std::atan(2.49 / 0.02)},
        ParDeRetas{0, 5, false, false, std::atan(5.0)}));

TEST(TEquacaoReta, IntersectionOfCrossingLines) {
    const TEquacaoReta diagonal(1, 0.0);
    const RPonto comVertical = diagonal.Interseccao(Vertical(3));
    EXPECT_EQ(3, comVertical.X);
    EXPECT_EQ(3, comVertical.Y);
    const RPonto daVertical = Vertical(3).Interseccao(diagonal);
    EXPECT_EQ(3, daVertical.X);
    EXPECT_EQ(3, daVertical.Y);

    // y = 2x + 1 and y = −x + 4 meet where 3x = 3, giving (1, 3).
    const RPonto obliquas = TEquacaoReta(2, 1.0).Interseccao(TEquacaoReta(-1, 4.0));
    EXPECT_EQ(1, obliquas.X);
    EXPECT_EQ(3, obliquas.Y);
}

// Slopes 1.000 and 1.004 differ by less than 0.006, so these lines count as parallel and have no
// intersection even though they cross.
TEST(TEquacaoReta, LinesWithinTheToleranceHaveNoIntersection) {
    const TEquacaoReta r1(1.000, 0.0);
    const TEquacaoReta r2(1.004, 50.0);
    EXPECT_THAT([&] { (void)r1.Interseccao(r2); },
                ThrowsMessage<EPontoDeInterseccaoInexistente>(
                    StrEq("Retas paralelas. Não existe ponto de intersecção")));
    // TryInterseccao reports the same case as an empty optional instead of throwing.
    EXPECT_FALSE(r1.TryInterseccao(r2).has_value());
    EXPECT_FALSE(Vertical(1).TryInterseccao(Vertical(2)).has_value());
    // A slope difference of 0.007 is outside the tolerance, so a point exists.
    EXPECT_TRUE(r1.TryInterseccao(TEquacaoReta(1.007, 0.0)).has_value());
}

struct ParDeVetores {
    TVector v1;
    TVector v2;
    double angulo;
};

// Angulo gives the unsigned angle in [0, π]. For (1, 1) and (0, −5) the cosine is −5 / (√2·5) =
// −1/√2, which is 3π/4.
TEST(TVector, AngleRunsFromZeroToPi) {
    const ParDeVetores casos[] = {
        {TVector(1, 0), TVector(0, 1), kPi / 2},
        {TVector(1, 0), TVector(-2, 0), kPi},
        {TVector(3, 4), TVector(6, 8), 0},
        {TVector(1, 1), TVector(0, -5), 3 * kPi / 4},
    };
    for (const ParDeVetores &c : casos)
        EXPECT_NEAR(c.angulo, c.v1.Angulo(c.v2), 1e-15) << double(c.v1.X()) << "," << double(c.v1.Y());
    // The vector from (1, 1) to (4, 5) is (3, 4), whose length is 5.
    EXPECT_EQ(5, TVector(TPonto(1, 1), TPonto(4, 5)).Modulo());
    EXPECT_EQ(5, TVector(TPonto(1, 1), TPonto(4, 5)).Comprimento());
    // 1·3 + 2·4 = 11.
    EXPECT_EQ(11, TVector(1, 2).ProdutoEscalar(TVector(3, 4)));
}

// A zero vector on either side throws EFalhaDeCalculo rather than dividing by a zero length.
TEST(TVector, ZeroVectorHasNoAngle) {
    EXPECT_THROW((void)TVector(0, 0).Angulo(TVector(1, 0)), EFalhaDeCalculo);
    EXPECT_THROW((void)TVector(1, 0).Angulo(TVector(0, 0)), EFalhaDeCalculo);
}

// These long double parts make the computed cosine of a vector with itself land just above 1.
// There acos would give NaN, so Angulo must still return 0.
TEST(TVector, CosineRoundedAboveOneGivesZero) {
    const TVector v(0.1L, 2 * 0.3L);
    const long double cosseno = v.ProdutoEscalar(v) / (v.Modulo() * v.Modulo());
    ASSERT_GT(cosseno, 1.0L) << "the case must round the cosine above 1";
    EXPECT_EQ(0.0, v.Angulo(v));
}

} // namespace
