// Headless match speed: game seconds simulated per wall-clock second, the figure that decides
// how long a balance run over every map takes. Each case opens a campaign map as the command
// line does (`--map M --difficulty D --script S --headless`), runs a match script committed
// beside this file in the headless frame loop (1/60 s frames, the script ticked before each)
// and reports the rate as `game_s_per_s` (times real time). Cases:
//   Match/Cheops30Rounds  match_30_rounds.txt: thirty rounds of Cheops on easy, back to back
//                         (the script ends as the 31st begins), with a defence of crossbows,
//                         two catapults and a slingshot built and upgraded as the money comes
//                         in (target >= 1000)
//   Match/Cheops55        match_round55.txt: round 55 of Cheops, a busy late round (wagons,
//                         sandmen, stone men) against a full upgraded defence (target >= 600)
//   Match/Cheops60Rounds  match_60_rounds.txt: a whole campaign of Cheops, all sixty rounds one
//                         after the other at 3x against that defence, bought with the debug
//                         million (target >= 500)
// Both matches are invulnerable (the match's god mode), so a script plays every round it asks
// for whatever leaks; round 55 also starts with a million in money. The frame
// loop's own cost is in the time, the opening of the map is not.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "busy_match.h"
#include "content/map_scene.h"
#include "data/attribute_manager.h"
#include "devtools/match_script.h"
#include "match/game_controller.h"
#include "persistence/progress_handler.h"
#include "platform/core/engine.h"
#include "platform/random.h"
#include "platform/store/files.h"

#ifndef DW_BENCH_SCRIPTS
#error "DW_BENCH_SCRIPTS names the folder of the benchmark scripts"
#endif

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr long kMaxFrames = 60L * 60 * 60;  // an hour of play

struct Outcome {
    double gameSeconds = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    int round = 0;
    int towers = 0;
    std::string error;
};

// One headless match of `scriptName` on `map`, timed from the first frame to the script's end.
Outcome PlayScript(const std::string& map, const std::string& difficulty,
                   const std::string& scriptName, int money) {
    Outcome out;
    auto text = dw::store::ReadFile(std::string(DW_BENCH_SCRIPTS) + "/" + scriptName, 1u << 20);
    std::optional<dw::MatchScript> script;
    if (text) script = dw::MatchScript::Parse(*text, &out.error);
    if (!script) {
        if (out.error.empty()) out.error = "cannot read " + scriptName;
        return out;
    }
    dw::bench::TempData data("dunewatch_match_speed_bench");
    dw::Random::InitState(1);
    dw::Application::SetScreenSize(1280, 720);
    auto engine = std::make_unique<dw::Engine>();
    engine->SetHeadless(true);
    dw::ProgressHandler& handler = dw::ProgressHandler::FindOrCreate(engine->scene());
    handler.SetChallengeId(-1);
    handler.SetSurvivalMode(false);
    handler.SetSandboxMode(false);
    dw::AttributeManager::difficulty = difficulty;
    engine->LoadScene(map);
    dw::GameObject* main = engine->scene().Find("MainController");
    auto* gc = main ? main->GetComponent<dw::GameController>() : nullptr;
    if (!gc) {
        out.error = "the map " + map + " has no match";
        return out;
    }
    gc->godMode = true;
    if (money > 0) gc->money = money;
    script->output = [](const std::string&) {};
    script->screenshot = [](const std::string&) { return true; };

    auto start = std::chrono::steady_clock::now();
    std::clock_t cpuStart = std::clock();
    dw::MatchScript::Status status = dw::MatchScript::Status::Running;
    for (long frame = 0; frame < kMaxFrames; ++frame) {
        status = script->Tick(*engine);
        if (status != dw::MatchScript::Status::Running) break;
        engine->Step(kFrame);
    }
    out.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    out.gameSeconds = engine->clock().GameTime();
    if (status == dw::MatchScript::Status::Failed) out.error = script->error();
    if (status == dw::MatchScript::Status::Running) out.error = "the script never ended";
    std::string state = dw::MatchScript::StateJson(*engine);
    if (size_t at = state.find("\"round\":"); at != std::string::npos)
        out.round = std::atoi(state.c_str() + at + 8);
    out.towers = static_cast<int>(gc->GetTowers().size());
    return out;
}

void RunMatch(benchmark::State& state, const char* map, const char* script, int money) {
    Outcome last;
    double game = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        last = PlayScript(map, "easy", script, money);
        if (!last.error.empty()) {
            state.SkipWithError(last.error.c_str());
            return;
        }
        game += last.gameSeconds;
        wall += last.wallSeconds;
        cpu += last.cpuSeconds;
    }
    state.counters["game_s_per_s"] = wall > 0 ? game / wall : 0;
    // The same per second of this process's processor time: steadier on a loaded machine.
    state.counters["game_s_per_cpu_s"] = cpu > 0 ? game / cpu : 0;
    state.counters["game_s"] = last.gameSeconds;
    state.counters["rounds"] = last.round;
    state.counters["towers"] = last.towers;
}

void BM_Cheops30Rounds(benchmark::State& s) {
    RunMatch(s, "Cheops", "match_30_rounds.txt", 0);
}
void BM_Cheops55(benchmark::State& s) {
    RunMatch(s, "Cheops", "match_round55.txt", 1000000);
}
void BM_Cheops60Rounds(benchmark::State& s) {
    RunMatch(s, "Cheops", "match_60_rounds.txt", 0);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    if (!dw::RegisterMapScenes(&error)) std::fprintf(stderr, "maps: %s\n", error.c_str());
    benchmark::RegisterBenchmark("Match/Cheops30Rounds", BM_Cheops30Rounds)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Match/Cheops55", BM_Cheops55)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Match/Cheops60Rounds", BM_Cheops60Rounds)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
