// The sandbox's own controls: the next-round picker held through the pointer, and
// invulnerability.

#include <gtest/gtest.h>

#include "match/match_fixture.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/rect_transform.h"
#include "waves/round_controller.h"

namespace dw::testing {
namespace {

Vector2 ScreenCentre(const Button& b) {
    Rect r = FrameOf(b.gameObject()).CanvasBounds();
    return CanvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
}

// Holds the button for `seconds` of game time from the frame of the press, then releases it.
void Hold(MatchFixture& m, const Button& b, float seconds) {
    m.game.input().MouseMove(ScreenCentre(b));
    m.game.input().MouseButton(0, true);
    m.game.Frame();
    m.game.Advance(seconds);
    m.game.input().MouseButton(0, false);
    m.game.Frame();
}

TEST(SandboxRounds, HoldingAButtonStepsAtOnceThenAfterAPauseThenQuickly) {
    MatchFixture m({.sandbox = true});
    UI& ui = m.ui();
    RoundController& rounds = *m.gc().roundController;
    ASSERT_TRUE(ui.sandboxNextRoundButton->gameObject().activeInHierarchy());

    Hold(m, *ui.sandboxNextRoundButton, 0.3f);
    EXPECT_EQ(rounds.roundNumber, 2) << "one step at once, none before 0.625 s";
    Hold(m, *ui.sandboxNextRoundButton, 0.95f);
    EXPECT_EQ(rounds.roundNumber, 6) << "at once, at 0.625, 0.75 and 0.875 s";
    m.game.Advance(1);
    EXPECT_EQ(rounds.roundNumber, 6) << "released: no more steps";
    EXPECT_EQ(m.gc().roundText->text, "Round 6");

    Hold(m, *ui.sandboxPreviousRoundButton, 0.1f);
    EXPECT_EQ(rounds.roundNumber, 5);

    struct Bound {
        int start;
        bool next;
        int end;
    };
    for (Bound c : {Bound{100, true, 100}, Bound{1, false, 1}, Bound{99, true, 100}}) {
        rounds.roundNumber = c.start;
        Hold(m, c.next ? *ui.sandboxNextRoundButton : *ui.sandboxPreviousRoundButton, 0.8f);
        EXPECT_EQ(rounds.roundNumber, c.end) << c.start;
        EXPECT_EQ(m.gc().roundText->text, "Round " + std::to_string(c.end));
    }
    m.gc().PlayButtonClick();
    m.game.Frame();
    EXPECT_EQ(m.gc().roundNumber, 100) << "the play button starts the chosen round";
}

TEST(SandboxRounds, TheButtonsAreSandboxOnly) {
    MatchFixture m;
    EXPECT_FALSE(m.ui().sandboxNextRoundButton->gameObject().activeSelf());
    EXPECT_FALSE(m.ui().sandboxPreviousRoundButton->gameObject().activeSelf());
    m.ui().sandboxGodModeButton->Press();
    EXPECT_FALSE(m.gc().godMode) << "the heart is only a picture outside sandbox";
}

TEST(SandboxGodMode, EnemiesAtTheRoadsEndDoNoDamageWhileOn) {
    MatchFixture m({.sandbox = true});
    GameController& gc = m.gc();
    Text& health = *gc.healthText;
    float size = health.fontSize;
    int before = gc.health;
    m.ui().sandboxGodModeButton->Press();
    EXPECT_EQ(health.text, "\u221e");
    EXPECT_GT(health.fontSize, size);
    gc.DealDamage(10);
    EXPECT_EQ(gc.health, before);
    gc.ToggleSandboxGodMode();
    EXPECT_EQ(health.text, std::to_string(before));
    EXPECT_FLOAT_EQ(health.fontSize, size);
    gc.DealDamage(10);
    EXPECT_EQ(gc.health, before - 10);
}

}  // namespace
}  // namespace dw::testing
