#pragma once

#include <optional>

#include <QRect>
#include <QString>

#include "Domain/Model/TElementoGrafico.h"
#include "Domain/Model/TEquacaoReta.h"
#include "Domain/Model/TPonto.h"
#include "Domain/Model/TVector.h"

// A segment between two owned points that also stands for the infinite line
// through them. Any real change of a coordinate fires the segment's OnChange
// (once per changed coordinate), so its owner hears of it, and drops the
// cached equation and direction vector.
//
// The tolerant tests RetaHorizontal (|m| < tan 10°) and RetaVertical
// (|m| > tan 80°) differ from the exact tests of TEquacaoReta.
class TReta : public TElementoGrafico {
public:
    // A cleared segment: (0, 0) to (0, 0), no drawn object.
    TReta();
    TReta(double x1, double y1, double x2, double y2);

    TPonto &P1() { return FP1; }
    const TPonto &P1() const { return FP1; }
    TPonto &P2() { return FP2; }
    const TPonto &P2() const { return FP2; }

    // The handle of the line object drawn for this segment; -1 for none.
    int HandleObject() const { return FHandleObject; }
    void SetHandleObject(int value) { FHandleObject = value; }
    bool IsValidHandleObject() const { return FHandleObject != -1; }
    void ClearHandleObject() { FHandleObject = -1; }

    void DoChange() override;

    // Sets P1.X, P1.Y, P2.X, P2.Y in this order through the point setters.
    void SetCoordenadas(double x1, double y1, double x2, double y2);
    void SetRect(const QRect &rect);
    // The rounded end points, not normalised (right may be left of left).
    QRect GetRect() const;
    // All four coordinates 0 and no drawn object.
    void Clear();
    // All four coordinates exactly 0: an unset margin or line.
    bool IsClear() const;

    // The equation of the line, rebuilt after any change of the points; do not
    // hold it across a change.
    const TEquacaoReta &EquacaoReta() const;
    // The direction vector from P1 to P2, rebuilt after any change.
    const TVector &Vector() const;

    double Comprimento() const;
    void PontoMedio(TPonto &p) const;
    // Writes the foot of the perpendicular from s onto the line.
    void PontoInterseccao(const TPonto &s, TPonto &pontoInter) const;
    // The distance from p to the line.
    double DistanciaPonto(const TPonto &p) const;
    // Writes the intersection of the two lines, X first. Raises
    // EPontoDeInterseccaoInexistente for parallel lines.
    void Interseccao(const TReta &r, TPonto &pontoInter) const;
    // Whether p lies in the bounding box of the segment, bounds included.
    bool Contem(const TPonto &p) const;
    // Whether the two segments cross, ends included; false for parallel lines.
    bool CruzaSegmento(const TReta &r) const;

    bool EParalela(const TReta &r) const;
    bool EPerpendicular(const TReta &r) const;
    double AnguloRadianos(const TReta &r) const;
    double AnguloGraus(const TReta &r) const;
    // The angle between the lines is below 0.05 radians.
    bool EParalelaPeloAngulo(const TReta &r) const;
    // The angle between the direction vectors, 0 to π, so it depends on the
    // direction in which each segment was drawn. Raises EFalhaDeCalculo when
    // a segment has length 0.
    double AnguloVectorRadianos(const TReta &r) const;
    double AnguloVectorGraus(const TReta &r) const;

    bool RetaHorizontal() const;
    bool RetaVertical() const;

    // The side of the line on which p lies; a point on the line counts as
    // above and as right. Above/below raise EPosicaoDoPontoIndeterminada for a
    // vertical line, right/left for a line of slope exactly 0.
    bool PontoEstaAcima(const TPonto &p) const;
    bool PontoEstaAbaixo(const TPonto &p) const { return !PontoEstaAcima(p); }
    bool PontoEstaADireita(const TPonto &p) const;
    bool PontoEstaAEsquerda(const TPonto &p) const { return !PontoEstaADireita(p); }

    // Sets r to the part of the parallel through p that lies across from this
    // segment.
    void RetaParalela(const TPonto &p, TReta &r) const;
    // Sets r to the segment between p and its foot on this line, left end
    // first (upper end first for a line of slope 0).
    void RetaPerpendicular(const TPonto &p, TReta &r) const;

    // Both ends between the two parallel lines; raises
    // EPosicaoDoPontoIndeterminada when they are not parallel.
    bool EstaEntreRetas(const TReta &reta1, const TReta &reta2) const;
    // At least one end between them.
    bool EstaParcialmenteEntreRetas(const TReta &reta1, const TReta &reta2) const;

    bool Equals(const TMyObject *value) const override;
    QString ToString(int identity) const override;

private:
    void InvalidarCache();
    bool ContemXY(double x, double y) const;
    RPonto Pe(double x, double y) const;

    TPonto FP1;
    TPonto FP2;
    mutable std::optional<TEquacaoReta> FEquacaoReta;
    mutable std::optional<TVector> FVector;
    int FHandleObject = -1;
};
