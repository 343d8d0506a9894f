/*
 * Builds a line from two points, from coefficients, from slope and intercept, or from slope and
 * point, and keeps both forms in step. DefinirABC derives m and q, while DefinirMQ derives a, b, c
 * with b fixed at -1. A vertical line is recognised by an infinite m, and each query tests for it
 * before using q or the slope. Intersection reuses EParalela, so a point is refused exactly when
 * the slopes lie within the tolerance.
 */
#include "Domain/Model/TEquacaoReta.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TPonto.h"

namespace {

// Largest difference of slopes at which two lines still count as parallel.
constexpr double kToleranciaParalelas = 0.006;

constexpr double kInfinito = std::numeric_limits<double>::infinity();

// Equal X would divide by zero; the two-point constructor checks this before calling.
double CoeficienteAngular(double x1, double y1, double x2, double y2) {
    return (y2 - y1) / (x2 - x1);
}

} // namespace

TEquacaoReta::TEquacaoReta(const TPonto &p1, const TPonto &p2) {
    // Example: (0,1) and (2,5) give m = 2, then q = 1 - 2·0 = 1, stored as a = 2, b = -1, c = 1.
    if (p1.X() != p2.X())
        DefinirMP(CoeficienteAngular(p1.X(), p1.Y(), p2.X(), p2.Y()), p1);
    else
        DefinirABC(1, 0, -p1.X());
}

TEquacaoReta::TEquacaoReta(double a, double b, double c) { DefinirABC(a, b, c); }

TEquacaoReta::TEquacaoReta(double m, double q) { DefinirMQ(m, q); }

TEquacaoReta::TEquacaoReta(double m, const TPonto &p) { DefinirMP(m, p); }

void TEquacaoReta::DefinirABC(double a, double b, double c) {
    // The check comes before any member is written.
    if (a == 0 && b == 0)
        throw EEquacaoRetaInvalida(
            QStringLiteral("As variáveis A e B não podem ser simultaneamente iguais a zero"));
    FA = a;
    FB = b;
    FC = c;
    CalcularMQ();
}

void TEquacaoReta::CalcularMQ() {
    // Example: a = 2, b = 4, c = -8 give m = -0.5 and q = 2; b = 0 stores infinity in both as the
    // vertical marker.
    if (FB != 0) {
        FM = -FA / FB;
        FQ = -FC / FB;
    } else {
        FM = kInfinito;
        FQ = kInfinito;
    }
}

void TEquacaoReta::DefinirMQ(double m, double q) {
    FM = m;
    FQ = q;
    FA = FM;
    // m·x - y + q = 0 is y = m·x + q rewritten with b fixed at -1.
    FB = -1;
    FC = FQ;
}

void TEquacaoReta::DefinirMP(double m, const TPonto &p) { DefinirMQ(m, p.Y() - m * p.X()); }

double TEquacaoReta::q() const {
    if (RetaVertical())
        throw EValorInexistenteParaAReta(
            QStringLiteral("O valor de Q não existe pois a reta é vertical"));
    return FQ;
}

bool TEquacaoReta::RetaVertical() const { return std::isinf(FM); }

// q() raises for a vertical line, so GetY raises too.
double TEquacaoReta::GetY(double x) const { return FM * x + q(); }

bool TEquacaoReta::EParalela(const TEquacaoReta &reta) const {
    // Two vertical lines are parallel; a vertical and a non-vertical line never are, whatever the
    // slope.
    if (reta.RetaVertical())
        return RetaVertical();
    if (RetaVertical())
        return false;
    return std::fabs(FM - reta.FM) <= kToleranciaParalelas;
}

bool TEquacaoReta::EPerpendicular(const TEquacaoReta &reta) const {
    if (reta.RetaVertical())
        return FM == 0;
    if (RetaVertical())
        return reta.FM == 0;
    // The zero check keeps -1/FM finite; a horizontal line is perpendicular only to a vertical
    // one, which the branches above handle.
    if (FM == 0)
        return false;
    return std::fabs(reta.FM - (-1 / FM)) <= kToleranciaParalelas;
}

RPonto TEquacaoReta::Interseccao(const TEquacaoReta &reta) const {
    const std::optional<RPonto> ponto = TryInterseccao(reta);
    if (!ponto)
        throw EPontoDeInterseccaoInexistente(
            QStringLiteral("Retas paralelas. Não existe ponto de intersecção"));
    return *ponto;
}

std::optional<RPonto> TEquacaoReta::TryInterseccao(const TEquacaoReta &reta) const noexcept {
    if (EParalela(reta))
        return std::nullopt;
    RPonto ponto;
    // For b = 0, a·x + c = 0 gives X = -c/a; the other line cannot be vertical too, since that
    // pair left as parallel, so it supplies Y.
    if (RetaVertical()) {
        ponto.X = -FC / FA;
        ponto.Y = reta.FM * ponto.X + reta.FQ;
    } else if (reta.RetaVertical()) {
        ponto.X = -reta.FC / reta.FA;
        ponto.Y = FM * ponto.X + FQ;
    } else {
        // Example: y = 2x + 1 and y = -x + 4 give X = (4 - 1)/(2 + 1) = 1 and Y = 3.
        ponto.X = (reta.FQ - FQ) / (FM - reta.FM);
        ponto.Y = FM * ponto.X + FQ;
    }
    return ponto;
}

double TEquacaoReta::AnguloRadianos(const TEquacaoReta &reta) const {
    const bool vertical = RetaVertical();
    const bool outraVertical = reta.RetaVertical();
    if (vertical && outraVertical)
        return 0;
    // Against a vertical line the angle is the complement of atan|m|, written as atan|1/m|; a
    // horizontal partner gives π/2 directly.
    if (vertical || outraVertical) {
        const double m = vertical ? reta.FM : FM;
        return m == 0 ? std::numbers::pi / 2 : std::atan(std::fabs(1 / m));
    }
    // A product of exactly -1 would make the denominator 1 + m1·m2 zero below.
    if (FM * reta.FM == -1)
        return std::numbers::pi / 2;
    // Example: slopes 1 and 0 give atan(|(0 - 1)/(1 + 0)|) = π/4.
    return std::atan(std::fabs((reta.FM - FM) / (1 + FM * reta.FM)));
}

double TEquacaoReta::AnguloGraus(const TEquacaoReta &reta) const {
    return AnguloRadianos(reta) * 180 / std::numbers::pi;
}
