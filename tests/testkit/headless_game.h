#pragma once
// A headless engine for tests: its own temporary data folder, a fixed random seed and a
// 1920x1080 screen; time advances only when the test says so, in whole frames.

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/time/clock.h"
#include "testkit/temp_dir.h"

namespace dw::testing {

class HeadlessGame {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit HeadlessGame(uint64_t seed = 1);
    ~HeadlessGame();

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    InputState& input() { return engine_->input(); }
    const TempDir& dataDir() const { return dataDir_; }

    void Frame(float seconds = kFrame) { engine_->Step(seconds); }
    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) engine_->Step(seconds);
    }
    // One frame without game time: new objects get their first frame, nothing moves.
    void Settle() {
        float speed = Time::timeScale();
        Time::SetTimeScale(0);
        Frame();
        Time::SetTimeScale(speed);
    }
    // Game time in frames of exactly one physics step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Frame(Clock::kFixedStep);
    }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / Clock::kFixedStep + 0.5f)); }

    // Runs whole frames of `frame` seconds of real time until `seconds` have passed.
    void Advance(float seconds, float frame = kFrame) { engine_->Advance(seconds, frame); }

    GameObject& Create(std::string name) { return scene().CreateObject(std::move(name)); }

    // A press and release of the primary button at a screen position, one frame each.
    void Click(Vector2 screen);

  private:
    TempDir dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace dw::testing
