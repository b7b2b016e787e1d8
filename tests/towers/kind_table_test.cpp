// Every built row of the kind table played as a player would, through the match script: bought
// from its shop button, placed on land (or on the lake for a water tower), upgraded on both
// paths to the end, saved and resumed, and sold.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

#include "data/attribute_manager.h"
#include "data/tower_kinds.h"
#include "persistence/tower_data.h"
#include "platform/log.h"
#include "tower_match.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

int FullPrice(const TowerKind& kind) {
    int price = kind.basePrice;
    for (int path = 1; path <= 2; ++path)
        for (int u = 1; u <= 2; ++u) price += AM::FindUpgrade(kind.towerType, path, u)->cost;
    return price;
}

TEST(KindTable, EveryBuiltKindIsBoughtPlacedUpgradedResumedAndSold) {
    int built = 0;
    for (const TowerKind& kind : TowerKinds()) {
        if (!TowerPrefab(kind.towerType)) continue;
        ++built;
        SCOPED_TRACE(std::string(kind.towerType));
        TowerMatch m(MatchOptions{.map = "Oasis"});  // the test map's lake at (-2, -3)
        const Vector2 at = kind.water ? Vector2{-2, -3} : Vector2{-3, 2};
        const int price = FullPrice(kind);
        m.gc().money = price;
        std::string where = std::to_string(at.x) + " " + std::to_string(at.y);
        std::string error;
        auto states = m.Script("place " + std::string(kind.scriptName) + " " + where + "\nselect " +
                                   where + "\nupgrade 1\nupgrade 1\nupgrade 2\nupgrade 2\nstate\n",
                               &error);
        ASSERT_EQ(error, "");
        ASSERT_EQ(states.size(), 1u);
        const auto& towers = states[0]["towers"];
        ASSERT_EQ(towers.size(), 1u);
        EXPECT_EQ(towers[0]["type"], std::string(kind.towerType));
        EXPECT_EQ(towers[0]["levels"], nlohmann::json::array({2, 2}));
        EXPECT_EQ(towers[0]["price"], price);
        EXPECT_EQ(m.gc().money, 0) << "the purchase and the four upgrades were paid";

        m.gc().Save();
        m.game.engine().LoadScene("Oasis");
        m.game.Frame();
        std::vector<Tower*> again = m.gc().GetTowers();
        ASSERT_EQ(again.size(), 1u);
        Tower& t = *again[0];
        EXPECT_EQ(t.towerType(), kind.towerType);
        EXPECT_EQ(t.firstUpgradePathLevel, 2);
        EXPECT_EQ(t.secondUpgradePathLevel, 2);
        EXPECT_EQ(t.towerPrice, price) << "rebuilt by the free replay";
        EXPECT_NEAR(t.transform().position().x, at.x, 0.05f);
        EXPECT_NEAR(t.transform().position().y, at.y, 0.05f);

        int money = m.gc().money;
        m.Script("select " + where + "\nsell\n", &error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(
            m.gc().money - money,
            static_cast<int>(std::trunc(price * static_cast<double>(AM::sellingMoneyMultiplier))));
        EXPECT_TRUE(m.gc().GetTowers().empty());
    }
    EXPECT_EQ(built, 10) << "every kind of the table";
}

// What placement reads from each row: the base range of the balance table, water or land, the
// two-finger turn and whether the range circles follow the range. A built kind is also taken in
// hand and turned by two fingers.
TEST(KindTable, EachRowPlacesItsKindAsTheGameNeeds) {
    using K = TowerKindId;
    struct Case {
        K id;
        float range;
        bool water;
        float twoFingerAngle;  // the tower's heading with the second finger straight above it
        bool fixedCircle;
    };
    const Case cases[] = {
        {K::Crossbow, AM::crossbowBaseRange, false, 0, false},
        {K::Melee, AM::meleeBaseRange, false, 0, true},
        {K::Catapult, AM::catapultBaseRange, false, 90, false},
        {K::Minigun, AM::minigunBaseRange, false, 90, false},
        {K::Slingshot, AM::slingshotBaseRange, false, 90, false},
        {K::Quarry, 0, false, 90, true},
        {K::Flamethrower, AM::flamethrowerBaseRange, false, 90, false},
        {K::Warship, AM::warshipBaseRange, true, 90, false},
        {K::DualBlaster, AM::dualBlasterBaseRange, false, 90, false},
        {K::Camp, AM::campBaseRange, false, 0, false},
    };
    ASSERT_EQ(std::size(cases), kTowerKindCount) << "a case for every row";
    for (const Case& c : cases) {
        const TowerKind& kind = TowerKindOf(c.id);
        const std::string type(kind.towerType);
        SCOPED_TRACE(type);
        EXPECT_EQ(PlaceTower::GetRange(type), c.range);
        EXPECT_EQ(kind.baseRange, c.range);
        EXPECT_EQ(kind.water, c.water);
        EXPECT_EQ(kind.quarterTurnBack, c.twoFingerAngle == 0);
        EXPECT_EQ(kind.fixedRangeCircle, c.fixedCircle);
        const Prefab* prefab = TowerPrefab(type);
        if (!prefab) continue;

        TowerMatch m;
        m.PointerTo(TowerMatch::Screen({-3, 2}));
        m.Press();
        GameObject& o =
            m.game.scene().Instantiate(*prefab, Vector3{-3, 2, 0}, Quaternion::Identity());
        const Vector3 templateScale = o.FindChild("range")->transform().localScale();
        Vector2 tower = TowerMatch::Screen({-3, 2});
        m.game.input().SetTouches({{0, tower}, {1, tower + Vector2{0, 200}}});
        m.game.Frame();
        PlaceTower& p = *o.GetComponent<PlaceTower>();
        EXPECT_EQ(p.waterTower, c.water);
        EXPECT_FLOAT_EQ(p.radius, c.range);
        EXPECT_NEAR(o.transform().eulerZ(), c.twoFingerAngle, 0.01f);
        const Vector3 scale = o.FindChild("range")->transform().localScale();
        if (c.fixedCircle)
            EXPECT_EQ(scale, templateScale) << "the template's circle, whatever the range";
        else
            EXPECT_FLOAT_EQ(scale.x, c.range * 0.4f);
    }
}

// The melee tower's direction through its menu button, between rounds, as the state reports it.
TEST(KindTable, AScriptTurnsTheMeleeTowerThroughItsDirectionButton) {
    TowerMatch m;
    m.gc().money = AM::meleeBasePrice;
    std::string error;
    auto states = m.Script(
        "place Melee -3 2\nselect -3 2\nstate\nclick meleeDirectionButton\nstate\n", &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["towers"][0]["spinning"], "right");
    EXPECT_EQ(states[1]["towers"][0]["spinning"], "left");
    EXPECT_FALSE(states[0]["towers"][0].contains("targetingMode") &&
                 states[0]["towers"][0]["targetingMode"] != "First")
        << "a melee tower always searches for the first";
}

TEST(KindTable, AScriptNamingNoKindIsRefusedWithTheName) {
    std::string error;
    EXPECT_FALSE(MatchScript::Parse("place Ballista -3 2\n", &error));
    EXPECT_NE(error.find("\"Ballista\""), std::string::npos) << error;
    EXPECT_FALSE(MatchScript::Parse("place Dual Blaster -3 2\n", &error))
        << "a kind of two words is written in one";
    EXPECT_TRUE(MatchScript::Parse("place DualBlaster -3 2\n", &error)) << error;
}

// A saved tower of a kind the table does not know is skipped and named in the log; the others
// of the same save are rebuilt.
TEST(KindTable, ASavedTowerOfNoKnownKindIsSkippedAndLogged) {
    TowerMatch m;
    std::vector<std::string> lines;
    SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    for (const char* type : {"Ballista", "Crossbow", "DualBlaster"}) {
        TowerData t;
        t.towerType = std::string(type);
        t.rotation = {0, 0, 0, 1};
        t.targetingMode = 1;
        m.gc().SpawnTower(t, {-3, 2, 0});
    }
    SetLogSink(nullptr);
    std::vector<Tower*> towers = m.gc().GetTowers();
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]->towerType(), "Crossbow");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"Ballista\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"DualBlaster\""), std::string::npos)
        << "save files spell the kind as the game does: " << lines[1];
}

}  // namespace
}  // namespace dw::testing
