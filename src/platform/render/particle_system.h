#pragma once
// A simple particle emitter (playOnAwake: it starts playing before its first frame, so fields
// set right after it is made still count). While playing it emits `rateOverTime` particles per
// second (plus `burst` at once when it starts) from its object's position, each with a lifetime,
// speed and size drawn from ranges through the game's seeded generator, flying in a direction
// within `spreadDegrees` of the object's up direction. Particles keep their world position once
// emitted, age in game time, change colour and size over their life and are drawn as the
// `sprite` (or as round dots without one).
//
// Play starts (or resumes) emitting; Pause freezes emission and particles; Stop ends emission
// and lets the living particles finish; Clear removes the living particles. A non-looping
// system stops emitting after `duration` seconds.

#include <vector>

#include "platform/render/renderer.h"

namespace dw {

class ParticleSystem : public Renderer {
  public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
    };
    struct Range {
        float min = 0, max = 0;
    };

    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    float rateOverTime = 10;
    int burst = 0;
    int maxParticles = 500;
    Range startLifetime{1, 1};
    Range startSpeed{1, 1};
    Range startSize{0.1f, 0.1f};
    float spreadDegrees = 360;
    Vector3 gravity{0, 0, 0};  // world units per second squared
    Color startColor = Color::White();
    Color endColor = Color::White();
    float endSizeFactor = 1;  // size at the end of life, as a multiple of the start size
    Sprite sprite;
    bool useUnscaledTime = false;

    void Play();
    void Pause();
    void Stop();
    void Clear();
    // From Play until emission has ended and the last particle has died; false while paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Not playing and no particle alive.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    // Advances the system by `seconds`; Update calls it with the frame's duration.
    void Simulate(float seconds);

    void Start() override;
    void Update() override;
    Rect worldBounds() const override;
    void Draw(Painter& painter) const override;

  private:
    void Emit(int count);
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
};

}  // namespace dw
