// Match set-up per mode and difficulty, the map facts, input handling and the seconds counter.

#include <gtest/gtest.h>

#include "match/game_controller.h"
#include "match/match_fixture.h"
#include "persistence/save_load.h"
#include "persistence/setting_keys.h"
#include "platform/input/key_code.h"

namespace dw::testing {
namespace {

// Checks the state a match starts in and a few rules it keeps while it runs. A table of cases
// feeds one parameterised test, which builds a MatchFixture from each case's options and compares
// numbers and texts. The plain tests build their own fixture, drive it with keys, focus changes or
// Advance, and read the controller, the UI or the stored data. Settings and statistics are reached
// through static calls, not through the fixture, so the checks that expect no statistics file
// delete it first.
struct SetupCase {
    const char* what;
    MatchOptions options;
    int money, health, sandstormPrice;
    std::string winningText, menuDifficulty;
};

class SetupTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(SetupTest, MoneyHealthPriceAndTexts) {
    const SetupCase& c = GetParam();
    MatchFixture m(c.options);
    GameController& gc = m.gc();
    EXPECT_EQ(gc.money, c.money) << c.what;
    EXPECT_EQ(gc.health, c.health) << c.what;
    EXPECT_EQ(gc.sandstormPrice, c.sandstormPrice) << c.what;
    EXPECT_EQ(m.TextOf(gc.moneyText), std::to_string(c.money)) << c.what;
    EXPECT_EQ(m.TextOf(gc.healthText), std::to_string(c.health)) << c.what;
    // One expected text serves both end screens, so winning and losing must name the map and mode
    // alike.
    EXPECT_EQ(m.TextOf(m.ui().winningScreenDifficultyText), c.winningText) << c.what;
    EXPECT_EQ(m.TextOf(m.ui().losingScreenDifficultyText), c.winningText) << c.what;
    EXPECT_EQ(m.TextOf(m.ui().mapText), "Testmap") << c.what;
    EXPECT_EQ(m.TextOf(m.ui().difficultyText), c.menuDifficulty) << c.what;
}

// The mode and the difficulty act separately. Survival on hard keeps hard's 100 health and 150
// storm price but starts with 2500 money, and its texts drop the difficulty; sandbox on medium
// keeps 150 and 135 and its texts show both. An unknown name gets hard's money and health, a storm
// price of 0, and is still shown capitalised.
INSTANTIATE_TEST_SUITE_P(
    Modes, SetupTest,
    ::testing::Values(
        SetupCase{"easy campaign", {.difficulty = "easy"}, 440, 200, 120, "Testmap - Easy", "Easy"},
        SetupCase{"medium campaign",
                  {.difficulty = "medium"},
                  400,
                  150,
                  135,
                  "Testmap - Medium",
                  "Medium"},
        SetupCase{"hard campaign", {.difficulty = "hard"}, 360, 100, 150, "Testmap - Hard", "Hard"},
        SetupCase{"unknown difficulty plays as hard without a storm price",
                  {.difficulty = "legendary"},
                  360,
                  100,
                  0,
                  "Testmap - Legendary",
                  "Legendary"},
        SetupCase{"no chosen difficulty is easy",
                  {.difficulty = ""},
                  440,
                  200,
                  120,
                  "Testmap - Easy",
                  "Easy"},
        SetupCase{"survival",
                  {.difficulty = "hard", .survival = true},
                  2500,
                  100,
                  150,
                  "Testmap - Survival",
                  "Survival - Best time: 00:00:00"},
        SetupCase{"sandbox",
                  {.difficulty = "medium", .sandbox = true},
                  1000000,
                  150,
                  135,
                  "Testmap - Sandbox - Medium",
                  "Sandbox - Medium"}));

TEST(MatchSetup, MapFactsAndRoadQueues) {
    MatchFixture one({.map = "Testmap"});
    EXPECT_FALSE(one.gc().alternatingMap);
    EXPECT_EQ(one.gc().nodePositionsa.size(), 4u);
    EXPECT_TRUE(one.gc().nodePositionsb.empty());
    EXPECT_EQ(one.gc().spawnPoint, (Vector3{-9.5f, 0, 0}));
    EXPECT_FALSE(one.gc().IsCurrentMapWaterMap());
}

TEST(MatchSetup, AlternatingAndWaterMapsByName) {
    {
        // The inner block ends this match before the next map's fixture is built.
        MatchFixture two({.map = "Memphis"});
        EXPECT_TRUE(two.gc().alternatingMap);
        EXPECT_EQ(two.gc().nodePositionsb.size(), 4u);
        EXPECT_EQ(two.gc().spawnPoint2, (Vector3{-9.5f, 3, 0}));
    }
    MatchFixture water({.map = "Oasis"});
    EXPECT_TRUE(water.gc().IsCurrentMapWaterMap());
}

TEST(MatchSetup, DecimalCommaKeepsOneComma) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The first point or comma becomes the one comma and later ones are dropped while their digits
    // stay, so "1.2.3" gives "1,23". Text without a separator, even empty text, comes back
    // unchanged.
    for (Case c : {Case{"1.5", "1,5"}, Case{"1.2.3", "1,23"}, Case{"1,2,3", "1,23"},
                   Case{"12", "12"}, Case{".", ","}, Case{"", ""}})
        EXPECT_EQ(GameController::DecimalCommaText(c.in), c.out) << c.in;
}

TEST(MatchSetup, EscapeClosesOneThingAtATime) {
    MatchFixture m;
    UI& ui = m.ui();
    ui.OpenJournal();
    // Each Escape is a key down, one frame that handles it, and a key up, so that the next key
    // down counts as a new press.
    m.game.input().KeyDown(KeyCode::Escape);
    m.game.Frame();
    m.game.input().KeyUp(KeyCode::Escape);
    EXPECT_FALSE(ui.journal->activeSelf()) << "the journal closes first";
    EXPECT_FALSE(ui.IsPauseMenuDisplayed()) << "and the pause menu waits for the next Escape";
    m.game.input().KeyDown(KeyCode::Escape);
    m.game.Frame();
    m.game.input().KeyUp(KeyCode::Escape);
    EXPECT_TRUE(ui.IsPauseMenuDisplayed());
    EXPECT_EQ(Time::timeScale(), 0) << "a campaign pause stops the game";
    m.game.input().KeyDown(KeyCode::Escape);
    m.game.Frame();
    m.game.input().KeyUp(KeyCode::Escape);
    EXPECT_FALSE(ui.IsPauseMenuDisplayed());
    EXPECT_EQ(Time::timeScale(), 1);

    // After a win without free play Escape opens nothing; in free play it does.
    m.gc().won = true;
    m.game.input().KeyDown(KeyCode::Escape);
    m.game.Frame();
    m.game.input().KeyUp(KeyCode::Escape);
    EXPECT_FALSE(ui.IsPauseMenuDisplayed());
    // The match stays won here; only the free play flag differs from the refused Escape above.
    m.gc().freeplay = true;
    m.game.input().KeyDown(KeyCode::Escape);
    m.game.Frame();
    EXPECT_TRUE(ui.IsPauseMenuDisplayed());
}

TEST(MatchSetup, FocusLossPausesUnlessDefeated) {
    {
        MatchFixture m;
        m.game.engine().SetFocus(false);
        m.game.Frame();
        EXPECT_TRUE(m.ui().IsPauseMenuDisplayed());
    }
    MatchFixture lost;
    // More than the 200 health of the easiest start, so the match is lost at any difficulty.
    lost.gc().DealDamage(1000);
    lost.game.engine().SetFocus(false);
    lost.game.Frame();
    EXPECT_FALSE(lost.ui().IsPauseMenuDisplayed());
}

TEST(MatchSetup, SecondsCounterCountsRealTimeAndSavesStatsOutsideSandbox) {
    {
        MatchFixture m;
        m.gc().SetTimeScale(0);  // paused time counts too
        m.game.Advance(3.0f);
        EXPECT_EQ(settings::kSecondsPlayed.Get(), 3);
        EXPECT_TRUE(SaveLoad::LoadStats().has_value()) << "the statistics are written every second";
    }
    MatchFixture sandbox({.sandbox = true});
    // Cleared after the sandbox match is built and before time runs, so nothing left from the
    // campaign block can pass for the sandbox's own seconds or statistics.
    SaveLoad::DeleteStats();
    settings::kSecondsPlayed.Set(0);
    sandbox.game.Advance(3.0f);
    EXPECT_EQ(settings::kSecondsPlayed.Get(), 0);
    EXPECT_FALSE(SaveLoad::LoadStats().has_value());
}

TEST(MatchSetup, AHeadlessRunWritesTheStatisticsWhenTheMatchEnds) {
    MatchFixture m;
    m.game.engine().SetHeadless(true);
    SaveLoad::DeleteStats();
    m.game.Advance(3.0f);
    EXPECT_EQ(settings::kSecondsPlayed.Get(), 3) << "the seconds still count";
    EXPECT_FALSE(SaveLoad::LoadStats().has_value()) << "no statistics file every second";
    // Changed only after the three seconds have run, so a 5 in the file shows that it was written
    // at the match's end.
    m.gc().enemiesKilled = 5;
    Engine::RegisterScene("AfterTheMatch", [](Scene&) {});
    // No frame runs between this call and the load below, so the statistics must be written within
    // the scene change itself.
    m.game.engine().LoadScene("AfterTheMatch");
    auto stats = SaveLoad::LoadStats();
    ASSERT_TRUE(stats.has_value()) << "the statistics are written when the match ends";
    EXPECT_EQ(stats->enemiesKilled, 5);
}

}  // namespace
}  // namespace dw::testing
