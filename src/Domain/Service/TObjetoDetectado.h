#pragma once

#include <cstdint>
#include <vector>

#include "Domain/Service/TRect.h"

class TReta;

// A dark object that a detector found along a drawn line, reduced to the
// segment from its top end (TX, Rect.Top) to its bottom end (BX, Rect.Bottom).
// Rect is the object's extent; Weight its size in pixels where the detector
// counts them, otherwise 0.
struct TObjetoDetectado {
    std::int32_t TX = 0;
    std::int32_t BX = 0;
    TRect Rect;
    std::int32_t Weight = 0;

    // Sets reta to the segment from the top end to the bottom end, so that P1
    // is the top end.
    void CopyTo(TReta &reta) const;
    // Rect.Right - Rect.Left.
    std::int32_t Largura() const { return Rect.Right - Rect.Left; }
};

using TObjetosDetectados = std::vector<TObjetoDetectado>;
