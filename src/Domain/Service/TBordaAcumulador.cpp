/*
 * Keeps one edge trace's running pixel sum and count, and checks each new window's darkest pixel
 * against the last accepted span.
 */
#include "Domain/Service/TBordaAcumulador.h"

bool TBordaAcumulador::PontoMaisEscuroEstaForaDaFaixa(int ptoMaisEscuroX) const {
    if (FPrimeiraBorda)
        return false;
    return ptoMaisEscuroX < FX1Anterior || ptoMaisEscuroX > FX2Anterior;
}

void TBordaAcumulador::ProximaBorda(int pX1Anterior, int pX2Anterior, std::int64_t pSoma,
                                    int pQuantidade) {
    FX1Anterior = pX1Anterior;
    FX2Anterior = pX2Anterior;
    FSoma = pSoma;
    FQuantidade = pQuantidade;
    // From here on, windows are checked against the span.
    FPrimeiraBorda = false;
}
