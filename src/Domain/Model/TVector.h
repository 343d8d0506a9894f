#pragma once

class TPonto;

// A direction vector, kept in extended precision; the values derived from it
// are doubles.
class TVector {
public:
    TVector(long double x, long double y) : FX(x), FY(y) {}
    // The vector from p1 to p2.
    TVector(const TPonto &p1, const TPonto &p2);

    long double X() const { return FX; }
    long double Y() const { return FY; }

    long double Modulo() const;
    long double Comprimento() const { return Modulo(); }
    long double ProdutoEscalar(const TVector &v) const { return FX * v.FX + FY * v.FY; }

    // The angle between the two vectors in radians, 0 (same direction) to π
    // (opposite). Raises EFalhaDeCalculo when either vector has length 0.
    double Angulo(const TVector &v) const;

private:
    long double FX;
    long double FY;
};
