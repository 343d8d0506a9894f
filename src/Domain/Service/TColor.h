#pragma once

#include <cstdint>

// A colour as the drawing code passes it around: 0x00BBGGRR (red in the low
// byte).
using TColor = std::uint32_t;
