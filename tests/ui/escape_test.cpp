// Escape and focus loss with the interface's panels open: one thing closes at a time, and the
// pause menu opens only over a plain match.

#include <gtest/gtest.h>

#include "../towers/tower_match.h"

namespace dw::testing {
namespace {

// Sends key and focus events through the engine and then reads which panels are still open. A key
// stroke is a press and a release with a frame after each, so every call to this helper counts as
// one separate Escape. The tests stack panels or selections first, since what one event does
// depends on what is open at that moment.
void Escape(MatchFixture& m) {
    m.game.input().KeyDown(KeyCode::Escape);
    m.game.Frame();
    m.game.input().KeyUp(KeyCode::Escape);
    m.game.Frame();
}

TEST(EscapeKey, ClosesTheChestThenTheRestartPromptThenTheTowerMenuBeforePausing) {
    TowerMatch m;
    UI& ui = m.ui();
    m.PlaceAt("Crossbow", {-3, 2});
    m.Tap({-3, 2});
    ASSERT_TRUE(ui.modifyingTower);
    // With the tower menu open from the tap, three things are now up at once. The four Escapes
    // below peel them off one by one, and the last finds nothing left to close.
    ui.OpenChest();
    ui.RestartLevelPrompt();
    Escape(m);
    EXPECT_FALSE(ui.chestBackround->activeSelf());
    EXPECT_TRUE(ui.restartMapPrompt->activeSelf()) << "one thing at a time";
    Escape(m);
    EXPECT_FALSE(ui.restartMapPrompt->activeSelf());
    EXPECT_TRUE(ui.modifyingTower);
    Escape(m);
    EXPECT_FALSE(ui.modifyingTower) << "the tower menu closes";
    EXPECT_FALSE(ui.IsPauseMenuDisplayed()) << "and a deselection opens no pause menu";
    Escape(m);
    EXPECT_TRUE(ui.IsPauseMenuDisplayed());
}

TEST(FocusLoss, PausesOnlyAPlainMatch) {
    {
        // Each of the first two matches has its own block, so it is destroyed before the next one
        // is built.
        TowerMatch m;
        m.PlaceAt("Crossbow", {-3, 2});
        m.Tap({-3, 2});
        m.game.engine().SetFocus(false);
        m.game.Frame();
        EXPECT_FALSE(m.ui().modifyingTower) << "the selection is dropped";
        EXPECT_FALSE(m.ui().IsPauseMenuDisplayed()) << "a dropped selection is all it does";
    }
    {
        MatchFixture m;
        m.ui().Win();
        m.game.engine().SetFocus(false);
        m.game.Frame();
        EXPECT_FALSE(m.ui().IsPauseMenuDisplayed()) << "not over the victory screen";
    }
    MatchFixture m;
    m.ui().DisplayRoundInfo("Mummies ahead");
    m.game.engine().SetFocus(false);
    m.game.Frame();
    EXPECT_FALSE(m.ui().infoScrollIsVisible);
    EXPECT_TRUE(m.ui().IsPauseMenuDisplayed());
    // The pause menu also stops the clock.
    EXPECT_EQ(m.gc().timeScale, 0);
}

}  // namespace
}  // namespace dw::testing
