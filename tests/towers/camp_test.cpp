// The camp: what it gives the towers it reaches in every arrangement (placed before or after,
// one or two camps, trained or not, widened, sold, with the tower upgraded or selected), who it
// never reaches, and its second path's effects on the match.

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/render/sprite_renderer.h"
#include "tower_match.h"
#include "towers/camp.h"
#include "towers/camp_effect_handler.h"
#include "towers/crossbow.h"
#include "ui/ui.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

constexpr Vector2 kTowerAt{0, 2};
constexpr Vector2 kNear{1.5f, 2};  // within the camp's base range of the tower
constexpr Vector2 kNear2{-1.5f, 2};
constexpr Vector2 kWide{3.6f, 2};  // beyond the base range, within "Farther reach"

// Sells through the UI as a player would: the tower is selected first, because SellTower acts on
// the selection. Settle then runs a frame without game time, so the sale is finished before the
// caller checks anything.
void Sell(TowerMatch& m, Tower& t) {
    m.ui().SetTowerToModify(&t.gameObject());
    m.ui().SellTower();
    m.Settle();
}

// Upgrade indices count from zero, so 0 buys the first upgrade and leaves firstUpgradePathLevel at
// 1. Callers raise the money first, and the returned camp stays in the match.
Camp& TrainedCamp(TowerMatch& m, Vector2 at) {
    Camp& c = m.PlaceAt<Camp>("Camp", at);
    c.UpgradeFirstPath(0);
    return c;
}

// One arrangement around a crossbow at kTowerAt; the crossbow is made by the case (so that it
// can come before or after the camps) and returned.
struct CampCase {
    const char* name;
    std::function<Tower&(TowerMatch&)> arrange;
    bool rangeFactor;
    bool fireRateFactor;
};

Tower& PlaceCrossbow(TowerMatch& m) {
    return m.PlaceAt("Crossbow", kTowerAt);
}

// Each arrangement ends with its two expected flags, range then fire rate. The flags stand for one
// application of a factor, so a second camp that multiplied again would fail the cases that count
// once.
const CampCase kCases[] = {
    {"no camp", [](TowerMatch& m) -> Tower& { return PlaceCrossbow(m); }, false, false},
    {"camp placed after the tower",
     [](TowerMatch& m) -> Tower& {
         Tower& t = PlaceCrossbow(m);
         m.PlaceAt<Camp>("Camp", kNear);
         return t;
     },
     true, false},
    {"camp placed before the tower",
     [](TowerMatch& m) -> Tower& {
         m.PlaceAt<Camp>("Camp", kNear);
         return PlaceCrossbow(m);
     },
     true, false},
    {"camp out of reach",
     [](TowerMatch& m) -> Tower& {
         Tower& t = PlaceCrossbow(m);
         m.PlaceAt<Camp>("Camp", kWide);
         return t;
     },
     false, false},
    {"camp trained after it reached the tower",
     [](TowerMatch& m) -> Tower& {
         Tower& t = PlaceCrossbow(m);
         TrainedCamp(m, kNear);
         return t;
     },
     true, true},
    {"tower placed by a trained camp",
     [](TowerMatch& m) -> Tower& {
         TrainedCamp(m, kNear);
         return PlaceCrossbow(m);
     },
     true, true},
    {"two untrained camps count once",
     [](TowerMatch& m) -> Tower& {
         Tower& t = PlaceCrossbow(m);
         m.PlaceAt<Camp>("Camp", kNear);
         m.PlaceAt<Camp>("Camp", kNear2);
         return t;
     },
     true, false},
    {"two trained camps count once",
     [](TowerMatch& m) -> Tower& {
         Tower& t = PlaceCrossbow(m);
         TrainedCamp(m, kNear);
         TrainedCamp(m, kNear2);
         return t;
     },
     true, true},
    {"one of two overlapping camps trained",
     [](TowerMatch& m) -> Tower& {
         m.PlaceAt<Camp>("Camp", kNear);
         Tower& t = PlaceCrossbow(m);
         TrainedCamp(m, kNear2);
         return t;
     },
     true, true},
    {"the trained one of two camps sold",
     [](TowerMatch& m) -> Tower& {
         Tower& t = PlaceCrossbow(m);
         m.PlaceAt<Camp>("Camp", kNear);
         // The plain camp still reaches the tower after the sale, so the range factor stays while
         // the fire rate falls back to the base.
         Sell(m, TrainedCamp(m, kNear2));
         return t;
     },
     true, false},
    {"the untrained one of two camps sold",
     [](TowerMatch& m) -> Tower& {
         Tower& t = PlaceCrossbow(m);
         Camp& plain = m.PlaceAt<Camp>("Camp", kNear);
         TrainedCamp(m, kNear2);
         Sell(m, plain);
         return t;
     },
     true, true},
    {"the only camp sold",
     [](TowerMatch& m) -> Tower& {
         Tower& t = PlaceCrossbow(m);
         Sell(m, TrainedCamp(m, kNear));
         return t;
     },
     false, false},
    {"a far camp widened by Farther reach",
     [](TowerMatch& m) -> Tower& {
         Tower& t = PlaceCrossbow(m);
         // At 3.6 from the tower the camp starts out of reach. Upgrade 0 trains it and upgrade 1
         // widens it, so the tower gains both factors only once the second is bought.
         Camp& c = m.PlaceAt<Camp>("Camp", kWide);
         m.gc().money = 100000;
         c.UpgradeFirstPath(0);
         c.UpgradeFirstPath(1);
         return t;
     },
     true, true},
    {"tower selected while the camp searched, taken in at the next placement",
     [](TowerMatch& m) -> Tower& {
         Tower& t = PlaceCrossbow(m);
         // The changed tag hides the tower from the camp's search, as selecting it would. It is
         // restored afterwards, and nothing is gained until another placement makes the camp look
         // again.
         t.gameObject().SetTag("modifying");
         m.PlaceAt<Camp>("Camp", kNear);
         t.gameObject().SetTag("tower");
         // This crossbow is 5 from the first and over 6 from the camp, so it matters only as a
         // placement and takes no part in the result.
         m.PlaceAt("Crossbow", {-4, 5});
         return t;
     },
     true, false},
};

TEST(Camp, RangeAndFireRateOfAReachedTowerInEveryArrangement) {
    for (const CampCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TowerMatch m;
        m.gc().money = 100000;
        Tower& t = c.arrange(m);
        m.Settle();
        // GetRange carries the factor and saveRadius does not, so their ratio shows how often it
        // was applied: 1 without a camp, and the factor itself, not its square, with two.
        EXPECT_FLOAT_EQ(t.GetRange(), t.saveRadius * (c.rangeFactor ? AM::campBaseRangeBuff : 1));
        EXPECT_FLOAT_EQ(t.fireRate,
                        t.saveFireRate * (c.fireRateFactor ? AM::camp_P1U1_firerate_buff : 1));
        EXPECT_FLOAT_EQ(t.saveRadius, AM::crossbowBaseRange) << "its own range is untouched";
    }
}

// Upgrades replace the base value, so the factor has to be applied to the new one; a tower that
// kept its old product or lost the factor would fail here.
TEST(Camp, ARangeOrFireRateUpgradeInsideTheReachKeepsTheFactors) {
    TowerMatch m;
    m.gc().money = 100000;
    Crossbow& t = m.PlaceAt<Crossbow>("Crossbow", kTowerAt);
    TrainedCamp(m, kNear);
    t.UpgradeFirstPath(0);
    EXPECT_FLOAT_EQ(t.GetRange(), AM::crossbow_P1U1_range * AM::campBaseRangeBuff);
    t.UpgradeSecondPath(0);
    EXPECT_FLOAT_EQ(t.fireRate, AM::crossbow_P2U1_firerate * AM::camp_P1U1_firerate_buff);
}

TEST(Camp, ASoldTowerLeavesTheCampsList) {
    TowerMatch m;
    m.gc().money = 100000;
    Tower& t = PlaceCrossbow(m);
    Camp& camp = m.PlaceAt<Camp>("Camp", kNear);
    ASSERT_EQ(camp.campsAffectedTowers.size(), 1u);
    Sell(m, t);
    EXPECT_TRUE(camp.campsAffectedTowers.empty());
    camp.UpgradeFirstPath(0);  // nothing left to refresh; must not touch the sold tower
    EXPECT_EQ(camp.firstUpgradePathLevel, 1);
}

// The first camp is 1.41 from both the quarry and the second camp, closer than the 1.5 at which a
// crossbow is reached, so distance cannot explain the empty lists.
TEST(Camp, ReachesNoCampMeleeOrQuarry) {
    TowerMatch m;
    Tower& melee = m.PlaceAt("Melee", {-1, 2});
    Tower& quarry = m.PlaceAt("Quarry", {0, 4});
    Camp& first = m.PlaceAt<Camp>("Camp", {1, 3});
    Camp& second = m.PlaceAt<Camp>("Camp", {2, 4});
    EXPECT_TRUE(first.campsAffectedTowers.empty());
    EXPECT_TRUE(second.campsAffectedTowers.empty());
    EXPECT_FLOAT_EQ(second.GetRange(), AM::campBaseRange);
    EXPECT_FLOAT_EQ(melee.GetRange(), AM::meleeBaseRange);
    EXPECT_FLOAT_EQ(quarry.GetRange(), 0);
}

TEST(Camp, FartherReachWidensTheRangeCircle) {
    TowerMatch m;
    m.gc().money = 100000;
    Camp& c = m.PlaceAt<Camp>("Camp", kWide);
    GameObject& circle = *c.gameObject().FindChild("range");
    // The circle's scale follows the range at 0.4 per unit, so it has to be set again when an
    // upgrade changes the range.
    EXPECT_FLOAT_EQ(circle.transform().localScale().x, AM::campBaseRange * 0.4f);
    c.UpgradeFirstPath(0);
    c.UpgradeFirstPath(1);
    EXPECT_FLOAT_EQ(circle.transform().localScale().x, AM::camp_P1U2_range * 0.4f);
    EXPECT_EQ(c.towerPrice, AM::campBasePrice + AM::camp_P1U1_cost + AM::camp_P1U2_cost);
}

TEST(Camp, SecondPathAddsIronMaidensAndRoundEndHealthUntilSold) {
    TowerMatch m;
    GameController& gc = m.gc();
    gc.money = 100000;
    Camp& c = m.PlaceAt<Camp>("Camp", kNear);
    c.UpgradeSecondPath(0);
    EXPECT_EQ(gc.campIronMaidenUpgrades, 1);
    EXPECT_EQ(gc.IronMaidensAvailableToBuy(), 7);
    c.UpgradeSecondPath(1);
    EXPECT_EQ(gc.campHealthUpgrades, 1);

    int full = gc.health;
    // Two points come back per round: full - 5 rises to full - 3, while full - 1 would pass the
    // start by one and stops at full.
    gc.health = full - 5;
    gc.RoundEnd();
    EXPECT_EQ(gc.health, full - 3) << "two health regained at the round's end";
    gc.health = full - 1;
    gc.RoundEnd();
    EXPECT_EQ(gc.health, full) << "never above the starting health";

    // Selling takes back both upgrades: the maidens on offer drop from 7 to 5 and the next round
    // end leaves full - 5 as it is.
    Sell(m, c);
    EXPECT_EQ(gc.campIronMaidenUpgrades, 0);
    EXPECT_EQ(gc.campHealthUpgrades, 0);
    EXPECT_EQ(gc.IronMaidensAvailableToBuy(), 5);
    gc.health = full - 5;
    gc.RoundEnd();
    EXPECT_EQ(gc.health, full - 5);
}

TEST(Camp, SurvivalRefusesTheSecondPathAndShowsTheBrokenTent) {
    MatchOptions o;
    o.survival = true;
    TowerMatch m(o);
    GameController& gc = m.gc();
    gc.money = 100000;
    Camp& c = m.PlaceAt<Camp>("Camp", kNear);
    // The refusal must come before the payment, which is why the money is compared as well as the
    // level.
    c.UpgradeSecondPath(0);
    EXPECT_EQ(c.secondUpgradePathLevel, 0);
    EXPECT_EQ(gc.money, 100000) << "nothing charged";
    EXPECT_EQ(gc.campIronMaidenUpgrades, 0);
    EXPECT_EQ(c.tentSpriteRenderer->sprite.name, "towers/camp_broken");
}

}  // namespace
}  // namespace dw::testing

namespace dw::testing {
namespace {

// What a player sees through the match script: the range and fire rate a camp gives, and a
// quarry's earnings during a round.
TEST(CampScript, TheStateShowsTheCampsEffectsAndTheQuarrysEarnings) {
    TowerMatch m;
    m.gc().money = 10000;
    std::string error;
    // The crossbow and the camp stand 1.5 apart. The three states show the untrained camp, the
    // trained one, and the match after the sale and 4.5 s of play.
    auto states = m.Script(
        "place Crossbow -3 2\nplace Camp -1.5 2\nplace Quarry -5.5 2\nstate\nselect -1.5 2\n"
        "upgrade 1\nstate\nsell\nplay\nwait 4.5\nstate\n",
        &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(states.size(), 3u);
    // Returns a copy of the first tower of the type, or a null value when there is none, which is
    // how the sold camp is recognised.
    auto find = [](const nlohmann::json& state, const std::string& type) {
        for (const auto& t : state["towers"])
            if (t["type"] == type) return t;
        return nlohmann::json();
    };
    // The state is compared in thousandths, so the expected products are rounded the same way;
    // 1.23456 becomes 1.235.
    auto rounded = [](float v) { return std::round(v * 1000.0) / 1000.0; };
    const double range = rounded(AM::crossbowBaseRange), fire = rounded(AM::crossbowFirerate);
    EXPECT_EQ(find(states[0], "Camp")["range"], rounded(AM::campBaseRange));
    EXPECT_EQ(find(states[0], "Crossbow")["range"],
              rounded(AM::crossbowBaseRange * AM::campBaseRangeBuff));
    EXPECT_EQ(find(states[0], "Crossbow")["fireRate"], fire);
    EXPECT_EQ(find(states[0], "Quarry")["range"], 0);
    EXPECT_EQ(find(states[1], "Crossbow")["fireRate"],
              rounded(AM::crossbowFirerate * AM::camp_P1U1_firerate_buff));
    EXPECT_TRUE(find(states[2], "Camp").is_null()) << "sold";
    EXPECT_EQ(find(states[2], "Crossbow")["range"], range);
    EXPECT_EQ(find(states[2], "Crossbow")["fireRate"], fire);
    EXPECT_EQ(find(states[2], "Quarry")["moneyMade"], 2) << "paid at 2 s and 4 s of the round";
}

}  // namespace
}  // namespace dw::testing
