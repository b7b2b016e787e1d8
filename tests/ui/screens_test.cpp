// The pause menu per mode, the end screens' score texts and the rising score, and the upgrade
// texts of the survival-forbidden second path.

#include <gtest/gtest.h>

#include "match/match_fixture.h"
#include "towers/camp.h"
#include "towers/place_tower.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

// The speed is set to 3 and not left at 1, so that a menu which merely returned to normal speed
// would fail. Survival keeps running at 3 behind the menu, yet savedTimeScale is expected to be 3
// there too, since closing the menu restores from it in each mode.
TEST(PauseMenu, StopsCampaignAndSandboxAndRestoresTheSpeed) {
    struct Case {
        const char* name;
        MatchOptions options;
        bool stops;
    };
    for (const Case& c : {Case{"campaign", {}, true}, Case{"sandbox", {.sandbox = true}, true},
                          Case{"survival", {.survival = true}, false}}) {
        MatchFixture m(c.options);
        GameController& gc = m.gc();
        UI& ui = m.ui();
        gc.SetTimeScale(3);
        ui.PauseMenu();
        EXPECT_TRUE(ui.IsPauseMenuDisplayed()) << c.name;
        EXPECT_EQ(gc.timeScale, c.stops ? 0 : 3) << c.name;
        EXPECT_EQ(ui.savedTimeScale, 3) << c.name;
        ui.CloseOptions();
        EXPECT_FALSE(ui.IsPauseMenuDisplayed()) << c.name;
        EXPECT_EQ(gc.timeScale, 3) << c.name << ": the speed before the pause comes back";
    }
}

// The pair 2.5 and 3.5 tells the rounding rule apart: to even gives 2 and 4, while rounding halves
// up would give 3 and 4.
TEST(EndScreens, ScoresRoundHalvesToEvenAndTimesKeepTheirForm) {
    MatchFixture m;
    UI& ui = m.ui();
    struct Case {
        float score;
        const char* shown;
    };
    for (Case c : {Case{2.5f, "Score:\n2"}, Case{3.5f, "Score:\n4"}, Case{7.4f, "Score:\n7"},
                   Case{7.6f, "Score:\n8"}, Case{0, "Score:\n0"}, Case{10000, "Score:\n10000"}}) {
        ui.SetEndingScreenScoreTexts(c.score);
        EXPECT_EQ(ui.winningScreenScoreText->text, c.shown) << c.score;
        EXPECT_EQ(ui.losingScreenScoreText->text, c.shown) << "both screens count together";
    }
    // A string goes in unchanged under "Time:", where a number is rounded under "Score:".
    ui.SetEndingScreenScoreTexts(std::string("01:15:50"));
    EXPECT_EQ(ui.winningScreenScoreText->text, "Time:\n01:15:50");
    EXPECT_EQ(ui.losingScreenScoreText->text, "Time:\n01:15:50");
}

TEST(EndScreens, TheScoreRisesOverAboutTwoSecondsOrShowsAtOnceWhenFramesAreSlow) {
    MatchFixture m;
    GameController& gc = m.gc();
    UI& ui = m.ui();
    gc.currentRunsHighScore = 7;
    // The frame rate is set before the routine starts because the step is worked out from it at
    // the start: 7 / (2 * 60), about 0.058 per frame.
    gc.fpsCount = 60;
    ui.StartRoutine(ui.PlayScoreRisingAnimation());
    EXPECT_FLOAT_EQ(ui.increment, 7.0f / 120);
    EXPECT_EQ(ui.winningScreenScoreText->text, "Score:\n0") << "the count starts at 0";
    std::vector<std::string> shown{ui.winningScreenScoreText->text};
    for (int frame = 0; frame < 200; ++frame) {
        // Set again before each frame, so the routine sees 60 throughout even if the running game
        // writes its own count. The 200 frames leave room beyond the 120 that are needed.
        gc.fpsCount = 60;
        m.game.Frame();
        // Only changes are recorded, so the many frames that show one number become one entry. The
        // list below then proves that the count neither skips a number nor goes back.
        if (shown.back() != ui.winningScreenScoreText->text)
            shown.push_back(ui.winningScreenScoreText->text);
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Score:\n0", "Score:\n1", "Score:\n2", "Score:\n3",
                                        "Score:\n4", "Score:\n5", "Score:\n6", "Score:\n7"}));
    // Dividing the reached score by the step gives the number of steps taken, 7 / (7 / 120) = 120.
    // The tolerance covers an overshoot by a step and float error from repeated adding.
    float frames = ui.tempScore / ui.increment;
    EXPECT_NEAR(frames, 120, 2) << "about two seconds at 60 frames a second";

    gc.currentRunsHighScore = 9;
    gc.fpsCount = 10;
    // No frame runs between this start and the check, so the full score has to be written in the
    // routine's first run.
    ui.StartRoutine(ui.PlayScoreRisingAnimation());
    EXPECT_EQ(ui.losingScreenScoreText->text, "Score:\n9")
        << "at 10 frames a second or fewer: at once";
}

TEST(UpgradeTexts, CampsAndQuarriesCannotTakeTheirSecondPathInSurvival) {
    for (bool survival : {true, false})
        for (const char* kind : {"Camp", "Quarry"}) {
            MatchFixture m({.survival = survival});
            UI& ui = m.ui();
            GameObject& o = m.game.Create(kind);
            o.AddComponent<PlaceTower>().towerType = kind;
            // Camps and quarries get the same component here, so it cannot tell them apart; only
            // the kind's name given to the object and to towerType differs.
            o.AddDisabledComponent<Camp>();
            ui.modifyingTower = o;
            ui.UpdateUpgradePriceText();
            bool camp = std::string(kind) == "Camp";
            int firstCost = camp ? AM::camp_P1U1_cost : AM::quarry_P1U1_cost;
            // The first path is checked in both modes, because survival may close only the second
            // one.
            EXPECT_EQ(ui.firstUpgradeButtonText->text, "Upgrade for " + std::to_string(firstCost))
                << kind;
            if (survival) {
                EXPECT_EQ(ui.secondUpgradeButtonText->text, "") << kind;
                EXPECT_EQ(ui.secondUpgradeNameText->text, "Upgrade unavailable") << kind;
                EXPECT_EQ(ui.secondUpgradeDescriptionText->text,
                          "This upgrade is unavailable in Survival");
            } else {
                int secondCost = camp ? AM::camp_P2U1_cost : AM::quarry_P2U1_cost;
                EXPECT_EQ(ui.secondUpgradeButtonText->text,
                          "Upgrade for " + std::to_string(secondCost))
                    << kind;
                EXPECT_EQ(ui.secondUpgradeNameText->text,
                          camp ? AM::camp_P2U1_name : AM::quarry_P2U1_name);
            }
        }
}

}  // namespace
}  // namespace dw::testing
