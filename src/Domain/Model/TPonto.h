#pragma once

#include "Domain/Model/TElementoGrafico.h"

class TReta;

// A point of the image plane, in pixels, X to the right and Y downward ("above"
// is a smaller Y). Each real change of a coordinate fires OnChange, so the
// segment that owns the point hears of it.
class TPonto : public TElementoGrafico {
public:
    TPonto() = default;
    // Stores both coordinates without firing anything.
    TPonto(double x, double y) : FX(x), FY(y) {}

    double X() const { return FX; }
    // Stores the value and fires DoChange when it differs (a NaN always does).
    void SetX(double value);
    double Y() const { return FY; }
    void SetY(double value);

    double DistanciaPonto(const TPonto &ponto) const;
    double DistanciaReta(const TReta &reta) const;

    // Level counts as above and as right.
    bool EstaAcima(const TPonto &ponto) const { return FY <= ponto.FY; }
    bool EstaAbaixo(const TPonto &ponto) const { return !EstaAcima(ponto); }
    bool EstaADireita(const TPonto &ponto) const { return FX >= ponto.FX; }
    bool EstaAEsquerda(const TPonto &ponto) const { return !EstaADireita(ponto); }

    // Whether the point lies in the band between two parallel lines, bounds
    // included. Raises EPosicaoDoPontoIndeterminada when they are not parallel.
    bool EstaEntreRetas(const TReta &reta1, const TReta &reta2) const;

    // The drawing attributes and exactly equal coordinates.
    bool Equals(const TMyObject *value) const override;

private:
    double FX = 0;
    double FY = 0;
};
