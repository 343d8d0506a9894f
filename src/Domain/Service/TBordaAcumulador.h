#pragma once

#include <cstdint>

// The running state of one edge trace: the sum and the number of the pixels
// sampled in the windows of the edges accepted so far, and the span of the
// last accepted edge.
class TBordaAcumulador {
public:
    std::int64_t Soma() const { return FSoma; }
    int Quantidade() const { return FQuantidade; }
    int X1Anterior() const { return FX1Anterior; }
    int X2Anterior() const { return FX2Anterior; }

    // Whether the darkest pixel of a window left the span of the last accepted
    // edge; false before the first one.
    bool PontoMaisEscuroEstaForaDaFaixa(int ptoMaisEscuroX) const;
    // Accepts an edge.
    void ProximaBorda(int pX1Anterior, int pX2Anterior, std::int64_t pSoma, int pQuantidade);

private:
    std::int64_t FSoma = 0;
    int FQuantidade = 0;
    int FX1Anterior = -2;
    int FX2Anterior = -2;
    bool FPrimeiraBorda = true;
};
