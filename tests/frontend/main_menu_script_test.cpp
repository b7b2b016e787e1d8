// The main menu as a player sees it and as a script drives it: the title and both map pages
// are drawn with real pictures, and a script without a map starts in the menu, presses its
// buttons by field name and reads its state.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/main_menu_scene.h"
#include "content/map_scene.h"
#include "data/attribute_manager.h"
#include "devtools/match_script.h"
#include "frontend/main_menu.h"
#include "menu_kit.h"
#include "persistence/save_load.h"
#include "platform/sdl/screenshot.h"
#include "testkit/headless_game.h"

namespace dw::testing {
namespace {

// Drives the main menu by script commands and by direct calls, then checks the state it reports or
// the pixels it draws. The fixture registers the menu scenes before it loads MainMenu, and resets
// the menu's statics afterwards because they would outlive the test. State lines come back as
// JSON, either through Run or through an output callback on a script ticked by hand. Stored
// progress goes through SaveLoad, since it decides which buttons can be pressed.
class MainMenuScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(RegisterMenuScenes());
        ASSERT_TRUE(game.engine().LoadScene("MainMenu"));
    }
    void TearDown() override { ResetMenuStatics(); }

    // Runs the script to its end; the state lines it printed.
    std::vector<nlohmann::json> Run(const std::string& text) { return RunMenuScript(game, text); }

    HeadlessGame game;
};

TEST_F(MainMenuScriptTest, AScriptPlaysTheMenuIntoAMatch) {
    Stats stats;
    // One completed map is enough to open survival. No map record is stored, so Cheops stays the
    // sole unlocked map.
    stats.mapsCompleted = 1;
    ASSERT_TRUE(SaveLoad::SaveStats(stats));
    auto lines =
        Run("state\n"
            "click startButton\n"
            "click cheopsButton\n"
            "state\n"
            "click nextGameModePage\n"
            "state\n"
            "click startSurvivalButton\n"
            "state\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["scene"], "MainMenu");
    EXPECT_EQ(lines[0]["page"], "title");
    EXPECT_EQ(lines[0]["unlocked"], nlohmann::json::array({"Cheops"}));
    EXPECT_EQ(lines[1]["page"], "map1");
    EXPECT_EQ(lines[1]["prompt"], "difficulty");
    EXPECT_EQ(lines[2]["prompt"], "survival");
    EXPECT_EQ(lines[3]["map"], "Cheops");
    EXPECT_EQ(lines[3]["mode"], "survival");
    // The script clicks no difficulty, so hard comes from the survival start itself.
    EXPECT_EQ(lines[3]["difficulty"], "hard");
}

TEST_F(MainMenuScriptTest, ALockedMapCannotBeClicked) {
    std::string error;
    auto script = MatchScript::Parse("click startButton\nclick gizaButton\nstate\n", &error);
    ASSERT_TRUE(script);
    std::vector<std::string> lines;
    script->output = [&](const std::string& line) { lines.push_back(line); };
    // Thirty frames cap a script that would not end. A tick comes before each frame, so a click
    // has a frame to take effect before the next command.
    for (int frame = 0; frame < 30; ++frame) {
        if (script->Tick(game.engine()) != MatchScript::Status::Running) break;
        game.Frame();
    }
    ASSERT_EQ(lines.size(), 1u);
    auto state = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(state["prompt"], "") << "the lock took the press";
}

TEST_F(MainMenuScriptTest, TheTitleAndBothMapPagesAreDrawnWithRealPictures) {
    MapDataList maps;
    maps.push_back(std::make_shared<MapData>("Giza", true, true, "hard", 100, std::nullopt));
    ASSERT_TRUE(SaveLoad::SaveMapData(maps));
    // SetUp has already loaded a menu. Clearing this makes the reload count as the first of a run,
    // so it opens on the title.
    AttributeManager::logoPlayed = false;
    ASSERT_TRUE(game.engine().LoadScene("MainMenu"));
    game.Frame();
    MainMenu* menu = MainMenu::Find(game.scene());
    ASSERT_NE(menu, nullptr);
    auto check = [&](const char* view) {
        game.Frames(3);
        auto picture = RenderToPicture(game.engine(), 640, 360);
        ASSERT_TRUE(picture) << view;
        std::set<std::tuple<int, int, int>> colours;
        int placeholder = 0;
        for (const Pixel& p : picture->pixels) {
            // Sixteen levels per channel merge near shades: 200 and 207 both give 12.
            colours.insert({p.r / 16, p.g / 16, p.b / 16});
            if (p.r > 240 && p.g < 16 && p.b > 240) ++placeholder;
        }
        EXPECT_EQ(placeholder, 0) << view << ": a picture is missing";
        EXPECT_GT(colours.size(), 40u) << view << ": hardly anything is drawn";
    };
    check("title");
    menu->OpenMapSelection();
    menu->ExitDlcCameraAnim();
    check("page 1");
    menu->ActivateSecondMapSelection();
    check("page 2");
}

}  // namespace
}  // namespace dw::testing
