#pragma once

#include "Domain/Service/TObjetoDetectado.h"

class IMyBitmap;
class TReta;

// Finds the dark objects that a line drawn through a row of strokes crosses
// on a filtered sheet image; each object becomes one stroke.
class IDetectorDeObjetos {
public:
    virtual ~IDetectorDeObjetos() = default;

    // The object number of pixel (x, y) in the detector's last labelling,
    // 0 for background. Detectors that do not label raise EAppAbstractException.
    virtual int GetPixelMap(int x, int y) const = 0;
    virtual TObjetosDetectados Detectar(IMyBitmap &myBitmap, const TReta &reta) = 0;
};
