// The sandbox's own controls: the next-round picker held through the pointer, invulnerability,
// the enemy panel, the guide page and the script's sandbox spawn.

#include <gtest/gtest.h>

#include "enemies/enemy_templates.h"
#include "match/match_fixture.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "ui/sandbox_enemy_name_displayer.h"
#include "waves/round_controller.h"
#include "waves/sandbox_enemy_spawner.h"

namespace dw::testing {
namespace {

// Drives the sandbox controls as a player would, mostly through a simulated pointer, and checks
// their effect on the round, the health, the enemy panel and the guide. ScreenCentre turns a
// button's canvas rectangle into the screen point that pointer input needs, and Hold builds a
// timed press on it. Pointer changes take effect in the next frame, so a frame runs before
// anything is checked. Some tests build a campaign match to show that a control is absent there,
// and the script tests reach the same fields and buttons through PlayScript.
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
    // The release also needs a frame to be noticed; without it the button would still count as
    // held when the caller next advances time.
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
    // Starting from round 2, the four steps give 3, 4, 5 and 6. The next step would be due at 1 s,
    // so the hold ends just before it.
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
    // A hold of 0.8 s asks for three steps, at once and at 0.625 and 0.75 s. From 99 the first
    // reaches 100 and the other two must change nothing; at 1 and 100 the number neither passes
    // the end nor wraps round.
    for (Bound c : {Bound{100, true, 100}, Bound{1, false, 1}, Bound{99, true, 100}}) {
        // Written straight into the round controller, past the buttons. The first case jumps from
        // round 5 to 100, where no step is possible, yet the text must still catch up to "Round
        // 100".
        rounds.roundNumber = c.start;
        Hold(m, c.next ? *ui.sandboxNextRoundButton : *ui.sandboxPreviousRoundButton, 0.8f);
        EXPECT_EQ(rounds.roundNumber, c.end) << c.start;
        EXPECT_EQ(m.gc().roundText->text, "Round " + std::to_string(c.end));
    }
    // The round controller holds the round to start next, which the last case left at 100; the
    // game controller's own number is the round being played, and takes it over here.
    m.gc().PlayButtonClick();
    m.game.Frame();
    EXPECT_EQ(m.gc().roundNumber, 100) << "the play button starts the chosen round";
}

TEST(SandboxRounds, TheButtonsAreSandboxOnly) {
    MatchFixture m;
    EXPECT_FALSE(m.ui().sandboxNextRoundButton->gameObject().activeSelf());
    EXPECT_FALSE(m.ui().sandboxPreviousRoundButton->gameObject().activeSelf());
    // Press calls the button directly, without the pointer, so this tests the handler's own check
    // of the mode.
    m.ui().sandboxGodModeButton->Press();
    EXPECT_FALSE(m.gc().godMode) << "the heart is only a picture outside sandbox";
}

TEST(SandboxGodMode, EnemiesAtTheRoadsEndDoNoDamageWhileOn) {
    MatchFixture m({.sandbox = true});
    GameController& gc = m.gc();
    Text& health = *gc.healthText;
    // Size and health are read before the switch, since the infinity sign replaces the number and
    // is drawn larger; both must come back exactly.
    float size = health.fontSize;
    int before = gc.health;
    m.ui().sandboxGodModeButton->Press();
    EXPECT_EQ(health.text, "\u221e");
    EXPECT_GT(health.fontSize, size);
    gc.DealDamage(10);
    EXPECT_EQ(gc.health, before);
    // Switched on by the button and off by the controller's method, so both ways must work on the
    // same flag.
    gc.ToggleSandboxGodMode();
    EXPECT_EQ(health.text, std::to_string(before));
    EXPECT_FLOAT_EQ(health.fontSize, size);
    gc.DealDamage(10);
    // Only the second hit counts: the 10 points taken while invulnerable are not charged later.
    EXPECT_EQ(gc.health, before - 10);
}

TEST(SandboxPanel, TheToggleOpensAndClosesThePanelAndItsPendingHide) {
    {
        MatchFixture campaign;
        EXPECT_FALSE(campaign.ui().sandboxEnemySpawnMenuButton->gameObject().activeSelf());
    }
    MatchFixture m({.sandbox = true});
    UI& ui = m.ui();
    Button& toggle = *ui.sandboxEnemySpawnMenuButton;
    ASSERT_TRUE(toggle.gameObject().activeInHierarchy());
    const Image& icon = *toggle.gameObject().GetComponent<Image>();
    ASSERT_FALSE(ui.enemySpawnMenu->activeSelf());
    // Gives the panel a visible round information to close; otherwise the check below could pass
    // without the panel doing anything.
    ui.DisplayRoundInfo("Mummies ahead");

    m.game.Click(ScreenCentre(toggle));
    EXPECT_TRUE(ui.enemySpawnMenu->activeSelf());
    EXPECT_FALSE(ui.hideEnemySpawnMenu);
    EXPECT_EQ(icon.sprite, ui.sandboxTowerSpawnMenuButtonSprite);
    EXPECT_FALSE(ui.infoScrollIsVisible) << "the panel closes the round information";
    m.Seconds(0.5f);
    EXPECT_EQ(ui.enemySpawnMenuAnimator->currentState(), "Open");

    ui.ToggleSandboxEnemySpawnMenu();
    EXPECT_EQ(icon.sprite, ui.sandboxEnemySpawnMenuButtonSprite);
    m.Seconds(0.3f);
    EXPECT_TRUE(ui.enemySpawnMenu->activeSelf()) << "it slides away first";
    // Reopened 0.3 s into the half-second hide. The full second that follows runs well past the
    // moment the old hide was due, so a hide left pending would show.
    ui.ToggleSandboxEnemySpawnMenu();
    m.Seconds(1);
    EXPECT_TRUE(ui.enemySpawnMenu->activeSelf()) << "showing it again cancels the hide";
    EXPECT_EQ(ui.enemySpawnMenuAnimator->currentState(), "Open");

    ui.ToggleSandboxEnemySpawnMenu();
    // The two waits bracket the delay: still there at 0.48 s, gone by 0.52 s.
    m.Seconds(0.48f);
    EXPECT_TRUE(ui.enemySpawnMenu->activeSelf());
    m.Seconds(0.04f);
    EXPECT_FALSE(ui.enemySpawnMenu->activeSelf()) << "hidden half a second after closing";
}

TEST(SandboxPanel, EveryEnemyHasAButtonWithItsPictureAndTheFieldsStartAtOne) {
    MatchFixture m({.sandbox = true});
    // The panel is still closed in a new match, so the search is told to include inactive
    // children.
    auto spawners = m.ui().enemySpawnMenu->GetComponentsInChildren<SandboxEnemySpawner>(true);
    // The loop uses one index for both lists, so their sizes must match first; it also requires
    // the buttons to stand in the order of kKinds.
    ASSERT_EQ(spawners.size(), enemy_templates::kKinds.size());
    for (size_t i = 0; i < spawners.size(); ++i) {
        ASSERT_TRUE(spawners[i]->enemy);
        EXPECT_EQ(spawners[i]->enemy->name, enemy_templates::kKinds[i].enemyType);
        GameObject* picture = spawners[i]->gameObject().FindChild("Picture");
        ASSERT_TRUE(picture);
        EXPECT_FALSE(picture->GetComponent<Image>()->sprite.empty()) << spawners[i]->enemy->name;
    }
    EXPECT_EQ(m.gc().enemyAmountInputField->text(), "1");
    EXPECT_EQ(m.gc().enemySpawnDurationInputField->text(), "1");
}

TEST(SandboxPanel, TheTitleNamesTheEnemyUnderThePointer) {
    MatchFixture m({.sandbox = true});
    UI& ui = m.ui();
    ui.ToggleSandboxEnemySpawnMenu();
    // Lets the panel finish opening, so that the button's centre is measured where it comes to
    // rest.
    m.Seconds(0.5f);
    Text& title = *m.ui().enemySpawnMenu->FindChild("EnemyNameText")->GetComponent<Text>();
    EXPECT_EQ(title.text, "Enemies");
    auto* king = ui.enemySpawnMenu->FindChild("MummyKingEnemyButton");
    ASSERT_TRUE(king);
    Button& button = *king->GetComponent<Button>();
    EXPECT_EQ(king->GetComponent<SandboxEnemyNameDisplayer>()->enemyName, "Mummy King");

    m.game.input().MouseMove(ScreenCentre(button));
    m.game.Frame();
    EXPECT_EQ(title.text, "Mummy King") << "pointing at the button";
    m.game.input().MouseButton(0, true);
    m.game.Frame();
    m.game.input().MouseButton(0, false);
    m.game.Frame();
    EXPECT_EQ(title.text, "Mummy King") << "a press leaves the name while the pointer stays";
    EXPECT_EQ(m.gc().spawnRequests, 1) << "and spawns the king";
    m.game.input().MouseMove({5, 5});
    m.game.Frame();
    EXPECT_EQ(title.text, "Enemies") << "the pointer has left";

    // Pressed and dragged off before the release: the title is back once the pointer left.
    m.game.input().MouseMove(ScreenCentre(button));
    m.game.input().MouseButton(0, true);
    m.game.Frame();
    EXPECT_EQ(title.text, "Mummy King");
    m.game.input().MouseMove({5, 5});
    m.game.Frame();
    m.game.input().MouseButton(0, false);
    m.game.Frame();
    EXPECT_EQ(title.text, "Enemies");
    EXPECT_EQ(m.gc().spawnRequests, 1) << "released elsewhere: no press";
}

TEST(SandboxGuide, OpensFromThePauseMenuAndClosesBackToTheMatch) {
    MatchFixture m({.sandbox = true});
    UI& ui = m.ui();
    GameController& gc = m.gc();
    // A speed other than 1, so that closing the guide can be seen to restore the earlier speed and
    // not just the normal one.
    gc.SetTimeScale(2);
    ui.PauseMenu();
    EXPECT_EQ(gc.timeScale, 0);
    ASSERT_TRUE(ui.sandboxGuideButton->gameObject().activeInHierarchy());
    m.game.Click(ScreenCentre(*ui.sandboxGuideButton));
    EXPECT_TRUE(ui.sandboxGuide->activeSelf());
    EXPECT_FALSE(ui.IsPauseMenuDisplayed());
    EXPECT_FALSE(ui.optionsMenuBackround->gameObject().activeSelf());
    EXPECT_EQ(gc.timeScale, 0) << "the match stays paused behind the guide";

    // The button is picked by its place among the guide's buttons, so the name check below catches
    // a changed order before the wrong one is clicked.
    Button* close = ui.sandboxGuide->GetComponentsInChildren<Button>()[1];
    ASSERT_EQ(close->gameObject().name(), "CloseSandboxGuideButton");
    m.game.Click(ScreenCentre(*close));
    EXPECT_FALSE(ui.sandboxGuide->activeSelf());
    EXPECT_FALSE(ui.IsPauseMenuDisplayed());
    EXPECT_FALSE(ui.optionsMenuBackround->gameObject().activeSelf());
    EXPECT_EQ(gc.timeScale, 2) << "the speed from before the pause";

    // Again, closed this time by a press beside the page.
    ui.PauseMenu();
    // Opened through the controller this time, not by clicking the button in the pause menu.
    gc.OpenSandboxGuide();
    m.game.Click({20, 20});
    EXPECT_FALSE(ui.sandboxGuide->activeSelf());
    EXPECT_EQ(gc.timeScale, 2);
}

TEST(SandboxGuide, ItsButtonIsInTheSandboxPauseMenuOnly) {
    MatchFixture m;
    m.ui().PauseMenu();
    EXPECT_TRUE(m.ui().IsPauseMenuDisplayed());
    EXPECT_FALSE(m.ui().sandboxGuideButton->gameObject().activeSelf());
}

TEST(SandboxScript, SandboxspawnTypesTheFieldsAndPressesTheButton) {
    MatchFixture m({.sandbox = true});
    auto run = m.PlayScript(
        "sandboxspawn Khnum 3 0.5\n"
        "wait 1.2\n"
        "state\n"
        "sandboxspawn Sandman \"\" abc\n"
        "wait 3\n"
        "state\n");
    ASSERT_EQ(run.status, MatchScript::Status::Done) << run.error;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["spawned"], 3);
    // The count runs over the whole match: the first command's three enemies plus one. The
    // duration "abc" is no number, yet the command still spawns and the field keeps the text.
    EXPECT_EQ(run.states[1]["spawned"], 4) << "an empty amount is one enemy";
    EXPECT_EQ(m.gc().enemyAmountInputField->text(), "");
    EXPECT_EQ(m.gc().enemySpawnDurationInputField->text(), "abc");
}

TEST(SandboxScript, SandboxspawnIsRefusedWithItsLine) {
    struct Case {
        const char* script;
        bool parses;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\nsandboxspawn Pharaoh 1 1\n", false, "line 2: 'sandboxspawn' takes an enemy kind"},
        {"sandboxspawn Ibis 1\n", false, "line 1: 'sandboxspawn' takes an enemy kind, an amount"},
        {"sandboxspawn Ibis 1 1 1\n", false, "line 1: 'sandboxspawn' takes an enemy kind, an"},
        {"wait 1\n\nsandboxspawn Ibis 1 1\n", true, "line 3: 'sandboxspawn' works in a sandbox"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(MatchScript::Parse(c.script, &error).has_value(), c.parses) << c.script;
        MatchFixture m;  // a campaign match
        auto run = m.PlayScript(c.script);
        EXPECT_EQ(run.status, MatchScript::Status::Failed) << c.script;
        // Searching backwards from position 0 can match only at the start, so this tests a prefix
        // and the table may cut its messages short.
        EXPECT_EQ(run.error.rfind(c.error, 0), 0u) << run.error;
        EXPECT_EQ(m.gc().spawnRequests, 0) << c.script;
    }
}

}  // namespace
}  // namespace dw::testing
