// Cost of a busy fixed step with the towers spread over every built kind, against bare Box2D
// moving and stepping the same bodies the same way, in the same run.
//
// The match: the busy match's map, road and enemies (busy_match.h), but its 60 towers cycle
// through all eight built kinds (crossbow, melee, catapult, minigun, slingshot, flamethrower,
// warship, dual blaster; the warships stand on the land, as placement is not judged here), each
// with every upgrade bought: the melee towers spin both blades without pause, the miniguns throw
// two rocks a shot, the dual blasters two burning spikes, the warships six arrows. Projectiles
// in flight are topped up with ambient arrows to 200 before every step. Cases:
//   Kinds/StepAndSearches  the busy fixed step: every FixedUpdate, the physics step and its
//                     contact dispatch (hits, blade touches), the clock advanced as a frame does,
//                     then the due calls and routines (searches, delayed shots, effect ticks)
//   Kinds/Frame       a whole engine frame holding exactly one fixed step
//   Bare/Box2D        a bare b2World with the same sensor shapes: ground and road sensors, 60
//                     tower circles, the melee towers' blade boxes turned every step, 300 enemy
//                     bodies moved along the road and 200 projectile circles moved in straight
//                     lines, all with SetTransform, then the world is stepped
// The ratios of the kinds cases to the bare one are printed at the end.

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
#include "platform/physics/physics_world.h"
#include "platform/time/scheduler.h"
#include "towers/melee.h"

namespace {

using dw::bench::AddBody;
using dw::bench::AddBox;
using dw::bench::AddCircle;
using dw::bench::AddGroundAndRoad;
using dw::bench::CountingListener;
using dw::bench::kEnemies;
using dw::bench::kEnemySpeed;
using dw::bench::kProjectiles;
using dw::bench::kProjectileSpeed;
using dw::bench::kRoadWidth;
using dw::bench::kTowers;
using dw::bench::Launch;
using dw::bench::RandomLaunch;
using dw::bench::TowerSpot;
using dw::bench::UseEngineSettings;
using Road = dw::bench::SerpentineRoad;

// The busy match with its towers of every built kind. The constructor builds the plain busy
// match first (its towers of four kinds), then replaces the towers.
struct KindsMatch : dw::bench::BusyMatch {
    std::vector<int> meleeSpots;

    KindsMatch() : BusyMatch(1920, 1080, "dunewatch_tower_kinds_bench") {
        dw::Scene& scene = engine->scene();
        for (dw::Tower* t : towers) scene.Destroy(t->gameObject());
        towers.clear();
        engine->Step(1.0f / 60);
        const std::vector<std::string_view>& kinds = dw::BuiltTowerKinds();
        for (int i = 0; i < kTowers; ++i) {
            std::string_view kind = kinds[static_cast<size_t>(i) % kinds.size()];
            dw::GameObject& o = scene.Instantiate(*dw::TowerPrefab(kind), dw::Vector3(TowerSpot(i)),
                                                  dw::Quaternion::Identity());
            o.GetComponent<dw::PlaceTower>()->InitiateTower(true);
            towers.push_back(o.GetComponent<dw::Tower>());
            if (kind == "Melee") meleeSpots.push_back(i);
        }
        engine->Step(1.0f / 60);
        for (size_t i = 0; i < towers.size(); ++i) {
            dw::Tower& t = *towers[i];
            t.SetTargetingMode(static_cast<int>(i / 8) % 4 + 1);
            t.initiatingTowers = true;
            for (int level = 0; level < 2; ++level) {
                t.UpgradeFirstPath(level);
                t.UpgradeSecondPath(level);
            }
            t.initiatingTowers = false;
        }
    }
};
using Match = KindsMatch;

constexpr float kStep = dw::Clock::kFixedStep;
constexpr int kWarmUpSteps = 100;

std::unique_ptr<Match> gMatch;
Match& TheMatch() {
    if (!gMatch) gMatch = std::make_unique<Match>();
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

void BM_KindsStepAndSearches(benchmark::State& state) {
    Match& m = TheMatch();
    for (int i = 0; i < kWarmUpSteps; ++i) {
        m.TopUp();
        m.engine->Step(kStep);
    }
    for (auto _ : state) {
        state.PauseTiming();
        m.TopUp();
        state.ResumeTiming();
        StepAndSearches(*m.engine);
    }
    state.counters["flying"] = m.Flying();
}

void BM_KindsFrame(benchmark::State& state) {
    Match& m = TheMatch();
    for (int i = 0; i < kWarmUpSteps; ++i) {
        m.TopUp();
        m.engine->Step(kStep);
    }
    for (auto _ : state) {
        state.PauseTiming();
        m.TopUp();
        state.ResumeTiming();
        m.engine->Step(kStep);
    }
    state.counters["flying"] = m.Flying();
    state.counters["colliders"] = static_cast<double>(m.engine->physics().colliderCount());
    state.counters["touching"] = static_cast<double>(m.engine->physics().touchingPairCount());
}

// ---- bare Box2D -----------------------------------------------------------------------------

void BM_BareBox2D(benchmark::State& state) {
    const Match& m = TheMatch();
    const Road& road = m.road;
    b2World world(b2Vec2(0, 0));
    UseEngineSettings(world);
    CountingListener listener;
    world.SetContactListener(&listener);
    AddGroundAndRoad(world, road, kRoadWidth);
    for (int i = 0; i < kTowers; ++i) AddCircle(AddBody(world, TowerSpot(i)), {0, 0}, 0.36f);
    // Two blades per melee tower, spinning without pause: one turn in 0.4 s.
    struct Spinner {
        b2Body* body;
        dw::Vector2 at;
        float angle;
    };
    std::vector<Spinner> spinners;
    for (int spot : m.meleeSpots)
        for (float start : {0.0f, 1.5707964f}) {
            Spinner s{AddBody(world, TowerSpot(spot)), TowerSpot(spot), start};
            AddBox(s.body, {0, 0}, {0.99f, 0.22f}, 0);
            spinners.push_back(s);
        }

    struct Walker {
        b2Body* body;
        dw::Vector2 at;
        int next;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < kEnemies; ++i) {
        int next = 0;
        dw::Vector2 at = road.Point(road.length * static_cast<float>(i) / kEnemies, &next);
        b2Body* body = AddBody(world, at);
        AddCircle(body, {0, 0}, 0.3f);
        walkers.push_back({body, at, next});
    }
    struct Flier {
        b2Body* body;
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
        Flier f{AddBody(world, {}), {}, {}, 0};
        AddCircle(f.body, {0, 0}, 0.07f);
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
            w.body->SetTransform({w.at.x, w.at.y}, std::atan2(d.y, d.x));
        }
        for (Flier& f : fliers) {
            f.age += kStep;
            f.at = f.at + f.velocity * kStep;
            if (f.age > 2.5f || std::fabs(f.at.x) > 9 || std::fabs(f.at.y) > 5) launch(f);
            f.body->SetTransform({f.at.x, f.at.y}, 0);
        }
        for (Spinner& s : spinners) {
            s.angle -= 6.2831853f * kStep / 0.4f;
            s.body->SetTransform({s.at.x, s.at.y}, s.angle);
        }
        world.Step(kStep, 1, 1);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    for (auto _ : state) step();
    state.counters["contacts"] = world.GetContactCount();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Bare/Box2D", BM_BareBox2D)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Kinds/StepAndSearches", BM_KindsStepAndSearches)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Kinds/Frame", BM_KindsFrame)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dw::bench::RatioReporter reporter([](const dw::bench::RatioReporter::Times& times) {
        auto bare = times.find("Bare/Box2D");
        if (bare == times.end() || bare->second <= 0) return;
        for (const auto& [name, t] : times) {
            if (name.rfind("Kinds/", 0) != 0) continue;
            std::printf("ratio %s / Bare/Box2D = %.2f%s\n", name.c_str(), t / bare->second,
                        name == "Kinds/StepAndSearches" ? " (target <= 1.50)" : "");
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gMatch.reset();
    return 0;
}
