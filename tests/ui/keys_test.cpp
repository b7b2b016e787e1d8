// The match's keyboard shortcuts: Space for the play button, 1 and 2 for the upgrade buttons.

#include <gtest/gtest.h>

#include "../towers/tower_match.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"

namespace dw::testing {
namespace {

// The same key is pressed in three states: it does nothing under the pause menu, then starts the
// round at speed 1, then steps the speed to 2. CloseOptions has to come before the second press,
// or the menu would still cover the button.
TEST(Keys, SpacePressesThePlayButtonUnlessAScreenCoversIt) {
    MatchFixture m;
    GameController& gc = m.gc();
    UI& ui = m.ui();
    ui.PauseMenu();
    m.PressKey(KeyCode::Space);
    EXPECT_FALSE(gc.roundInProgress) << "the pause menu covers the button";
    ui.CloseOptions();
    m.PressKey(KeyCode::Space);
    EXPECT_TRUE(gc.roundInProgress);
    EXPECT_EQ(gc.timeScale, 1);
    m.PressKey(KeyCode::Space);
    EXPECT_EQ(gc.timeScale, 2) << "during a round it steps the speed as the button does";
}

TEST(Keys, ATextFieldWithTheKeyboardTakesSpace) {
    MatchFixture m;
    GameObject& field = m.game.scene().Find("HUD")->CreateChild("Field");
    field.AddComponent<RectTransform>();
    auto& input = field.AddComponent<InputField>();
    m.game.Frame();
    // Focus is given directly after a frame has run with the new field, so the Space press is the
    // only input the test makes.
    EventSystem::current()->SetFocus(&input);
    m.PressKey(KeyCode::Space);
    EXPECT_FALSE(m.gc().roundInProgress);
}

TEST(Keys, OneAndTwoUpgradeOnlyTheSelectedTower) {
    TowerMatch m;
    m.gc().money = 100000;
    Tower& t = m.PlaceAt("Crossbow", {-3, 2});
    // Pressed before any tap: placing a tower must not count as selecting it. The ample money
    // rules out a lack of gold as the reason for level 0.
    m.PressKey(KeyCode::Alpha1);
    EXPECT_EQ(t.firstUpgradePathLevel, 0) << "no tower selected";
    m.Tap({-3, 2});
    m.PressKey(KeyCode::Alpha1);
    m.PressKey(KeyCode::Alpha2);
    EXPECT_EQ(t.firstUpgradePathLevel, 1);
    EXPECT_EQ(t.secondUpgradePathLevel, 1);
    // One second-path upgrade is bought by now, so the button already quotes the next one, P2U2.
    EXPECT_EQ(m.ui().secondUpgradeButtonText->text,
              "Upgrade for " + std::to_string(AttributeManager::crossbow_P2U2_cost));
}

}  // namespace
}  // namespace dw::testing
