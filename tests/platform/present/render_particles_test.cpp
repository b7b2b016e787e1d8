// The particle emitter: emission over time, the play/pause/stop/clear states, determinism.

#include <gtest/gtest.h>

#include "platform/headless/recording_painter.h"
#include "platform/render/particle_system.h"
#include "testkit/headless_game.h"

namespace dw::testing {
namespace {

// Steps a particle emitter by hand and compares particle counts, states and painted calls with
// values worked out beforehand. The shared setup uses ten particles a second that live exactly one
// second, so a count follows from the simulated time. From there the tests walk through play,
// pause, stop and clear, compare runs with equal and different seeds, and record what drawing asks
// of the painter.
class Particles : public ::testing::Test {
  protected:
    // The settings go in after AddComponent but before the frame, because Start runs in that frame
    // and reads playOnAwake. The frame has zero length, so even an emitter that starts playing has
    // emitted nothing yet.
    ParticleSystem& Make(bool playOnAwake = true) {
        GameObject& o = game.Create("smoke");
        o.transform().SetPosition({1, 1});
        auto& p = o.AddComponent<ParticleSystem>();
        p.playOnAwake = playOnAwake;
        p.rateOverTime = 10;
        p.startLifetime = {1, 1};
        p.startSpeed = {1, 2};
        game.Frame(0);  // Start: plays when asked to
        return p;
    }
    HeadlessGame game;
};

TEST_F(Particles, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    ParticleSystem& p = Make(false);
    EXPECT_TRUE(p.isStopped());
    p.burst = 3;
    p.Play();
    EXPECT_EQ(p.particleCount(), 3) << "the burst comes at once";
    p.Simulate(0.5f);
    // 3 from the burst plus 10 * 0.5 from the rate.
    EXPECT_EQ(p.particleCount(), 8);
    p.Simulate(0.6f);  // the burst has lived its second
    // After 1.1 s the rate has given 11 particles and the three of the burst are past their
    // second: 3 + 11 - 3 = 11.
    EXPECT_EQ(p.particleCount(), 11);
    EXPECT_TRUE(p.isPlaying());
    for (const auto& q : p.particles()) {
        float speed = q.velocity.Magnitude();
        EXPECT_GE(speed, 1 - 1e-4f);
        EXPECT_LE(speed, 2 + 1e-4f);
    }
}

TEST_F(Particles, PauseStopAndClear) {
    ParticleSystem& p = Make(true);
    p.Simulate(0.5f);
    ASSERT_EQ(p.particleCount(), 5);
    // This is a copy, so it keeps the old position while the system is stepped on.
    Vector3 before = p.particles()[0].position;
    p.Pause();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isPaused());
    p.Simulate(0.5f);
    EXPECT_EQ(p.particleCount(), 5) << "paused: nothing emitted";
    EXPECT_EQ(p.particles()[0].position, before) << "paused: nothing moves";
    p.Play();
    EXPECT_TRUE(p.isPlaying()) << "Play resumes a paused system";
    p.Stop();
    p.Simulate(0.5f);
    EXPECT_EQ(p.particleCount(), 5) << "stopped: the living particles go on";
    EXPECT_TRUE(p.isPlaying());
    // The youngest particle was born no later than 0.5 s into the run and has since lived through
    // 0.5 + 0.6 s, so all are gone. Only then does the system count as stopped.
    p.Simulate(0.6f);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_TRUE(p.isStopped());
    p.Play();
    p.Simulate(0.3f);
    p.Clear();
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_TRUE(p.isPlaying()) << "Clear removes particles but keeps emitting";
}

TEST_F(Particles, ANonLoopingRunEndsAfterItsDuration) {
    ParticleSystem& p = Make(false);
    p.looping = false;
    p.duration = 0.3f;
    p.Play();
    p.Simulate(1.0f);  // a long frame emits only the duration's share
    // 10 * 0.3 = 3, although the step itself is a full second.
    EXPECT_EQ(p.particleCount(), 3);
    p.Simulate(1.0f);
    EXPECT_TRUE(p.isStopped());
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    // Each run builds a game of its own from the seed. The lambda returns the particles by value,
    // so they outlive that game.
    auto run = [](uint64_t seed) {
        HeadlessGame own(seed);
        GameObject& o = own.Create("sparks");
        auto& p = o.AddComponent<ParticleSystem>();
        p.startSpeed = {1, 2};
        own.Frames(30);
        return p.particles();
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Positions are compared exactly: equal seeds must repeat every step, not just come close.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a[0].position, c[0].position);
}

TEST_F(Particles, DrawsColourAndSizeOverLife) {
    ParticleSystem& p = Make(false);
    // With no rate and a burst of one there is exactly one particle to draw.
    p.rateOverTime = 0;
    p.burst = 1;
    p.startSize = {0.2f, 0.2f};
    p.endSizeFactor = 3;
    p.startColor = Color::Rgb(255, 0, 0, 255);
    p.endColor = Color::Rgb(0, 0, 255, 0);
    p.Play();
    // Half of the one-second life: the size factor is midway between 1 and 3, so 0.2 becomes 0.4,
    // and red and alpha are midway between 1 and 0.
    p.Simulate(0.5f);
    RecordingPainter painter;
    p.Draw(painter);
    auto dots = painter.Of(RecordingPainter::Kind::CircleWorld);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_NEAR(dots[0].size.x, 0.2f, 1e-5f) << "radius half of the doubled size";
    EXPECT_NEAR(dots[0].color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(dots[0].color.a, 0.5f, 1e-5f);
    p.sprite = {"fx/spark"};
    // Drops the circle recorded by the first Draw, so that only the second one is counted.
    painter.Reset();
    p.Draw(painter);
    ASSERT_EQ(painter.Of(RecordingPainter::Kind::SpriteWorld).size(), 1u);
    Rect b = p.worldBounds();
    EXPECT_GT(b.width, 0.4f);
}

}  // namespace
}  // namespace dw::testing
