/*
 * Implements a segment whose two owned points also define an infinite line, and answers geometric
 * queries about both. Each point's change handler calls DoChange, which drops the lazily built
 * equation and direction vector before notifying the base class, so the next query rebuilds them
 * from the current points. Most line queries delegate to the cached TEquacaoReta, and Pe supplies
 * the perpendicular foot used by the projection and distance queries. Building a parallel or
 * perpendicular segment branches on a vertical line, a slope of exactly 0 and the general case.
 */
#include "Domain/Model/TReta.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Domain/Model/AppExceptions.h"
#include "Domain/Model/Arredondar.h"
#include "Domain/Model/TraceDump.h"

namespace {

// tan 10° and tan 80°: the tolerant horizontal and vertical tests.
const double kTangente10Graus = std::tan(10 * std::numbers::pi / 180);
// A slope of ±0.1 is below tan 10° (about 0.176) and counts as horizontal, while ±6 is above tan
// 80° (about 5.67) and counts as vertical.
const double kTangente80Graus = std::tan(80 * std::numbers::pi / 180);

// Below this angle in radians (about 2.86°) two lines count as parallel by
// angle.
constexpr double kAnguloParalelas = 0.05;

// The line of slope m through (x, y), as TEquacaoReta(m, point) builds it.
TEquacaoReta RetaPorPonto(double m, double x, double y) { return TEquacaoReta(m, y - m * x); }

int Coordenada(double value) { return static_cast<int>(ArredondarInteiro(value)); }

} // namespace

TReta::TReta() {
    // Clear runs before the handlers are attached, so building a segment fires no change
    // notification.
    Clear();
    const TNotifyEvent pontoAlterado = [this](TAbstractObject *) { DoChange(); };
    FP1.SetOnChange(pontoAlterado);
    FP2.SetOnChange(pontoAlterado);
}

TReta::TReta(double x1, double y1, double x2, double y2) : TReta() {
    // Delegating first attaches the handlers, so setting the coordinates here notifies just as any
    // later change would.
    SetCoordenadas(x1, y1, x2, y2);
}

void TReta::InvalidarCache() {
    FEquacaoReta.reset();
    FVector.reset();
}

void TReta::DoChange() {
    // The cache is invalidated before the base class notifies, so listeners that query the line
    // see the new points.
    InvalidarCache();
    TElementoGrafico::DoChange();
}

void TReta::SetCoordenadas(double x1, double y1, double x2, double y2) {
    FP1.SetX(x1);
    FP1.SetY(y1);
    FP2.SetX(x2);
    FP2.SetY(y2);
    // The handlers already invalidate on a real change; this call also covers calls made before
    // they are attached, such as the constructor's Clear.
    InvalidarCache();
}

void TReta::SetRect(const QRect &rect) {
    SetCoordenadas(rect.left(), rect.top(), rect.right(), rect.bottom());
}

QRect TReta::GetRect() const {
    QRect rect;
    rect.setCoords(Coordenada(FP1.X()), Coordenada(FP1.Y()), Coordenada(FP2.X()),
                   Coordenada(FP2.Y()));
    return rect;
}

void TReta::Clear() {
    SetCoordenadas(0, 0, 0, 0);
    FHandleObject = -1;
}

bool TReta::IsClear() const {
    return FP1.X() == 0 && FP1.Y() == 0 && FP2.X() == 0 && FP2.Y() == 0;
}

const TEquacaoReta &TReta::EquacaoReta() const {
    if (!FEquacaoReta)
        FEquacaoReta.emplace(FP1, FP2);
    return *FEquacaoReta;
}

const TVector &TReta::Vector() const {
    if (!FVector)
        FVector.emplace(FP1, FP2);
    return *FVector;
}

double TReta::Comprimento() const { return FP1.DistanciaPonto(FP2); }

void TReta::PontoMedio(TPonto &p) const {
    p.SetX((FP1.X() + FP2.X()) / 2);
    p.SetY((FP1.Y() + FP2.Y()) / 2);
}

// The foot of the perpendicular from (x, y) onto the line.
RPonto TReta::Pe(double x, double y) const {
    // This branch handles an exactly vertical segment: P1 (3, 0), P2 (3, 5) and the point (7, 2)
    // give the foot (3, 2).
    if (FP1.X() == FP2.X())
        return {FP1.X(), y};
    if (FP1.Y() == FP2.Y())
        return {x, FP1.Y()};
    // For y = x and the point (2, 0), the perpendicular is y = -x + 2 and the foot is (1, 1). The
    // branches above rule out horizontal and vertical segments, so -1 / m never divides by zero.
    const TEquacaoReta &equacao = EquacaoReta();
    return equacao.Interseccao(RetaPorPonto(-1 / equacao.m(), x, y));
}

void TReta::PontoInterseccao(const TPonto &s, TPonto &pontoInter) const {
    const RPonto pe = Pe(s.X(), s.Y());
    pontoInter.SetX(pe.X);
    pontoInter.SetY(pe.Y);
}

double TReta::DistanciaPonto(const TPonto &p) const {
    const RPonto pe = Pe(p.X(), p.Y());
    const double dx = p.X() - pe.X;
    const double dy = p.Y() - pe.Y;
    // The distance is to the infinite line, not to the segment: P1 (0, 0), P2 (4, 0) and p (10, 3)
    // give the foot (10, 0) and a distance of 3.
    return std::sqrt(dx * dx + dy * dy);
}

void TReta::Interseccao(const TReta &r, TPonto &pontoInter) const {
    const RPonto ponto = EquacaoReta().Interseccao(r.EquacaoReta());
    pontoInter.SetX(ponto.X);
    pontoInter.SetY(ponto.Y);
}

bool TReta::ContemXY(double x, double y) const {
    return std::min(FP1.X(), FP2.X()) <= x && x <= std::max(FP1.X(), FP2.X()) &&
           std::min(FP1.Y(), FP2.Y()) <= y && y <= std::max(FP1.Y(), FP2.Y());
}

bool TReta::Contem(const TPonto &p) const { return ContemXY(p.X(), p.Y()); }

bool TReta::CruzaSegmento(const TReta &r) const {
    const std::optional<RPonto> ponto = EquacaoReta().TryInterseccao(r.EquacaoReta());
    // The point lies on both lines, so lying in each bounding box means lying on each segment.
    return ponto && ContemXY(ponto->X, ponto->Y) && r.ContemXY(ponto->X, ponto->Y);
}

bool TReta::EParalela(const TReta &r) const { return EquacaoReta().EParalela(r.EquacaoReta()); }

bool TReta::EPerpendicular(const TReta &r) const {
    return EquacaoReta().EPerpendicular(r.EquacaoReta());
}

double TReta::AnguloRadianos(const TReta &r) const {
    return EquacaoReta().AnguloRadianos(r.EquacaoReta());
}

double TReta::AnguloGraus(const TReta &r) const { return EquacaoReta().AnguloGraus(r.EquacaoReta()); }

bool TReta::EParalelaPeloAngulo(const TReta &r) const {
    return AnguloRadianos(r) < kAnguloParalelas;
}

double TReta::AnguloVectorRadianos(const TReta &r) const { return Vector().Angulo(r.Vector()); }

double TReta::AnguloVectorGraus(const TReta &r) const {
    return AnguloVectorRadianos(r) * 180 / std::numbers::pi;
}

// The test takes |m|, so slopes of -0.1 and 0.1 both count as horizontal.
bool TReta::RetaHorizontal() const { return std::fabs(EquacaoReta().m()) < kTangente10Graus; }

bool TReta::RetaVertical() const { return std::fabs(EquacaoReta().m()) > kTangente80Graus; }

bool TReta::PontoEstaAcima(const TPonto &p) const {
    const TEquacaoReta &equacao = EquacaoReta();
    if (equacao.RetaVertical())
        throw EPosicaoDoPontoIndeterminada(QStringLiteral(
            "Impossível determinar se a posição do ponto está acima ou abaixo, pois a reta é "
            "vertical"));
    // Above means a y no greater than the line's y at p.X: for y = x, p (2, 1) gives 1 <= 2, so
    // the result is true.
    return p.Y() <= equacao.GetY(p.X());
}

bool TReta::PontoEstaADireita(const TPonto &p) const {
    const TEquacaoReta &equacao = EquacaoReta();
    if (equacao.RetaVertical())
        return p.X() >= equacao.GetX(p.Y());
    if (equacao.m() == 0)
        throw EPosicaoDoPontoIndeterminada(QStringLiteral(
            "Impossível determinar se a posição do ponto está a direita ou a esquerda, pois a "
            "reta é horizontal"));
    // This is the line's x at height p.Y, solved from y = m x + q: m 2, q 0 and p (3, 4) give 2,
    // so p is on the right.
    return p.X() >= (p.Y() - equacao.q()) / equacao.m();
}

void TReta::RetaParalela(const TPonto &p, TReta &r) const {
    const TEquacaoReta &equacao = EquacaoReta();
    if (equacao.RetaVertical()) {
        r.SetCoordenadas(p.X(), FP1.Y(), p.X(), FP2.Y());
        return;
    }
    const double m = equacao.m();
    if (m == 0) {
        r.SetCoordenadas(FP1.X(), p.Y(), FP2.X(), p.Y());
        return;
    }
    const TEquacaoReta paralela(m, p);
    // Both ends are projected onto the parallel, so r keeps this segment's length and span: (0,
    // 0)-(2, 2) with p (0, 2) gives r (-1, 1)-(1, 3).
    const RPonto inicio = paralela.Interseccao(RetaPorPonto(-1 / m, FP1.X(), FP1.Y()));
    const RPonto fim = paralela.Interseccao(RetaPorPonto(-1 / m, FP2.X(), FP2.Y()));
    r.SetCoordenadas(inicio.X, inicio.Y, fim.X, fim.Y);
}

void TReta::RetaPerpendicular(const TPonto &p, TReta &r) const {
    const TEquacaoReta &equacao = EquacaoReta();
    RPonto pe;
    bool peAntes;
    if (equacao.RetaVertical()) {
        pe = {FP1.X(), p.Y()};
        // The foot comes first when p lies right of the vertical line, so r runs left to right.
        peAntes = p.X() > FP1.X();
    } else if (equacao.m() == 0) {
        pe = {p.X(), FP1.Y()};
        // The foot comes first unless its y exceeds p.Y, so the smaller y always leads.
        peAntes = !(FP1.Y() > p.Y());
    } else {
        pe = equacao.Interseccao(TEquacaoReta(-1 / equacao.m(), p));
        peAntes = p.X() > pe.X;
    }
    if (peAntes)
        r.SetCoordenadas(pe.X, pe.Y, p.X(), p.Y());
    else
        r.SetCoordenadas(p.X(), p.Y(), pe.X, pe.Y);
}

bool TReta::EstaEntreRetas(const TReta &reta1, const TReta &reta2) const {
    return FP1.EstaEntreRetas(reta1, reta2) && FP2.EstaEntreRetas(reta1, reta2);
}

bool TReta::EstaParcialmenteEntreRetas(const TReta &reta1, const TReta &reta2) const {
    return FP1.EstaEntreRetas(reta1, reta2) || FP2.EstaEntreRetas(reta1, reta2);
}

bool TReta::Equals(const TMyObject *value) const {
    const auto *other = dynamic_cast<const TReta *>(value);
    // Ends are compared in order, so a segment with P1 and P2 swapped is not equal.
    return TElementoGrafico::Equals(value) && other != nullptr && FP1.Equals(&other->FP1) &&
           FP2.Equals(&other->FP2);
}

QString TReta::ToString(int identity) const {
    return DumpIndent(identity) + QStringLiteral("{ \"P1\": { \"X\": ") + DumpFloat(FP1.X()) +
           QStringLiteral(", \"Y\": ") + DumpFloat(FP1.Y()) + QStringLiteral("}, \"P2\": { \"X\": ") +
           DumpFloat(FP2.X()) + QStringLiteral(", \"Y\": ") + DumpFloat(FP2.Y()) +
           QStringLiteral("} }");
}
