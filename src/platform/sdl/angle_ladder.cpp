/*
 * Converts between headings in degrees and the steps of a ladder that wraps round at a full turn.
 */
#include "platform/sdl/angle_ladder.h"

#include <cmath>

namespace dw::sdl {

int AngleStep(double degrees) {
    if (!std::isfinite(degrees)) return 0;
    double turns = degrees / 360.0;
    // Taking off the floor brings negative angles into range: -90 gives 0.75 of a turn, step 384.
    // An angle of 359.9 rounds up to 512, which the remainder below turns into 0.
    auto step = static_cast<long long>(std::llround((turns - std::floor(turns)) * kAngleSteps));
    return static_cast<int>(step % kAngleSteps);
}

double StepDegrees(int step) {
    int s = ((step % kAngleSteps) + kAngleSteps) % kAngleSteps;
    return 360.0 * s / kAngleSteps;
}

}  // namespace dw::sdl
