// Fuzz target: any bytes as the maps file of a player who opens a map. The bytes go through
// the game's own path: the maps file is read and checked, the map's saved match (if any) is
// rebuilt on a headless map (money, health, round, towers), a few seconds pass, and a round
// whose script spawns nothing is played. Nothing may crash (no sanitizer report, no physics
// assertion), the match must come up playable (health left, money not negative, the next
// round between 1 and 100), and the round must end.
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "content/map_file.h"
#include "content/map_scene.h"
#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "persistence/progress_handler.h"
#include "persistence/record_checks.h"
#include "persistence/record_codec.h"
#include "persistence/save_load.h"
#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store/data_folder.h"
#include "platform/store/files.h"
#include "towers/tower.h"
#include "waves/round_controller.h"

namespace {

// A land map, a water map and a map with two roads, so that a saved match of each kind of map
// is rebuilt.
constexpr std::string_view kMaps[] = {"Testmap", "Nile", "Memphis"};
constexpr float kFrame = 0.1f;

dw::MapFile TestMap(const std::string& name) {
    dw::MapFile m;
    m.name = name;
    m.roadA = {{-9.5f, 0}, {0, 0}, {6, 0}, {6, 6}};
    if (dw::GameController::IsAlternatingMap(name)) m.roadB = {{-9.5f, 3}, {0, 3}, {6, 3}, {6, 6}};
    if (dw::GameController::IsWaterMap(name)) m.water = {{{-3, -4}, {-1, -4}, {-1, -2}, {-3, -2}}};
    m.arrowPosition = {-8, 0.6f};
    return m;
}

[[noreturn]] void Fault(const std::string& what) {
    std::fprintf(stderr, "fuzz_match_load: %s\n", what.c_str());
    std::abort();
}

struct World {
    std::filesystem::path folder;
    std::unique_ptr<dw::Engine> engine;

    World() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dw-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) Fault("cannot make a data folder");
        folder = pattern;
        dw::store::SetDataFolder(folder);
        dw::SetLogSink([](std::string_view) {});  // a refusal per input would flood the output
        dw::Application::SetScreenSize(1920, 1080);
        dw::AttributeManager::difficulty = "medium";
        for (std::string_view name : kMaps) {
            const std::string n(name);
            dw::Engine::RegisterScene(n, [n](dw::Scene& s) { dw::BuildMapScene(s, TestMap(n)); });
        }
        dw::Engine::RegisterScene("Empty", [](dw::Scene&) {});
        engine = std::make_unique<dw::Engine>();
        dw::GameObject& p = engine->scene().CreateObject("Progress");
        p.AddComponent<dw::ProgressHandler>().SetChallengeId(-1);
        engine->scene().DontDestroyOnLoad(p);
    }
    ~World() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Only inputs that name one of the maps with a saved match reach the match; the reader
    // itself is the other target's.
    const dw::SaveDecodeResult decoded = dw::RecordCodec::Decode(bytes);
    const auto* maps = decoded.content ? std::get_if<dw::MapDataList>(&*decoded.content) : nullptr;
    if (!maps) return 0;
    std::string map;
    for (const auto& record : *maps) {
        if (!record || !record->GetMapName() || !record->GetMapProgressData()) continue;
        for (std::string_view name : kMaps) {
            if (*record->GetMapName() == name && map.empty()) map = name;
        }
    }
    if (map.empty()) return 0;

    World& world = TheWorld();
    dw::Random::InitState(1);
    if (!dw::store::WriteFileAtomic(dw::SaveLoad::MapsFilePath(), bytes)) Fault("cannot write");
    dw::Engine& engine = *world.engine;
    engine.LoadScene(map);
    engine.Step(kFrame);  // the match starts and rebuilds the saved match

    dw::GameObject* main = engine.scene().Find("MainController");
    if (!main) Fault("the map has no match controller");
    auto& gc = *main->GetComponent<dw::GameController>();
    auto& rounds = *main->GetComponent<dw::RoundController>();
    if (gc.health < 1) Fault("the match starts without health: " + std::to_string(gc.health));
    if (gc.money < 0) Fault("the match starts with negative money: " + std::to_string(gc.money));
    if (rounds.roundNumber < 1 || rounds.roundNumber > 100) {
        Fault("the next round is " + std::to_string(rounds.roundNumber));
    }
    // Every rebuilt tower stands on the play area with a sound rotation (a NaN would reach the
    // physics world).
    namespace lim = dw::record_limits;
    for (dw::Tower* tower : gc.GetTowers()) {
        const dw::Vector3 p = tower->transform().position();
        const dw::Quaternion q = tower->transform().rotation();
        if (!(std::fabs(p.x) <= lim::kPlayAreaHalfWidth &&
              std::fabs(p.y) <= lim::kPlayAreaHalfHeight && std::fabs(p.z) <= lim::kMaxDepth)) {
            Fault("a tower stands off the play area");
        }
        if (!(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
              std::isfinite(q.w))) {
            Fault("a tower has a rotation that is not finite");
        }
    }
    for (int i = 0; i < 20; ++i) engine.Step(kFrame);

    rounds.parsedLines.assign(100, "1Z1");  // "Z" is no enemy: the round spawns nothing
    gc.PlayButtonClick();
    for (int i = 0; i < 100 && gc.roundInProgress; ++i) engine.Step(kFrame);
    if (gc.roundInProgress) Fault("a round that spawns nothing has not ended after 10 s");

    engine.LoadScene("Empty");
    engine.Step(kFrame);
    return 0;
}
