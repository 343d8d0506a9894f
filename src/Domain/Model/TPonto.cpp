/*
 * Implements point coordinates that report real changes through DoChange, distances to points and
 * to lines, and the test of whether a point lies in the band between two parallel lines.
 */
#include "Domain/Model/TPonto.h"

#include <cmath>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/TEquacaoReta.h"
#include "Domain/Model/TReta.h"

void TPonto::SetX(double value) {
    // Skipping an unchanged value keeps the owning segment, and through it the stroke, from being
    // notified needlessly.
    if (value == FX)
        return;
    FX = value;
    DoChange();
}

void TPonto::SetY(double value) {
    if (value == FY)
        return;
    FY = value;
    DoChange();
}

double TPonto::DistanciaPonto(const TPonto &ponto) const {
    const double dx = FX - ponto.FX;
    const double dy = FY - ponto.FY;
    return std::sqrt(dx * dx + dy * dy);
}

double TPonto::DistanciaReta(const TReta &reta) const { return reta.DistanciaPonto(*this); }

bool TPonto::EstaEntreRetas(const TReta &reta1, const TReta &reta2) const {
    if (!reta1.EParalela(reta2))
        throw EPosicaoDoPontoIndeterminada(QStringLiteral(
            "Impossível determinar se o ponto está entre as retas, pois as retas não são paralelas."));
    double w;
    double w1;
    double w2;
    const TEquacaoReta &equacao1 = reta1.EquacaoReta();
    // For vertical lines the band is compared by X. Otherwise both lines give their q, and the
    // point gets the q of an equation built with reta1's m through the point, so the three values
    // are compared side by side.
    if (equacao1.RetaVertical()) {
        w = FX;
        w1 = reta1.P1().X();
        w2 = reta2.P1().X();
    } else {
        w1 = equacao1.q();
        w2 = reta2.EquacaoReta().q();
        w = TEquacaoReta(equacao1.m(), *this).q();
    }
    // Either line can be the lower bound, and a value equal to a bound counts as inside.
    return (w1 <= w && w <= w2) || (w2 <= w && w <= w1);
}

bool TPonto::Equals(const TMyObject *value) const {
    const auto *other = dynamic_cast<const TPonto *>(value);
    // Coordinates are compared exactly, so 0.1 + 0.2 and 0.3 differ as doubles.
    return TElementoGrafico::Equals(value) && other != nullptr && other->FX == FX &&
           other->FY == FY;
}
