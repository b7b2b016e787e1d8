/*
 * Checks the map choice, gives windowless runs a data folder of their own and plays matches on a
 * simulated clock. Both headless loops work alike: they set up an Engine, pass the choices on
 * through PrepareMapLaunch, load the scene and step it by 1/60 s until the match or script ends or
 * the frame limit is reached. They finish through FinalScreenshot, whose failure turns a good exit
 * status into 1. The data folder has to be chosen before any of this, because the saved progress
 * is read from it.
 */
#include "app/match_launch.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "content/map_file.h"
#include "data/attribute_manager.h"
#include "devtools/match_script.h"
#include "match/game_controller.h"
#include "persistence/progress_handler.h"
#include "persistence/record_checks.h"
#include "persistence/save_load.h"
#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sdl/screenshot.h"
#include "platform/store/data_folder.h"
#include "platform/store/files.h"
#include "waves/round_controller.h"

namespace dw::app {

std::string SavedMatchNotice(const CommandLine& cl) {
    // Only a plain campaign match is compared with a save. Challenge ids start at 0 and -1 means
    // none, so the test is >= 0 and not > 0.
    if (cl.map.empty() || cl.mode != "campaign" || cl.challenge >= 0) return "";
    const std::optional<MapDataList> list = SaveLoad::LoadMapData();
    if (!list) return "";
    for (const auto& record : *list) {
        // Records that are null or carry no map name are passed over, not treated as the end of
        // the list.
        if (!record || !record->GetMapName() || *record->GetMapName() != cl.map) continue;
        const MapProgressData* save = record->GetMapProgressData();
        // The first record of the name is the one the match reads; a snapshot it refuses
        // starts a new match at the difficulty asked for.
        if (!save || !SnapshotFault(*save).empty()) return "";
        // A save without a difficulty compares as empty text, so it still differs from a named
        // difficulty.
        const std::string saved = save->difficulty ? std::string(*save->difficulty) : "";
        if (saved == cl.difficulty) return "";
        return cl.map + ": continuing the saved match (round " + std::to_string(save->roundNumber) +
               ", " + saved + ") instead of a new " + cl.difficulty +
               " one; start anew from the main menu";
    }
    return "";
}

void PrepareMapLaunch(Engine& engine, const CommandLine& cl) {
    // Seeded before the early return, so that a script starting in the main menu is repeatable
    // too.
    Random::InitState(cl.seed);
    if (cl.map.empty()) return;
    if (std::string notice = SavedMatchNotice(cl); !notice.empty())
        std::fprintf(stderr, "dunewatch: %s\n", notice.c_str());
    // All three choices are written each time, also when they are false or -1, because the handler
    // may be one found from before and would otherwise keep its old mode. This has to happen
    // before LoadScene, as the map starts from these values.
    ProgressHandler& handler = ProgressHandler::FindOrCreate(engine.scene());
    handler.SetChallengeId(cl.challenge);
    handler.SetSurvivalMode(cl.mode == "survival");
    handler.SetSandboxMode(cl.mode == "sandbox");
    AttributeManager::difficulty = cl.difficulty;
}

bool FinalScreenshot(Engine& engine, const CommandLine& cl) {
    if (cl.screenshot.empty()) return true;
    if (RenderToPng(engine, cl.screenshot, cl.width, cl.height)) return true;
    std::fprintf(stderr, "dunewatch: could not write %s\n", cl.screenshot.c_str());
    return false;
}

std::unique_ptr<TemporaryDataFolder> TemporaryDataFolder::Make() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    // Falls back to /tmp when the system cannot name its temporary folder.
    if (ec) base = "/tmp";
    std::string pattern = (base / "dunewatch-XXXXXX").string();
    // mkdtemp replaces the six X in place and creates the folder, so pattern must be a writable
    // buffer and afterwards holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) return nullptr;
    // The constructor is private, which rules out std::make_unique. The object exists only once
    // the folder does, so the destructor has a real path to remove.
    std::unique_ptr<TemporaryDataFolder> folder(new TemporaryDataFolder);
    folder->path_ = pattern;
    store::SetDataFolder(folder->path_);
    return folder;
}

TemporaryDataFolder::~TemporaryDataFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor. The data
    // folder setting is not changed back here, so the object must outlive every use of the store.
    std::filesystem::remove_all(path_, ec);
}

std::unique_ptr<TemporaryDataFolder> HeadlessDataFolder(const CommandLine& cl, bool& failed) {
    failed = false;
    // Null with failed still false covers two cases: a run in the window, and a run whose
    // --data-dir already says where to play.
    if ((!cl.headless && cl.screenshot.empty()) || !cl.dataDir.empty()) return nullptr;
    std::unique_ptr<TemporaryDataFolder> folder = TemporaryDataFolder::Make();
    if (!folder) {
        // Playing in the player's own folder instead would change their progress.
        std::fprintf(stderr,
                     "dunewatch: cannot make a temporary data folder; give one with --data-dir\n");
        failed = true;
    }
    return folder;
}

int CheckMap(const std::string& map, int challenge) {
    const std::vector<std::string> names = ShippedMapNames();
    // The name is compared with the list before the file is opened, so a misspelling gets exit
    // status 2 and the list of maps, apart from a known map that fails to load, which gets 1.
    if (std::find(names.begin(), names.end(), map) == names.end()) {
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "dunewatch: there is no map named \"%s\"; the maps are: %s\n",
                     map.c_str(), list.empty() ? "none (no maps in the resources)" : list.c_str());
        return 2;
    }
    std::string why;
    auto file = LoadMapFile(map, &why);
    if (!file) {
        std::fprintf(stderr, "dunewatch: cannot open the map \"%s\": %s\n", map.c_str(),
                     why.c_str());
        return 1;
    }
    // Made signed so that the -1 of "no challenge" compares as smaller than the count; against an
    // unsigned size it would turn into a huge number and be refused.
    const int count = static_cast<int>(file->challenges.size());
    // Tested before the range, whose message would otherwise read "0 to -1". With eight
    // challenges, 7 passes and 8 is told "0 to 7"; with none, -1 passes both tests.
    if (challenge >= 0 && count == 0) {
        std::fprintf(stderr, "dunewatch: --challenge: %s has no challenges\n", map.c_str());
        return 2;
    }
    if (challenge >= count) {
        std::fprintf(stderr, "dunewatch: --challenge wants 0 to %d on %s\n", count - 1,
                     map.c_str());
        return 2;
    }
    return 0;
}

int RunHeadlessScript(const CommandLine& cl) {
    auto text = store::ReadFile(cl.script, 4u << 20);
    if (!text) {
        std::fprintf(stderr, "dunewatch: cannot read the script %s\n", cl.script.c_str());
        return 2;
    }
    std::string error;
    auto script = MatchScript::Parse(*text, &error);
    if (!script) {
        std::fprintf(stderr, "dunewatch: %s: %s\n", cl.script.c_str(), error.c_str());
        return 1;
    }
    Application::SetScreenSize(cl.width, cl.height);
    // No browser opens for a script: the address is only written to the log.
    Application::SetUrlOpener([](const std::string& url) {
        Log("open in the browser: " + url);
        return true;
    });
    Engine engine;
    engine.SetHeadless(true);
    PrepareMapLaunch(engine, cl);
    // Without a map the script starts in the main menu.
    engine.LoadScene(cl.map.empty() ? std::string("MainMenu") : cl.map);
    // std::endl flushes each line, so a reader of the pipe gets the output while the script is
    // still running.
    script->output = [](const std::string& line) { std::cout << line << std::endl; };
    // Captures engine and cl by reference, so the script may be ticked only while both are alive.
    script->screenshot = [&](const std::string& file) {
        return RenderToPng(engine, file, cl.width, cl.height);
    };
    // A frame limit keeps a script that waits for a stuck match from running for ever.
    constexpr long kMaxFrames = 60L * 60 * 60 * 4;
    for (long frame = 0; frame < kMaxFrames; ++frame) {
        // The script acts before the frame is stepped. When it reports Done or Failed no further
        // step follows, so the final picture shows the state the script ended in.
        MatchScript::Status status = script->Tick(engine);
        if (status == MatchScript::Status::Done) return FinalScreenshot(engine, cl) ? 0 : 1;
        if (status == MatchScript::Status::Failed) {
            std::fprintf(stderr, "dunewatch: %s: %s\n", cl.script.c_str(), script->error().c_str());
            // The result is ignored because the status is already 1; the picture is still written
            // to show where the script failed.
            FinalScreenshot(engine, cl);
            return 1;
        }
        engine.Step(1.0f / 60.0f);
    }
    std::fprintf(stderr, "dunewatch: %s: still running after four hours of play; stopped\n",
                 cl.script.c_str());
    FinalScreenshot(engine, cl);
    return 1;
}

int RunHeadlessAutomaticPlayer(const CommandLine& cl) {
    Application::SetScreenSize(cl.width, cl.height);
    Engine engine;
    engine.SetHeadless(true);
    PrepareMapLaunch(engine, cl);
    engine.LoadScene(cl.map);
    // 60 frames times 3600 seconds times 4 hours is 864000 frames.
    constexpr long kMaxFrames = 60L * 60 * 60 * 4;
    for (long frame = 0; frame < kMaxFrames; ++frame) {
        engine.Step(1.0f / 60.0f);
        // Looked up again after each step instead of being kept across steps. While the controller
        // or its rounds are absent, the loop simply goes on stepping.
        GameObject* main = engine.scene().Find("MainController");
        GameController* gc = main ? main->GetComponent<GameController>() : nullptr;
        RoundController* rounds = gc ? gc->roundController.Get() : nullptr;
        if (!gc || !rounds) continue;
        // Tested before the play button, so a finished match does not get another click.
        if (gc->failed || gc->won) {
            std::cout << MatchScript::StateJson(engine) << std::endl;
            return FinalScreenshot(engine, cl) ? 0 : 1;
        }
        const bool between = !gc->roundInProgress && !rounds->isSpawningEnemies;
        // Between rounds the button is pressed to start the next one. In survival it is pressed
        // only until survivalStarted is set; after that the rounds are left to follow by
        // themselves.
        if (between && !(gc->survival && gc->survivalStarted)) gc->PlayButtonClick();
    }
    std::fprintf(stderr,
                 "dunewatch: the automatic player's match is still going after four hours "
                 "of play; stopped\n");
    std::cout << MatchScript::StateJson(engine) << std::endl;
    FinalScreenshot(engine, cl);
    return 1;
}

}  // namespace dw::app
