#pragma once
// What the main-menu tests share: the scenes a menu opens, the frames the loading screen takes,
// and a menu script played to its end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/main_menu_scene.h"
#include "content/map_scene.h"
#include "data/attribute_manager.h"
#include "devtools/match_script.h"
#include "frontend/loading_screen.h"
#include "frontend/main_menu.h"
#include "testkit/headless_game.h"

namespace dw::testing {

// The run-wide menu state back as at a program start (the logo not played, no difficulty).
inline void ResetMenuStatics() {
    AttributeManager::logoPlayed = false;
    AttributeManager::difficulty = "";
}

// The menu and every map registered, on fresh run-wide state; false when a map file fails.
inline bool RegisterMenuScenes() {
    ResetMenuStatics();
    if (!RegisterMapScenes(nullptr)) return false;
    RegisterMainMenu();
    return true;
}

// Plays the frames the loading screen takes to bring the chosen scene in, then one more.
inline void ThroughLoadingScreen(HeadlessGame& game) {
    for (int i = 0; i < 600; ++i) {
        LoadingScreen* screen = LoadingScreen::Instance();
        if (!screen || !screen->loading()) break;
        game.Frame();
    }
    game.Frame();
}

// Loads the main menu and plays its first frame; the menu's controller (a test failure when the
// scene or the controller is missing).
inline MainMenu& OpenMainMenu(HeadlessGame& game) {
    EXPECT_TRUE(game.engine().LoadScene("MainMenu"));
    game.Frame();
    MainMenu* menu = MainMenu::Find(game.scene());
    EXPECT_NE(menu, nullptr);
    return *menu;
}

// Runs the script to its end (at most a minute of frames); the state lines it printed. A
// malformed script, a failed command or one that does not end is a test failure.
inline std::vector<nlohmann::json> RunMenuScript(HeadlessGame& game, const std::string& text) {
    std::string error;
    auto script = MatchScript::Parse(text, &error);
    EXPECT_TRUE(script) << error;
    std::vector<nlohmann::json> lines;
    if (!script) return lines;
    script->output = [&](const std::string& line) { lines.push_back(nlohmann::json::parse(line)); };
    for (int frame = 0; frame < 60 * 60; ++frame) {
        MatchScript::Status status = script->Tick(game.engine());
        if (status == MatchScript::Status::Done) return lines;
        if (status == MatchScript::Status::Failed) {
            ADD_FAILURE() << script->error();
            return lines;
        }
        game.Frame();
    }
    ADD_FAILURE() << "the script did not end";
    return lines;
}

}  // namespace dw::testing
