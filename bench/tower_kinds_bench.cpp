// Cost of a busy fixed step with the towers spread over every built kind, against bare Box2D
// moving and stepping the same bodies the same way, in the same run.
//
// The match: the busy match's map, road and enemies (busy_match.h), but its 60 towers cycle
// through every kind of the shop (the warships stand on the land, as placement is not judged
// here), each with every upgrade bought: the melee towers spin both blades without pause, the
// miniguns throw two rocks a shot, the dual blasters two burning spikes, the warships six
// arrows, the camps reach their neighbours and the quarries earn. Projectiles
// in flight are topped up with ambient arrows to 200 before every step, timed with the step.
// Cases (busy_step.h):
//   Kinds/StepAndSearches  the busy fixed step: every FixedUpdate, the physics step and its
//                     contact dispatch (hits, blade touches), the clock advanced as a frame does,
//                     then the due calls and routines (searches, delayed shots, effect ticks)
//   Kinds/Frame       a whole engine frame holding exactly one fixed step
//   Bare/Box2D        a bare b2World with the same sensor shapes: ground and road sensors, 60
//                     tower circles, the melee towers' blade boxes turned every step, 300 enemy
//                     bodies with the match's shapes moved along the road and 200 projectile
//                     circles moved in straight lines, all with SetTransform, then the world is
//                     stepped
//   Bare/BroadPhase   the same shapes moved the same way in Box2D's broad phase alone
// The ratios of the kinds cases to the bare ones are printed at the end.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "busy_step.h"
#include "content/tower_prefabs.h"

namespace {

using dw::bench::kTowers;
using dw::bench::TowerSpot;

// The busy match with its towers of every built kind. The constructor builds the plain busy
// match first (its towers of four kinds), then replaces the towers.
struct KindsMatch : dw::bench::BusyMatch {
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
            if (kind == "Melee") spinners.push_back(i);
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

std::unique_ptr<Match> gMatch;
Match& TheMatch() {
    if (!gMatch) gMatch = std::make_unique<Match>();
    return *gMatch;
}

void BM_KindsStepAndSearches(benchmark::State& state) {
    dw::bench::RunStepAndSearches(state, TheMatch());
}
void BM_KindsFrame(benchmark::State& state) {
    dw::bench::RunFrame(state, TheMatch());
}
template <class World>
void BM_Bare(benchmark::State& state) {
    dw::bench::RunBare<World>(state, TheMatch());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Bare/Box2D", BM_Bare<dw::bench::BareWorld>)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Bare/BroadPhase", BM_Bare<dw::bench::BareBroadPhase>)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Kinds/StepAndSearches", BM_KindsStepAndSearches)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Kinds/Frame", BM_KindsFrame)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dw::bench::RatioReporter reporter([](const dw::bench::RatioReporter::Times& times) {
        dw::bench::PrintBusyRatios(times, "Kinds/");
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gMatch.reset();
    return 0;
}
