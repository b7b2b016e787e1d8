// The main menu: which maps and modes the stored progress opens, what each map's prompt shows,
// the prompts' choices, Escape, page scrolling and the stored start-up keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/main_menu_scene.h"
#include "content/map_scene.h"
#include "data/attribute_manager.h"
#include "frontend/loading_screen.h"
#include "frontend/main_menu.h"
#include "frontend/map_unlocks.h"
#include "match/game_controller.h"
#include "menu_kit.h"
#include "persistence/progress_handler.h"
#include "persistence/save_load.h"
#include "persistence/setting_keys.h"
#include "platform/application.h"
#include "platform/input/input.h"
#include "testkit/headless_game.h"
#include "waves/round_controller.h"

namespace dw::testing {
namespace {

// Stores progress, opens the menu, presses its buttons as a player would and compares the pages,
// prompts, texts and settings that result. Several tests go on through the loading screen and
// check that the match received the menu's choice. Records and statistics have to be saved before
// the menu opens, because it is built from them. A test that opens a second menu clears logoPlayed
// first when it wants the start of a new run; otherwise the menu returns to the page it remembers.
// Snapshot and Won build the two kinds of record used here, a match in progress and a finished
// map.
MapProgressData Snapshot(int round, const char* difficulty) {
    MapProgressData p;
    p.health = 100;
    p.money = 650;
    p.roundNumber = round;
    p.difficulty = difficulty;
    return p;
}

// Both flags are true and there is no saved match, so the map counts as won and its prompt offers
// a difficulty instead of a save. The 1200 is the high score that the prompt later shows.
std::shared_ptr<MapData> Won(const std::string& map, const char* difficulty = "easy") {
    return std::make_shared<MapData>(map, true, true, difficulty, 1200, std::nullopt);
}

// Each test gets its own game, with the scenes registered before a menu is opened. TearDown resets
// the statics, because a logoPlayed left over from one test would change the page on which the
// next one starts.
class MainMenuTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(RegisterMenuScenes()); }
    void TearDown() override { ResetMenuStatics(); }

    MainMenu& Open() { return OpenMainMenu(game); }
    // Replaces the whole list of records, so a test passes everything it needs in one call. ASSERT
    // needs a function that returns void, and a failure here leaves this helper but not the
    // calling test.
    static void Store(MapDataList maps) { ASSERT_TRUE(SaveLoad::SaveMapData(maps)); }
    static void Completed(int maps) {
        Stats s;
        s.mapsCompleted = maps;
        ASSERT_TRUE(SaveLoad::SaveStats(s));
    }
    void Press(const Ref<Button>& b) { Press(b.Get()); }
    // Checks the whole chain of parents, so a button on a hidden page or prompt fails here even if
    // it is active itself. The frame afterwards lets the menu act on the press before the test
    // reads its state.
    void Press(Button* b) {
        ASSERT_TRUE(b) << "no such button";
        ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->gameObject().name() << " is hidden";
        b->Press();
        game.Frame();
    }
    // The qualified name is needed: inside the class the member hides the free function of the
    // same name.
    void ThroughLoadingScreen() { dw::testing::ThroughLoadingScreen(game); }
    // Gives null while the scene has no MainController, as in the menu, so tests check the result
    // before using it.
    GameController* Match() {
        GameObject* main = game.scene().Find("MainController");
        return main ? main->GetComponent<GameController>() : nullptr;
    }

    HeadlessGame game;
};

TEST_F(MainMenuTest, AFreshGameOpensOnlyCheopsAndLocksTheModes) {
    MainMenu& menu = Open();
    EXPECT_EQ(menu.OpenMaps(), std::vector<std::string>{"Cheops"});
    EXPECT_TRUE(Shown(menu.survivalModeLock));
    EXPECT_TRUE(Shown(menu.sandboxModeLock));
    // The title page is showing, so the button's own flag is read; being active in the hierarchy
    // would also depend on its parents.
    EXPECT_FALSE(menu.startSurvivalButton->gameObject().activeSelf());
    EXPECT_FALSE(Shown(menu.sandboxButtons));
    EXPECT_TRUE(menu.challengeModeLocked);
    EXPECT_EQ(menu.challengeLockText->text, "Complete 4 more maps to unlock");
    EXPECT_EQ(menu.ShownPage(), "title");
    // No challenge is chosen at -1; 0 is a valid challenge id.
    EXPECT_EQ(ProgressHandler::GetInstance()->GetChallengeId(), -1);
}

TEST_F(MainMenuTest, TheCompletedMapsOpenTheModes) {
    struct Case {
        int completed;
        bool survival;
        bool challenges;
        const char* text;
    };
    // Challenges open at four completed maps and the text counts what is left: 4 - 1 gives 3 maps,
    // 4 - 3 gives 1 and the singular "map". Nine shows that going past the threshold keeps them
    // open.
    for (const Case& c : {Case{1, true, false, "Complete 3 more maps to unlock"},
                          Case{3, true, false, "Complete 1 more map to unlock"},
                          Case{4, true, true, ""}, Case{9, true, true, ""}}) {
        Completed(c.completed);
        // Makes the next menu count as the first of a run, so each case starts on the title page,
        // where startButton can be pressed.
        AttributeManager::logoPlayed = false;
        MainMenu& menu = Open();
        EXPECT_EQ(Shown(menu.survivalModeLock), !c.survival) << c.completed;
        EXPECT_EQ(menu.startSurvivalButton->gameObject().activeSelf(), c.survival);
        EXPECT_EQ(Shown(menu.sandboxButtons), c.survival);
        EXPECT_EQ(menu.challengeModeLocked, !c.challenges) << c.completed;
        if (!c.challenges) {
            EXPECT_EQ(menu.challengeLockText->text, c.text);
        }
        // Choosing a challenge shows the start button only while challenges are open.
        Press(menu.startButton);
        Press(menu.mapButtons["Cheops"]);
        // Called directly, because the challenge page has not been turned to. Only the start
        // button's own flag is read below for the same reason.
        menu.ChooseChallenge(2);
        EXPECT_EQ(menu.startChallengeButton->gameObject().activeSelf(), c.challenges);
    }
}

TEST_F(MainMenuTest, WonMapsOpenTheMapsOfTheirRule) {
    struct Case {
        std::vector<std::string> won;
        std::vector<std::string> open;  // besides Cheops
    };
    // The rules add up: Cheops gives three maps, and Khafra beside it adds Oasis and Thinis.
    // Winning a map does not open that map itself, so a record for Sahara alone opens Thinis and
    // leaves Sahara shut. Where two maps lead to the same one, as Oasis and Thinis do to
    // Promenade, either is enough.
    const Case cases[] = {
        {{"Cheops"}, {"Kanefer", "Khafra", "Sahara"}},
        {{"Cheops", "Kanefer"}, {"Kanefer", "Khafra", "Sahara", "Oasis"}},
        {{"Cheops", "Khafra"}, {"Kanefer", "Khafra", "Sahara", "Oasis", "Thinis"}},
        {{"Sahara"}, {"Thinis"}},
        {{"Oasis"}, {"Promenade"}},
        {{"Thinis"}, {"Promenade"}},
        {{"Promenade"}, {"Stead Osiris", "Memphis"}},
        {{"Stead Osiris"}, {"Paradise"}},
        {{"Memphis"}, {"Nekhen"}},
        {{"Paradise"}, {"Giza", "Covertion", "Rustic Reach"}},
        {{"Nekhen"}, {"Giza", "Covertion", "Rustic Reach"}},
        {{"Covertion"}, {"Nathifa"}},
        {{"Rustic Reach"}, {"Village"}},
        {{"Giza"}, {"Sinecosine", "Ominous Tomb", "Avaris"}},
        {{"Sinecosine"}, {"Maze"}},
        {{"Ominous Tomb"}, {"Genesis"}},
        {{"Maze"}, {"Treasury"}},
        {{"Genesis"}, {"Treasury"}},
        {{"Avaris"}, {"Treasury"}},
        {{"Treasury", "Nathifa", "Village"}, {}},
        // Records of other names open nothing.
        {{"Cheops_survival", "Atlantis"}, {}},
    };
    for (const Case& c : cases) {
        MapDataList list;
        for (const std::string& m : c.won) list.push_back(Won(m));
        // Takes the place of the previous case's list; otherwise the open maps would pile up from
        // case to case.
        Store(list);
        AttributeManager::logoPlayed = false;
        MainMenu& menu = Open();
        std::vector<std::string> want = c.open;
        want.push_back("Cheops");
        std::vector<std::string> got = menu.OpenMaps();
        // The order of the open maps is not under test. Sorting keeps duplicates, so a map listed
        // twice would still fail the comparison.
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want) << c.won.front();
    }
}

TEST_F(MainMenuTest, WonMapsSideEffects) {
    Store({Won("Nekhen"), Won("Giza"), Won("Treasury")});
    MainMenu& menu = Open();
    EXPECT_TRUE(menu.dlcCameraAnimAvailable);
    EXPECT_TRUE(menu.gizaCompleted);
    EXPECT_TRUE(menu.outroButton->gameObject().activeSelf()) << "the ending can be replayed";
    Press(menu.startButton);
    EXPECT_TRUE(menu.dlcCameraAnimPlaying) << "the later maps are shown once";
    // Read while the animation is still running, so it is marked as played when it starts and not
    // when it ends.
    EXPECT_EQ(settings::kDlcCameraAnimPlayed.Get(), 1);
    EXPECT_TRUE(Shown(menu.pyramidPointer));
    EXPECT_EQ(settings::kPyramidPointerEnabled.Get(), 1);
    // Five seconds are enough for the animation to end by itself.
    game.Seconds(5);
    EXPECT_FALSE(menu.dlcCameraAnimPlaying);
    // Following the pointer to the second page is what dismisses it: the setting goes from 1 to
    // -1, a value distinct from the 0 of a key that was cleared.
    Press(menu.pyramidButton);
    EXPECT_EQ(menu.ShownPage(), "map2");
    EXPECT_FALSE(Shown(menu.pyramidPointer));
    EXPECT_EQ(settings::kPyramidPointerEnabled.Get(), -1) << "dismissed for good";
}

TEST_F(MainMenuTest, AMapsPromptShowsItsProgress) {
    auto cheops = Won("Cheops", "hard");
    // 83.5 seconds are 1 minute, 23 seconds and 50 hundredths, shown as 01:23:50.
    cheops->SetSurvivalHighScore(83.5f);
    // The id 42 has to pass without lighting an indicator; only those at 1 and 6 may show.
    cheops->SetChallengesWon(std::set<int32_t>{1, 6, 42});
    auto kanefer =
        std::make_shared<MapData>("Kanefer", false, false, "medium", 0, Snapshot(12, "medium"));
    Store({cheops, kanefer, Won("Khafra")});
    MainMenu& menu = Open();
    Press(menu.startButton);
    Press(menu.mapButtons["Cheops"]);
    EXPECT_EQ(menu.ShownPrompt(), "difficulty");
    EXPECT_EQ(menu.personalHighScoreText->text, "Personal high score: 1200");
    EXPECT_EQ(menu.survivalHighScoreText->text, "01:23:50");
    EXPECT_TRUE(Shown(menu.hardHeads));
    EXPECT_FALSE(Shown(menu.easyHeads));
    for (size_t i = 0; i < menu.wonChallengeIndicators.size(); ++i)
        EXPECT_EQ(Shown(menu.wonChallengeIndicators[i]), i == 1 || i == 6) << i;
    // The second map opens in the same menu, so everything the first one filled in must be
    // replaced: the score line, the survival time, the heads and the challenge indicators.
    Press(menu.mapSelectionBackBackground);
    Press(menu.mapButtons["Kanefer"]);
    EXPECT_EQ(menu.ShownPrompt(), "save");
    // Round and difficulty come from the saved match, with the difficulty's first letter made a
    // capital.
    EXPECT_EQ(menu.saveProgressText->text, "Round 12 - Medium Difficulty");
    EXPECT_EQ(menu.personalHighScoreText->text, "Finish this map to get a High Score");
    EXPECT_EQ(menu.survivalHighScoreText->text, "00:00:00");
    EXPECT_FALSE(Shown(menu.hardHeads));
    for (const auto& o : menu.wonChallengeIndicators) EXPECT_FALSE(Shown(o));
}

TEST_F(MainMenuTest, TheChallengeStatisticCountsEveryWonChallenge) {
    auto a = Won("Cheops");
    // Two here, one for Giza and none for the record without a set make 3. Id 0 counts like the
    // others, and Giza counts although its record is not marked as won.
    a->SetChallengesWon(std::set<int32_t>{0, 3});
    auto b = std::make_shared<MapData>("Giza");
    b->SetChallengesWon(std::set<int32_t>{7});
    auto c = std::make_shared<MapData>("Oasis");
    c->SetChallengesWon(std::nullopt);
    Store({a, b, c});
    MainMenu& menu = Open();
    // The total is the number of challenges times 22, the number of shipped maps.
    EXPECT_EQ(menu.challengesWonStat->text,
              "3/" + std::to_string(menu.challengeDescriptions.size() * 22));
    // Shortening the list and updating again shows that the total follows it: 5 * 22 = 110.
    menu.challengeDescriptions.resize(5);
    menu.UpdateChallengesWonStat();
    EXPECT_EQ(menu.challengesWonStat->text, "3/110");
}

TEST_F(MainMenuTest, ContinueKeepsTheSavedMatchsDifficulty) {
    // Winning Cheops is what opens Kanefer, so that its button can be pressed.
    Store({Won("Cheops"), std::make_shared<MapData>("Kanefer", false, false, "medium", 0,
                                                    Snapshot(12, "medium"))});
    // Differs from the save on purpose: a match that took this static value instead of the saved
    // one would start at easy.
    AttributeManager::difficulty = "easy";
    MainMenu& menu = Open();
    Press(menu.startButton);
    Press(menu.mapButtons["Kanefer"]);
    Press(menu.continueButton);
    // The map's scene becomes active only after the loading screen, so the scene name and the
    // match are read after this.
    ThroughLoadingScreen();
    ASSERT_EQ(game.engine().activeSceneName(), "Kanefer");
    GameController* gc = Match();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->difficulty, "medium");
    ASSERT_NE(gc->roundController.Get(), nullptr);
    EXPECT_EQ(gc->roundController->roundNumber, 12) << "the saved match goes on";
}

TEST_F(MainMenuTest, NewGameAsksBeforeDroppingTheSave) {
    Store({Won("Cheops"), std::make_shared<MapData>("Kanefer", false, false, "medium", 0,
                                                    Snapshot(12, "medium"))});
    MainMenu& menu = Open();
    Press(menu.startButton);
    Press(menu.mapButtons["Kanefer"]);
    Press(menu.newSaveButton);
    EXPECT_EQ(menu.ShownPrompt(), "restart");
    Press(menu.restartMapNo);
    EXPECT_EQ(menu.ShownPrompt(), "save");
    ASSERT_TRUE(menu.MapSaveExists("Kanefer")) << "no keeps the save";
    Press(menu.newSaveButton);
    Press(menu.restartMapYes);
    EXPECT_EQ(menu.ShownPrompt(), "difficulty");
    // Read back from storage, so the test sees that the save was dropped there and not just in the
    // open menu.
    auto list = SaveLoad::LoadMapData();
    ASSERT_TRUE(list);
    for (const auto& r : *list)
        if (*r->GetMapName() == "Kanefer") {
            EXPECT_EQ(r->GetMapProgressData(), nullptr);
        }
    Press(menu.hardButton);
    ThroughLoadingScreen();
    ASSERT_EQ(game.engine().activeSceneName(), "Kanefer");
    ASSERT_NE(Match(), nullptr);
    EXPECT_EQ(Match()->difficulty, "hard");
    EXPECT_EQ(Match()->roundNumber, 0) << "a new match";
}

TEST_F(MainMenuTest, AnUnusableSaveOffersANewGame) {
    MapProgressData broken = Snapshot(12, "medium");
    // The rest of the snapshot is valid, so the negative health alone makes it unusable. Cheops is
    // open without any win, which keeps unlocking out of this test.
    broken.health = -5;
    Store({std::make_shared<MapData>("Cheops", false, false, "medium", 0, broken)});
    MainMenu& menu = Open();
    Press(menu.startButton);
    Press(menu.mapButtons["Cheops"]);
    EXPECT_EQ(menu.ShownPrompt(), "difficulty");
    EXPECT_EQ(menu.saveProgressText->text, "");
}

TEST_F(MainMenuTest, TheModePagesHandTheirChoiceToTheMatch) {
    // Four maps open survival, sandbox and the challenges together.
    Completed(4);
    MainMenu& menu = Open();
    ProgressHandler* handler = ProgressHandler::GetInstance();
    Press(menu.startButton);
    Press(menu.mapButtons["Cheops"]);
    // The pages form a ring: difficulty, survival, challenges, sandbox and back to difficulty. The
    // sandbox flag must follow the page, or a campaign match started after browsing would still be
    // a sandbox one.
    for (const char* page : {"survival", "challenges", "sandbox"}) {
        Press(menu.nextGameModePage);
        EXPECT_EQ(menu.ShownPrompt(), page);
        EXPECT_EQ(handler->GetSandboxValue(), std::string(page) == "sandbox");
    }
    Press(menu.nextGameModePage);
    EXPECT_EQ(menu.ShownPrompt(), "difficulty");
    EXPECT_FALSE(handler->GetSandboxValue()) << "back on the campaign page";
    // Going back from the first page wraps round to the last one.
    Press(menu.previousGameModePage);
    EXPECT_EQ(menu.ShownPrompt(), "sandbox");
    // One more step back from sandbox reaches the challenges.
    Press(menu.previousGameModePage);
    Press(menu.challengeButtons[5]);
    EXPECT_EQ(menu.challengeTitle->text, menu.challengeNames[5]);
    EXPECT_EQ(menu.challengeDescription->text, menu.challengeDescriptions[5]);
    Press(menu.startChallengeButton);
    ThroughLoadingScreen();
    ASSERT_EQ(game.engine().activeSceneName(), "Cheops");
    ASSERT_NE(Match(), nullptr);
    EXPECT_TRUE(Match()->challengeActivated);
    EXPECT_EQ(Match()->challengeId, 5);
    // No difficulty was pressed, so hard comes with the challenge.
    EXPECT_EQ(Match()->difficulty, "hard");
}

TEST_F(MainMenuTest, ThePromptReopensOnTheModePageShownLast) {
    Completed(1);
    Store({Won("Cheops")});
    MainMenu& menu = Open();
    Press(menu.startButton);
    Press(menu.mapButtons["Cheops"]);
    Press(menu.nextGameModePage);
    // Closing the prompt keeps the mode page, and the next map takes it over although it is a
    // different map.
    Press(menu.cancelButton);
    Press(menu.mapButtons["Kanefer"]);
    EXPECT_EQ(menu.ShownPrompt(), "survival");
    EXPECT_EQ(menu.gameModeTitle->text, "Survival");
    EXPECT_EQ(menu.difficultyMapNameText->text, "Kanefer");
}

TEST_F(MainMenuTest, SurvivalStartsAtHard) {
    Completed(1);
    MainMenu& menu = Open();
    Press(menu.startButton);
    Press(menu.mapButtons["Cheops"]);
    Press(menu.nextGameModePage);
    Press(menu.startSurvivalButton);
    ThroughLoadingScreen();
    ASSERT_NE(Match(), nullptr);
    EXPECT_TRUE(Match()->survival);
    EXPECT_EQ(Match()->difficulty, "hard");
}

TEST_F(MainMenuTest, TheSandboxPageStartsASandboxMatch) {
    Completed(1);
    MainMenu& menu = Open();
    Press(menu.startButton);
    Press(menu.mapButtons["Cheops"]);
    // One step back is enough, because the pages wrap from difficulty to sandbox.
    Press(menu.previousGameModePage);
    EXPECT_EQ(menu.ShownPrompt(), "sandbox");
    Press(menu.mediumSandboxButton);
    ThroughLoadingScreen();
    ASSERT_NE(Match(), nullptr);
    EXPECT_TRUE(Match()->sandbox);
    EXPECT_EQ(Match()->difficulty, "medium");
}

TEST_F(MainMenuTest, TheDeveloperButtonsComeWithTheDevelopmentTools) {
    EXPECT_EQ(Open().resetFirstStartup.Get(), nullptr);
    // Has to be set before the menu opens, since the buttons are put in while it is built.
    Application::SetEditor(true);
    AttributeManager::logoPlayed = false;
    MainMenu& menu = Open();
    ASSERT_NE(menu.resetFirstStartup.Get(), nullptr);
    // Opening a menu writes this key, so there is something for the button to clear.
    EXPECT_TRUE(settings::kFirstStartup.IsSet());
    Press(menu.resetFirstStartup);
    EXPECT_FALSE(settings::kFirstStartup.IsSet());
    // The switch belongs to the application and not to this menu, so it is put back by hand.
    Application::SetEditor(false);
}

TEST_F(MainMenuTest, EscapeGoesBackOneStepFromEveryPageAndPrompt) {
    // Cheops opens Kanefer, whose save leads to the save prompt and newSaveButton; Giza opens
    // Sinecosine on the second page.
    Store({Won("Cheops"), Won("Giza"),
           std::make_shared<MapData>("Kanefer", false, false, "easy", 0, Snapshot(3, "easy"))});
    struct Case {
        std::vector<const char*> clicks;  // field names
        const char* page;                 // after Escape
        const char* prompt;
    };
    const Case cases[] = {
        {{"startButton"}, "title", ""},
        {{"startButton", "pyramidButton"}, "map1", ""},
        {{"startButton", "cheopsButton"}, "map1", ""},
        {{"startButton", "kaneferButton"}, "map1", ""},
        // The restart prompt closes with the prompts, and the page stays.
        {{"startButton", "kaneferButton", "newSaveButton"}, "map1", ""},
        {{"startButton", "pyramidButton", "sinecosineButton"}, "map2", ""},
        {{"startButton", "cheopsButton", "nextGameModePage"}, "map1", ""},
        {{"journalButton"}, "title", ""},
        {{"optionsButton"}, "title", ""},
    };
    for (const Case& c : cases) {
        AttributeManager::logoPlayed = false;
        MainMenu& menu = Open();
        // Buttons are found by field name, as scripts find them, and Press fails if a step in the
        // path is hidden.
        for (const char* field : c.clicks) Press(menu.FindButton(field));
        // The key is held for one frame and released in the next, so Escape counts once and is up
        // again before the next case.
        game.input().KeyDown(KeyCode::Escape);
        game.Frame();
        game.input().KeyUp(KeyCode::Escape);
        game.Frame();
        EXPECT_EQ(menu.ShownPage(), c.page) << c.clicks.back();
        EXPECT_EQ(menu.ShownPrompt(), c.prompt) << c.clicks.back();
    }
}

TEST_F(MainMenuTest, PagesScrollWithinTheirLimits) {
    MainMenu& menu = Open();
    Press(menu.startButton);
    RectTransform& page1 = *menu.mapSelectionContent;
    EXPECT_FLOAT_EQ(MapPageWorldX(page1), kMapPageLeftLimit);
    game.input().KeyDown(KeyCode::LeftArrow);
    game.Seconds(1);
    game.input().KeyUp(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(MapPageWorldX(page1), kMapPageLeftLimit) << "the left end stays in view";
    game.input().KeyDown(KeyCode::RightArrow);
    game.Seconds(1);
    // Scrolling right moves the content towards smaller x, by one second's worth of speed. The
    // tolerance leaves room for whole frames.
    EXPECT_NEAR(MapPageWorldX(page1), kMapPageLeftLimit - kMapPageScrollSpeed, 0.2f);
    // The key is still down from above, and ten more seconds run the page into its right limit.
    game.Seconds(10);
    game.input().KeyUp(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(MapPageWorldX(page1), kMapPage1RightLimit);
    // One more frame without a key lets the dragging code correct the position; it would move here
    // if its limits differed.
    game.Frame();
    EXPECT_FLOAT_EQ(MapPageWorldX(page1), kMapPage1RightLimit) << "the drag limits agree";

    // The on-screen arrows stop where the keys do, on the other page too.
    Store({Won("Giza")});
    AttributeManager::logoPlayed = false;
    MainMenu& again = Open();
    Press(again.startButton);
    Press(again.pyramidButton);
    RectTransform& page2 = *again.mapSelection2Content;
    GameObject& arrow = *again.mapSelection2->FindChild("ScrollRight");
    InfoScrollButtons* right = arrow.GetComponent<InfoScrollButtons>();
    ASSERT_NE(right, nullptr);
    // A hundred steps of 0.1 stand for ten seconds on the arrow, without running frames in
    // between.
    for (int i = 0; i < 100; ++i) right->MoveRight(0.1f);
    EXPECT_NEAR(MapPageWorldX(page2), kMapPage2RightLimit, 1.0f);
    // With the check above, the page may end on the limit or up to one unit past it: a step may
    // cross the limit, but must not stop short.
    EXPECT_LE(MapPageWorldX(page2), kMapPage2RightLimit);
    for (int i = 0; i < 100; ++i) right->MoveLeft(0.1f);
    EXPECT_GE(MapPageWorldX(page2), kMapPageLeftLimit);
    EXPECT_NEAR(MapPageWorldX(page2), kMapPageLeftLimit, 1.0f);
}

TEST_F(MainMenuTest, TheStartUpKeysAreReadAndWritten) {
    // Leftovers of an earlier run, set so that the zeros below prove that the menu cleared them.
    settings::kMap1x.Set(-300);
    settings::kMap2Visible.Set(1);
    MainMenu& first = Open();
    EXPECT_TRUE(first.firstStartup);
    EXPECT_EQ(settings::kFirstStartup.Get(), 0);
    EXPECT_EQ(settings::kPlayIntroOnStartup.Get(), 0) << "the intro plays at the very first start";
    EXPECT_FALSE(first.playIntroOnStartup);
    EXPECT_EQ(settings::kMap1x.Get(), 0) << "the first menu of a run forgets the pages";
    EXPECT_EQ(settings::kMap2Visible.Get(), 0);
    EXPECT_TRUE(AttributeManager::logoPlayed);
    EXPECT_EQ(first.ShownPage(), "title");

    // Choosing a map on page 2 remembers both pages; the next menu of the run reopens there.
    Store({Won("Giza")});
    AttributeManager::logoPlayed = false;
    MainMenu& second = Open();
    EXPECT_FALSE(second.firstStartup);
    Press(second.startButton);
    // Two different positions, so a mix-up between the pages would show when they are restored.
    SetMapPageWorldX(*second.mapSelectionContent, -20);
    Press(second.pyramidButton);
    SetMapPageWorldX(*second.mapSelection2Content, -15);
    Press(second.mapButtons["Sinecosine"]);
    EXPECT_EQ(settings::kMap2Visible.Get(), 1);
    // The setting holds pixels from the left limit, not a world position, so 0 means a page at its
    // left end. That is also what the first menu of a run writes.
    EXPECT_FLOAT_EQ(settings::kMap1x.Get(), (-20 - kMapPageLeftLimit) * kMapPagePixelsPerUnit);
    Press(second.easyButton);
    ThroughLoadingScreen();
    ASSERT_EQ(game.engine().activeSceneName(), "Sinecosine");
    ProgressHandler::GetInstance()->SetSandboxMode(false);
    // logoPlayed is left true here, so this is a later menu of the same run and it restores the
    // page and both positions.
    MainMenu& back = Open();
    EXPECT_EQ(back.ShownPage(), "map2");
    // The position went from units to pixels and back, so it is compared with a small tolerance.
    EXPECT_NEAR(MapPageWorldX(*back.mapSelectionContent), -20, 1e-3);
    EXPECT_NEAR(MapPageWorldX(*back.mapSelection2Content), -15, 1e-3);
    EXPECT_TRUE(Shown(back.staticLogo));
}

}  // namespace
}  // namespace dw::testing
