#pragma once

#include <cstdint>

// Why a stroke is suspect: too small, too large, slanted beyond the usual to
// the right or to the left, or duplicating a neighbouring stroke.
enum TTipoSuspeitaPalo : std::uint8_t {
    tspPequeno,
    tspGrande,
    tspInclinadoDireita,
    tspInclinadoEsquerda,
    tspDuplicado
};
