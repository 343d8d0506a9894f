/*
 * Builds a vector as the long double difference of two points and measures angles through the
 * arccosine of the normalised dot product.
 */
#include "Domain/Model/TVector.h"

#include <algorithm>
#include <cmath>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TPonto.h"

TVector::TVector(const TPonto &p1, const TPonto &p2)
    : FX(static_cast<long double>(p2.X()) - p1.X()),
      FY(static_cast<long double>(p2.Y()) - p1.Y()) {}

long double TVector::Modulo() const { return std::sqrt(FX * FX + FY * FY); }

double TVector::Angulo(const TVector &v) const {
    const long double p = Modulo() * v.Modulo();
    if (p == 0)
        throw EFalhaDeCalculo(QStringLiteral(
            "Não é possível calcular o ângulo entre dois vetores quando um deles é nulo."));
    // Rounding can push the ratio just past ±1, where acos would return NaN.
    const long double k = std::clamp(ProdutoEscalar(v) / p, -1.0L, 1.0L);
    return static_cast<double>(std::acos(k));
}
