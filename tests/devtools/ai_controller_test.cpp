// The automatic player: its prices, its thousand attempts inside its rectangle (unaffordable
// ones skipped), the same towers for the same seed, and a match it plays saves nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/developer_tools.h"
#include "data/attribute_manager.h"
#include "devtools/ai_controller.h"
#include "devtools/debug_tools.h"
#include "match/match_fixture.h"
#include "platform/random.h"
#include "towers/place_tower.h"
#include "towers/tower.h"

namespace dw::testing {
namespace {

// The automatic player's switch for the life of the matches built with it.
struct AutomaticPlayerSwitch {
    // The switch is global, so it has to be declared before the match it affects. Locals are
    // destroyed in reverse order, so the match goes first and the switch is then turned off, even
    // when a failed assertion leaves the test early.
    AutomaticPlayerSwitch() { SetMapsPlayedByAutomaticPlayer(true); }
    ~AutomaticPlayerSwitch() { SetMapsPlayedByAutomaticPlayer(false); }
};

// Positions come in the order GetTowers gives them, and the same-seed test compares them index by
// index.
std::vector<Vector3> TowerSpots(GameController& gc) {
    std::vector<Vector3> spots;
    for (Tower* t : gc.GetTowers()) spots.push_back(t->transform().position());
    return spots;
}

// An automatic player added to a running match with the given towers and rectangle; it acts in
// the coming frame.
AIController& AddPlayer(MatchFixture& m, std::vector<std::string> towers, float minX, float maxX,
                        float minY, float maxY) {
    // The settings are filled in after the component is added, so no frame may run before they are
    // all in place.
    AIController& ai = m.game.Create("AI").AddComponent<AIController>();
    ai.availableTowers = std::move(towers);
    ai.minX = minX;
    ai.maxX = maxX;
    ai.minY = minY;
    ai.maxY = maxY;
    return ai;
}

// A name that is not an exact kind costs 0. That includes "DualBlaster" without its space.
TEST(AutomaticPlayer, PricesAreTheKindsBasePrices) {
    struct Case {
        const char* type;
        int price;
    };
    using AM = AttributeManager;
    const Case cases[] = {{"Crossbow", AM::crossbowBasePrice},
                          {"Melee", AM::meleeBasePrice},
                          {"Catapult", AM::catapultBasePrice},
                          {"Minigun", AM::minigunBasePrice},
                          {"Dual Blaster", AM::dualBlasterBasePrice},
                          {"Warship", AM::warshipBasePrice},
                          {"Slingshot", AM::slingshotBasePrice},
                          {"Quarry", AM::quarryBasePrice},
                          {"Flamethrower", AM::flamethrowerBasePrice},
                          {"Camp", AM::campBasePrice},
                          {"DualBlaster", 0},
                          {"crossbow", 0},
                          {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(AIController::GetTowerPrice(c.type), c.price) << c.type;
}

TEST(AutomaticPlayer, ThousandAttemptsAllInsideItsRectangleThenThePlayButton) {
    Random::InitState(3);
    MatchFixture m;
    GameController& gc = m.gc();
    const int price = AIController::GetTowerPrice("Crossbow");
    // The money pays for exactly one tower per attempt. Ending at 0 with kAttempts towers shows
    // that no attempt was lost and none was charged twice.
    gc.money = AIController::kAttempts * price;
    AddPlayer(m, {"Crossbow"}, -3, -1, 1, 2);
    m.Settle();
    const std::vector<Vector3> spots = TowerSpots(gc);
    EXPECT_EQ(spots.size(), static_cast<size_t>(AIController::kAttempts));
    EXPECT_EQ(gc.money, 0);
    for (const Vector3& p : spots) {
        // An assertion is used so that a wrong rectangle reports one tower instead of a thousand.
        ASSERT_TRUE(p.x >= -3 && p.x <= -1 && p.y >= 1 && p.y <= 2)
            << "a tower at (" << p.x << ", " << p.y << ") outside the rectangle";
    }
    EXPECT_TRUE(gc.roundInProgress) << "the first round was not started";
    EXPECT_EQ(gc.roundNumber, 1);
}

TEST(AutomaticPlayer, UnaffordableAttemptsAreSkippedCheaperOnesStillBought) {
    Random::InitState(5);
    MatchFixture m;
    GameController& gc = m.gc();
    const int cheap = AIController::GetTowerPrice("Crossbow");
    const int dear = AIController::GetTowerPrice("Dual Blaster");
    // The dear tower must stay out of reach from the first attempt on. At prices of 120 and 1600,
    // the money is 8 * 120 + 60 = 1020: too little for a Dual Blaster, enough for eight Crossbows,
    // with 60 left over.
    ASSERT_LT(8 * cheap, dear);
    gc.money = 8 * cheap + cheap / 2;
    AddPlayer(m, {"Dual Blaster", "Crossbow"}, -4, 4, -3, 3);
    m.Settle();
    std::vector<std::string> kinds;
    for (Tower* t : gc.GetTowers()) kinds.push_back(t->placeTower->towerType);
    EXPECT_EQ(kinds, std::vector<std::string>(8, "Crossbow"));
    EXPECT_EQ(gc.money, cheap / 2);
}

TEST(AutomaticPlayer, AMatchItPlaysIsTheSameForTheSameSeed) {
    AutomaticPlayerSwitch on;
    auto play = [](uint64_t seed) {
        // The seed is set in the hook that runs before the map loads, because this match makes its
        // own automatic player and has already played by the time the fixture is ready.
        MatchFixture m({.difficulty = "easy", .beforeLoad = [seed] { Random::InitState(seed); }});
        GameController& gc = m.gc();
        // These are expectations because GoogleTest's fatal assertions return without a value,
        // which a lambda returning a vector cannot do.
        EXPECT_TRUE(gc.ai);
        EXPECT_TRUE(gc.aiController) << "the automatic player was not made";
        EXPECT_TRUE(gc.roundInProgress) << "the first round was not started";
        std::vector<Vector3> spots = TowerSpots(gc);
        EXPECT_FALSE(spots.empty());
        for (const Vector3& p : spots)
            EXPECT_TRUE(p.x >= gc.aiController->minX && p.x <= gc.aiController->maxX &&
                        p.y >= gc.aiController->minY && p.y <= gc.aiController->maxY);
        return spots;
    };
    // Seed 11 is played twice to show that a match repeats, and seed 12 once to show that the seed
    // matters at all.
    const std::vector<Vector3> first = play(11), again = play(11), other = play(12);
    // Equal sizes are required before the loop indexes both lists.
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_FLOAT_EQ(first[i].x, again[i].x);
        EXPECT_FLOAT_EQ(first[i].y, again[i].y);
    }
    EXPECT_NE(first.front().x, other.front().x) << "the seed does not reach the player";
}

TEST(AutomaticPlayer, BuysFromEveryBuiltLandTowerAndTheWarshipOnWater) {
    AutomaticPlayerSwitch on;
    // The match ends with the lambda, so the list of towers is returned as a copy.
    auto kinds = [](const std::string& map) {
        MatchFixture m({.map = map});
        return m.gc().aiController->availableTowers;
    };
    const std::vector<std::string> land = kinds("Testmap");
    EXPECT_EQ(std::count(land.begin(), land.end(), "Warship"), 0);
    EXPECT_EQ(std::count(land.begin(), land.end(), "Crossbow"), 1);
    const std::vector<std::string> water = kinds("Nile");
    EXPECT_EQ(std::count(water.begin(), water.end(), "Warship"), 1);
    // Together with the counts above, the sizes say that the water map offers one tower more than
    // the land map, the Warship.
    EXPECT_EQ(water.size(), land.size() + 1);
}

TEST(AutomaticPlayer, ItsMatchIsNeitherSavedNorResumedNorErased) {
    AutomaticPlayerSwitch on;
    MatchFixture m({.difficulty = "easy"});
    GameController& gc = m.gc();
    // The round is ended and the enemies are removed, then two seconds are run so that the game
    // itself closes the round, which is the moment a save could happen.
    DebugTools::EndRound(*gc.roundController);
    DebugTools::DestroyAllEnemies(m.game.scene());
    m.Seconds(2);
    EXPECT_FALSE(gc.roundInProgress);
    EXPECT_EQ(gc.progressHandler->GetMapsProgressData(gc.GetMapName()), nullptr)
        << "the automatic player's round end was saved";
    // Damage equal to the remaining health brings the defeat. The assertion after it confirms the
    // defeat, so that the missing record is not simply due to a match still going on.
    gc.DealDamage(gc.health);
    ASSERT_TRUE(gc.failed);
    EXPECT_EQ(gc.progressHandler->GetMapsData(gc.GetMapName()), nullptr)
        << "the automatic player's defeat was recorded";
}

}  // namespace
}  // namespace dw::testing
