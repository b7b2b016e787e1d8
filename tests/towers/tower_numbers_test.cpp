// The numbers players decide by: the tower menu's damage, fire rate and range, what each
// upgrade changes, and the shop's hover note for a tower not yet bought.

#include <gtest/gtest.h>

#include <string>

#include "data/attribute_manager.h"
#include "tower_match.h"
#include "towers/tower_stats.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

// Checks that the figures in the tower menu, the upgrade lines and the shop note agree with the
// balance table and with the towers themselves. The parameterised test buys upgrades on a placed
// tower, then compares LiveStats, the tower's own fields, the menu text made by StatsLine and the
// damage of a fired shot. The later tests pin literal strings, so a changed balance value or
// number format shows up there. A NumbersCase row holds a kind, its two path levels and the
// expected figures; an empty optional means that LiveStats must report no such number.
struct NumbersCase {
    const char* kind;
    int level1, level2;
    std::optional<int> damage;
    std::optional<float> fireRate, range;
};

class TowerNumbers : public ::testing::TestWithParam<NumbersCase> {};

// A placed tower upgraded to the levels shows the balance table's numbers for them, and they
// are the numbers the tower has: its fire rate, its range, the damage of the shot it fires.
TEST_P(TowerNumbers, FollowTheBalanceTableAndTheTower) {
    const NumbersCase& c = GetParam();
    TowerMatch m;
    // Enough money for the upgrades below, since an upgrade that can't be paid for is refused and
    // leaves the level where it was.
    m.gc().money = 1000000;
    Tower& t = m.PlaceAt(c.kind, {-3, 2});
    // The argument is the level the path has now, so a row with level 2 calls this with 0 and then
    // with 1.
    for (int i = 0; i < c.level1; ++i) t.UpgradeFirstPath(t.firstUpgradePathLevel);
    for (int i = 0; i < c.level2; ++i) t.UpgradeSecondPath(t.secondUpgradePathLevel);
    // Fatal checks, because the figures below mean nothing if the tower did not reach the row's
    // levels.
    ASSERT_EQ(t.firstUpgradePathLevel, c.level1);
    ASSERT_EQ(t.secondUpgradePathLevel, c.level2);
    TowerStats s = LiveStats(t);
    EXPECT_EQ(s.damage, c.damage);
    EXPECT_EQ(s.fireRate, c.fireRate);
    EXPECT_EQ(s.range, c.range);
    // Where the row has no value, the tower's own stands in and the comparison holds by itself;
    // only rows with a number test anything here.
    EXPECT_EQ(c.fireRate.value_or(t.fireRate), t.fireRate);
    EXPECT_EQ(c.range.value_or(t.radius), t.radius);
    m.Tap({-3, 2});
    EXPECT_EQ(m.ui().towerStatsText->text, StatsLine(s));
    // Rows without a fire rate and a damage, here Camp and Quarry, have no shot to check.
    if (c.fireRate && c.damage) {
        // The tower is switched off so that the direct call to Shoot is what fires. The ten steps
        // then let a shot appear that is not launched within Shoot itself.
        t.SetEnabled(false);
        t.Shoot();
        m.Steps(10);
        std::vector<Projectile*> shots = m.Flying();
        ASSERT_FALSE(shots.empty()) << "the tower fired nothing";
        EXPECT_EQ(shots.front()->damage, *c.damage);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TowerNumbers,
    ::testing::Values(NumbersCase{"Crossbow", 0, 0, AM::crossbowBaseDamage, AM::crossbowFirerate,
                                  AM::crossbowBaseRange},
                      NumbersCase{"Crossbow", 1, 2, AM::crossbow_P2U2_damage,
                                  AM::crossbow_P2U2_firerate, AM::crossbow_P1U1_range},
                      NumbersCase{"Catapult", 2, 1, AM::catapult_P2U1_damage, AM::catapultFirerate,
                                  AM::catapult_P1U2_range},
                      NumbersCase{"Minigun", 2, 1, AM::minigunBaseDamage, AM::minigun_P2U1_firerate,
                                  AM::minigun_P1U2_range},
                      NumbersCase{"Dual Blaster", 2, 2, AM::dualBlaster_P2U2_damage,
                                  AM::dualBlaster_P1U2_firerate, AM::dualBlaster_P1U1_range},
                      NumbersCase{"Camp", 2, 0, std::nullopt, std::nullopt, AM::camp_P1U2_range},
                      NumbersCase{"Quarry", 1, 1, std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& info) {
        const NumbersCase& c = info.param;
        std::string name =
            std::string(c.kind) + std::to_string(c.level1) + std::to_string(c.level2);
        // GoogleTest allows no spaces in a parameter name and wants each one unique: "Dual
        // Blaster" at 2 and 2 becomes DualBlaster22, and the levels keep Crossbow00 apart from
        // Crossbow12.
        std::erase(name, ' ');
        return name;
    });

TEST(TowerMenuNumbers, EachUpgradeSaysWhatItChanges) {
    TowerMatch m;
    m.gc().money = 1000000;
    Tower& t = m.PlaceAt("Crossbow", {-3, 2});
    m.Tap({-3, 2});
    UI& ui = m.ui();
    EXPECT_EQ(ui.towerStatsText->text, "Damage 1 \u00b7 0.78/s \u00b7 Range 1.9");
    EXPECT_EQ(ui.firstUpgradeChangeText->text, "Range 1.9 \u2192 2.75");
    EXPECT_EQ(ui.secondUpgradeChangeText->text, "Rate 0.78/s \u2192 1.25/s");
    // Buying through the UI must also refresh the line: it now compares level 1 with level 2, so
    // the 1.25/s just bought moves to the left of the arrow.
    ui.UpgradeTowerSecondPath();
    EXPECT_EQ(ui.secondUpgradeChangeText->text, "Damage 1 \u2192 2, Rate 1.25/s \u2192 1.5/s");
    ui.UpgradeTowerFirstPath();
    EXPECT_EQ(ui.firstUpgradeChangeText->text, "") << "the sandmen upgrade changes no number";
    ui.UpgradeTowerFirstPath();
    EXPECT_EQ(t.firstUpgradePathLevel, 2);
    EXPECT_EQ(ui.firstUpgradeChangeText->text, "") << "a complete path changes nothing";
}

TEST(TowerMenuNumbers, UpgradeChangesOfAKindFollowTheTable) {
    // The levels are those already owned, and path picks the one whose next upgrade is described.
    // Warship 1, 0, path 1 therefore asks about the step from level 1 to 2, which takes the range
    // from 4.1 to 4.8.
    struct Case {
        TowerKindId kind;
        int level1, level2, path;
        std::vector<std::string> changes;
    } cases[] = {
        {TowerKindId::Warship, 1, 0, 1, {"Range 4.1 \u2192 4.8"}},
        {TowerKindId::Minigun, 0, 1, 2, {"Rate 8.5/s \u2192 10/s"}},
        {TowerKindId::DualBlaster, 1, 0, 1, {"Rate 0.2/s \u2192 0.225/s"}},
        {TowerKindId::Flamethrower, 0, 0, 2, {"Damage 1 \u2192 2"}},
        {TowerKindId::Catapult, 0, 0, 2, {"Damage 3 \u2192 5"}},
        {TowerKindId::Slingshot, 0, 0, 1, {"Rate 0.8/s \u2192 0.96/s"}},
        {TowerKindId::Camp, 1, 0, 1, {"Range 3.3 \u2192 3.96"}},
        {TowerKindId::Melee, 0, 0, 1, {}},
    };
    // No match is needed, as the changes are worked out from the kind and the levels alone.
    for (const Case& c : cases)
        EXPECT_EQ(UpgradeChanges(c.kind, c.level1, c.level2, c.path), c.changes)
            << TowerKindOf(c.kind).towerType << " path " << c.path;
}

TEST(TowerMenuNumbers, ACampsReachIsInTheNumbers) {
    TowerMatch m;
    m.gc().money = 1000000;
    m.PlaceAt("Camp", {-3, 3});
    Tower& t = m.PlaceAt("Crossbow", {-3, 2});
    // The camp's effect has to reach the crossbow before its range is read; the check below stops
    // the test if it did not.
    m.Settle();
    ASSERT_GT(t.radius, AM::crossbowBaseRange) << "the camp should reach the crossbow";
    m.Tap({-3, 2});
    EXPECT_EQ(m.ui().towerStatsText->text,
              "Damage 1 \u00b7 0.78/s \u00b7 Range " + FormatStat(t.radius));
    // Both sides of the arrow carry the camp's factor: the range in force on the left, the next
    // table range times the factor on the right.
    EXPECT_EQ(m.ui().firstUpgradeChangeText->text,
              "Range " + FormatStat(t.radius) + " \u2192 " +
                  FormatStat(AM::crossbow_P1U1_range * AM::campBaseRangeBuff));
}

TEST(ShopNote, HoveringATowerButtonShowsItsNumbers) {
    TowerMatch m;
    // Moving the pointer is not enough; the frame after it handles the hover, and the note is
    // looked up after that.
    m.PointerTo(m.ScreenOf("CrossbowButton"));
    m.game.Frame();
    GameObject* note = m.game.scene().Find("ShopTooltip");
    ASSERT_NE(note, nullptr) << "no note shown";
    EXPECT_EQ(note->FindChild("Title")->GetComponent<Text>()->text, "Crossbow");
    EXPECT_EQ(note->FindChild("Body")->GetComponent<Text>()->text,
              "Damage 1 \u00b7 0.78/s \u00b7 Range 1.9\nKey Q");
    m.PointerTo(TowerMatch::Screen({-3, 2}));
    m.game.Frame();
    EXPECT_EQ(m.game.scene().Find("ShopTooltip"), nullptr) << "the note stays after leaving";
}

}  // namespace
}  // namespace dw::testing
