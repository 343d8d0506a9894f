#include "UI/Folha/ZoomLadder.h"

#include <algorithm>
#include <array>

namespace ZoomLadder {

namespace {

// Each step about a third to a half larger than the one before, so that two
// steps out of a close-up still leave the object large.
constexpr std::array kSteps{0.05, 0.075, 0.1, 0.15, 0.2, 0.25, 0.33, 0.5, 0.67, 0.75, 1.0,
                            1.5,  2.0,   3.0, 4.0,  6.0, 8.0,  12.0, 16.0, 24.0, 32.0};

// Zooms this close count as equal, so that a zoom already on a step (up to
// rounding) moves to the next one.
constexpr double kTolerance = 1e-6;

} // namespace

double StepIn(double zoom) {
    const auto next = std::find_if(kSteps.begin(), kSteps.end(),
                                   [zoom](double step) { return step > zoom * (1 + kTolerance); });
    return next == kSteps.end() ? kMaxZoom : *next;
}

double StepOut(double zoom) {
    const auto next = std::find_if(kSteps.rbegin(), kSteps.rend(),
                                   [zoom](double step) { return step < zoom * (1 - kTolerance); });
    return next == kSteps.rend() ? kMinZoom : *next;
}

double Clamp(double zoom) {
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

} // namespace ZoomLadder
