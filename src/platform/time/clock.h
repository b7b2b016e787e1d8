#pragma once
// The game clock. Game time runs at real time x game speed (any speed >= 0); physics runs in
// fixed steps of game time, as many per frame as game time requires, with at most
// kMaxCatchUp seconds of game time per frame so that a long stall does not snowball.

#include <cstdint>

namespace dw {

class Clock {
  public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxCatchUp = 0.3333333f;

    // Starts a frame that lasted `realSeconds` of real time; returns the game seconds it adds.
    float BeginFrame(float realSeconds);
    // True while another fixed step fits into the game time of this frame; advances the
    // physics clock by one step.
    bool NextFixedStep();
    void EndFixedSteps() { inFixedStep_ = false; }

    // Duration of the current step in game time: the fixed step inside a physics step, the
    // frame's game duration elsewhere.
    float DeltaTime() const { return inFixedStep_ ? kFixedStep : frameGameDelta_; }
    float UnscaledDeltaTime() const { return frameRealDelta_; }
    float FixedDeltaTime() const { return kFixedStep; }
    bool InFixedStep() const { return inFixedStep_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    double GameTime() const { return inFixedStep_ ? fixedTime_ : gameTime_; }
    double RealTime() const { return realTime_; }
    uint64_t FrameCount() const { return frame_; }

  private:
    float timeScale_ = 1;
    float frameGameDelta_ = 0, frameRealDelta_ = 0;
    double gameTime_ = 0, realTime_ = 0, fixedTime_ = 0;
    bool inFixedStep_ = false;
    uint64_t frame_ = 0;
    uint64_t fixedSteps_ = 0;
};

// Read-only view of the running engine's clock, for game code.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float timeScale();
void SetTimeScale(float scale);
double time();
double realtimeSinceStartup();
uint64_t frameCount();
}  // namespace Time

}  // namespace dw
