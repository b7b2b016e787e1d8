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
    // The tolerance lets float frame lengths such as 0.02f (just under 0.02) count as a step.
    if (next > gameTime_ + 1e-6) {
        inFixedStep_ = false;
        return false;
    }
    ++fixedSteps_;
    fixedTime_ = next;
    inFixedStep_ = true;
    return true;
}

}  // namespace dw

#include "platform/core/engine.h"

namespace dw::Time {
static Clock& C() {
    return Engine::Current().clock();
}
float deltaTime() {
    return C().DeltaTime();
}
float unscaledDeltaTime() {
    return C().UnscaledDeltaTime();
}
float fixedDeltaTime() {
    return C().FixedDeltaTime();
}
float timeScale() {
    return C().TimeScale();
}
void SetTimeScale(float scale) {
    C().SetTimeScale(scale);
}
double time() {
    return C().GameTime();
}
double realtimeSinceStartup() {
    return C().RealTime();
}
uint64_t frameCount() {
    return C().FrameCount();
}
}  // namespace dw::Time
