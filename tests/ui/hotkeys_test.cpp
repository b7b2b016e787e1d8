// The match's hotkeys reach the operations of the buttons they stand for, only where the
// pointer could reach those buttons, and follow the player's bindings file.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "../towers/tower_match.h"
#include "platform/store/data_folder.h"
#include "towers/melee.h"

namespace dw::testing {
namespace {

// Each row of the table names a key, prepares a match and states what one press must have changed.
// The parameterized test builds a fresh TowerMatch per row, runs the optional preparation, presses
// the key and hands the match to the check. Rows where the key must do nothing sit beside those
// where it acts, so both the operation and its limits are covered. The separate tests below follow
// longer sequences with the key help and a changed bindings file.
struct HotkeyCase {
    const char* name;
    KeyCode key;
    // Brings the match to where the key is pressed.
    std::function<void(TowerMatch&)> before;
    // What the key must have done; the message says what it did not.
    std::function<void(TowerMatch&)> check;
};

// Gives enough money that the price cannot decide the outcome and puts the pointer over the map.
// The frame lets the match take in the pointer's position before a key is pressed.
void PointerOnMap(TowerMatch& m) {
    m.gc().money = 100000;
    m.PointerTo(TowerMatch::Screen({-3, 2}));
    m.game.Frame();
}

// The tap on the tower's own position selects it, which the D key's row needs.
Melee& SelectedMelee(TowerMatch& m) {
    Melee& melee = m.PlaceAt<Melee>("Melee", {-3, 2});
    m.Tap({-3, 2});
    return melee;
}

class Hotkeys : public ::testing::TestWithParam<HotkeyCase> {};

TEST_P(Hotkeys, KeyReachesTheButtonsOperation) {
    const HotkeyCase& c = GetParam();
    TowerMatch m;
    // A null `before` means the key is pressed in the match as it was loaded.
    if (c.before) c.before(m);
    m.PressKey(c.key);
    c.check(m);
}

// The last argument turns each row's name into its test name. GoogleTest requires these names to
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Match, Hotkeys,
    ::testing::Values(
        HotkeyCase{"QTakesACrossbowInHand", KeyCode::Q, PointerOnMap,
                   [](TowerMatch& m) {
                       GameObject* inHand = m.InHand();
                       // ASSERT leaves only this lambda, which is enough here because the pointer
                       // is used nowhere else.
                       ASSERT_NE(inHand, nullptr) << "nothing in hand";
                       EXPECT_EQ(inHand->GetComponent<PlaceTower>()->towerType, "Crossbow");
                   }},
        HotkeyCase{"PTakesAMinigunInHand", KeyCode::P, PointerOnMap,
                   [](TowerMatch& m) {
                       ASSERT_NE(m.InHand(), nullptr);
                       EXPECT_EQ(m.InHand()->GetComponent<PlaceTower>()->towerType, "Minigun");
                   }},
        HotkeyCase{"STakesAnIronMaidenInHand", KeyCode::S, PointerOnMap,
                   [](TowerMatch& m) { EXPECT_FALSE(m.Tagged("ironMaiden").empty()); }},
        HotkeyCase{"ABuysTheSandstormDuringARound", KeyCode::A,
                   [](TowerMatch& m) {
                       m.gc().money = 100000;
                       // The row needs a running round as well as the money.
                       m.gc().PlayButtonClick();
                       m.Settle();
                   },
                   [](TowerMatch& m) { EXPECT_TRUE(m.gc().stormInProgress); }},
        HotkeyCase{"FSpeedsUpDuringARound", KeyCode::F,
                   [](TowerMatch& m) {
                       m.gc().PlayButtonClick();
                       m.Settle();
                   },
                   [](TowerMatch& m) { EXPECT_EQ(m.gc().timeScale, 2); }},
        HotkeyCase{"FWaitsBetweenRounds", KeyCode::F, nullptr,
                   [](TowerMatch& m) {
                       // Without a round, F must neither begin one nor change the speed, so both
                       // are checked.
                       EXPECT_FALSE(m.gc().roundInProgress) << "it must not start the round";
                       EXPECT_EQ(m.gc().timeScale, 1);
                   }},
        HotkeyCase{"TabCyclesTheTargetingMode", KeyCode::Tab,
                   [](TowerMatch& m) {
                       m.PlaceAt("Crossbow", {-3, 2});
                       m.Tap({-3, 2});
                   },
                   [](TowerMatch& m) {
                       // One press after selecting the tower must move the stored mode and the
                       // text on screen together.
                       EXPECT_EQ(m.ui().targetingMode, 2);
                       EXPECT_EQ(m.ui().targetingModeText->text, "Last");
                   }},
        HotkeyCase{"DTurnsTheMeleeSpinBetweenRounds", KeyCode::D,
                   [](TowerMatch& m) { SelectedMelee(m); },
                   [](TowerMatch& m) {
                       auto* melee = m.ui().activeMelee.Get();
                       ASSERT_NE(melee, nullptr);
                       // A single press has to leave the spin turned away from the right.
                       EXPECT_FALSE(melee->spinningRight);
                   }},
        HotkeyCase{"DeleteSellsAsBefore", KeyCode::Delete,
                   [](TowerMatch& m) {
                       m.PlaceAt("Crossbow", {-3, 2});
                       m.Tap({-3, 2});
                   },
                   [](TowerMatch& m) { EXPECT_TRUE(m.gc().GetTowers().empty()); }},
        HotkeyCase{"HShowsTheKeyHelp", KeyCode::H, nullptr,
                   [](TowerMatch& m) { EXPECT_TRUE(m.ui().hotkeys.KeyHelpShown()); }},
        HotkeyCase{"ShopKeysWaitWhileThePauseMenuIsUp", KeyCode::Q,
                   [](TowerMatch& m) {
                       // Money and pointer are set as in the row where Q buys, so only the pause
                       // menu can be what holds the key back.
                       PointerOnMap(m);
                       m.ui().PauseMenu();
                   },
                   [](TowerMatch& m) { EXPECT_EQ(m.InHand(), nullptr); }},
        HotkeyCase{"SpaceWaitsWhileTheKeyHelpIsUp", KeyCode::Space,
                   [](TowerMatch& m) { m.ui().hotkeys.ToggleKeyHelp(); },
                   [](TowerMatch& m) { EXPECT_FALSE(m.gc().roundInProgress); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HotkeyHelp, EscapeClosesTheHelpAndOnlyTheHelp) {
    TowerMatch m;
    UI& ui = m.ui();
    m.PressKey(KeyCode::H);
    ASSERT_TRUE(ui.hotkeys.KeyHelpShown());
    m.PressKey(KeyCode::Escape);
    // One Escape must close the help without also reaching the pause menu, which has its own turn
    // at the next press.
    EXPECT_FALSE(ui.hotkeys.KeyHelpShown());
    EXPECT_FALSE(ui.IsPauseMenuDisplayed()) << "the pause menu waits for the next Escape";
    // The pause menu's button opens it over the menu, and its own button closes it.
    ui.PauseMenu();
    ASSERT_TRUE(ui.keyHelpButton);
    ui.keyHelpButton->Press();
    EXPECT_TRUE(ui.hotkeys.KeyHelpShown());
    ui.closeKeyHelpButton->Press();
    EXPECT_FALSE(ui.hotkeys.KeyHelpShown());
    // Closing the help has to leave the menu beneath it open.
    EXPECT_TRUE(ui.IsPauseMenuDisplayed());
}

TEST(HotkeyBindings, ThePlayersFileMovesAKey) {
    MatchOptions o;
    // The file must exist before the match loads its bindings. The stream is a temporary, so it is
    // flushed and closed at the end of this statement.
    o.beforeLoad = [] { std::ofstream(store::InDataFolder("keys.txt")) << "crossbow = Z\n"; };
    TowerMatch m(o);
    PointerOnMap(m);
    m.PressKey(KeyCode::Q);
    // The line moves the action instead of adding a second key: crossbow leaves Q, and nothing
    // else takes it over.
    EXPECT_EQ(m.InHand(), nullptr) << "Q no longer buys";
    m.PressKey(KeyCode::Z);
    ASSERT_NE(m.InHand(), nullptr);
    EXPECT_EQ(m.InHand()->GetComponent<PlaceTower>()->towerType, "Crossbow");
    // The shop shows the key the player chose.
    GameObject* label = m.ui().towerButtons[0]->FindChild("KeyLabel/Text");
    // The label is looked up by its path under the first shop button; a null here would be
    // dereferenced on the next line.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text, "Z");
}

}  // namespace
}  // namespace dw::testing
