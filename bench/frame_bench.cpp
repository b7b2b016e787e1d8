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
// The ratios lists / full scan are printed at the end, of the real and of the processor times
// (target <= 0.25 without a pointer).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// Prints the usual table, then lists / full scan of the real times and of the processor times
// (of the medians when repeated): on a loaded machine the processor times are the steadier.
class CpuAndRealRatios : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!median && r.run_type != Run::RT_Iteration) continue;
            Times& t = median ? medians_[r.run_name.str()] : times_[r.run_name.str()];
            t = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, t] : medians_) times_[name] = t;
        Print("Frame/PausedLists", "Frame/PausedFullScan", " (target <= 0.25)");
        Print("Frame/PausedPointerLists", "Frame/PausedPointerFullScan", "");
    }

  private:
    struct Times {
        double real = 0, cpu = 0;
    };
    void Print(const std::string& lists, const std::string& full, const char* target) {
        auto a = times_.find(lists), b = times_.find(full);
        if (a == times_.end() || b == times_.end() || b->second.real <= 0 || b->second.cpu <= 0)
            return;
        std::printf("ratio %s / %s = %.3f real, %.3f cpu%s\n", lists.c_str(), full.c_str(),
                    a->second.real / b->second.real, a->second.cpu / b->second.cpu, target);
    }
    std::map<std::string, Times> times_, medians_;
};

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
    CpuAndRealRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gMatch.reset();
    return 0;
}
