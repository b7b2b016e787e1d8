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

#include <memory>

#include "bench_support.h"
#include "busy_step.h"

namespace {

using Match = dw::bench::BusyMatch;

std::unique_ptr<Match> gMatch;
Match& TheMatch() {
    if (!gMatch) gMatch = std::make_unique<Match>(1920, 1080, "dunewatch_towers_bench");
    return *gMatch;
}

void BM_TowersStepAndSearches(benchmark::State& state) {
    dw::bench::RunStepAndSearches(state, TheMatch());
}
void BM_TowersFrame(benchmark::State& state) {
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
    benchmark::RegisterBenchmark("Towers/StepAndSearches", BM_TowersStepAndSearches)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Towers/Frame", BM_TowersFrame)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dw::bench::RatioReporter reporter([](const dw::bench::RatioReporter::Times& times) {
        dw::bench::PrintBusyRatios(times, "Towers/");
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gMatch.reset();
    return 0;
}
