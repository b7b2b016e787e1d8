// Where the tower menu and the round's hint sit: the menu opens on the side of the screen that
// hides less of the selected tower and its reach, a hint never takes a tap from the tower under
// it, and the play button shows a standing game during a round.

#include <gtest/gtest.h>

#include "../towers/tower_match.h"

namespace dw::testing {
namespace {

float MenuBottom(UI& ui) {
    return ui.upgradeMenu->GetComponent<RectTransform>()->anchoredPosition.y;
}

TEST(TowerMenuPlace, OpensAwayFromTheSelectedTower) {
    TowerMatch m;
    UI& ui = m.ui();
    m.PlaceAt("Crossbow", {-2, -3.5});
    m.PlaceAt("Crossbow", {-2, 3});
    m.Tap({-2, -3.5});
    m.game.Frames(30);
    EXPECT_TRUE(ui.towerMenu.onTop()) << "a tower near the bottom edge sends the menu up";
    EXPECT_GT(MenuBottom(ui), 540);
    // (The menu up there covers the other tower: close it first.)
    m.gc().UnselectAllTowers();
    ui.CloseUpgradeMenu();
    m.game.Frames(40);
    m.Tap({-2, 3});
    m.game.Frames(30);
    EXPECT_FALSE(ui.towerMenu.onTop()) << "a tower near the top keeps the menu below";
    EXPECT_LT(MenuBottom(ui), 100);
}

TEST(RoundHint, ATapOnTheTowerUnderTheHintSelectsIt) {
    TowerMatch m;
    UI& ui = m.ui();
    // The hint slides in over the middle of the play area, just above the tower menu.
    Tower& t = m.PlaceAt("Crossbow", {-2, -1.5});
    ui.CloseTutorial();  // a hint waits for the first match's tutorial to close
    m.gc().DisplayRoundInfo("The next round brings wagons");
    m.game.Frames(40);
    ASSERT_TRUE(ui.infoScrollIsVisible);
    m.Tap({-2, -1.5});
    EXPECT_TRUE(t.gameObject().CompareTag("modifying")) << "the hint took the tap";
    EXPECT_FALSE(ui.infoScrollIsVisible) << "selecting a tower closes the hint";
    // Its closing button still takes the pointer.
    m.gc().DisplayRoundInfo("Another hint");
    m.game.Frames(40);
    m.game.Click(m.ScreenOf("CloseInfoScrollButton"));
    EXPECT_FALSE(ui.infoScrollIsVisible);
}

TEST(PlayButton, ShowsAStandingGameDuringARound) {
    TowerMatch m;
    GameController& gc = m.gc();
    Image& img = *m.ui().startRoundButton->gameObject().GetComponent<Image>();
    gc.PlayButtonClick();
    m.Settle();
    EXPECT_EQ(img.sprite, m.ui().speedup1xButtonSprite);
    gc.SetTimeScale(0);
    EXPECT_EQ(img.sprite, m.ui().pausedButtonSprite) << "a standing game must not read 1x";
    gc.SetTimeScale(2);
    EXPECT_EQ(img.sprite, m.ui().speedup2xButtonSprite);
}

}  // namespace
}  // namespace dw::testing
