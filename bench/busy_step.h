#pragma once
// The cases the two busy-match benchmarks share (towers_bench, tower_kinds_bench): the busy
// fixed step with its searches, a whole frame, and the bare worlds that move and step the same
// bodies the same way. A match type gives `engine`, `road`, `enemies`, `TopUp()`, `Flying()`
// and `spinners` (the spots of the towers whose two blades turn without pause: one turn in
// 0.4 s). Topping up the projectiles is timed with the step, as the bare worlds time their
// renewals.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bare_box2d.h"
#include "busy_match.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/time/scheduler.h"

namespace dw::bench {

inline constexpr float kStep = dw::Clock::kFixedStep;
inline constexpr int kWarmUpSteps = 100;

// The fixed step as the frame runs it, with the clock advanced, and then the due calls and
// routines: the target searches every 0.5 s, the delayed bursts and fireballs, the effects'
// ticks. The per-frame walks of every component (Update, LateUpdate) are left out.
inline void StepAndSearches(dw::Engine& engine) {
    dw::Clock& clock = engine.clock();
    dw::Scheduler& scheduler = engine.scheduler();
    clock.BeginFrame(kStep);
    while (clock.NextFixedStep()) {
        scheduler.SetClocks(clock.GameTime(), clock.RealTime(), clock.FrameCount());
        engine.scene().RunFixedUpdate();
        engine.physics().Step(kStep);
        engine.physics().DispatchContacts();
    }
    clock.EndFixedSteps();
    scheduler.SetClocks(clock.GameTime(), clock.RealTime(), clock.FrameCount());
    scheduler.RunDue(clock.GameTime(), clock.RealTime(), clock.FrameCount());
    engine.scene().FlushDestroyed();
}

template <class Match>
void WarmUp(Match& m) {
    for (int i = 0; i < kWarmUpSteps; ++i) {
        m.TopUp();
        m.engine->Step(kStep);
    }
}

template <class Match>
void RunStepAndSearches(benchmark::State& state, Match& m) {
    WarmUp(m);
    for (auto _ : state) {
        m.TopUp();
        StepAndSearches(*m.engine);
    }
    state.counters["flying"] = m.Flying();
}

template <class Match>
void RunFrame(benchmark::State& state, Match& m) {
    WarmUp(m);
    for (auto _ : state) {
        m.TopUp();
        m.engine->Step(kStep);
    }
    state.counters["flying"] = m.Flying();
    state.counters["colliders"] = static_cast<double>(m.engine->physics().colliderCount());
    state.counters["touching"] = static_cast<double>(m.engine->physics().touchingPairCount());
}

// The same bodies moved the same way in a bare world (BareWorld or BareBroadPhase): ground and
// road sensors, the tower circles, the spinning towers' blade boxes, the enemies with the
// match's own shapes walked along the road, the projectile circles flown in straight lines and
// renewed as they leave the field, enemies and projectiles in the game's contact groups.
template <class World, class Match>
void RunBare(benchmark::State& state, const Match& m) {
    const SerpentineRoad& road = m.road;
    World world;
    world.AddGroundAndRoad(road, kRoadWidth);
    for (int i = 0; i < kTowers; ++i) world.AddCircle(world.AddBody(TowerSpot(i)), {0, 0}, 0.36f);

    struct Spinner {
        int body;
        dw::Vector2 at;
        float angle;
    };
    std::vector<Spinner> spinners;
    for (int spot : m.spinners)
        for (float start : {0.0f, 1.5707964f}) {
            Spinner s{world.AddBody(TowerSpot(spot)), TowerSpot(spot), start};
            world.AddBox(s.body, {0, 0}, {0.99f, 0.22f}, 0);
            spinners.push_back(s);
        }

    struct Walker {
        int body;
        dw::Vector2 at;
        int next;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < kEnemies; ++i) {
        int next = 0;
        dw::Vector2 at = road.Point(road.length * static_cast<float>(i) / kEnemies, &next);
        int body = world.AddBody(at);
        // The shape of the match's enemy in that place, in world units.
        const dw::Enemy& e = *m.enemies[static_cast<size_t>(i)];
        float scale = e.transform().localScale().x;
        if (auto* c = e.gameObject().template GetComponent<dw::CircleCollider2D>())
            world.AddCircle(body, {0, 0}, c->radius * scale, kEnemyFilter);
        else if (auto* b = e.gameObject().template GetComponent<dw::BoxCollider2D>())
            world.AddBox(body, {0, 0}, b->size * scale, 0, kEnemyFilter);
        walkers.push_back({body, at, next});
    }
    struct Flier {
        int body;
        dw::Vector2 at, velocity;
        float age;
    };
    std::vector<Flier> fliers;
    auto launch = [](Flier& f) {
        Launch l = RandomLaunch();
        f.at = l.at;
        f.velocity =
            dw::Vector2{std::cos(l.heading * dw::kDeg2Rad), std::sin(l.heading * dw::kDeg2Rad)} *
            kProjectileSpeed;
        f.age = 0;
    };
    for (int i = 0; i < kProjectiles; ++i) {
        Flier f{world.AddBody({}), {}, {}, 0};
        world.AddCircle(f.body, {0, 0}, 0.07f, kProjectileFilter);
        launch(f);
        fliers.push_back(f);
    }
    auto step = [&] {
        for (Walker& w : walkers) {
            dw::Vector2 target = road.Corner(w.next);
            dw::Vector2 d = target - w.at;
            float len = d.Magnitude(), move = kEnemySpeed * kStep;
            if (len < 0.01f) {
                w.next = (w.next + 1) % road.size();
                target = road.Corner(w.next);
                d = target - w.at;
                len = d.Magnitude();
            }
            w.at = len <= move ? target : w.at + d * (move / len);
            world.Move(w.body, w.at, std::atan2(d.y, d.x));
        }
        for (Flier& f : fliers) {
            f.age += kStep;
            f.at = f.at + f.velocity * kStep;
            if (f.age > 2.5f || std::fabs(f.at.x) > 9 || std::fabs(f.at.y) > 5) launch(f);
            world.Move(f.body, f.at, 0);
        }
        for (Spinner& s : spinners) {
            s.angle -= 6.2831853f * kStep / 0.4f;
            world.Move(s.body, s.at, s.angle);
        }
        world.Step(kStep);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    for (auto _ : state) step();
    state.counters["candidates"] = static_cast<double>(world.candidates());
}

// Prints each case under `prefix` against both bare worlds, with the goal of the busy step.
inline void PrintBusyRatios(const RatioReporter::Times& times, const std::string& prefix) {
    for (const char* baseline : {"Bare/Box2D", "Bare/BroadPhase"}) {
        auto bare = times.find(baseline);
        if (bare == times.end() || bare->second <= 0) continue;
        for (const auto& [name, t] : times) {
            if (name.rfind(prefix, 0) != 0) continue;
            bool target = bare->first == "Bare/Box2D" && name == prefix + "StepAndSearches";
            std::printf("ratio %s / %s = %.2f%s\n", name.c_str(), baseline, t / bare->second,
                        target ? " (target <= 1.50)" : "");
        }
    }
}

}  // namespace dw::bench
