#pragma once

#include <optional>

#include "Domain/Model/RPonto.h"

class TPonto;

// The infinite line a·x + b·y + c = 0, also held as y = m·x + q. A vertical
// line has b = 0 and m = q = +infinity. Immutable after construction.
//
// Its tests are exact (a slope of exactly 0 is horizontal); two lines count as
// parallel when their slopes differ by at most 0.006.
class TEquacaoReta {
public:
    // The line through two points; equal X gives the vertical line a = 1,
    // b = 0, c = -X.
    TEquacaoReta(const TPonto &p1, const TPonto &p2);
    // Raises EEquacaoRetaInvalida when a and b are both 0.
    TEquacaoReta(double a, double b, double c);
    TEquacaoReta(double m, double q);
    // The line of slope m through the point.
    TEquacaoReta(double m, const TPonto &p);

    double a() const { return FA; }
    double b() const { return FB; }
    double c() const { return FC; }
    double m() const { return FM; }
    // Raises EValorInexistenteParaAReta for a vertical line.
    double q() const;

    bool RetaVertical() const;
    bool RetaHorizontal() const { return FM == 0; }

    // Raises EValorInexistenteParaAReta for a vertical line.
    double GetY(double x) const;
    // Defined for a <> 0 only (not for a line of slope 0).
    double GetX(double y) const { return -(FB * y + FC) / FA; }

    bool EParalela(const TEquacaoReta &reta) const;
    bool EPerpendicular(const TEquacaoReta &reta) const;

    // Raises EPontoDeInterseccaoInexistente for parallel lines.
    RPonto Interseccao(const TEquacaoReta &reta) const;
    // The same without raising: empty for parallel lines. For loops over many
    // pairs of lines, where parallel pairs are common.
    std::optional<RPonto> TryInterseccao(const TEquacaoReta &reta) const noexcept;

    // The acute angle between the two lines, 0 to π/2.
    double AnguloRadianos(const TEquacaoReta &reta) const;
    double AnguloGraus(const TEquacaoReta &reta) const;

private:
    void DefinirABC(double a, double b, double c);
    void CalcularMQ();
    void DefinirMQ(double m, double q);
    void DefinirMP(double m, const TPonto &p);

    double FA = 0;
    double FB = 0;
    double FC = 0;
    double FM = 0;
    double FQ = 0;
};
