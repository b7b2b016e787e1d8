// Cost of a busy fixed step of the towers' game against bare Box2D moving and stepping the same
// bodies the same way, in the same run.
//
// The match: a map scene built as in the game on a serpentine road over the whole play field;
// 60 towers of the four built kinds (15 each, all four targeting modes) stand between the road's
// rows, 300 enemies of eight kinds walk the road (too healthy to die), and the projectiles in
// flight are topped up to 200 before every step (the towers' own shots included); the topping
// up is timed with the step, as the bare world times its renewals. Cases:
//   Towers/StepAndSearches  the busy fixed step: every FixedUpdate (walking, aiming, firing,
//                     flight), the physics step and its contact dispatch (hits), with the clock
//                     advanced as a frame does, then the due calls and routines: the target
//                     searches every 0.5 s, the delayed bursts and fireballs, the effects' ticks
//   Towers/Frame      a whole engine frame holding exactly one fixed step: also the target
//                     searches every 0.5 s, the delayed bursts, the effects' ticks, Update and
//                     the end of the frame
//   Bare/Box2D        a bare b2World with the same sensor shapes: the ground and road sensors,
//                     60 tower circles, 300 enemy bodies with the match's own enemy shapes moved
//                     along the road and 200 projectile circles moved in straight lines (and
//                     renewed as they leave the field), all with SetTransform, then the world is
//                     stepped; enemies and projectiles in the contact groups the game gives them
//   Bare/BroadPhase   the same shapes moved the same way in Box2D's broad phase alone, pairs of
//                     moved leaves tested by b2TestOverlap: the least Box2D work for the same
//                     contacts, as the engine does it
// The ratios of the tower cases to the bare one are printed at the end (of the medians when
// run with --benchmark_repetitions).

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include "bare_box2d.h"
#include "bench_support.h"
#include "busy_match.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/time/scheduler.h"

namespace {

using dw::bench::kEnemies;
using dw::bench::kEnemyFilter;
using dw::bench::kEnemySpeed;
using dw::bench::kProjectileFilter;
using dw::bench::kProjectiles;
using dw::bench::kProjectileSpeed;
using dw::bench::kRoadWidth;
using dw::bench::kTowers;
using dw::bench::Launch;
using dw::bench::RandomLaunch;
using dw::bench::TowerSpot;
using Road = dw::bench::SerpentineRoad;
using Match = dw::bench::BusyMatch;

constexpr float kStep = dw::Clock::kFixedStep;
constexpr int kWarmUpSteps = 100;

std::unique_ptr<Match> gMatch;
Match& TheMatch() {
    if (!gMatch) gMatch = std::make_unique<Match>(1920, 1080, "dunewatch_towers_bench");
    return *gMatch;
}

void FixedStep(dw::Engine& engine) {
    engine.scene().RunFixedUpdate();
    engine.physics().Step(kStep);
    engine.physics().DispatchContacts();
}

// The fixed step as the frame runs it, with the clock advanced, and then the due calls and
// routines: the target searches every 0.5 s, the delayed bursts and fireballs, the effects'
// ticks. The per-frame walks of every component (Update, LateUpdate) are left out.
void StepAndSearches(dw::Engine& engine) {
    dw::Clock& clock = engine.clock();
    dw::Scheduler& scheduler = engine.scheduler();
    clock.BeginFrame(kStep);
    while (clock.NextFixedStep()) {
        scheduler.SetClocks(clock.GameTime(), clock.RealTime(), clock.FrameCount());
        FixedStep(engine);
    }
    clock.EndFixedSteps();
    scheduler.SetClocks(clock.GameTime(), clock.RealTime(), clock.FrameCount());
    scheduler.RunDue(clock.GameTime(), clock.RealTime(), clock.FrameCount());
    engine.scene().FlushDestroyed();
}

void BM_TowersStepAndSearches(benchmark::State& state) {
    Match& m = TheMatch();
    for (int i = 0; i < kWarmUpSteps; ++i) {
        m.TopUp();
        m.engine->Step(kStep);
    }
    for (auto _ : state) {
        m.TopUp();
        StepAndSearches(*m.engine);
    }
    state.counters["flying"] = m.Flying();
}

void BM_TowersFrame(benchmark::State& state) {
    Match& m = TheMatch();
    for (int i = 0; i < kWarmUpSteps; ++i) {
        m.TopUp();
        m.engine->Step(kStep);
    }
    for (auto _ : state) {
        m.TopUp();
        m.engine->Step(kStep);
    }
    state.counters["flying"] = m.Flying();
    state.counters["colliders"] = static_cast<double>(m.engine->physics().colliderCount());
    state.counters["touching"] = static_cast<double>(m.engine->physics().touchingPairCount());
}

// ---- bare Box2D -----------------------------------------------------------------------------

// The same bodies moved the same way in a bare world (BareWorld or BareBroadPhase).
template <class World>
void BM_Bare(benchmark::State& state) {
    const Match& m = TheMatch();
    const Road& road = m.road;
    World world;
    world.AddGroundAndRoad(road, kRoadWidth);
    for (int i = 0; i < kTowers; ++i) world.AddCircle(world.AddBody(TowerSpot(i)), {0, 0}, 0.36f);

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
        if (auto* c = e.gameObject().GetComponent<dw::CircleCollider2D>())
            world.AddCircle(body, {0, 0}, c->radius * scale, kEnemyFilter);
        else if (auto* b = e.gameObject().GetComponent<dw::BoxCollider2D>())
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
        world.Step(kStep);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    for (auto _ : state) step();
    state.counters["candidates"] = static_cast<double>(world.candidates());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Bare/Box2D", BM_Bare<dw::bench::BareWorld>)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Bare/BroadPhase", BM_Bare<dw::bench::BareBroadPhase>)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Towers/StepAndSearches", BM_TowersStepAndSearches)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Towers/Frame", BM_TowersFrame)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dw::bench::RatioReporter reporter([](const dw::bench::RatioReporter::Times& times) {
        for (const char* baseline : {"Bare/Box2D", "Bare/BroadPhase"}) {
            auto bare = times.find(baseline);
            if (bare == times.end() || bare->second <= 0) continue;
            for (const auto& [name, t] : times) {
                if (name.rfind("Towers/", 0) != 0) continue;
                bool target = bare->first == "Bare/Box2D" && name == "Towers/StepAndSearches";
                std::printf("ratio %s / %s = %.2f%s\n", name.c_str(), baseline, t / bare->second,
                            target ? " (target <= 1.50)" : "");
            }
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gMatch.reset();
    return 0;
}
