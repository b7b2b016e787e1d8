// The upgrade contract (levels, charging, refusal, replay, prices), what each upgrade changes
// on the tower and on its shots, and the camp effects a tower's handler computes.

#include <gtest/gtest.h>

#include "data/attribute_manager.h"
#include "persistence/tower_data.h"
#include "platform/render/sprite_renderer.h"
#include "tower_match.h"
#include "towers/camp.h"
#include "towers/camp_effect_handler.h"
#include "towers/catapult.h"
#include "towers/crossbow.h"
#include "towers/flamethrower.h"
#include "towers/slingshot.h"
#include "ui/ui.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

// Buys, replays and inspects tower upgrades in a running match. UpgradeFirstPath and
// UpgradeSecondPath take the path's present level, charge gc.money, add the cost to towerPrice and
// set the tower's own values, saveRadius and saveFireRate. The values in force, radius and
// fireRate, are those with the camp factors applied by the tower's CampEffectHandler. Shoot takes
// the path levels into account when it makes a projectile, so the shot test sets the levels
// directly instead of buying. A Costs row gives a kind's base price and the prices of its four
// upgrades, path one first.
struct Costs {
    const char* kind;
    int basePrice;
    int p1u1, p1u2, p2u1, p2u2;
};
// The values must follow the field order of Costs, since four integers in the wrong order would
// still compile. Camp and Quarry have no row, so the contract test does not cover them.
const Costs kCosts[] = {
    {"Crossbow", AM::crossbowBasePrice, AM::crossbow_P1U1_cost, AM::crossbow_P1U2_cost,
     AM::crossbow_P2U1_cost, AM::crossbow_P2U2_cost},
    {"Slingshot", AM::slingshotBasePrice, AM::slingshot_P1U1_cost, AM::slingshot_P1U2_cost,
     AM::slingshot_P2U1_cost, AM::slingshot_P2U2_cost},
    {"Catapult", AM::catapultBasePrice, AM::catapult_P1U1_cost, AM::catapult_P1U2_cost,
     AM::catapult_P2U1_cost, AM::catapult_P2U2_cost},
    {"Flamethrower", AM::flamethrowerBasePrice, AM::flamethrower_P1U1_cost,
     AM::flamethrower_P1U2_cost, AM::flamethrower_P2U1_cost, AM::flamethrower_P2U2_cost},
    {"Minigun", AM::minigunBasePrice, AM::minigun_P1U1_cost, AM::minigun_P1U2_cost,
     AM::minigun_P2U1_cost, AM::minigun_P2U2_cost},
    {"Dual Blaster", AM::dualBlasterBasePrice, AM::dualBlaster_P1U1_cost, AM::dualBlaster_P1U2_cost,
     AM::dualBlaster_P2U1_cost, AM::dualBlaster_P2U2_cost},
    {"Warship", AM::warshipBasePrice, AM::warship_P1U1_cost, AM::warship_P1U2_cost,
     AM::warship_P2U1_cost, AM::warship_P2U2_cost},
    {"Melee", AM::meleeBasePrice, AM::melee_P1U1_cost, AM::melee_P1U2_cost, AM::melee_P2U1_cost,
     AM::melee_P2U2_cost},
};

TEST(Upgrades, TheContractChargesRefusesAndEndsEachPathAfterTwo) {
    TowerMatch m;
    GameController& gc = m.gc();
    for (const Costs& c : kCosts) {
        SCOPED_TRACE(c.kind);
        Tower& t = m.PlaceAt(c.kind, {-3, 2});
        // One short of the price is the closest refusal: level, tower price and money must all
        // stay as they were.
        gc.money = c.p1u1 - 1;
        t.UpgradeFirstPath(0);
        EXPECT_EQ(t.firstUpgradePathLevel, 0) << "refused when unaffordable";
        EXPECT_EQ(t.towerPrice, c.basePrice);
        EXPECT_EQ(gc.money, c.p1u1 - 1);
        // Reset to a round sum, so that the money left is 100000 minus the four prices, whatever
        // the refused attempt did.
        gc.money = 100000;
        t.UpgradeFirstPath(0);
        t.UpgradeFirstPath(1);
        t.UpgradeSecondPath(0);
        t.UpgradeSecondPath(1);
        EXPECT_EQ(t.firstUpgradePathLevel, 2);
        EXPECT_EQ(t.secondUpgradePathLevel, 2);
        int all = c.p1u1 + c.p1u2 + c.p2u1 + c.p2u2;
        EXPECT_EQ(gc.money, 100000 - all);
        EXPECT_EQ(t.towerPrice, c.basePrice + all);
        // Level 2 is past the last upgrade of a path, so these calls must neither charge nor raise
        // the level.
        t.UpgradeFirstPath(2);
        t.UpgradeSecondPath(2);
        EXPECT_EQ(gc.money, 100000 - all) << "a complete path buys nothing more";
        EXPECT_EQ(t.firstUpgradePathLevel, 2);
        // Clears the spot, as the next kind in the table is placed on the same one; Settle lets
        // the removal run its course.
        m.game.scene().Destroy(t.gameObject());
        m.Settle();
    }
}

TEST(Upgrades, AResumedTowerReplaysItsUpgradesFree) {
    TowerMatch m;
    GameController& gc = m.gc();
    // With no money, a replay that went through the normal purchase would be refused or would push
    // the sum below zero, and the checks below would show either.
    gc.money = 0;
    for (bool free : {false, true}) {
        SCOPED_TRACE(free ? "free" : "bought");
        Tower& t = m.PlaceAt("Catapult", {-3, 2});
        TowerData data;
        data.towerType = std::string("Catapult");
        data.free = free;
        data.killCount = 7;
        data.firstUpgradePathLevel = 2;
        data.secondUpgradePathLevel = 1;
        data.targetingMode = 4;
        // Takes the saved levels, kill count and targeting mode in one call; the two levels make
        // it apply three upgrades, two on the first path and one on the second.
        t.InitiateAttributes(data);
        EXPECT_EQ(gc.money, 0) << "no charge for the replay";
        EXPECT_EQ(t.firstUpgradePathLevel, 2);
        EXPECT_EQ(t.secondUpgradePathLevel, 1);
        EXPECT_FLOAT_EQ(t.saveRadius, AM::catapult_P1U2_range);
        EXPECT_EQ(t.killCount, 7);
        EXPECT_EQ(t.GetTargetingMode(), 4);
        int upgrades = AM::catapult_P1U1_cost + AM::catapult_P1U2_cost + AM::catapult_P2U1_cost;
        // The price of a tower that came free counts only its upgrades, while a bought one also
        // counts its base price. The sell price is worked out from this sum, so a free tower must
        // not bring its base price back.
        EXPECT_EQ(t.towerPrice, free ? upgrades : AM::catapultBasePrice + upgrades);
        // The flag must be down again once the replay is over.
        EXPECT_FALSE(t.initiatingTowers);
        m.game.scene().Destroy(t.gameObject());
        m.Settle();
    }
}

// What each upgrade changes: range, fire rate and the decorations shown.
TEST(Upgrades, EachUpgradeChangesItsValuesAndShowsItsDecoration) {
    // The level is the one before the purchase, counted from 0, so path 2 with level 1 stands for
    // P2U2 in the trace.
    struct Case {
        const char* kind;
        int path, level;
        float range, fireRate;  // 0: unchanged
        // Children that the upgrade turns on and off; a name with a slash is a path through a
        // child, such as the u1s1 inside Bow.
        std::vector<const char*> shown, hidden;
    };
    // A row with 0 for both numbers still tests something: range and fire rate must stay exactly
    // as they were before the purchase.
    const Case cases[] = {
        {"Crossbow", 1, 0, AM::crossbow_P1U1_range, 0, {}, {}},
        {"Crossbow", 1, 1, 0, 0, {"u3s1"}, {}},
        {"Crossbow", 2, 0, 0, AM::crossbow_P2U1_firerate, {"Bow/u1s1"}, {}},
        {"Crossbow", 2, 1, 0, AM::crossbow_P2U2_firerate, {"Bow/u2s1"}, {}},
        {"Slingshot", 1, 0, 0, AM::slingshot_P1U1_firerate, {"Slingshot/u1s1"}, {}},
        {"Slingshot", 1, 1, AM::slingshot_P1U2_range, 0, {"Slingshot/u1s2"}, {}},
        {"Catapult", 1, 0, AM::catapult_P1U1_range, 0, {"u1s1"}, {"underside"}},
        {"Catapult", 1, 1, AM::catapult_P1U2_range, 0, {"u2s1"}, {}},
        {"Catapult", 2, 0, 0, 0, {"catapult2", "u3s1"}, {"catapult"}},
        {"Catapult", 2, 1, 0, 0, {"catapult3"}, {"catapult2"}},
        {"Flamethrower", 1, 0, AM::flamethorwer_P1U1_range, 0, {"u1s1"}, {}},
        {"Flamethrower", 1, 1, 0, AM::flamethrower_P1U2_firerate, {"u2s1"}, {}},
        {"Flamethrower", 2, 0, 0, 0, {"u3s1"}, {}},
        {"Flamethrower", 2, 1, 0, 0, {"u4s1"}, {}},
        {"Minigun", 1, 0, AM::minigun_P1U1_range, 0, {"gun/u1s1"}, {}},
        {"Minigun", 1, 1, AM::minigun_P1U2_range, 0, {"gun/u2s1", "u4s1"}, {}},
        {"Minigun", 2, 0, 0, AM::minigun_P2U1_firerate, {"gun/u3s1"}, {}},
        {"Minigun",
         2,
         1,
         0,
         AM::minigun_P2U2_firerate,
         {"gun/u5s1", "u5s2"},
         {"gun/barrels", "shadow"}},
        {"Dual Blaster", 1, 0, AM::dualBlaster_P1U1_range, 0, {"u1s1"}, {}},
        {"Dual Blaster", 1, 1, 0, AM::dualBlaster_P1U2_firerate, {"u2s1"}, {}},
        {"Dual Blaster", 2, 0, 0, 0, {"u3s1", "fireBody"}, {"body"}},
        {"Dual Blaster", 2, 1, 0, 0, {"u4s1"}, {}},
        {"Warship", 1, 0, AM::warship_P1U1_range, 0, {"u1s1"}, {"edge"}},
        {"Warship", 1, 1, AM::warship_P1U2_range, 0, {"u2s1", "u2s2"}, {}},
        {"Warship", 2, 0, 0, AM::warship_P2U1_firerate, {"u3s1", "u3s2"}, {}},
        {"Warship", 2, 1, 0, 0, {"upgradedCrossbows"}, {"initialCrossbows"}},
    };
    TowerMatch m;
    m.gc().money = 1000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " P" + std::to_string(c.path) + "U" +
                     std::to_string(c.level + 1));
        Tower& t = m.PlaceAt(c.kind, {-3, 2});
        // Upgrades of one path build on each other, so the lower ones are bought first and only
        // the last is checked. For level 1, the first pass buys U1 and moves on, and the second
        // pass checks, buys U2 and checks again.
        for (int l = 0; l <= c.level; ++l) {
            // Before the purchase each decoration must be in the opposite state. Without this, a
            // child that was visible all along would pass the check after it.
            if (l == c.level) {
                for (const char* name : c.shown)
                    EXPECT_FALSE(t.gameObject().FindChild(name)->activeSelf()) << name;
                for (const char* name : c.hidden)
                    EXPECT_TRUE(t.gameObject().FindChild(name)->activeSelf()) << name;
            }
            // Read just before each purchase, so an unchanged value is compared with what the
            // previous upgrade left and not with the base value.
            float range = t.saveRadius, rate = t.saveFireRate;
            c.path == 1 ? t.UpgradeFirstPath(l) : t.UpgradeSecondPath(l);
            if (l < c.level) continue;
            EXPECT_FLOAT_EQ(t.saveRadius, c.range ? c.range : range);
            EXPECT_FLOAT_EQ(t.radius, t.saveRadius) << "no camp: the range in force is the own one";
            EXPECT_FLOAT_EQ(t.saveFireRate, c.fireRate ? c.fireRate : rate);
            EXPECT_FLOAT_EQ(t.fireRate, t.saveFireRate);
            // The range circle is scaled to 0.4 of the radius, so a range of 2.75 gives a scale of
            // 1.1. An upgrade that sets the range without resizing the circle fails here.
            EXPECT_FLOAT_EQ(t.range->transform().localScale().x, t.radius * 0.4f)
                << "the circle shows it";
        }
        for (const char* name : c.shown)
            EXPECT_TRUE(t.gameObject().FindChild(name)->activeSelf()) << name;
        for (const char* name : c.hidden)
            EXPECT_FALSE(t.gameObject().FindChild(name)->activeSelf()) << name;
        m.game.scene().Destroy(t.gameObject());
        m.Settle();
    }
}

TEST(Upgrades, TheCrossbowsFirstPathChangesTheBowsPictureAndLetsItSeeSandmen) {
    TowerMatch m;
    m.gc().money = 100000;
    Crossbow& c = m.PlaceAt<Crossbow>("Crossbow", {-3, 2});
    EXPECT_FALSE(c.seesSandman);
    c.UpgradeFirstPath(0);
    // Each upgrade of this path swaps the base picture, but only the second one lets the tower see
    // sandmen.
    EXPECT_EQ(c.stoneBase->sprite, c.upgrade2Base);
    c.UpgradeFirstPath(1);
    EXPECT_EQ(c.stoneBase->sprite, c.shadowBase);
    EXPECT_TRUE(c.seesSandman);
}

// What the kinds put on their shots, by upgrade.
TEST(Upgrades, ShotsCarryTheirUpgrades) {
    TowerMatch m;
    // Clears the shots in flight, fires once and returns the newest projectile, or null if none
    // flew. The previous shot is destroyed by the next call, so a pointer from an earlier call
    // must not be used after it.
    auto shot = [&m](Tower& t) {
        for (Projectile* p : m.Flying()) p->Destroy();
        t.Shoot();
        std::vector<Projectile*> flying = m.Flying();
        return flying.empty() ? nullptr : flying.back();
    };
    Crossbow& c = m.PlaceAt<Crossbow>("Crossbow", {-3, 2});
    // Switched off, so that the shots come from the direct calls to Shoot; the same is done for
    // the other two towers, whose shots would otherwise mix in the list of flying ones.
    c.SetEnabled(false);
    Projectile* p = shot(c);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->gameObject().name(), "Arrow(Clone)");
    EXPECT_EQ(p->damage, AM::crossbowBaseDamage);
    EXPECT_FLOAT_EQ(p->speed, AM::crossbowProjectileBaseSpeed);
    EXPECT_FALSE(p->canHitSandman);
    EXPECT_FALSE(p->canHitDarkSandman);
    EXPECT_TRUE(p->canHitIbis);
    EXPECT_EQ(p->origin.Get(), &c.gameObject());
    // Setting the field skips the purchase, so neither money nor the tower's own range and fire
    // rate change; only what the shot takes from the level is tested.
    c.secondUpgradePathLevel = 1;
    EXPECT_EQ(shot(c)->damage, AM::crossbowBaseDamage) << "P2U1 changes the fire rate alone";
    c.secondUpgradePathLevel = 2;
    // With both paths complete, one arrow must carry the P2U2 damage and speed together with both
    // sandman flags and the other sprite.
    c.firstUpgradePathLevel = 2;
    p = shot(c);
    EXPECT_EQ(p->damage, AM::crossbow_P2U2_damage);
    EXPECT_FLOAT_EQ(p->speed, AM::crossbow_P2U2_projectile_speed);
    EXPECT_TRUE(p->canHitSandman);
    EXPECT_TRUE(p->canHitDarkSandman);
    EXPECT_EQ(p->spriteRenderer->sprite, c.sutekhArrowSprite);

    Slingshot& s = m.PlaceAt<Slingshot>("Slingshot", {-3, -2});
    s.SetEnabled(false);
    p = shot(s);
    EXPECT_EQ(p->gameObject().name(), "Sticky(Clone)");
    EXPECT_TRUE(p->slime);
    EXPECT_FALSE(p->destroyable);
    EXPECT_TRUE(p->canHitDarkSandman);
    EXPECT_FLOAT_EQ(p->projectileLifeTime, 1.5f);
    // An empty origin means that the tower is not named as the source of the shot; from P2U1 on,
    // the origin must be the slingshot's object.
    EXPECT_FALSE(p->origin) << "no credit before P2U1";
    EXPECT_FALSE(p->poisonous);
    s.firstUpgradePathLevel = 1;
    EXPECT_FLOAT_EQ(shot(s)->speed, AM::slingshot_P1U1_projectile_speed);
    s.secondUpgradePathLevel = 1;
    p = shot(s);
    EXPECT_TRUE(p->poisonous);
    EXPECT_EQ(p->poisonDamagePerSecond, AM::slingshot_P2U1_poison_damagePerSecond);
    EXPECT_EQ(p->poisonDuration, AM::slingshot_P2U1_poison_ticks);
    EXPECT_EQ(p->origin.Get(), &s.gameObject());
    // The last upgrade keeps the poison damage per second of P2U1 and changes only how long it
    // lasts, then adds a further slowdown with its own duration.
    s.secondUpgradePathLevel = 2;
    p = shot(s);
    EXPECT_EQ(p->poisonDamagePerSecond, AM::slingshot_P2U1_poison_damagePerSecond)
        << "the P2U1 damage";
    EXPECT_EQ(p->poisonDuration, AM::slingshot_P2U2_poison_ticks);
    EXPECT_FLOAT_EQ(p->extraSlowdown, AM::slingshot_P2U2_extra_slowdown);
    EXPECT_EQ(p->extraSlowDownDuration, AM::slingshot_P2U2_extra_slowdown_duration);

    Catapult& k = m.PlaceAt<Catapult>("Catapult", {3, 2});
    k.SetEnabled(false);
    // What a stone should be at one level of the second path: its prefab name, its damage, how
    // many hits it may make and whether it stuns.
    struct Stone {
        int level;
        const char* name;
        int damage, hitLimit;
        bool stuns;
    };
    // Damage and hit limit rise at level 1 and stay there; level 2 brings another stone and the
    // stun. That is why the last two rows name the same P2U1 constants.
    for (Stone st :
         {Stone{0, "CatapultStone(Clone)", AM::catapultBaseDamage, AM::catapultHitLimit, false},
          Stone{1, "CatapultUpgrade1Stone(Clone)", AM::catapult_P2U1_damage,
                AM::catapult_P2U1_hit_limit, false},
          Stone{2, "CatapultUpgrade2Stone(Clone)", AM::catapult_P2U1_damage,
                AM::catapult_P2U1_hit_limit, true}}) {
        k.secondUpgradePathLevel = st.level;
        p = shot(k);
        // The lambda returns null when nothing flew, and the lines below dereference the pointer.
        ASSERT_TRUE(p) << st.level;
        EXPECT_EQ(p->gameObject().name(), st.name);
        EXPECT_EQ(p->damage, st.damage);
        EXPECT_EQ(p->hitLimit, st.hitLimit);
        EXPECT_EQ(p->stunnable, st.stuns);
        EXPECT_TRUE(p->catapult);
        EXPECT_FALSE(p->destroyable);
        EXPECT_FLOAT_EQ(p->projectileLifeTime, 2.75f);
        EXPECT_FLOAT_EQ(p->speed, AM::catapultProjectileSpeed);
    }
}

TEST(Upgrades, TheUpgradeMenuShowsTheNextUpgradeOrFullyUpgraded) {
    TowerMatch m;
    GameController& gc = m.gc();
    UI& ui = m.ui();
    Tower& t = m.PlaceAt("Slingshot", {-3, 2});
    // The tap selects the tower, which is what ties the menu's buttons and texts to it.
    m.Tap({-3, 2});
    gc.money = 100000;
    ui.firstUpgradeButton->Press();
    // After the first purchase the button already offers the second upgrade, so the price shown is
    // that of P1U2.
    EXPECT_EQ(ui.firstUpgradeButtonText->text,
              "Upgrade for " + std::to_string(AM::slingshot_P1U2_cost));
    EXPECT_EQ(ui.firstUpgradeNameText->text, AM::slingshot_P1U2_name);
    ui.firstUpgradeButton->Press();
    // With nothing left to buy, the button and the description go blank and the name field carries
    // the message. The ankh belongs to the finished path, so the second one stays hidden.
    EXPECT_EQ(ui.firstUpgradeButtonText->text, "");
    EXPECT_EQ(ui.firstUpgradeNameText->text, "Fully Upgraded");
    EXPECT_EQ(ui.firstUpgradeDescriptionText->text, "");
    EXPECT_TRUE(ui.upgradeAnkh1->activeSelf());
    EXPECT_FALSE(ui.upgradeAnkh2->activeSelf());
    EXPECT_EQ(ui.secondUpgradeNameText->text, AM::slingshot_P2U1_name);
    int price = AM::slingshotBasePrice + AM::slingshot_P1U1_cost + AM::slingshot_P1U2_cost;
    EXPECT_EQ(t.towerPrice, price);
    // The tower sells for 60 percent of all that was spent on it, cut down to a whole number: a
    // price of 333 would give 199.8 and show 199.
    EXPECT_EQ(ui.sellButtonText->text, "Sell for " + std::to_string(static_cast<int>(price * 0.6)));
    // A press without money must leave the level alone and keep offering the same upgrade.
    gc.money = 0;
    ui.secondUpgradeButton->Press();
    EXPECT_EQ(t.secondUpgradePathLevel, 0);
    EXPECT_EQ(ui.secondUpgradeNameText->text, AM::slingshot_P2U1_name);
}

TEST(Upgrades, ShopPricesShowFreeCountsAndAffordability) {
    TowerMatch m;
    GameController& gc = m.gc();
    UI& ui = m.ui();
    // The count is set behind the UI's back, so the price texts have to be refreshed by hand.
    gc.freeCatapults = 2;
    ui.UpdateTowerPriceTexts();
    EXPECT_EQ(ui.catapultPriceText->text, "Free");
    EXPECT_EQ(ui.freeCatapults->text, "2");
    EXPECT_TRUE(ui.freeCatapults->gameObject().activeSelf());
    EXPECT_EQ(ui.crossbowPriceText->text, std::to_string(AM::crossbowBasePrice));
    EXPECT_FALSE(ui.freeCrossbows->gameObject().activeSelf());
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // Money equal to the price is enough and shows green; the second call, one less, is the
    // nearest case that shows red.
    ui.UpdatePriceTextColors(AM::crossbowBasePrice);
    EXPECT_EQ(ui.crossbowPriceText->color, green);
    EXPECT_EQ(ui.catapultPriceText->color, green) << "free is green at any money";
    ui.UpdatePriceTextColors(AM::crossbowBasePrice - 1);
    EXPECT_EQ(ui.crossbowPriceText->color, red);
    EXPECT_EQ(ui.catapultPriceText->color, green);
}

// The camp effects on a ranged tower, from stand-in camps that reach it.
TEST(Upgrades, CampEffectsApplyOnceAndFollowTheTowersOwnValues) {
    TowerMatch m;
    m.gc().money = 100000;
    Tower& t = m.PlaceAt("Crossbow", {-3, 2});
    CampEffectHandler& h = *t.campEffectHandler;
    // Builds just enough of a camp for the handler: an object with the tower type Camp and a
    // switched-off Camp component. Switched off, it does not run its own updates, so the test
    // alone decides which camps are in the tower's list.
    auto camp = [&m](const char* name, int level) -> Camp& {
        GameObject& o = m.game.Create(name);
        o.AddComponent<PlaceTower>().towerType = "Camp";
        Camp& c = o.AddDisabledComponent<Camp>();
        c.firstUpgradePathLevel = level;
        return c;
    };
    Camp& plain = camp("plain", 0);
    // Level 1 of the first path is what adds the fire rate factor; a camp at level 0 only extends
    // the range.
    Camp& trained = camp("trained", 1);
    h.AddCampToTowersCampList(&plain);
    h.AddCampToTowersCampList(&plain);
    EXPECT_EQ(h.campsThatEffectThis.size(), 1u) << "no duplicates";
    // The test refreshes after each change to the list before reading the tower's values.
    h.RefreshCampEffects();
    EXPECT_FLOAT_EQ(t.radius, AM::crossbowBaseRange * AM::campBaseRangeBuff);
    EXPECT_FLOAT_EQ(t.fireRate, AM::crossbowFirerate);
    h.AddCampToTowersCampList(&trained);
    // The camps overlap but do not multiply. With a factor of 1.2, a range of 2 would become 2.4
    // under one camp or two, not 2.88.
    h.RefreshCampEffects();
    EXPECT_FLOAT_EQ(t.radius, AM::crossbowBaseRange * AM::campBaseRangeBuff)
        << "two camps: the factor once";
    EXPECT_FLOAT_EQ(t.fireRate, AM::crossbowFirerate * AM::camp_P1U1_firerate_buff);
    // No refresh follows on purpose: the upgrade itself must apply the camp's factor to the new
    // fire rate, or the tower would fire at its own rate until the next refresh.
    t.UpgradeSecondPath(0);
    EXPECT_FLOAT_EQ(t.fireRate, AM::crossbow_P2U1_firerate * AM::camp_P1U1_firerate_buff)
        << "an upgrade inside a trained camp's reach gets the factor at once";
    t.UpgradeFirstPath(0);
    EXPECT_FLOAT_EQ(t.radius, AM::crossbow_P1U1_range * AM::campBaseRangeBuff);
    // With the trained camp gone, the fire rate returns to the tower's own value, including the
    // upgrade bought while the camp was in reach.
    h.RemoveCampFromTowersCampList(&trained);
    h.RefreshCampEffects();
    EXPECT_FLOAT_EQ(t.fireRate, AM::crossbow_P2U1_firerate);
    h.RemoveCampFromTowersCampList(&plain);
    h.RefreshCampEffects();
    EXPECT_FLOAT_EQ(t.radius, AM::crossbow_P1U1_range);
}

TEST(Upgrades, CampContributionsCountOncePerCamp) {
    TowerMatch m;
    GameController& gc = m.gc();
    GameObject& o = m.game.Create("camp");
    o.AddComponent<PlaceTower>().towerType = "Camp";
    Camp& camp = o.AddDisabledComponent<Camp>();
    // Called twice, but one camp may add only one to the match's count, so the total below must be
    // 1.
    camp.UpgradeIronMaidenFromCamp();
    camp.UpgradeIronMaidenFromCamp();
    camp.UpgradeHealthFromCamp();
    EXPECT_EQ(gc.campIronMaidenUpgrades, 1);
    EXPECT_EQ(gc.campHealthUpgrades, 1);
    EXPECT_EQ(gc.IronMaidensAvailableToBuy(), 7);
    // The second reset must find nothing left to take back; otherwise the counts would drop to -1.
    camp.ResetTowerCampEffects();
    camp.ResetTowerCampEffects();
    EXPECT_EQ(gc.campIronMaidenUpgrades, 0);
    EXPECT_EQ(gc.campHealthUpgrades, 0);
}

}  // namespace
}  // namespace dw::testing
