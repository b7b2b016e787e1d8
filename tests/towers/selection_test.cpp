// Taps on placed towers, the tower menu they open, targeting changes, selling and the match
// controller's selection operations.

#include <gtest/gtest.h>

#include "tower_match.h"
#include "towers/crossbow.h"
#include "ui/ui.h"

namespace dw::testing {
namespace {

std::string TextOf(const Ref<Text>& t) {
    return t ? t->text : "<none>";
}

TEST(Selection, ATapSelectsASecondTapDeselects) {
    TowerMatch m;
    Tower& tower = m.PlaceAt("Crossbow", {-3, 2});
    GameObject& o = tower.gameObject();
    UI& ui = m.ui();
    m.Tap({-3, 2});
    EXPECT_TRUE(o.CompareTag("modifying"));
    EXPECT_EQ(ui.modifyingTower.Get(), &o);
    EXPECT_TRUE(ui.upgradeMenu->activeSelf());
    EXPECT_TRUE(o.FindChild("range")->activeSelf());
    EXPECT_TRUE(m.gc().cancelModifyingTrigger->activeSelf());
    EXPECT_EQ(TextOf(ui.towerNameText), "Crossbow");
    EXPECT_EQ(TextOf(ui.killCountText), "Kills: 0");
    EXPECT_EQ(TextOf(ui.targetingModeText), "First");
    // Six tenths of the crossbow's 120.
    EXPECT_EQ(TextOf(ui.sellButtonText), "Sell for 72");
    EXPECT_EQ(TextOf(ui.firstUpgradeButtonText), "Upgrade for 100");
    EXPECT_EQ(TextOf(ui.secondUpgradeButtonText), "Upgrade for 160");
    EXPECT_EQ(TextOf(ui.firstUpgradeNameText), "Longer range");

    m.Tap({-3, 2});
    EXPECT_TRUE(o.CompareTag("tower"));
    EXPECT_FALSE(o.FindChild("range")->activeSelf());
    EXPECT_FALSE(ui.modifyingTower);
    EXPECT_FALSE(m.gc().cancelModifyingTrigger->activeSelf());
    // Deselecting only starts the menu's slide, so its active flag is checked after a wait, unlike
    // the tag and the trigger above.
    m.Seconds(0.6f);
    EXPECT_FALSE(ui.upgradeMenu->activeSelf()) << "hidden once it has slid away";
}

TEST(Selection, ATapBesideTheTowersDeselectsThroughTheCatcher) {
    TowerMatch m;
    Tower& tower = m.PlaceAt("Catapult", {-3, 2});
    m.Tap({-3, 2});
    // Without this a first tap that selected nothing would go unnoticed, as an untouched tower
    // carries the "tower" tag checked below.
    ASSERT_TRUE(tower.gameObject().CompareTag("modifying"));
    m.Tap({-6, 3});
    EXPECT_TRUE(tower.gameObject().CompareTag("tower"));
    EXPECT_FALSE(m.gc().cancelModifyingTrigger->activeSelf());
    EXPECT_FALSE(m.ui().modifyingTower);
}

TEST(Selection, TappingAnotherTowerMovesTheSelection) {
    TowerMatch m;
    Tower& a = m.PlaceAt("Crossbow", {-3, 2});
    Tower& b = m.PlaceAt("Slingshot", {-1, 2});
    m.Tap({-3, 2});
    m.Tap({-1, 2});
    EXPECT_TRUE(a.gameObject().CompareTag("tower"));
    EXPECT_FALSE(a.gameObject().FindChild("range")->activeSelf());
    EXPECT_TRUE(b.gameObject().CompareTag("modifying"));
    EXPECT_EQ(m.gc().GetModifyingTowersLength(), 1);
    EXPECT_EQ(TextOf(m.ui().towerNameText), "Slingshot");
    // The same wait that sees the menu hidden in the first test, so a hide left over from
    // deselecting the first tower would have struck by now.
    m.Seconds(0.6f);
    EXPECT_TRUE(m.ui().upgradeMenu->activeSelf())
        << "a selection during the closing keeps the menu";
}

TEST(Selection, TapsAreIgnoredWithATowerInHandOrTheMatchOver) {
    TowerMatch m;
    Tower& tower = m.PlaceAt("Crossbow", {-3, 2});
    GameController& gc = m.gc();
    // The two flags are set one at a time to show that either blocks taps alone. An ignored tap
    // leaves the tower unselected, so the next tap starts from the same state.
    gc.failed = true;
    m.Tap({-3, 2});
    EXPECT_TRUE(tower.gameObject().CompareTag("tower")) << "lost";
    gc.failed = false;
    gc.won = true;
    m.Tap({-3, 2});
    EXPECT_TRUE(tower.gameObject().CompareTag("tower")) << "won, not in free play";
    // `won` stays true here: free play lifts its block rather than replacing it.
    gc.freeplay = true;
    m.Tap({-3, 2});
    EXPECT_TRUE(tower.gameObject().CompareTag("modifying")) << "free play";
}

TEST(Selection, TargetingCyclesAndSellingPaysSixTenths) {
    TowerMatch m;
    Tower& tower = m.PlaceAt("Crossbow", {-3, 2});
    UI& ui = m.ui();
    m.Tap({-3, 2});
    // The crossbow starts at First, so four changes go once round the modes and end at mode 1
    // again.
    for (const char* mode : {"Last", "Closest", "Strong", "First"}) {
        ui.ChangeTargetingMode();
        EXPECT_EQ(TextOf(ui.targetingModeText), mode);
    }
    EXPECT_EQ(tower.GetTargetingMode(), 1);
    struct Case {
        int price, paid;
    };
    // The fraction is dropped: 121 x 0.6 = 72.6 pays 72. For 125 and 5 the product is a whole 75
    // and 3, which must not slip to 74 or 2 through floating-point error.
    for (Case c : {Case{120, 72}, Case{125, 75}, Case{121, 72}, Case{5, 3}, Case{0, 0}}) {
        tower.towerPrice = c.price;
        EXPECT_EQ(ui.GetTowerSellingPrice(), c.paid) << c.price;
    }
    tower.SetPrice(125);
    EXPECT_EQ(TextOf(ui.sellButtonText), "Sell for 75") << "the sell button follows the price";
    // Read before the sale, so the checks hold whatever money the match starts with.
    int money = m.gc().money;
    int earned = m.gc().totalMoneyEarned;
    ui.sellButton->Press();
    EXPECT_EQ(m.gc().money, money + 75);
    EXPECT_EQ(m.gc().totalMoneyEarned, earned + 75);
    // The sold tower is gone after this, so `tower` must not be used below.
    m.Settle();
    EXPECT_TRUE(m.Tagged("modifying").empty());
    EXPECT_TRUE(m.Tagged("tower").empty()) << "sold towers are destroyed";
    EXPECT_FALSE(ui.modifyingTower);
}

TEST(Selection, UnselectAllTowersReportsWhatItFound) {
    TowerMatch m;
    GameController& gc = m.gc();
    EXPECT_FALSE(gc.UnselectAllTowers()) << "nothing selected, nothing in hand";
    m.PlaceAt("Crossbow", {-3, 2});
    m.Tap({-3, 2});
    EXPECT_TRUE(gc.UnselectAllTowers());
    EXPECT_EQ(gc.GetModifyingTowersLength(), 0);
    EXPECT_EQ(gc.GetTowers().size(), 1u);
    EXPECT_FALSE(gc.UnselectAllTowers());
    // Made without InitiateTower, unlike PlaceAt, so it counts as in hand and not as placed.
    m.game.scene().Instantiate(*TowerPrefab("Slingshot"), Vector3{1, 2, 0}, Quaternion::Identity());
    EXPECT_TRUE(gc.UnselectAllTowers()) << "a tower in hand is dropped";
    m.Settle();
    EXPECT_FALSE(m.InHand());
    // The crossbow from the start is still standing, since unselecting removes only the tower in
    // hand.
    gc.DestroyAllTowers();
    m.Settle();
    EXPECT_TRUE(gc.GetTowers().empty());
}

TEST(Selection, KillsShowWhileTheTowerIsInTheMenu) {
    TowerMatch m;
    Tower& tower = m.PlaceAt("Crossbow", {-3, 2});
    m.Tap({-3, 2});
    // No frame runs between the kills and the check, so the label has to change within AddKill.
    tower.AddKill();
    tower.AddKill();
    EXPECT_EQ(TextOf(m.ui().killCountText), "Kills: 2");
}

}  // namespace
}  // namespace dw::testing
