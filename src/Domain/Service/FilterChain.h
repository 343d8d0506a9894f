#pragma once

#include <cstdint>

// The filter chain a working image went through since it was last replaced,
// so that a caller can tell whether it suits the detector it is about to run.
enum class FilterChain : std::uint8_t {
    None,        // no filter ran
    Chain600Dpi, // WhiteBalance, ZeShold, Blur(2.0)
    NewChain,    // ConvertToGray, Blur(1.0), Openning, ThresholdAdaptive, RemovePixels
    Other        // anything else, including a partial or repeated chain
};
