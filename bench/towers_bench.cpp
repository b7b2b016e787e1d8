// Cost of a busy fixed step of the towers' game against bare Box2D moving and stepping the same
// bodies the same way, in the same run.
//
// The match: a map scene built as in the game on a serpentine road over the whole play field;
// 60 towers of the four built kinds (15 each, all four targeting modes) stand between the road's
// rows, 300 enemies of eight kinds walk the road (too healthy to die), and the projectiles in
// flight are topped up to 200 before every step (the towers' own shots included). Cases:
//   Towers/StepAndSearches  the busy fixed step: every FixedUpdate (walking, aiming, firing,
//                     flight), the physics step and its contact dispatch (hits), with the clock
//                     advanced as a frame does, then the due calls and routines: the target
//                     searches every 0.5 s, the delayed bursts and fireballs, the effects' ticks
//   Towers/Frame      a whole engine frame holding exactly one fixed step: also the target
//                     searches every 0.5 s, the delayed bursts, the effects' ticks, Update and
//                     the end of the frame
//   Bare/Box2D        a bare b2World with the same sensor shapes: the ground and road sensors,
//                     60 tower circles, 300 enemy bodies moved along the road and 200 projectile
//                     circles moved in straight lines (and renewed as they leave the field), all
//                     with SetTransform, then the world is stepped
// The ratios of the tower cases to the bare one are printed at the end (of the medians when
// run with --benchmark_repetitions).

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include "bench_support.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/map_file.h"
#include "content/map_scene.h"
#include "content/tower_prefabs.h"
#include "enemies/enemy.h"
#include "match/game_controller.h"
#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/store/data_folder.h"
#include "platform/time/scheduler.h"
#include "towers/place_tower.h"
#include "towers/projectile.h"
#include "towers/projectile_pools.h"
#include "towers/tower.h"
#include "waves/object_pooler.h"

namespace {

constexpr int kTowers = 60;
constexpr int kEnemies = 300;
constexpr int kProjectiles = 200;
constexpr float kStep = dw::Clock::kFixedStep;
constexpr int kWarmUpSteps = 100;
constexpr float kRoadWidth = 0.8f;
constexpr float kEnemySpeed = 1.2f;
constexpr float kProjectileSpeed = 14;

// The serpentine road: ten rows one unit apart, walked east and west in turn, closed by a
// return along the west edge.
std::vector<dw::Vector2> RoadCorners() {
    std::vector<dw::Vector2> c;
    for (int row = 0; row < 10; ++row) {
        float y = -4.5f + static_cast<float>(row);
        bool east = row % 2 == 0;
        c.push_back({east ? -8.0f : 6.0f, y});
        c.push_back({east ? 6.0f : -8.0f, y});
    }
    c.push_back({-8.6f, 4.5f});
    c.push_back({-8.6f, -4.5f});
    return c;
}

struct Road : dw::bench::ClosedRoad {
    Road() : ClosedRoad(RoadCorners()) {}
};

// The towers stand halfway between two rows of the road.
dw::Vector2 TowerSpot(int i) {
    int column = i % 7, gap = i / 7;
    return {-7.0f + 2.0f * static_cast<float>(column) + (gap % 2 ? 1.0f : 0.0f),
            -4.0f + static_cast<float>(gap)};
}

// Where an ambient projectile starts and which way it flies (world units, degrees).
struct Launch {
    dw::Vector2 at;
    float heading;
};
Launch RandomLaunch() {
    return {{dw::Random::Range(-8.0f, 6.0f), dw::Random::Range(-4.5f, 4.5f)},
            dw::Random::Range(0.0f, 360.0f)};
}

struct TempData {
    std::filesystem::path path;
    TempData() {
        path = std::filesystem::temp_directory_path() / "dunewatch_towers_bench";
        std::filesystem::create_directories(path);
        dw::store::SetDataFolder(path);
    }
    ~TempData() {
        dw::store::SetDataFolder({});
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const char* const kEnemyMix[] = {"ScarredMummy",   "MintMummy", "ArmoredMummy", "Skeleton",
                                 "GoldenSkeleton", "Sandman",   "Ibis",         "DarkSandman"};
const char* const kTowerKinds[] = {"Crossbow", "Slingshot", "Catapult", "Flamethrower"};

struct Match {
    TempData data;
    Road road;
    std::unique_ptr<dw::Engine> engine;
    std::vector<dw::Enemy*> enemies;
    std::vector<dw::Tower*> towers;

    Match() {
        dw::Random::InitState(1);
        dw::Application::SetScreenSize(1920, 1080);
        engine = std::make_unique<dw::Engine>();
        std::vector<dw::Vector2> roadA = road.corners;
        roadA.push_back(road.corners[0]);
        dw::Engine::RegisterScene("Benchmap", [roadA](dw::Scene& s) {
            dw::MapFile map;
            map.name = "Benchmap";
            map.roadA = roadA;
            map.roadWidth = kRoadWidth;
            map.arrowPosition = {-8, -3.4f};
            dw::BuildMapScene(s, map);
        });
        engine->LoadScene("Benchmap");
        dw::Scene& scene = engine->scene();
        // Pools large enough that no shot makes an extra: the ambient arrows and the towers'.
        auto* pooler = scene.Find("ObjectPooler")->GetComponent<dw::ObjectPooler>();
        for (auto& pool : pooler->pools)
            if (dw::ProjectilePrefab(pool.tag)) pool.size = pool.tag == "Arrow" ? 320 : 60;
        engine->Step(1.0f / 60);
        auto* gc = scene.Find("MainController")->GetComponent<dw::GameController>();
        gc->godMode = true;
        gc->money = 10000000;

        for (int i = 0; static_cast<int>(enemies.size()) < kEnemies; ++i) {
            const char* kind = kEnemyMix[i % 8];
            if (pooler->ReadyCount(kind) == 0) continue;
            dw::Enemy* e = pooler->SpawnFromPool(kind, {}, dw::Quaternion::Identity());
            e->ResetEnemyAttributes();
            enemies.push_back(e);
        }
        for (int i = 0; i < kTowers; ++i) {
            dw::GameObject& o =
                scene.Instantiate(*dw::TowerPrefab(kTowerKinds[i % 4]), dw::Vector3(TowerSpot(i)),
                                  dw::Quaternion::Identity());
            o.GetComponent<dw::PlaceTower>()->InitiateTower(true);
            towers.push_back(o.GetComponent<dw::Tower>());
        }
        engine->Step(1.0f / 60);  // first frames
        for (size_t i = 0; i < enemies.size(); ++i) {
            dw::Enemy& e = *enemies[i];
            int next = 0;
            dw::Vector2 at = road.Point(road.length * static_cast<float>(i) / kEnemies, &next);
            e.transform().SetPosition(at);
            e.target = road.Corner(next);
            e.nodes.clear();
            for (int lap = 0; lap < 200; ++lap)
                for (int k = 1; k <= road.size(); ++k) e.nodes.push_back(road.Corner(next + k));
            e.smoothRotation = false;
            e.speed = e.saveSpeed = kEnemySpeed;
            e.immuneToSlowDown = true;  // every enemy keeps the same pace in both worlds
            e.distanceTravelled = static_cast<float>(i) + 1;
            e.health = e.saveHealth = 100000000;
        }
        for (size_t i = 0; i < towers.size(); ++i) {
            dw::Tower& t = *towers[i];
            t.SetTargetingMode(static_cast<int>(i / 4) % 4 + 1);
            // Every upgrade bought, so that every kind of shot and the fireballs fly.
            t.initiatingTowers = true;
            for (int level = 0; level < 2; ++level) {
                t.UpgradeFirstPath(level);
                t.UpgradeSecondPath(level);
            }
            t.initiatingTowers = false;
        }
        dw::Time::SetTimeScale(1);
    }

    int Flying() const {
        int n = 0;
        for (dw::Transform* t : dw::ObjectPooler::Instance()->transform().children())
            if (t->gameObject().activeSelf() && t->gameObject().GetComponent<dw::Projectile>()) ++n;
        return n;
    }
    // Ambient arrows until 200 projectiles fly.
    void TopUp() {
        for (int n = Flying(); n < kProjectiles; ++n) {
            Launch l = RandomLaunch();
            dw::Projectile* p =
                dw::SpawnProjectile("Arrow", dw::Vector3(l.at), dw::Quaternion::AngleZ(l.heading));
            if (!p) return;
            p->speed = kProjectileSpeed;
            p->canHitIbis = true;
        }
    }
};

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

void BM_TowersStepAndSearches(benchmark::State& state) {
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

void BM_TowersFrame(benchmark::State& state) {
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

b2Body* AddBody(b2World& world, dw::Vector2 at) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {at.x, at.y};
    def.fixedRotation = true;
    def.allowSleep = false;
    def.gravityScale = 0;
    return world.CreateBody(&def);
}

void AddSensor(b2Body* body, const b2Shape& shape) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = true;
    body->CreateFixture(&fd);
}

void AddBox(b2Body* body, dw::Vector2 center, dw::Vector2 size, float angleRad) {
    b2PolygonShape box;
    box.SetAsBox(size.x / 2, size.y / 2, {center.x, center.y}, angleRad);
    AddSensor(body, box);
}

void AddCircle(b2Body* body, dw::Vector2 center, float radius) {
    b2CircleShape circle;
    circle.m_p = {center.x, center.y};
    circle.m_radius = radius;
    AddSensor(body, circle);
}

struct Counting final : b2ContactListener {
    int64_t begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
};

void BM_BareBox2D(benchmark::State& state) {
    const Match& m = TheMatch();
    const Road& road = m.road;
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);
    Counting listener;
    world.SetContactListener(&listener);
    AddBox(AddBody(world, {0, 0}),
           {(dw::kPlayLeft + dw::kPlayRight) / 2, (dw::kPlayBottom + dw::kPlayTop) / 2},
           {dw::kPlayRight - dw::kPlayLeft, dw::kPlayTop - dw::kPlayBottom}, 0);
    b2Body* roadBody = AddBody(world, {0, 0});
    for (int i = 0; i + 1 <= road.size(); ++i) {
        dw::Vector2 a = road.Corner(i), b = road.Corner(i + 1), d = b - a;
        AddBox(roadBody, (a + b) / 2, {d.Magnitude(), kRoadWidth}, std::atan2(d.y, d.x));
    }
    for (int i = 0; i <= road.size(); ++i) AddCircle(roadBody, road.Corner(i), kRoadWidth / 2);
    for (int i = 0; i < kTowers; ++i) AddCircle(AddBody(world, TowerSpot(i)), {0, 0}, 0.36f);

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
        world.Step(kStep, 1, 1);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    for (auto _ : state) step();
    state.counters["contacts"] = world.GetContactCount();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Bare/Box2D", BM_BareBox2D)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Towers/StepAndSearches", BM_TowersStepAndSearches)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Towers/Frame", BM_TowersFrame)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dw::bench::RatioReporter reporter([](const dw::bench::RatioReporter::Times& times) {
        auto bare = times.find("Bare/Box2D");
        if (bare == times.end() || bare->second <= 0) return;
        for (const auto& [name, t] : times) {
            if (name.rfind("Towers/", 0) != 0) continue;
            std::printf("ratio %s / Bare/Box2D = %.2f%s\n", name.c_str(), t / bare->second,
                        name == "Towers/StepAndSearches" ? " (target <= 2.00)" : "");
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gMatch.reset();
    return 0;
}
