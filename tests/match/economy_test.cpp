// Money, health, the score, round rewards and free towers.

#include <gtest/gtest.h>

#include "match/match_fixture.h"
#include "persistence/save_load.h"

namespace dw::testing {
namespace {

struct ScoreCase {
    std::string difficulty;
    int round;
    int healthLost;
    int expected;
};

class ScoreTest : public ::testing::TestWithParam<ScoreCase> {};

// The inputs are set after the fixture has built its match, so they replace its values.
// GetMapScore also writes to the controller: it stores the score in currentRunsHighScore and cuts
// totalHealthLost down in place, which the row with 250 lost checks.
TEST_P(ScoreTest, MatchesTheScoreFormula) {
    MatchFixture m;
    GameController& gc = m.gc();
    const ScoreCase& c = GetParam();
    gc.difficulty = c.difficulty;
    gc.roundNumber = c.round;
    gc.totalHealthLost = c.healthLost;
    EXPECT_EQ(gc.GetMapScore(), c.expected)
        << c.difficulty << " round " << c.round << " lost " << c.healthLost;
    EXPECT_EQ(gc.currentRunsHighScore, c.expected);
    EXPECT_LE(gc.totalHealthLost, 200) << "health lost is capped for the score";
}

// Hard at round 75 with 250 lost scores 1529 less than hard at round 60 with none, the same gap as
// easy at round 60 with 200 lost. That fits rounds past 60 and losses past 200 not counting. Round
// 0 still scores 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreTest,
    ::testing::Values(ScoreCase{"easy", 60, 0, 5534}, ScoreCase{"medium", 60, 0, 7800},
                      ScoreCase{"hard", 60, 0, 10000}, ScoreCase{"hard", 75, 250, 8471},
                      ScoreCase{"easy", 60, 200, 4005}, ScoreCase{"easy", 1, 0, 93},
                      ScoreCase{"hard", 30, 0, 5000}, ScoreCase{"hard", 0, 0, 1}));

TEST(Economy, MoneyIsRefusedWhenShortAndPaidUnlessDefeated) {
    MatchFixture m;
    GameController& gc = m.gc();
    gc.money = 100;
    EXPECT_FALSE(gc.DecreaseMoney(101));
    EXPECT_EQ(gc.money, 100);
    EXPECT_TRUE(gc.DecreaseMoney(100)) << "exactly the money held is enough";
    EXPECT_EQ(gc.money, 0);
    EXPECT_EQ(gc.totalMoneySpent, 100);
    // The money goes from 0 to 50 to 40, while the earned total stays at 50 because the second
    // call passes false.
    gc.GiveMoney(50, true);
    gc.GiveMoney(-10, false);
    EXPECT_EQ(gc.money, 40);
    EXPECT_EQ(gc.totalMoneyEarned, 50);
    EXPECT_EQ(m.TextOf(gc.moneyText), "40");
    gc.DealDamage(gc.health);
    gc.GiveMoney(500, true);
    EXPECT_EQ(gc.money, 40) << "a defeated player is paid nothing";
    EXPECT_TRUE(gc.DecreaseMoney(40)) << "but can still spend";
}

TEST(Economy, DamageDefeatAndGodMode) {
    MatchFixture m;
    GameController& gc = m.gc();
    int start = gc.health;
    gc.DealDamage(start - 1);
    EXPECT_EQ(gc.health, 1);
    EXPECT_FALSE(gc.failed);
    EXPECT_EQ(gc.totalHealthLost, start - 1);

    gc.godMode = true;
    gc.DealDamage(50);
    EXPECT_EQ(gc.health, 1);
    gc.godMode = false;

    // The speed is raised first so that the check for a time scale of 1 proves that the defeat
    // resets it.
    gc.SetTimeScale(3);
    // Only 1 health is left, so 7 damage adds 1 to the loss: (start - 1) + 1 = start.
    gc.DealDamage(7);
    EXPECT_TRUE(gc.failed);
    EXPECT_TRUE(gc.mapFinished);
    EXPECT_EQ(gc.health, 0);
    EXPECT_EQ(gc.totalHealthLost, start) << "the health that was left counts, not the damage";
    EXPECT_EQ(gc.timesFailed, 1);
    EXPECT_EQ(gc.timeScale, 1);
    EXPECT_TRUE(m.ui().failMenu->activeSelf());
    EXPECT_EQ(m.TextOf(gc.healthText), "0");
    gc.DealDamage(5);
    EXPECT_EQ(gc.timesFailed, 1) << "defeat happens once";
}

// Round 61 is in free play, so the first 10 damage leaves the total at 0. The fatal hit adds the
// health held just before it, not the 1000 dealt.
TEST(Economy, FreePlayHealthLossDoesNotCountButTheDefeatDoes) {
    MatchFixture m;
    GameController& gc = m.gc();
    gc.roundNumber = 61;
    gc.DealDamage(10);
    EXPECT_EQ(gc.totalHealthLost, 0);
    int left = gc.health;
    gc.DealDamage(1000);
    EXPECT_EQ(gc.totalHealthLost, left);
}

TEST(Economy, RoundRewardsByStageAndDifficulty) {
    struct Case {
        const char* difficulty;
        int round;
        int reward;
    };
    // The rows sit on both sides of the steps at rounds 20 and 40: easy pays 175, then 250, then
    // 350. An unknown difficulty still gets a reward, 150 at round 45.
    for (Case c : {Case{"easy", 19, 175}, Case{"easy", 20, 250}, Case{"easy", 39, 250},
                   Case{"easy", 40, 350}, Case{"medium", 1, 150}, Case{"medium", 25, 190},
                   Case{"medium", 80, 250}, Case{"hard", 19, 125}, Case{"hard", 20, 135},
                   Case{"other", 45, 150}}) {
        MatchFixture m;
        GameController& gc = m.gc();
        gc.difficulty = c.difficulty;
        gc.roundNumber = c.round;
        int before = gc.money;
        gc.GiveRoundWinReward();
        EXPECT_EQ(gc.money - before, c.reward) << c.difficulty << " round " << c.round;
    }
}

TEST(Economy, FreeTowersAreUsedBeforeMoney) {
    MatchFixture m;
    GameController& gc = m.gc();
    gc.freeCrossbows = 2;
    EXPECT_TRUE(gc.GetFreeTower("Crossbow"));
    EXPECT_TRUE(gc.GetFreeTower("Crossbow"));
    // The refused call must leave the count at 0, because a negative count has its own meaning: a
    // challenge uses -1 for a tower that is not offered.
    EXPECT_FALSE(gc.GetFreeTower("Crossbow"));
    EXPECT_EQ(gc.freeCrossbows, 0);
    gc.freeDualBlasters = 1;
    // The lookup uses the tower's type name, here with a space, and an unknown name is simply
    // refused.
    EXPECT_TRUE(gc.GetFreeTower("Dual Blaster"));
    EXPECT_FALSE(gc.GetFreeTower("Trebuchet"));
}

TEST(Economy, StatisticsRoundTripThroughTheFile) {
    MatchFixture m;
    GameController& gc = m.gc();
    gc.enemiesKilled = 12;
    gc.sandstormsUsed = 3;
    gc.SaveStats();
    // Cleared in memory so that the values checked below can only come from what was saved.
    gc.enemiesKilled = gc.sandstormsUsed = 0;
    gc.LoadStats();
    EXPECT_EQ(gc.enemiesKilled, 12);
    EXPECT_EQ(gc.sandstormsUsed, 3);
}

}  // namespace
}  // namespace dw::testing
