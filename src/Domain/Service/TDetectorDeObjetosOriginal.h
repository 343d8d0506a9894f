#pragma once

#include <memory>
#include <vector>

#include "Domain/Service/IDetectorDeObjetos.h"
#include "Domain/Service/TPaloDetectado.h"

class ILoggerService;

// The detector of sheets stored at 600 dpi, whose image went through the old
// filter chain. A preliminary scan cuts the drawn line into dark runs, one per
// stroke; each stroke is then traced along its edges, with a threshold that is
// the running mean of the pixels seen, so it adapts to each stroke. It only
// reads the image.
class TDetectorDeObjetosOriginal : public IDetectorDeObjetos {
public:
    explicit TDetectorDeObjetosOriginal(std::shared_ptr<ILoggerService> logger);

    // Raises EAppAbstractException: this detector keeps no pixel map.
    int GetPixelMap(int x, int y) const override;
    // The strokes along reta, left to right. Raises ETesteInvalido when the
    // line's rounded first X is not left of its rounded last X.
    TObjetosDetectados Detectar(IMyBitmap &myBitmap, const TReta &reta) override;

private:
    using TPalosDetectados = std::vector<std::unique_ptr<TPaloDetectado>>;

    // The dark runs along reta longer than 6 pixels, each as a stroke whose
    // central segment is the run.
    TPalosDetectados DeteccaoPreliminar(const IMyBitmap &myBitmap, const TReta &reta) const;

    std::shared_ptr<ILoggerService> FLogger;
};
