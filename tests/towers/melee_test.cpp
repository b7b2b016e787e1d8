// The melee tower and its blades: the swing window and its cooldown, spinning without pause,
// the second blade, what a blade deals to whom, and when the spinning direction may change.

#include <gtest/gtest.h>

#include "data/attribute_manager.h"
#include "persistence/tower_data.h"
#include "platform/render/animator.h"
#include "tower_match.h"
#include "towers/blade.h"
#include "towers/melee.h"
#include "ui/ui.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

// The first blade's collider serves as the sign of a live swing. It reads as off when either the
// collider is disabled or its object is inactive.
bool BladesOn(const Melee& m) {
    return m.blade1Collider->isActiveAndEnabled();
}

// With an enemy standing in range, swings start 0.5 + cooldown apart, each with 0.5 s of live
// blades; the times are counted in physics steps of 0.02 s.
TEST(Melee, SwingsOpenTheBladesForHalfASecondThenRest) {
    TowerMatch m;
    // The large health keeps the enemy alive and in range for all 200 steps, so the tower has a
    // reason to start each next swing.
    m.EnemyAt("ArmoredMummy", {0.6f, 2}, 1).health = 100000;
    Melee& melee = m.PlaceAt<Melee>("Melee", {0, 2});
    std::vector<int> starts, ends;
    bool was = false;
    for (int step = 0; step < 200; ++step) {
        m.Steps(1);
        // Only changes are recorded: off to on is a start, on to off an end. The blades begin off,
        // so starts[i] and ends[i] belong to the same swing.
        bool on = BladesOn(melee);
        if (on && !was) starts.push_back(step);
        if (!on && was) ends.push_back(step);
        was = on;
    }
    ASSERT_GE(starts.size(), 3u);
    ASSERT_GE(ends.size(), 2u);
    // A swing of 0.5 s is 25 steps of 0.02 s. Adding 0.5 before the cast rounds the cooldown to
    // the nearest step instead of cutting it off; a cooldown of 1.5 s, for example, would give 75
    // steps and a period of 100.
    const int swing = 25, period = 25 + static_cast<int>(AM::meleeSwingCooldown / 0.02f + 0.5f);
    // Each pass also reads the start of the next swing, which exists because a later end has been
    // recorded.
    for (size_t i = 0; i + 1 < ends.size(); ++i) {
        EXPECT_NEAR(ends[i] - starts[i], swing, 1) << "swing " << i;
        EXPECT_NEAR(starts[i + 1] - starts[i], period, 1) << "swing " << i;
    }
    EXPECT_FALSE(melee.blade2->activeSelf()) << "one blade until P2U1";
}

// The nearest a tower may stand to the road's middle is its collider and half a road (0.76):
// the blades cut an enemy walking there.
TEST(Melee, BladesReachTheMiddleOfTheRoadBeside) {
    TowerMatch m;
    Enemy& e = m.EnemyAt("ArmoredMummy", {0.9f, 2}, 1);
    e.health = 1000;
    m.PlaceAt<Melee>("Melee", {0, 2});
    // 60 steps are 1.2 s, more than twice the length of one swing.
    m.Steps(60);
    EXPECT_LT(e.health, 1000) << "an enemy 0.9 away was never cut";
}

TEST(Melee, ATowerInHandNeverSwings) {
    TowerMatch m;
    m.EnemyAt("ArmoredMummy", {0.3f, 2}, 1);
    m.PointerTo(TowerMatch::Screen({0, 2}));
    m.Press();  // held: released on a free spot it would be placed
    // The tower is created straight under the held pointer, so it stays in hand instead of being
    // placed as PlaceAt would do.
    GameObject& o =
        m.game.scene().Instantiate(*TowerPrefab("Melee"), Vector3{0, 2, 0}, Quaternion::Identity());
    Melee& melee = *o.GetComponent<Melee>();
    // Turning is also asked for directly, so the check does not rest only on what the tower does
    // in its own updates.
    melee.RotateComponent(1000);
    m.Seconds(2);
    // Without this the test could pass or fail for a tower that had already been placed.
    ASSERT_TRUE(o.CompareTag("placing"));
    EXPECT_FALSE(BladesOn(melee));
    EXPECT_TRUE(melee.canSpin);
}

TEST(Melee, SpinningWithoutPauseKeepsTheBladesOnAndStopsLooking) {
    TowerMatch m;
    m.gc().money = 1000000;
    Melee& melee = m.PlaceAt<Melee>("Melee", {0, 2});
    // The argument is the upgrade's index from 0: this is P2U1, which adds the second blade, and
    // the next line is P1U1, which makes the tower spin without pause.
    melee.UpgradeSecondPath(0);
    melee.UpgradeFirstPath(0);
    EXPECT_TRUE(melee.centerObject->GetComponent<Animator>()->GetBool("spinning"));
    Enemy& e = m.EnemyAt("ArmoredMummy", {0.6f, 2}, 1);
    m.Seconds(3);
    EXPECT_TRUE(BladesOn(melee)) << "whether or not an enemy is in range";
    EXPECT_TRUE(melee.blade2Collider->isActiveAndEnabled()) << "both blades after P2U1";
    // The enemy stands at the distance that sets off swings in the first test, so an empty target
    // shows that the tower has stopped searching.
    EXPECT_EQ(melee.target.Get(), nullptr) << "no more searches";
    (void)e;
}

// With P2U2 the special damage replaces the base value for the stone man, the wagon, the chariot
// and the mummy king, but not for the armored mummy. Deities go by a multiple of the base instead:
// 4 for Khnum, 2 for Anubis and Sobek.
TEST(Melee, BladeDamageByKindAndUpgrade) {
    struct Case {
        const char* type;
        bool bigBossBreaker;
        int expected;
    };
    const Case cases[] = {
        {"ArmoredMummy", false, AM::meleeBaseDamage},
        {"StoneMan", false, AM::meleeBaseDamage},
        {"StoneMan", true, AM::melee_P2U2_special_damage},
        {"MummyWagon", true, AM::melee_P2U2_special_damage},
        {"UndeadChariot", true, AM::melee_P2U2_special_damage},
        {"MummyKing", true, AM::melee_P2U2_special_damage},
        {"ArmoredMummy", true, AM::meleeBaseDamage},
        {"Khnum", true, AM::meleeBaseDamage * 4},
        {"Anubis", false, AM::meleeBaseDamage * 2},
        {"Sobek", true, AM::meleeBaseDamage * 2},
    };
    TowerMatch m;
    Melee& melee = m.PlaceAt<Melee>("Melee", {-3, 2});
    // The tower is switched off so that it starts no swings of its own, and the loss measured is
    // that of the one touch made by hand.
    melee.SetEnabled(false);
    Blade& blade = *melee.blade->GetComponent<Blade>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.bigBossBreaker ? " with P2U2" : ""));
        // The level is set directly, without buying, so one tower can go back and forth between
        // the two states from case to case.
        melee.secondUpgradePathLevel = c.bigBossBreaker ? 2 : 0;
        Enemy& e = m.EnemyAt(c.type, {3, 3}, 1);
        e.health = 1000;
        // The trigger handler is called with the enemy's collider, so no real contact is needed;
        // the enemy stands 6 units to the side of the tower.
        blade.OnTriggerEnter2D(*e.enemyCollider);
        EXPECT_EQ(1000 - e.health, c.expected);
        m.pooler().AddToPool(e, e.enemyType);
    }
}

TEST(Melee, BladesPassTheSandmenUntilShadowSwingAndNeverTouchAnIbis) {
    TowerMatch m;
    m.gc().money = 1000000;
    // The first pass uses a tower without upgrades, the second one with P1U1 and P1U2 bought in
    // that order. The flag doubles as the expected result for both sandmen, while the Ibis and the
    // armored mummy expect the same in both passes.
    for (bool shadow : {false, true}) {
        Melee& melee = m.Shooter<Melee>("Melee", {-3, 2});
        if (shadow) {
            melee.UpgradeFirstPath(0);
            melee.UpgradeFirstPath(1);
        }
        Blade& blade = *melee.blade->GetComponent<Blade>();
        for (auto [type, touched] : {std::pair{"Sandman", shadow},
                                     {"DarkSandman", shadow},
                                     {"Ibis", false},
                                     {"ArmoredMummy", true}}) {
            SCOPED_TRACE(std::string(type) + (shadow ? " after P1U2" : ""));
            Enemy& e = m.EnemyAt(type, {3, 3}, 1);
            e.health = 1000;
            blade.OnTriggerEnter2D(*e.enemyCollider);
            EXPECT_EQ(e.health < 1000, touched);
            m.pooler().AddToPool(e, e.enemyType);
        }
        m.ClearField();
    }
}

TEST(Melee, ALethalTouchCreditsTheTower) {
    TowerMatch m;
    Melee& melee = m.Shooter<Melee>("Melee", {-3, 2});
    Enemy& e = m.EnemyAt("ArmoredMummy", {3, 3}, 1);
    // With 1 health left the touch is sure to kill, and the kill has to reach the tower that owns
    // the blade.
    e.health = 1;
    melee.blade->GetComponent<Blade>()->OnTriggerEnter2D(*e.enemyCollider);
    EXPECT_EQ(melee.killCount, 1);
}

// Between rounds the direction changes at once; during a round of the campaign a press changes
// nothing; in survival any time, but not twice within 10 s.
TEST(Melee, TheDirectionChangesBetweenRoundsOrInSurvivalOncePerTenSeconds) {
    {
        TowerMatch m;
        Melee& melee = m.PlaceAt<Melee>("Melee", {-3, 2});
        m.ui().SetTowerToModify(&melee.gameObject());
        // The blade is mirrored by the sign of its x scale, so a turn to the left must give
        // exactly the negative of this value.
        float scale = melee.blade->transform().localScale().x;
        m.ui().ChangeMeleeDirection();
        EXPECT_FALSE(melee.spinningRight);
        EXPECT_FLOAT_EQ(melee.blade->transform().localScale().x, -scale) << "mirrored";
        EXPECT_TRUE(m.ui().meleeLeftArrow->activeSelf());
        m.gc().roundInProgress = true;
        m.ui().ChangeMeleeDirection();
        // An accepted press would have turned the tower back to the right, so still facing left
        // shows that it was refused.
        EXPECT_FALSE(melee.spinningRight) << "not during a round";
    }
    TowerMatch m(MatchOptions{.survival = true});
    Melee& melee = m.PlaceAt<Melee>("Melee", {-3, 2});
    m.ui().SetTowerToModify(&melee.gameObject());
    m.gc().roundInProgress = true;
    m.ui().ChangeMeleeDirection();
    EXPECT_FALSE(melee.spinningRight);
    // The clock starts at 1 and runs down evenly over 10 s, so it shows 0.5 after 5 s. A further
    // 5.1 s brings it to 0 or below, and the next press is accepted.
    EXPECT_FLOAT_EQ(melee.radialClock, 1);
    m.Seconds(5);
    EXPECT_NEAR(melee.radialClock, 0.5f, 0.01f);
    m.ui().ChangeMeleeDirection();
    EXPECT_FALSE(melee.spinningRight) << "refused within 10 s";
    m.Seconds(5.1f);
    EXPECT_LE(melee.radialClock, 0);
    m.ui().ChangeMeleeDirection();
    EXPECT_TRUE(melee.spinningRight);
}

TEST(Melee, ChangingTheDirectionOfASpinningTowerSwapsItsFlagsAtOnce) {
    TowerMatch m;
    m.gc().money = 1000000;
    Melee& melee = m.PlaceAt<Melee>("Melee", {-3, 2});
    melee.UpgradeFirstPath(0);
    Animator& a = *melee.centerObject->GetComponent<Animator>();
    melee.ChangeRotatingDirection();
    // Both flags are read before any step has run; the animator's state follows only after the
    // steps below.
    EXPECT_FALSE(a.GetBool("spinning"));
    EXPECT_TRUE(a.GetBool("spinningBackwards"));
    m.Steps(2);
    EXPECT_EQ(a.currentState(), "SpinningBackwards");
}

TEST(Melee, AResumedTowerSavedSpinningLeftSpinsLeftWithoutPause) {
    TowerMatch m;
    GameObject& o = m.game.scene().Instantiate(*TowerPrefab("Melee"), Vector3{-3, 2, 0},
                                               Quaternion::Identity());
    // The tower is first initiated as placed, and then the saved levels and direction are applied
    // to it.
    o.GetComponent<PlaceTower>()->InitiateTower(true);
    Melee& melee = *o.GetComponent<Melee>();
    // The scale is read before the saved data is applied, while the blade still has the template's
    // right-hand orientation.
    float scale = melee.blade->transform().localScale().x;
    TowerData data;
    data.towerType = "Melee";
    data.targetingMode = 1;
    data.firstUpgradePathLevel = 1;
    data.meleeRotatingRight = false;
    melee.InitiateAttributes(data);
    m.Settle();
    Animator& a = *melee.centerObject->GetComponent<Animator>();
    EXPECT_FALSE(melee.spinningRight);
    EXPECT_TRUE(a.GetBool("spinningBackwards"));
    EXPECT_FALSE(a.GetBool("spinning"));
    EXPECT_FLOAT_EQ(melee.blade->transform().localScale().x, -scale);
    m.Steps(3);
    EXPECT_TRUE(BladesOn(melee));
    // The saved level is replayed as an upgrade, so its cost is added to the base price again.
    EXPECT_EQ(melee.towerPrice, AM::meleeBasePrice + AM::melee_P1U1_cost);
}

}  // namespace
}  // namespace dw::testing
