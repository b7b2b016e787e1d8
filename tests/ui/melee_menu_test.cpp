// The melee tower's row of the tower menu: the spinning direction, the survival cooldown clock
// and the note that replaces the row during a campaign round.

#include <gtest/gtest.h>

#include "../towers/tower_match.h"
#include "platform/ui/image.h"
#include "towers/melee.h"

namespace dw::testing {
namespace {

// A melee tower as the tower menu sees it: the placement kind "Melee" and its melee component.
Melee& MeleeTower(MatchFixture& m) {
    GameObject& o = m.game.scene().CreateObject("MeleeTower");
    o.AddComponent<PlaceTower>().towerType = "Melee";
    Melee& melee = o.AddComponent<Melee>();
    m.game.Frame();
    m.ui().SetTowerToModify(&o);
    m.ui().ShowMeleeUpgradeMenu(false);
    return melee;
}

TEST(MeleeMenu, TheDirectionButtonTurnsTheTowerAndItsArrow) {
    MatchFixture m;
    UI& ui = m.ui();
    Melee& melee = MeleeTower(m);
    EXPECT_TRUE(Shown(ui.meleeOptions));
    EXPECT_FALSE(Shown(ui.meleeBetweenRoundsText));
    EXPECT_FALSE(ui.targetingModeButton->gameObject().activeSelf());
    EXPECT_TRUE(Shown(ui.meleeRightArrow));
    EXPECT_FALSE(Shown(ui.meleeLeftArrow));
    ui.meleeDirectionButton->Press();
    EXPECT_FALSE(melee.spinningRight);
    EXPECT_FALSE(Shown(ui.meleeRightArrow));
    EXPECT_TRUE(Shown(ui.meleeLeftArrow));

    melee.radialClock = 0.4f;
    m.game.Frame();
    EXPECT_FLOAT_EQ(ui.radialClock->fillAmount, 0.4f) << "the clock follows the tower's cooldown";

    m.gc().PlayButtonClick();
    ui.UpdateMeleeMenu();
    EXPECT_FALSE(Shown(ui.meleeOptions)) << "a campaign round keeps the direction";
    EXPECT_TRUE(Shown(ui.meleeBetweenRoundsText));

    // Any other tower's menu has no melee row.
    ui.SetTowerToModify(nullptr);
    ui.OpenUpgradeMenu(true, false);
    EXPECT_FALSE(Shown(ui.meleeOptions));
    EXPECT_FALSE(Shown(ui.meleeBetweenRoundsText));
}

TEST(MeleeMenu, InSurvivalTheRowStaysDuringRounds) {
    MatchFixture m({.survival = true});
    UI& ui = m.ui();
    MeleeTower(m);
    m.gc().PlayButtonClick();
    ui.UpdateMeleeMenu();
    EXPECT_TRUE(Shown(ui.meleeOptions));
    EXPECT_FALSE(Shown(ui.meleeBetweenRoundsText));
}

TEST(MeleeMenu, WithoutASelectedTowerNothingHappens) {
    MatchFixture m;
    m.ui().ChangeMeleeDirection();
    m.ui().ShowMeleeUpgradeMenu(true);
    EXPECT_FALSE(Shown(m.ui().upgradeMenu));
}

}  // namespace
}  // namespace dw::testing
