/*
 * Runs a particle emitter whose state lies in three flags: playing_ covers the time from Play
 * until the last particle is gone, emitting_ the part that makes new ones, and paused_ freezes
 * both. Simulate ages and removes particles, emits new ones and clears the flags when the run is
 * over. Draw and worldBounds only read the result.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/random.h"
#include "platform/time/clock.h"

namespace dw {

namespace {
float Sample(ParticleSystem::Range r) {
    // Equal bounds take no number from the shared generator, so a fixed setting does not shift the
    // sequence that others draw from.
    return r.min == r.max ? r.min : Random::Range(r.min, r.max);
}
Color Mix(Color a, Color b, float t) {
    return {mathf::Lerp(a.r, b.r, t), mathf::Lerp(a.g, b.g, t), mathf::Lerp(a.b, b.b, t),
            mathf::Lerp(a.a, b.a, t)};
}
}  // namespace

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Resuming keeps the clock and the emission remainder and does not repeat the burst.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    if (burst > 0) Emit(burst);
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Stop() {
    emitting_ = false;
    paused_ = false;
    // With particles still alive, playing_ stays set so that Simulate keeps moving them and clears
    // it after the last one.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    Vector3 origin = t.position();
    // An unrotated object gives 90 degrees, which is +y; a spread of 30 then draws angles from 75
    // to 105.
    float up = t.eulerZ() + 90.0f;
    // Particles over the limit are dropped, not postponed, as Simulate has already taken them off
    // emitDebt_.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        Particle p;
        p.position = origin;
        float angle = (up + Random::Range(-spreadDegrees / 2, spreadDegrees / 2)) * kDeg2Rad;
        float speed = Sample(startSpeed);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        // The floor keeps the division by lifetime in Draw away from zero.
        p.lifetime = std::max(Sample(startLifetime), 1e-3f);
        p.size = Sample(startSize);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (!playing_ || paused_ || !(seconds > 0)) return;
    // Old particles move and expire before new ones are emitted, so newcomers start at age 0 and
    // can use the places just freed under maxParticles.
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float span = seconds;
        // Emission stops exactly at the duration: with duration 1 and time_ 0.9, a step of 0.3
        // emits for only 0.1 seconds.
        if (!looping) span = std::max(0.0f, std::min(seconds, duration - time_));
        emitDebt_ += span * std::max(rateOverTime, 0.0f);
        // The fraction is carried over, so the rate holds at any frame length: at 10 per second,
        // steps of 0.25 emit 2 and keep 0.5, then emit 3.
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    time_ += seconds;
    if (!looping && time_ >= duration) emitting_ = false;
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

Rect ParticleSystem::worldBounds() const {
    if (particles_.empty()) {
        Vector3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Particle& p : particles_) {
        // Uses the larger of the start and end size, so the bounds hold the particle at any age.
        float h = p.size * std::max(1.0f, endSizeFactor) / 2;
        minX = std::min(minX, p.position.x - h);
        maxX = std::max(maxX, p.position.x + h);
        minY = std::min(minY, p.position.y - h);
        maxY = std::max(maxY, p.position.y + h);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void ParticleSystem::Draw(Painter& painter) const {
    for (const Particle& p : particles_) {
        // Stays below 1, because Simulate removes particles that have reached their lifetime.
        float life = p.age / p.lifetime;
        Color c = Mix(startColor, endColor, life);
        float size = p.size * mathf::Lerp(1.0f, endSizeFactor, life);
        if (sprite.empty()) {
            painter.CircleWorld(p.position, size / 2, c, Color::Clear(), 0);
        } else {
            SpriteDraw d;
            d.sprite = sprite;
            d.color = c;
            painter.SpriteWorld(d, p.position, {size, size});
        }
    }
}

}  // namespace dw
