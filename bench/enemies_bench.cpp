// Cost of one fixed step with 500 enemies walking, against bare Box2D moving and stepping the
// same bodies the same way, in the same run.
//
// The match: a map scene built as in the game (its pools of about a thousand enemies, the ground
// and road sensors, the interface) on a looped road. 500 enemies of every kind are spread evenly
// along it, a third of them walking smoothly (turning gradually) and the rest node to node;
// every fourth is slowed by slime, every fifth burns and every sixth is poisoned (those effects
// tick outside the physics step). Two roads:
//   Field    a serpentine over the whole play field, 159 units long: about 0.3 units between
//            neighbours, like a dense late round on a long map
//   Crowded  a rectangle from (-7, -4) to (6, 4), 42 units long: the enemies overlap their
//            neighbours many times over, so the contacts dominate
// and two placements of 500 enemies walking together at one speed, node to node, without slime
// (so that nothing spreads them), on the Field road:
//   Spot     all spawned on one spot, the road's start: every enemy overlaps every other
//   Spread   spread evenly along the road
// Enemies never meet enemies, so the one-spot crowd makes no contact per pair and costs about
// what the spread one does: the ratio Spot / Spread is printed (target <= 1.5). A last layout,
//   Survival the survival horde after 20 minutes (kSurvivalHorde enemies of the horde's kinds,
//            in turn) spread along the Field road, walking and affected as in Field (target
//            <= 1.5 against bare Box2D as well)
// Cases, for each road:
//   Enemies/FixedStep  the physics step of a frame: every component's FixedUpdate (the enemies'
//                      walking), the physics step and its contact dispatch
//   Enemies/Frame      a whole engine frame holding exactly one fixed step (with the effects'
//                      ticks, the interface's Update and the end of the frame)
//   Bare/Box2D         a bare b2World with the same sensor shapes: the 500 enemy bodies, the
//                      ground box and the road's boxes and circles; each enemy body is moved by
//                      plain code along the same road at the same speed in the same mode, with
//                      SetTransform, then the world is stepped the same way
//   Bare/BroadPhase    the same shapes moved the same way in Box2D's broad phase alone, with the
//                      pairs of moved leaves tested by b2TestOverlap: the least Box2D work for
//                      the same contacts, as the engine does it
// The ratios of the enemy cases to the bare one of the same road are printed at the end (of the
// medians when run with --benchmark_repetitions).

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include "bare_box2d.h"
#include "bench_support.h"
#include "busy_match.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/map_file.h"
#include "content/map_scene.h"
#include "content/survival_content.h"
#include "enemies/enemy.h"
#include "match/game_controller.h"
#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/store/data_folder.h"
#include "waves/object_pooler.h"

namespace {

constexpr int kEnemies = 500;
constexpr int kLaps = 200;
constexpr float kStep = dw::Clock::kFixedStep;
constexpr int kWarmUpSteps = 50;
using dw::bench::kEnemyFilter;
using dw::bench::kRoadWidth;

// A closed road with a name for the benchmark's cases.
struct Road : dw::bench::ClosedRoad {
    std::string name;
    Road(std::string n, std::vector<dw::Vector2> c)
        : ClosedRoad(std::move(c)), name(std::move(n)) {}
};

Road FieldRoad() {
    return Road("Field", dw::bench::SerpentineCorners());
}

Road CrowdedRoad() {
    return Road("Crowded", {{-7, -4}, {6, -4}, {6, 4}, {-7, 4}});
}

// The placements, as the benchmarks' argument.
enum Layout { kField, kCrowded, kSpot, kSpread, kSurvival, kLayouts };
const char* const kLayoutNames[] = {"field", "crowded", "spot", "spread", "survival"};

// The one speed of the Spot and Spread walkers (world units per second).
constexpr float kTogetherSpeed = 1.2f;

// One walker as both worlds see it.
struct Walker {
    dw::Vector2 position;
    int nextCorner;  // index into the road's corners
    float speed;
    bool smooth;
    float headingDeg;
    float radius;  // circle, or 0 for a box
    dw::Vector2 box;
    float scale;  // the object's scale (the deities' collision boxes are in their own units)
};

const char* const kMix[] = {"ScarredMummy",   "MintMummy",   "ArmoredMummy",  "Skeleton",
                            "GoldenSkeleton", "MummyWagon",  "SkeletonWagon", "StoneMan",
                            "Sandman",        "DarkSandman", "Ibis",          "UndeadChariot",
                            "MummyKing",      "Anubis",      "Khnum",         "Sobek"};

// The survival horde on the map after 20 minutes: the held defences of tests/content/survival
// see at most 15 at once before they fall (near 11 minutes); the lines' rates and the kinds'
// times on the road give about 34 at 20 minutes with nothing shot, the deities and wagon
// passengers round it up.
constexpr int kSurvivalHorde = 40;

int EnemyCount(Layout layout) {
    return layout == kSurvival ? kSurvivalHorde : kEnemies;
}

// The kinds spawned in a layout, in turn.
std::vector<std::string> KindsOf(Layout layout) {
    if (layout != kSurvival) return std::vector<std::string>(std::begin(kMix), std::end(kMix));
    std::vector<std::string> kinds;
    for (const auto& line : dw::SurvivalLines()) kinds.push_back(line.enemyName);
    return kinds;
}

// ---- the match ------------------------------------------------------------------------------

struct Match {
    dw::bench::TempData data{"dunewatch_enemies_bench"};
    Road road;
    std::unique_ptr<dw::Engine> engine;
    std::vector<dw::Enemy*> enemies;

    Match(Road r, Layout layout) : road(std::move(r)) {
        const bool together = layout == kSpot || layout == kSpread;
        engine = dw::bench::OpenLoopMap(road.corners, 1920, 1080);
        engine->Step(1.0f / 60);
        dw::Scene& scene = engine->scene();
        auto* gc = scene.Find("MainController")->GetComponent<dw::GameController>();
        gc->godMode = true;
        // Round robin over the kinds while their pools last.
        auto* pooler = dw::ObjectPooler::Instance();
        const std::vector<std::string> kinds = KindsOf(layout);
        const int count = EnemyCount(layout);
        for (int i = 0; static_cast<int>(enemies.size()) < count; ++i) {
            const std::string& kind = kinds[i % kinds.size()];
            if (pooler->ReadyCount(kind) == 0) continue;
            auto& queue = pooler->poolDictionary.at(kind);
            dw::GameObject* next = queue.front().Get();
            gc->SpawnEnemy(kind);
            enemies.push_back(next->GetComponent<dw::Enemy>());
        }
        engine->Step(1.0f / 60);  // their first frame
        for (size_t i = 0; i < enemies.size(); ++i) {
            dw::Enemy& e = *enemies[i];
            int next = 0;
            float along = layout == kSpot ? 0 : road.length * static_cast<float>(i) / count;
            dw::Vector2 at = road.Point(along, &next);
            e.transform().SetPosition(at);
            e.target = road.Corner(next);
            e.nodes.clear();
            for (int lap = 0; lap < kLaps; ++lap)
                for (int k = 1; k <= road.size(); ++k) e.nodes.push_back(road.Corner(next + k));
            e.smoothRotation = !together && i % 3 == 0;
            if (together) e.speed = e.saveSpeed = kTogetherSpeed;
            dw::Vector2 d = road.Corner(next) - at;
            e.transform().SetRotation(dw::Quaternion::AngleZ(std::atan2(d.y, d.x) * dw::kRad2Deg));
            if (!together && i % 4 == 0) e.SlimeSlowdown(1, 1000000);
            if (i % 5 == 0) e.SetEnemyOnFire(0, 1000000);
            if (i % 6 == 0) e.SetEnemyOnPoison(0, 1000000);
        }
        dw::Time::SetTimeScale(1);
    }

    std::vector<Walker> Walkers() const {
        std::vector<Walker> out;
        for (dw::Enemy* e : enemies) {
            Walker w{};
            dw::Vector3 p = e->transform().position();
            w.position = p.XY();
            w.nextCorner = 0;
            for (int k = 0; k < road.size(); ++k)
                if (road.Corner(k) == e->target.XY()) w.nextCorner = k;
            w.speed = e->speed;
            w.smooth = e->smoothRotation;
            w.headingDeg = e->transform().eulerZ();
            w.scale = e->transform().localScale().x;
            if (auto* c = e->gameObject().GetComponent<dw::CircleCollider2D>())
                w.radius = c->radius;
            if (auto* b = e->gameObject().GetComponent<dw::BoxCollider2D>()) w.box = b->size;
            out.push_back(w);
        }
        return out;
    }
};

// The match of one layout, made on first use. One engine is current at a time, so the match of
// another layout is ended first; main ends the last one before the program's statics go.
std::unique_ptr<Match> gMatch;
int gMatchLayout = -1;

Match& MatchOn(int layout) {
    if (!gMatch || gMatchLayout != layout) {
        gMatch.reset();
        gMatch = std::make_unique<Match>(layout == kCrowded ? CrowdedRoad() : FieldRoad(),
                                         static_cast<Layout>(layout));
        gMatchLayout = layout;
    }
    return *gMatch;
}

void FixedStep(dw::Engine& engine) {
    engine.scene().RunFixedUpdate();
    engine.physics().Step(kStep);
    engine.physics().DispatchContacts();
}

int64_t OnRoad(const Match& m) {
    int64_t n = 0;
    for (dw::Enemy* e : m.enemies) n += e->gameObject().activeSelf();
    return n;
}

void BM_EnemiesFixedStep(benchmark::State& state) {
    Match& m = MatchOn(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpSteps; ++i) FixedStep(*m.engine);
    for (auto _ : state) FixedStep(*m.engine);
    state.counters["enemies"] = static_cast<double>(OnRoad(m));
    state.counters["colliders"] = static_cast<double>(m.engine->physics().colliderCount());
    state.counters["touching"] = static_cast<double>(m.engine->physics().touchingPairCount());
}

void BM_EnemiesFrame(benchmark::State& state) {
    Match& m = MatchOn(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpSteps; ++i) m.engine->Step(kStep);
    for (auto _ : state) m.engine->Step(kStep);
    state.counters["enemies"] = static_cast<double>(OnRoad(m));
}

// ---- bare Box2D -----------------------------------------------------------------------------

// The enemies' walking in plain code: the same road, speeds and switching distances.
void Walk(const Road& road, Walker& w) {
    float step = w.speed * kStep;
    dw::Vector2 target = road.Corner(w.nextCorner);
    dw::Vector2 d = target - w.position;
    float angle = std::atan2(d.y, d.x) * dw::kRad2Deg;
    if (w.smooth) {
        if (d.Magnitude() < 0.5f) w.nextCorner = (w.nextCorner + 1) % road.size();
        float h = w.headingDeg * dw::kDeg2Rad;
        w.position = w.position + dw::Vector2{std::cos(h), std::sin(h)} * step;
        float turn = std::remainder(angle - w.headingDeg, 360.0f);
        w.headingDeg += turn * std::min(1.0f, w.speed * 3 * kStep);
    } else {
        if (d.Magnitude() < 0.01f) {
            w.nextCorner = (w.nextCorner + 1) % road.size();
            target = road.Corner(w.nextCorner);
            d = target - w.position;
        }
        float len = d.Magnitude();
        w.position = len <= step ? target : w.position + d * (step / len);
        w.headingDeg = angle;
    }
}

// The same enemy bodies moved the same way in a bare world (BareWorld or BareBroadPhase).
template <class World>
void BM_Bare(benchmark::State& state) {
    const Match& m = MatchOn(static_cast<int>(state.range(0)));
    const Road& roadShape = m.road;
    std::vector<Walker> walkers = m.Walkers();
    World world;
    world.AddGroundAndRoad(roadShape, kRoadWidth);
    std::vector<int> bodies;
    for (const Walker& w : walkers) {
        int body = world.AddBody(w.position);
        if (w.radius > 0)
            world.AddCircle(body, {0, 0}, w.radius * w.scale, kEnemyFilter);
        else
            world.AddBox(body, {0, 0}, {w.box.x * w.scale, w.box.y * w.scale}, 0, kEnemyFilter);
        bodies.push_back(body);
    }
    auto step = [&] {
        for (size_t i = 0; i < walkers.size(); ++i) {
            Walk(roadShape, walkers[i]);
            world.Move(bodies[i], walkers[i].position, walkers[i].headingDeg * dw::kDeg2Rad);
        }
        world.Step(kStep);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    world.ResetCounts();
    for (auto _ : state) step();
    state.counters["candidates"] = static_cast<double>(world.candidates());
}

// The argument is the layout; all cases of one layout run together.
void Register(int layout) {
    std::string suffix = std::string("/") + kLayoutNames[layout];
    benchmark::RegisterBenchmark(("Bare/Box2D" + suffix).c_str(), BM_Bare<dw::bench::BareWorld>)
        ->Arg(layout)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Bare/BroadPhase" + suffix).c_str(),
                                 BM_Bare<dw::bench::BareBroadPhase>)
        ->Arg(layout)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Enemies/FixedStep" + suffix).c_str(), BM_EnemiesFixedStep)
        ->Arg(layout)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Enemies/Frame" + suffix).c_str(), BM_EnemiesFrame)
        ->Arg(layout)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    for (int layout = 0; layout < kLayouts; ++layout) Register(layout);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Each enemy case against the bare world on the same road.
    dw::bench::RatioReporter reporter([](const dw::bench::RatioReporter::Times& times) {
        for (const char* baseline : {"Bare/Box2D", "Bare/BroadPhase"})
            for (const auto& [name, t] : times) {
                if (name.rfind("Bare/", 0) == 0) continue;
                std::string layout = name.substr(name.find('/', name.find('/') + 1));
                auto bare = times.find(baseline + layout);
                if (bare == times.end() || bare->second <= 0) continue;
                bool target = bare->first.rfind("Bare/Box2D/", 0) == 0 &&
                              (name.rfind("Enemies/FixedStep/field/", 0) == 0 ||
                               name.rfind("Enemies/FixedStep/survival/", 0) == 0);
                std::printf("ratio %s / %s = %.2f%s\n", name.c_str(), bare->first.c_str(),
                            t / bare->second, target ? " (target <= 1.50)" : "");
            }
        for (const char* c : {"Enemies/FixedStep", "Enemies/Frame"}) {
            auto spot = times.find(std::string(c) + "/spot/" + std::to_string(kSpot));
            auto spread = times.find(std::string(c) + "/spread/" + std::to_string(kSpread));
            if (spot == times.end() || spread == times.end() || spread->second <= 0) continue;
            std::printf("ratio %s / %s = %.2f (target <= 1.50)\n", spot->first.c_str(),
                        spread->first.c_str(), spot->second / spread->second);
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gMatch.reset();
    return 0;
}
