// Cost of the trigger physics per fixed step, against bare Box2D in the same run.
//
// The scene: 300 small circles walking a looped road (like enemies, each moved every step) and
// 200 larger still circles scattered over the field (like tower ranges). Every object carries a
// trivial component counting its contact events.
//   Engine/Frame      a whole engine frame holding exactly one fixed step: the movers' FixedUpdate,
//                     the physics step and the contact dispatch, and the other per-frame passes
//   Engine/Physics    only the physics layer: objects moved from the loop, Step + DispatchContacts
//   Bare/Box2D        a bare b2World with the same sensor circles on dynamic bodies, moved the
//                     same way with SetTransform, stepped the same way, with a counting listener
//   Bare/BroadPhase   the least Box2D work for the same contacts, as the engine now does it:
//                     the circles in b2DynamicTrees moved with MoveProxy and the pairs of moved
//                     leaves tested with b2TestOverlap, begins and ends counted
// The ratios of the engine cases to each bare one are printed at the end (of the medians when
// run with --benchmark_repetitions); the target is against the world step, and the ratio to the
// broad phase is what the engine layer itself costs.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include "bare_box2d.h"
#include "bench_support.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"

namespace {

constexpr int kMovers = 300;
constexpr int kStill = 200;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;

// A looped road around the field: a rectangle from (-7, -4) to (6, 4).
constexpr float kRoadW = 13, kRoadH = 8, kRoadLength = 2 * (kRoadW + kRoadH);

struct Layout {
    struct Mover {
        float start, speed, lane, radius;
    };
    struct Still {
        float x, y, radius;
    };
    std::vector<Mover> movers;
    std::vector<Still> still;
};

// Deterministic placement shared by both worlds.
Layout MakeLayout() {
    uint64_t state = 0x9e3779b97f4a7c15ull;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((state >> 40) & 0xffffff) / static_cast<float>(0x1000000);
    };
    Layout l;
    for (int i = 0; i < kMovers; ++i)
        l.movers.push_back({kRoadLength * static_cast<float>(i) / kMovers, 0.8f + 1.6f * next(),
                            -0.4f + 0.8f * next(), 0.15f + 0.1f * next()});
    for (int i = 0; i < kStill; ++i)
        l.still.push_back({-8.5f + 15.0f * next(), -4.8f + 9.6f * next(), 0.8f + 1.2f * next()});
    return l;
}

const Layout& TheLayout() {
    static const Layout l = MakeLayout();
    return l;
}

// Where a walker is after `s` units along the road, `lane` units off its middle line.
b2Vec2 RoadPoint(float s, float lane) {
    s = std::fmod(s, kRoadLength);
    float x0 = -7, y0 = -4;
    if (s < kRoadW) return {x0 + s, y0 + lane};
    s -= kRoadW;
    if (s < kRoadH) return {x0 + kRoadW - lane, y0 + s};
    s -= kRoadH;
    if (s < kRoadW) return {x0 + kRoadW - s, y0 + kRoadH - lane};
    s -= kRoadW;
    return {x0 + lane, y0 + kRoadH - s};
}

// ---- engine side --------------------------------------------------------------------------

int64_t gEngineEvents = 0;
int64_t gWalks = 0;  // FixedUpdate calls of the walkers, to check one fixed step per frame

class EventCounter : public dw::Component {
  public:
    void OnTriggerEnter2D(dw::Collider2D&) override { ++gEngineEvents; }
    void OnTriggerStay2D(dw::Collider2D&) override { ++gEngineEvents; }
    void OnTriggerExit2D(dw::Collider2D&) override { ++gEngineEvents; }
};

class RoadWalker : public dw::Component {
  public:
    RoadWalker(float start, float speed, float lane) : s_(start), speed_(speed), lane_(lane) {}
    void FixedUpdate() override {
        ++gWalks;
        Advance();
    }
    void Advance() {
        s_ += speed_ * kStep;
        b2Vec2 p = RoadPoint(s_, lane_);
        transform().SetPosition({p.x, p.y, 0});
    }

  private:
    float s_, speed_, lane_;
};

struct EngineScene {
    std::unique_ptr<dw::Engine> engine = std::make_unique<dw::Engine>();
    std::vector<RoadWalker*> walkers;

    explicit EngineScene(bool walkInFixedUpdate) {
        const Layout& l = TheLayout();
        dw::Scene& scene = engine->scene();
        for (const auto& m : l.movers) {
            dw::GameObject& o = scene.CreateObject("Enemy");
            b2Vec2 p = RoadPoint(m.start, m.lane);
            o.transform().SetPosition({p.x, p.y, 0});
            o.AddComponent<dw::CircleCollider2D>().radius = m.radius;
            o.AddComponent<EventCounter>();
            auto& w = walkers.emplace_back(&o.AddComponent<RoadWalker>(m.start, m.speed, m.lane));
            if (!walkInFixedUpdate) w->SetEnabled(false);  // moved by the bench loop instead
        }
        for (const auto& s : l.still) {
            dw::GameObject& o = scene.CreateObject("Range");
            o.transform().SetPosition({s.x, s.y, 0});
            o.AddComponent<dw::CircleCollider2D>().radius = s.radius;
            o.AddComponent<EventCounter>();
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    EngineScene scene(true);
    for (int i = 0; i < kWarmUpSteps; ++i) scene.engine->Step(kStep);
    gEngineEvents = gWalks = 0;
    for (auto _ : state) scene.engine->Step(kStep);
    state.counters["fixed_steps_per_frame"] =
        static_cast<double>(gWalks) / kMovers / static_cast<double>(state.iterations());
    state.counters["events_per_step"] =
        static_cast<double>(gEngineEvents) / static_cast<double>(state.iterations());
    state.counters["touching"] = static_cast<double>(scene.engine->physics().touchingPairCount());
}

void BM_EnginePhysics(benchmark::State& state) {
    EngineScene scene(false);
    dw::PhysicsWorld& physics = scene.engine->physics();
    auto step = [&] {
        for (RoadWalker* w : scene.walkers) w->Advance();
        physics.Step(kStep);
        physics.DispatchContacts();
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    gEngineEvents = 0;
    for (auto _ : state) step();
    state.counters["events_per_step"] =
        static_cast<double>(gEngineEvents) / static_cast<double>(state.iterations());
    state.counters["touching"] = static_cast<double>(physics.touchingPairCount());
}

// ---- bare Box2D ---------------------------------------------------------------------------

void BM_BareBox2D(benchmark::State& state) {
    const Layout& l = TheLayout();
    b2World world(b2Vec2(0, 0));
    dw::bench::UseEngineSettings(world);
    dw::bench::CountingListener listener;
    world.SetContactListener(&listener);
    auto addBody = [&](b2Vec2 at, float radius) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        def.fixedRotation = true;
        def.allowSleep = false;
        def.gravityScale = 0;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.isSensor = true;
        fd.density = 0;
        body->CreateFixture(&fd);
        return body;
    };
    std::vector<b2Body*> movers;
    std::vector<float> s;
    for (const auto& m : l.movers) {
        movers.push_back(addBody(RoadPoint(m.start, m.lane), m.radius));
        s.push_back(m.start);
    }
    for (const auto& st : l.still) addBody({st.x, st.y}, st.radius);
    auto step = [&] {
        for (size_t i = 0; i < movers.size(); ++i) {
            s[i] += l.movers[i].speed * kStep;
            movers[i]->SetTransform(RoadPoint(s[i], l.movers[i].lane), 0);
        }
        world.Step(kStep, 1, 1);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    listener.begins = listener.ends = 0;
    for (auto _ : state) step();
    state.counters["begins_per_step"] =
        static_cast<double>(listener.begins) / static_cast<double>(state.iterations());
    state.counters["contacts"] = world.GetContactCount();
}

void BM_BareBroadPhase(benchmark::State& state) {
    const Layout& l = TheLayout();
    dw::bench::BareBroadPhase bare;
    std::vector<int> movers;
    std::vector<float> s;
    for (const auto& m : l.movers) {
        b2Vec2 at = RoadPoint(m.start, m.lane);
        int body = bare.AddBody({at.x, at.y});
        bare.AddCircle(body, {0, 0}, m.radius);
        movers.push_back(body);
        s.push_back(m.start);
    }
    for (const auto& st : l.still) bare.AddCircle(bare.AddBody({st.x, st.y}), {0, 0}, st.radius);
    auto step = [&] {
        for (size_t i = 0; i < movers.size(); ++i) {
            s[i] += l.movers[i].speed * kStep;
            b2Vec2 p = RoadPoint(s[i], l.movers[i].lane);
            bare.Move(movers[i], {p.x, p.y}, 0);
        }
        bare.Step(kStep);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    bare.ResetCounts();
    for (auto _ : state) step();
    state.counters["begins_per_step"] =
        static_cast<double>(bare.begins()) / static_cast<double>(state.iterations());
    state.counters["candidates"] = static_cast<double>(bare.candidates());
}

BENCHMARK(BM_BareBox2D)->Name("Bare/Box2D")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBroadPhase)->Name("Bare/BroadPhase")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnginePhysics)->Name("Engine/Physics")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame)->Name("Engine/Frame")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Each engine case against each bare one.
    dw::bench::RatioReporter reporter([](const dw::bench::RatioReporter::Times& times) {
        for (const char* baseline : {"Bare/Box2D", "Bare/BroadPhase"}) {
            auto bare = times.find(baseline);
            if (bare == times.end() || bare->second <= 0) continue;
            const bool target = bare->first == "Bare/Box2D";
            for (const auto& [name, t] : times)
                if (name.rfind("Bare/", 0) != 0)
                    std::printf("ratio %s / %s = %.2f%s\n", name.c_str(), bare->first.c_str(),
                                t / bare->second, target ? " (target <= 1.30)" : "");
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
