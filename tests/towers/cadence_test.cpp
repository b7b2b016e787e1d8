// The fire cadence: the base countdown that stands still without a target, and the
// flamethrower's that runs on, with its delayed burst and fireballs.

#include <gtest/gtest.h>

#include <vector>

#include "tower_match.h"
#include "towers/flamethrower.h"

namespace dw::testing {
namespace {

// A tower that notes when it fires instead of firing.
class CountingTower : public Tower {
  public:
    std::vector<double> shots;
    void Shoot() override { shots.push_back(Time::time()); }
};

class CountingFlamethrower : public Flamethrower {
  public:
    std::vector<double> bursts, fireballs;
    void Shoot() override { bursts.push_back(Time::time()); }
    void ShootFireBalls() override { fireballs.push_back(Time::time()); }
};

CountingTower& Counter(TowerMatch& m, float fireRate) {
    GameObject& o = m.game.Create("counter");
    o.transform().SetPosition({0, 2, 0});
    o.AddComponent<PlaceTower>().towerType = "Catapult";
    auto& t = o.AddDisabledComponent<CountingTower>();
    t.fireRate = t.saveFireRate = fireRate;
    t.radius = 1.9f;
    o.GetComponent<PlaceTower>()->InitiateTower(true);
    return t;
}

TEST(Cadence, TheFirstShotComesInTheFirstStepWithATargetThenOnTheRate) {
    TowerMatch m;
    m.EnemyAt("ScarredMummy", {0, 1}, 1);
    CountingTower& t = Counter(m, 2.0f);  // every 0.5 s
    double start = m.game.engine().clock().GameTime();
    m.Seconds(1.6f);
    ASSERT_EQ(t.shots.size(), 4u);
    // The first search runs after the physics of the first frame; the shot is in the next step.
    EXPECT_GT(t.shots[0] - start, 0);
    EXPECT_LE(t.shots[0] - start, 0.04 + 1e-6);
    for (size_t i = 1; i < t.shots.size(); ++i) EXPECT_NEAR(t.shots[i] - t.shots[i - 1], 0.5, 1e-6);
}

TEST(Cadence, IntervalsRoundUpToWholeSteps) {
    TowerMatch m;
    m.EnemyAt("ScarredMummy", {0, 1}, 1);
    CountingTower& t = Counter(m, 0.78f);  // 1.282 s: 65 steps of 0.02 s
    m.Seconds(4);
    ASSERT_GE(t.shots.size(), 3u);
    EXPECT_NEAR(t.shots[1] - t.shots[0], 1.30, 1e-6);
    EXPECT_NEAR(t.shots[2] - t.shots[1], 1.30, 1e-6);
}

TEST(Cadence, WithoutATargetTheCountdownStandsStill) {
    TowerMatch m;
    Enemy& e = m.EnemyAt("ScarredMummy", {0, 1}, 1);
    CountingTower& t = Counter(m, 0.5f);  // shots 2 s apart: at 0.04 s, then at 2.04 s
    m.Seconds(1.3f);
    ASSERT_EQ(t.shots.size(), 1u);
    // The target walks off; the search at 1.52 s drops it with 0.5 s of the countdown left.
    e.transform().SetPosition({0, -5, 0});
    m.Seconds(2);
    EXPECT_EQ(t.shots.size(), 1u);
    EXPECT_FALSE(t.target);
    EXPECT_NEAR(t.fireCountdown, 0.5f, 1e-4f);
    e.transform().SetPosition({0, 1, 0});
    double back = m.game.engine().clock().GameTime();
    m.Seconds(1.2f);
    ASSERT_EQ(t.shots.size(), 2u);
    // Found by a search within 0.5 s, it is shot once the half second left has run out.
    EXPECT_GE(t.shots[1] - back, 0.5 - 1e-6);
    EXPECT_LE(t.shots[1] - back, 0.5 + 0.5 + 0.04 + 1e-6);
}

TEST(Cadence, TheFlamethrowerCountsDownWithoutATargetAndBurstsLate) {
    TowerMatch m;
    GameObject& o = m.game.scene().Instantiate(*TowerPrefab("Flamethrower"), Vector3{0, 2, 0},
                                               Quaternion::Identity());
    // Swap the kind component for one that notes its bursts; the template's parts stay.
    Flamethrower& real = *o.GetComponent<Flamethrower>();
    auto& f = o.AddDisabledComponent<CountingFlamethrower>();
    f.flame = real.flame;
    f.flameCollider = real.flameCollider;
    f.range = real.range;
    m.game.scene().Destroy(real);
    o.GetComponent<PlaceTower>()->thisTower = &f;
    o.GetComponent<PlaceTower>()->InitiateTower(true);
    m.Settle();
    m.Seconds(3);  // no target: the countdown runs far below zero
    EXPECT_TRUE(f.bursts.empty());
    EXPECT_LT(f.fireCountdown, -2.5f);
    m.EnemyAt("ScarredMummy", {1, 2}, 1);
    double seen = m.game.engine().clock().GameTime();
    m.Seconds(0.6f);
    ASSERT_EQ(f.bursts.size(), 1u)
        << "a waiting flamethrower bursts in the first step with a target";
    double decided = f.bursts[0] - Flamethrower::kBurstDelay;
    EXPECT_LE(decided - seen, 0.5 + 0.02 + 1e-6);
    EXPECT_TRUE(f.fireballs.empty()) << "no cannons before P2U2";

    f.secondUpgradePathLevel = 2;
    m.Seconds(2);
    ASSERT_EQ(f.bursts.size(), 2u);
    EXPECT_NEAR(f.bursts[1] - f.bursts[0], 1.0 / f.fireRate, 0.02 + 1e-6);
    ASSERT_EQ(f.fireballs.size(), 1u);
    // The fireballs follow the burst's decision by fireRate x 0.5: 0.35 s at 0.7.
    EXPECT_NEAR(f.fireballs[0] - (f.bursts[1] - Flamethrower::kBurstDelay), f.fireRate * 0.5,
                0.02 + 1e-6);
}

}  // namespace
}  // namespace dw::testing
