/*
 * Computes the geometry of one written line of a sheet from the strokes and hyphens it refers to:
 * its length, its distances from the left and right margins, its inclination and whether a hyphen
 * lies below it. Both margin distances share DistanciaLateral, which receives the hyphen's
 * distance method as a member pointer so that one rule serves both sides.
 */
#include "Domain/Model/TLinhaDaFolha.h"

#include <limits>
#include <memory>

#include "Domain/Model/PlatformExceptions.h"
#include "Domain/Model/THifen.h"
#include "Domain/Model/TListaLinhas.h"
#include "Domain/Model/TPalo.h"

namespace {

const QString kLinhaSemPalos = QStringLiteral("A linha da folha não possui palos.");

using DistanciaDoHifen = double (THifen::*)(const TReta &margem) const;

// The distance of one end of a line from its margin: the stroke's, replaced by
// the marked hyphen's when that is not larger (a NaN keeps the stroke's);
// +infinity with neither.
double DistanciaLateral(const TPalo *palo, const THifen *hifen, DistanciaDoHifen distanciaDoHifen,
                        const TReta &margem) {
    // Infinity as the starting value lets any real distance replace it, and it marks an end with
    // neither a stroke nor a hyphen.
    double distancia = std::numeric_limits<double>::infinity();
    if (palo != nullptr)
        distancia = palo->DistanciaMargensLaterais(margem);
    // A cleared hyphen is ignored even when it is set.
    if (hifen != nullptr && !hifen->IsClear()) {
        const double distanciaHifen = (hifen->*distanciaDoHifen)(margem);
        // A NaN compares false, so it never replaces the stroke's distance; a tie goes to the
        // hyphen.
        if (distanciaHifen <= distancia)
            distancia = distanciaHifen;
    }
    return distancia;
}

} // namespace

TLinhaDaFolha &TLinhaDaFolha::Create(TListaLinhas &linhas) {
    // The reference is taken before the move, because the unique_ptr is empty afterwards; the list
    // then owns the line.
    auto linha = std::make_unique<TLinhaDaFolha>();
    TLinhaDaFolha &criada = *linha;
    linhas.Add(std::move(linha));
    return criada;
}

double TLinhaDaFolha::Comprimento() const {
    // A line holding only a hyphen has no strokes, so its length is 0.
    if (FPaloInicial == nullptr || FPaloFinal == nullptr)
        return 0;
    return FPaloInicial->DistanciaEntreBases(*FPaloFinal);
}

double TLinhaDaFolha::DistanciaMargemEsquerda(const TReta &margemEsquerda) const {
    return DistanciaLateral(FPaloInicial, FHifenEsquerda, &THifen::DistanciaMargemEsquerda,
                            margemEsquerda);
}

double TLinhaDaFolha::DistanciaMargemDireita(const TReta &margemDireita) const {
    return DistanciaLateral(FPaloFinal, FHifenDireita, &THifen::DistanciaMargemDireita,
                            margemDireita);
}

double TLinhaDaFolha::Inclinacao(const TReta &margemEsquerda) const {
    WUMO_ASSERT(FPaloInicial != nullptr && FPaloFinal != nullptr, kLinhaSemPalos);
    const TPonto &inicio = FPaloInicial->Base();
    const TPonto &fim = FPaloFinal->Base();
    const TReta linha(inicio.X(), inicio.Y(), fim.X(), fim.Y());
    // A zero-length vector has no angle, so coinciding bases give 0.
    if (linha.Comprimento() == 0)
        return 0;
    // Subtracting 90 makes a line perpendicular to the margin read 0 degrees.
    double inclinacao = linha.AnguloVectorGraus(margemEsquerda) - 90;
    // A margin whose second point is above its first points the other way, so the sign is reversed
    // to match a margin drawn downwards.
    if (margemEsquerda.P2().EstaAcima(margemEsquerda.P1()))
        inclinacao = -inclinacao;
    return inclinacao;
}

bool TLinhaDaFolha::HifenEstaAbaixo(const THifen &hifen) const {
    WUMO_ASSERT(FPaloInicial != nullptr, kLinhaSemPalos);
    const TPonto &base = FPaloInicial->Base();
    // Both ends must be below, so a hyphen that crosses the height of the base does not count.
    return hifen.Reta().P1().EstaAbaixo(base) && hifen.Reta().P2().EstaAbaixo(base);
}
