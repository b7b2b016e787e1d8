#pragma once
// The ladder of angles that turned sprites are kept at.
//
// A software renderer turns a texture pixel by pixel on every draw (and makes two temporary
// surfaces for it); the sprite cache instead keeps each sprite turned once to the steps of a
// fixed ladder and copies the nearest step unscaled. 512 steps put every edge pixel of a
// 100-pixel picture within a third of a pixel of where the exact angle puts it; in a busy
// match fewer than half a percent of the screen's pixels change by more than 8 levels.

namespace dw::sdl {

inline constexpr int kAngleSteps = 512;
// A sprite still turning (its step new within the last half second) is drawn at the nearest of
// every eighth step: 64 pictures a sprite, soon all made, instead of a new one every few
// frames; it is drawn at its own step again once it holds an angle.
inline constexpr int kTurningSteps = 64;

// The step of the ladder nearest to `degrees` (any value; non-finite counts as 0), in
// [0, kAngleSteps).
int AngleStep(double degrees);
// The heading of a step in degrees, in [0, 360).
double StepDegrees(int step);

}  // namespace dw::sdl
