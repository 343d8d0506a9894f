#pragma once

class IMyBitmap;
class TFolhaDeTeste;

// Turns the lines drawn through the rows of a sheet into strokes.
class IDetectorDePalos {
public:
    virtual ~IDetectorDePalos() = default;

    // Fills the stroke sets of folha, in list order, with the strokes found
    // along their lines on imagem, the sheet's filtered working image. Errors
    // of the object detector propagate; the sets handled before keep their
    // new strokes.
    virtual void DetectarPalos(TFolhaDeTeste &folha, IMyBitmap &imagem) = 0;
};
