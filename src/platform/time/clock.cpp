#include "platform/time/clock.h"

#include <algorithm>

namespace dw {

float Clock::BeginFrame(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.0f);
    ++frame_;
    frameRealDelta_ = realSeconds;
    realTime_ += realSeconds;
    frameGameDelta_ = std::min(realSeconds * timeScale_, kMaxCatchUp);
    gameTime_ += frameGameDelta_;
    return frameGameDelta_;
}

bool Clock::NextFixedStep() {
    // Steps are counted in whole multiples so float error never loses or gains a step.
    constexpr double kStep = 0.02;
    double next = static_cast<double>(fixedSteps_ + 1) * kStep;
    if (next > gameTime_ + 1e-9) {
        inFixedStep_ = false;
        return false;
    }
    ++fixedSteps_;
    fixedTime_ = next;
    inFixedStep_ = true;
    return true;
}

}  // namespace dw
