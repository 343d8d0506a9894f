#pragma once

#include <cstdint>
#include <memory>

#include "Domain/Model/TMyObject.h"

class IMyBitmap;
class TBordaAcumulador;

// The ink cross-section of a stroke on one image row: its left and right
// edges (-1 when none was found) and the darkest pixel of the window scanned.
class TBordaObject : public TMyObject {
public:
    // A copy of the five fields of borda.
    static std::unique_ptr<TBordaObject> Create(const TBordaObject &borda);
    // Looks for the edge in the window x1..x2 of row y. The threshold is the
    // mean of every pixel seen in the accepted windows of this trace, this one
    // included, capped at 250 while the window holds a pixel darker than 250.
    // No edge is found when the darkest pixel leaves the span of the previous
    // edge or nothing is darker than the threshold; then the accumulator is
    // left as it was. Pixels outside the image read as white paper.
    static std::unique_ptr<TBordaObject> CreateDetectarBorda(int x1, int x2, int y,
                                                             TBordaAcumulador &bordaAcumulador,
                                                             const IMyBitmap &imagem);

    // The level of pixel (x, y); white (255) outside the image.
    static int LerPixel(const IMyBitmap &imagem, int x, int y);

    int EsquerdaX() const { return FEsquerdaX; }
    int EsquerdaY() const { return FY; }
    int DireitaX() const { return FDireitaX; }
    int DireitaY() const { return FY; }
    int PontoMaisEscuroX() const { return FPontoMaisEscuroX; }
    int PontoMaisEscuroY() const { return FPontoMaisEscuroY; }

    // The edge, or the darkest pixel where the edge is missing.
    int EsquerdaXAjustada() const;
    int DireitaXAjustada() const;
    int EsquerdaYAjustada() const;
    int DireitaYAjustada() const;
    int CentroX() const;
    int CentroY() const;

    // Both edges were found.
    bool IsValid() const { return FEsquerdaX != -1 && FDireitaX != -1; }

private:
    TBordaObject() = default;

    int FEsquerdaX = -1;
    int FY = -1;
    int FDireitaX = -1;
    int FPontoMaisEscuroX = 0;
    int FPontoMaisEscuroY = 0;
};
