#pragma once

// The zoom factors a view steps through (1.0 shows one image pixel per
// screen pixel), and the range every zoom of the view is kept in.
namespace ZoomLadder {

inline constexpr double kMinZoom = 0.05;
inline constexpr double kMaxZoom = 32.0;

// The first step above zoom; kMaxZoom from there on.
double StepIn(double zoom);
// The first step below zoom; kMinZoom from there on.
double StepOut(double zoom);
// zoom kept inside kMinZoom..kMaxZoom.
double Clamp(double zoom);

} // namespace ZoomLadder
