#pragma once

#include <cstdint>

// A rectangle of whole pixels given by its four sides, in this order; the
// sides are stored as given, so Right may lie left of Left.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};
