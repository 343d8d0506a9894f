#pragma once

#include <QString>

#include "Domain/Service/BlackRegions.h"
#include "Domain/Service/IDetectorDeObjetos.h"

// The detector of every sheet that is not 600 dpi. Its image went through the
// new filter chain, so it is 8-bit grey and strictly black (0) or white (255).
// It labels the eight-connected black regions of the whole image once, cuts
// the strokes that hang from a region too wide to be one stroke, and answers
// each line with the regions whose top-to-bottom segment crosses it. The
// labelling is kept under the image's hash, so the stroke sets of one sheet
// share it.
class TDetectorDeObjetosLabeling : public IDetectorDeObjetos {
public:
    // Reads the hash, the size and the rows of the image; cutting writes white
    // pixels into it.
    TObjetosDetectados Detectar(IMyBitmap &myBitmap, const TReta &reta) override;
    // Raises EArgumentOutOfRangeException outside the labelled image.
    int GetPixelMap(int x, int y) const override;

    // The number of objects of the last labelling.
    int NumeroDeObjetos() const { return FNumeroDeObjetos; }

private:
    void Limpar();
    void Rotular(const IMyBitmap &myBitmap);
    // Cuts the tall parts of every object wider than 562 pixels from it;
    // returns whether there was such an object.
    bool DividirObjetosLargos(IMyBitmap &myBitmap) const;
    void CentralizarExtremos();
    TObjetosDetectados Selecionar(const TReta &reta) const;

    // Empty until an image is labelled, so the first call always labels.
    QString FImageHash;
    // The object number of each pixel: object k is black region k.
    BlackRegions FRegioes;
    int FNumeroDeObjetos = 0;
    // Entry k describes object k; entry 0 stands for the background.
    TObjetosDetectados FObjetosDetectados;
};
