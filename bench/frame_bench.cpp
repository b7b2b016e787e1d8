// The fixed cost of a frame: a paused headless frame of the busy match (game speed 0, so no
// physics step runs) on the engine's kept lists against the same frame with the scene's
// full-scan switch on, which walks every component in every phase and hit-tests every canvas
// every frame, finding the canvases by a scan of every object. Both run in the same process on
// the same match, one after the other.
//
// The match: the busy match of the towers benchmark (60 towers, 300 enemies, 200 projectiles
// in flight, the full match interface), paused. Cases:
//   Frame/PausedLists           no pointer, as a headless run has
//   Frame/PausedFullScan        the same frame on the full-scan path
//   Frame/PausedPointerLists    a mouse resting over the map
//   Frame/PausedPointerFullScan the same on the full-scan path
// The ratios lists / full scan are printed at the end (target <= 0.25 without a pointer).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench_support.h"
#include "busy_match.h"
#include "platform/core/engine.h"
#include "platform/time/clock.h"

namespace {

using Match = dw::bench::BusyMatch;

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<Match> gMatch;
Match& TheMatch() {
    if (!gMatch) {
        gMatch = std::make_unique<Match>(1920, 1080, "dunewatch_frame_bench");
        gMatch->TopUp();
        for (int i = 0; i < 30; ++i) gMatch->engine->Step(kFrame);  // everything started
        dw::Time::SetTimeScale(0);
    }
    return *gMatch;
}

void PausedFrame(benchmark::State& state, bool fullScan, bool pointer) {
    Match& m = TheMatch();
    dw::Engine& engine = *m.engine;
    if (pointer) engine.input().MouseMove({300, 300});
    engine.scene().SetFullScanFrames(fullScan);
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
    engine.scene().SetFullScanFrames(false);
    size_t components = 0;
    for (const auto& o : engine.scene().objects()) components += o->components().size();
    state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
    state.counters["components"] = static_cast<double>(components);
}

void BM_PausedLists(benchmark::State& s) {
    PausedFrame(s, false, false);
}
void BM_PausedFullScan(benchmark::State& s) {
    PausedFrame(s, true, false);
}
void BM_PausedPointerLists(benchmark::State& s) {
    PausedFrame(s, false, true);
}
void BM_PausedPointerFullScan(benchmark::State& s) {
    PausedFrame(s, true, true);
}

}  // namespace

int main(int argc, char** argv) {
    // Without a pointer first: the pointer cases leave the mouse in place.
    benchmark::RegisterBenchmark("Frame/PausedFullScan", BM_PausedFullScan)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Frame/PausedLists", BM_PausedLists)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Frame/PausedPointerFullScan", BM_PausedPointerFullScan)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Frame/PausedPointerLists", BM_PausedPointerLists)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dw::bench::RatioReporter reporter([](const dw::bench::RatioReporter::Times& times) {
        auto ratio = [&](const std::string& lists, const std::string& full, const char* target) {
            auto a = times.find(lists), b = times.find(full);
            if (a == times.end() || b == times.end() || b->second <= 0) return;
            std::printf("ratio %s / %s = %.3f%s\n", lists.c_str(), full.c_str(),
                        a->second / b->second, target);
        };
        ratio("Frame/PausedLists", "Frame/PausedFullScan", " (target <= 0.25)");
        ratio("Frame/PausedPointerLists", "Frame/PausedPointerFullScan", "");
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gMatch.reset();
    return 0;
}
