// The developer panel: built only for the development editor, each control doing its one
// operation, the round field read at round starts, and the match scripts' developer commands
// reaching the same operations.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "devtools/debug_tools.h"
#include "enemies/enemy.h"
#include "match/match_fixture.h"
#include "platform/application.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace dw::testing {
namespace {

// The editor switch for the life of a match built with it.
struct EditorSwitch {
    // The switch goes through a static call and so belongs to no match. The destructor turns it
    // off instead of putting back an earlier value, so two of these must not overlap: the first to
    // go would end the editor mode of the other.
    explicit EditorSwitch(bool on) { Application::SetEditor(on); }
    ~EditorSwitch() { Application::SetEditor(false); }
};

struct EditorMatch {
    // Only the match takes the options; the switch is built from its default member initializer.
    explicit EditorMatch(const MatchOptions& o = {}) : match(o) {}
    // Must stay declared above the match. Members are built in order of declaration and destroyed
    // in reverse, so the editor is already on when the fixture builds its scene and still on while
    // it is torn down.
    EditorSwitch editor{true};
    MatchFixture match;

    // Looks the panel up in the scene on every call and finds it hidden as well as shown; the
    // round field test uses it without ShowPanel. Use it only on an editor match, since a player's
    // match has no panel to return.
    DebugTools& tools() {
        DebugTools* t = DebugTools::Find(match.game.scene());
        EXPECT_NE(t, nullptr) << "no developer panel in an editor match";
        return *t;
    }
    // Shows the panel with its debug button, as a tester would.
    void ShowPanel() {
        // The button flips the panel, so this shows it only from the hidden state a new match
        // starts in. A second call would hide it again.
        match.ui().enableDebugMenu->Press();
        match.Settle();
    }
};

// Lists the kind of each tagged object that has an Enemy component, in the scene's order and with
// duplicates kept. Comparing the result with a one-element list therefore also proves that no
// other enemy is there.
std::vector<std::string> EnemyTypes(Scene& scene) {
    std::vector<std::string> types;
    for (GameObject* o : scene.FindGameObjectsWithTag("enemy"))
        if (Enemy* e = o->GetComponent<Enemy>()) types.push_back(e->enemyType);
    return types;
}

// The player's match lives in its own block, so it is gone before the editor match is built and
// the switch turned on.
TEST(DebugPanel, ExistsOnlyInTheEditor) {
    {
        MatchFixture m;
        EXPECT_FALSE(m.gc().debugTools) << "a player's match has a developer panel";
        EXPECT_FALSE(m.ui().enableDebugMenu) << "a player's match has the debug button";
        // The scene is searched as well as the controller's references, so an object that was
        // built but left unlinked would still fail the test.
        EXPECT_EQ(m.game.scene().Find("EnableDebugMenu"), nullptr);
        EXPECT_EQ(DebugTools::Find(m.game.scene()), nullptr);
    }
    EditorMatch e;
    ASSERT_TRUE(e.match.gc().debugTools);
    ASSERT_TRUE(e.match.ui().enableDebugMenu);
    EXPECT_FALSE(e.match.gc().debugTools->activeSelf()) << "the panel opens shown";
}

TEST(DebugPanel, TheDebugButtonShowsAndHidesThePanelAndSaysSo) {
    EditorMatch e;
    UI& ui = e.match.ui();
    EXPECT_EQ(e.match.TextOf(ui.debugButtonText), "Off");
    e.ShowPanel();
    // The text and the controller's own answer are checked after both presses, so a label that
    // drifts from the real state is caught.
    EXPECT_TRUE(e.match.gc().IsDebugMenuActive());
    EXPECT_EQ(e.match.TextOf(ui.debugButtonText), "On");
    ui.enableDebugMenu->Press();
    EXPECT_FALSE(e.match.gc().IsDebugMenuActive());
    EXPECT_EQ(e.match.TextOf(ui.debugButtonText), "Off");
}

TEST(DebugPanel, EachEnemyButtonSpawnsItsKind) {
    EditorMatch e;
    e.ShowPanel();
    DebugTools& tools = e.tools();
    GameController& gc = e.match.gc();
    // Walks the panel's own table, which pairs a button member with the kind it spawns, so a new
    // row is tested without a change here.
    for (const DebugTools::EnemyButtonField& b : DebugTools::kEnemyButtons) {
        SCOPED_TRACE(b.field.name);
        // Each turn starts from an empty road; otherwise enemies of earlier buttons would still be
        // in the list compared below. The request count is read after this clearing, so it
        // measures the press alone.
        DebugTools::DestroyAllEnemies(e.match.game.scene());
        e.match.Settle();
        const int before = gc.spawnRequests;
        Button* button = (tools.*b.field.button).Get();
        ASSERT_NE(button, nullptr);
        button->Press();
        EXPECT_EQ(gc.spawnRequests, before + 1);
        EXPECT_EQ(EnemyTypes(e.match.game.scene()), std::vector<std::string>{b.enemyType});
    }
}

// The controller's numbers before a press.
struct Before {
    // Filled by position in ActionButtonsDoTheirOperation, so a change in the order of these
    // fields must be made there too. Four neighbours are ints, and a swap would compile.
    int money, totalMoneyEarned, enemiesKilled, spawnRequests;
    bool roundInProgress;
};

// One press of each action button, and what it must have done.
struct ActionCase {
    const char* name;
    // Optional setup, null when the case needs none. It runs before the snapshot is taken, so its
    // own effects on money or counters are not put down to the press.
    std::function<void(EditorMatch&)> before;
    // A pointer to member, because the table is built before any panel exists; each case applies
    // it to the panel of its own match.
    Ref<Button> DebugTools::*button;
    std::function<void(EditorMatch&, const Before& was)> check;
};

// Spawns through the controller, not the panel, so the wipe case does not depend on the enemy
// buttons working.
void SpawnThree(EditorMatch& e) {
    for (const char* kind : {"ScarredMummy", "Skeleton", "MummyWagon"})
        e.match.gc().SpawnEnemy(kind);
    e.match.Steps(5);
}

TEST(DebugPanel, ActionButtonsDoTheirOperation) {
    const ActionCase cases[] = {
        {"money gives a million, earned", nullptr, &DebugTools::giveMoney100000,
         [](EditorMatch& e, const Before& was) {
             // The amount is 1,000,000, ten times the number in the member's name.
             EXPECT_EQ(e.match.gc().money, was.money + 1000000);
             EXPECT_EQ(e.match.gc().totalMoneyEarned, was.totalMoneyEarned + 1000000);
         }},
        {"wipe clears the road, pays nothing, counts no kill", SpawnThree, &DebugTools::wipeEnemies,
         [](EditorMatch& e, const Before& was) {
             e.match.Settle();
             EXPECT_TRUE(EnemyTypes(e.match.game.scene()).empty());
             EXPECT_EQ(e.match.gc().money, was.money);
             EXPECT_EQ(e.match.gc().enemiesKilled, was.enemiesKilled);
             EXPECT_EQ(e.match.gc().totalMoneyEarned, was.totalMoneyEarned);
         }},
        {"end round stops the round", [](EditorMatch& e) { e.match.gc().PlayButtonClick(); },
         &DebugTools::endRoundButton,
         [](EditorMatch& e, const Before& was) {
             // Proves that the setup really started a round; without it the next check would also
             // pass on a match that never left its pause.
             EXPECT_TRUE(was.roundInProgress);
             EXPECT_FALSE(e.match.gc().roundInProgress);
             // Counted after the press, so enemies requested earlier do not matter; five more
             // seconds must not add one.
             const int spawned = e.match.gc().spawnRequests;
             e.match.Seconds(5);
             EXPECT_EQ(e.match.gc().spawnRequests, spawned) << "the round's script went on";
         }},
        {"mass attack starts spawning", nullptr, &DebugTools::massAttack,
         [](EditorMatch& e, const Before& was) {
             // Only growth is required, not a number, so the pace of the attack can change without
             // breaking the case.
             e.match.Seconds(0.5f);
             EXPECT_GT(e.match.gc().spawnRequests, was.spawnRequests);
             EXPECT_EQ(EnemyTypes(e.match.game.scene()).front(), "GoldenSkeleton");
         }},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh match for each case, so money, enemies or a started round cannot leak into the
        // next one.
        EditorMatch e;
        e.ShowPanel();
        if (c.before) c.before(e);
        GameController& gc = e.match.gc();
        const Before was{gc.money, gc.totalMoneyEarned, gc.enemiesKilled, gc.spawnRequests,
                         gc.roundInProgress};
        // The brackets are needed: the member access and call of Get() bind tighter than the
        // pointer-to-member operator.
        Button* b = (e.tools().*c.button).Get();
        ASSERT_NE(b, nullptr);
        b->Press();
        c.check(e, was);
    }
}

TEST(DebugPanel, SpeedSliderSetsTheClockOnlyAndShowsIt) {
    EditorMatch e;
    e.ShowPanel();
    DebugTools& tools = e.tools();
    tools.slider->SetValue(7.5f);
    // Two speeds are kept apart here: the engine clock takes the slider's value, while the
    // controller's own timeScale must stay at 1.
    EXPECT_FLOAT_EQ(e.match.game.engine().clock().TimeScale(), 7.5f);
    EXPECT_EQ(e.match.gc().timeScale, 1) << "the play button's speed changed";
    EXPECT_EQ(e.match.TextOf(tools.sliderText), "x7.5");
    tools.slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(e.match.game.engine().clock().TimeScale(), 0.5f);
}

TEST(DebugPanel, GodModeSwitchSetsInvulnerability) {
    EditorMatch e;
    e.ShowPanel();
    Toggle& toggle = *e.tools().toggleGodMode;
    toggle.SetIsOn(true);
    EXPECT_TRUE(e.match.gc().godMode);
    // Health is read with the switch already on, so the blow of 5 has to leave exactly this value.
    const int health = e.match.gc().health;
    e.match.gc().DealDamage(5);
    EXPECT_EQ(e.match.gc().health, health);
    toggle.SetIsOn(false);
    EXPECT_FALSE(e.match.gc().godMode);
}

TEST(DebugPanel, RoundFieldChoosesTheRoundOfTheNextStart) {
    struct Case {
        const char* text;
        int round;
    };
    // Whole numbers from 1 to 100 are taken as they are, with 100 as the last valid one. Empty
    // text, letters, 0 and 101 all fall back to round 1.
    const Case cases[] = {{"12", 12}, {"", 1}, {"abc", 1}, {"0", 1}, {"101", 1}, {"100", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("field \"") + c.text + "\"");
        EditorMatch e;
        e.tools().inputField->SetText(c.text);  // hidden, the panel still counts
        // The field is read at this click, so the text has to be in place before it.
        e.match.gc().PlayButtonClick();
        EXPECT_EQ(e.match.gc().roundNumber, c.round);
    }
}

TEST(DebugPanel, SaveAndLoadButtonsStoreAndRebuildTheMatch) {
    EditorMatch e;
    e.ShowPanel();
    GameController& gc = e.match.gc();
    // Taken before the save; the 500 given afterwards exists only so that loading has something to
    // undo.
    const int money = gc.money;
    e.tools().saveGame->Press();
    ASSERT_NE(gc.progressHandler->GetMapsProgressData(gc.GetMapName()), nullptr);
    gc.GiveMoney(500, false);
    e.tools().loadGame->Press();
    EXPECT_EQ(gc.money, money);
}

TEST(DebugPanel, SaveButtonInSurvivalStoresTheSurvivalSnapshot) {
    EditorMatch e({.difficulty = "hard", .survival = true});
    e.ShowPanel();
    GameController& gc = e.match.gc();
    e.tools().saveGame->Press();
    // Survival uses another getter and a key with a suffix, so both places are checked: the
    // survival entry must exist and the campaign entry for the same map must not.
    EXPECT_NE(gc.progressHandler->GetMapsData(gc.GetMapName() + "_survival"), nullptr);
    EXPECT_EQ(gc.progressHandler->GetMapsProgressData(gc.GetMapName()), nullptr)
        << "the campaign save was written in survival";
}

TEST(DebugScripts, ClickReachesThePanelsButtons) {
    EditorMatch e;
    auto run = e.match.PlayScript(
        "click scarredMummyButton\n"  // hidden: no pointer reaches it
        "state\n");
    EXPECT_EQ(run.status, MatchScript::Status::Failed);
    // The same match goes on after the failed script. Opening the panel first is what lets the
    // later clicks through.
    run = e.match.PlayScript(
        "click enableDebugMenu\n"
        "click sobekButton\n"
        "click giveMoney100000\n"
        "state\n");
    ASSERT_EQ(run.status, MatchScript::Status::Done) << run.error;
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_EQ(run.states[0]["enemyList"][0]["type"], "Sobek");
    // At least, not exactly, because the starting money is included.
    EXPECT_GE(run.states[0]["money"].get<int>(), 1000000);
}

TEST(DebugScripts, DeveloperCommandsUseThePanelsOperations) {
    EditorMatch e;
    auto run = e.match.PlayScript(
        "money\n"
        "godmode on\n"
        "clockspeed 2.5\n"
        "roundfield 12\n"
        "play\n"
        "state\n");
    ASSERT_EQ(run.status, MatchScript::Status::Done) << run.error;
    GameController& gc = e.match.gc();
    EXPECT_TRUE(gc.godMode);
    // The script must move the controls too, not just the values behind them, or the panel would
    // show a state the match is not in.
    EXPECT_TRUE(e.tools().toggleGodMode->isOn()) << "the switch does not show the god mode";
    EXPECT_FLOAT_EQ(e.tools().slider->value(), 2.5f);
    EXPECT_EQ(e.match.TextOf(e.tools().sliderText), "x2.5");
    EXPECT_EQ(run.states[0]["round"], 12);
    EXPECT_GE(run.states[0]["money"].get<int>(), 1000000);
}

// Money, god mode and clock speed work in a player's match too. The round field is part of the
// panel, so its command fails there, and the error has to name the option that brings the panel.
TEST(DebugScripts, DeveloperCommandsWithoutThePanel) {
    MatchFixture m;
    auto run = m.PlayScript(
        "money\n"
        "godmode on\n"
        "clockspeed 4\n"
        "state\n");
    ASSERT_EQ(run.status, MatchScript::Status::Done) << run.error;
    EXPECT_TRUE(m.gc().godMode);
    EXPECT_FLOAT_EQ(m.game.engine().clock().TimeScale(), 4.0f);
    run = m.PlayScript("roundfield 3\n");
    EXPECT_EQ(run.status, MatchScript::Status::Failed);
    EXPECT_NE(run.error.find("--editor"), std::string::npos) << run.error;
}

TEST(DebugScripts, ArgumentsAreCheckedBeforeTheScriptRuns) {
    // Covers a surplus argument, a missing one, values out of range and words that are not
    // numbers. Clock speed refuses 21 and -1, and the round field refuses four digits.
    const char* bad[] = {"money 5",         "clockspeed",    "clockspeed 21", "clockspeed -1",
                         "clockspeed x",    "godmode",       "godmode maybe", "roundfield abc",
                         "roundfield 1234", "debugsave now", "massattack 3"};
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(MatchScript::Parse(std::string(line) + "\n", &error)) << line;
    }
    // A bare roundfield is valid, unlike a bare clockspeed or godmode.
    const char* good[] = {"money",        "clockspeed 0.25", "godmode off", "roundfield",
                          "roundfield 7", "debugsave",       "debugload",   "massattack"};
    for (const char* line : good) {
        std::string error;
        EXPECT_TRUE(MatchScript::Parse(std::string(line) + "\n", &error)) << line << ": " << error;
    }
}

}  // namespace
}  // namespace dw::testing
