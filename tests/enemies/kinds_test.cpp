// The sixteen kinds side by side: their values after the first frame, their sandstorm and slime
// factors in play, what they cost at the end of the road, and what their death pays and counts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/deity.h"
#include "enemies/enemy_templates.h"
#include "enemy_match.h"

namespace dw::testing {
namespace {

namespace T = enemy_templates;

struct KindCase {
    const char* type;
    int health;
    float speed;
    float slime;   // speed factor of a plain slime hit (1: not slowed)
    float storm;   // step factor in a sandstorm
    int deathPay;  // money for one blow of exactly the full health
    bool counted;  // the base form: kill counted and damage dealt added
};

const KindCase kKinds[] = {
    {"ScarredMummy", 3, 1.2f, 0.5f, 0.5f, 3, true},
    {"MintMummy", 7, 1.8f, 0.5f, 0.5f, 7, false},
    {"ArmoredMummy", 22, 1.5f, 0.5f, 0.5f, 12, false},
    {"Skeleton", 10, 4.6f, 0.5f, 0.5f, 10, false},
    {"GoldenSkeleton", 20, 5.0f, 0.5f, 0.5f, 20, false},
    {"MummyWagon", 120, 0.78f, 0.7f, 0.7f, 42, false},
    {"SkeletonWagon", 148, 2.25f, 0.7f, 0.8f, 50, false},
    {"StoneMan", 1000, 1.07f, 0.75f, 0.8f, 250, false},
    {"Sandman", 15, 2.75f, 0.5f, 0.75f, 15, true},
    {"DarkSandman", 45, 1.1f, 0.5f, 0.5f, 45, true},
    {"Ibis", 11, 2.95f, 0.5f, 0.5f, 11, false},
    {"UndeadChariot", 60, 4.25f, 1.0f, 0.75f, 28, false},
    {"MummyKing", 4500, 0.77f, 0.7f, 0.5f, 1000, false},
    {"Anubis", T::anubisHealth, T::anubisSpeed, 0.75f, 0.75f, T::anubisDeathReward, false},
    {"Khnum", T::khnumHealth, T::khnumSpeed, 0.75f, 0.75f, T::khnumDeathReward, false},
    {"Sobek", T::sobekHealth, T::sobekSpeed, 0.75f, 0.75f, T::sobekDeathReward, false},
};

// Every kind's id is resolved from its type when its pool makes it, so it names the same kind
// as the object's name; the three kinds only some hitters may touch are the special ones.
TEST(KindIds, EachEnemyCarriesTheIdOfItsType) {
    EnemyMatch m;
    for (const T::KindTemplate& row : T::kKinds) {
        const std::string type(row.enemyType);
        SCOPED_TRACE(type);
        Enemy& e = m.Spawn(type);
        EXPECT_EQ(e.gameObject().name(), type + "(Clone)");
        EXPECT_EQ(e.kind, row.id);
        EXPECT_EQ(e.IsSpecialKind(), type == "Sandman" || type == "DarkSandman" || type == "Ibis");
    }
}

class Kinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(Kinds, ValuesFactorsAndDeath) {
    const KindCase& k = GetParam();
    EnemyMatch m;
    GameController& gc = m.gc();
    const int ready = m.pooler().ReadyCount(k.type);
    Enemy& e = m.Spawn(k.type);
    m.Settle();
    EXPECT_EQ(e.gameObject().name(), std::string(k.type) + "(Clone)");
    EXPECT_EQ(e.gameObject().tag(), "enemy");
    EXPECT_EQ(e.enemyType, k.type);
    EXPECT_EQ(e.health, k.health);
    EXPECT_EQ(e.saveHealth, k.health);
    EXPECT_FLOAT_EQ(e.speed, k.speed);
    EXPECT_FLOAT_EQ(e.saveSpeed, k.speed);
    EXPECT_EQ(e.transform().position(), Vector3(-9.5f, 0)) << "spawned at the start of road a";

    // Sandstorm: the step shrinks by the kind's factor, the distance grows as without storm.
    Time::SetTimeScale(0);
    e.target = {100, 0, 0};
    e.storm = true;
    Vector3 before = e.transform().position();
    e.FixedUpdate();
    float moved = e.transform().position().x - before.x;
    EXPECT_NEAR(moved, k.speed * k.storm * Clock::kFixedStep, 1e-5f);
    EXPECT_NEAR(e.distanceTravelled, k.speed * Clock::kFixedStep, 1e-6f);

    // Slime with no extra factor.
    e.SlimeSlowdown(1, 0);
    EXPECT_FLOAT_EQ(e.speed, k.speed * k.slime);
    EXPECT_EQ(e.enemyIsSlowedDown, k.slime != 1.0f);

    // One blow of the full health.
    int money = gc.money, killed = gc.enemiesKilled, dealt = gc.damageDealt;
    EXPECT_TRUE(e.DamageEnemy(k.health));
    EXPECT_EQ(gc.money - money, k.deathPay);
    EXPECT_EQ(gc.enemiesKilled - killed, k.counted ? 1 : 0);
    EXPECT_EQ(gc.damageDealt - dealt, k.counted ? k.health : 0);
    EXPECT_FALSE(e.gameObject().activeSelf()) << "back in its pool";
    EXPECT_EQ(m.pooler().ReadyCount(k.type), ready);
    EXPECT_EQ(e.health, e.saveHealth) << "pooled at full health";
    EXPECT_FLOAT_EQ(e.speed, k.speed) << "and unslowed";
    EXPECT_EQ(e.distanceTravelled, 0);
}

INSTANTIATE_TEST_SUITE_P(All, Kinds, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.type); });

// What reaching the end of the road costs, with health left, through the whole walk.
TEST(EndOfRoad, CostsHealthByKindAndReturnsToThePool) {
    struct Case {
        const char* type;
        int left;
        int cost;
    };
    const Case cases[] = {{"MummyWagon", 50, 182},  {"SkeletonWagon", 10, 100},
                          {"UndeadChariot", 1, 21}, {"Anubis", 101, 50},
                          {"Sobek", 1, 0},          {"ScarredMummy", 2, 2},
                          {"StoneMan", 999, 999},   {"MummyKing", 4500, 4500}};
    for (const Case& c : cases) {
        EnemyMatch m({.difficulty = "easy"});
        GameController& gc = m.gc();
        gc.health = 100000;
        Enemy& e = m.Spawn(c.type);
        m.Settle();
        e.health = c.left;
        // Near the end of road a: the last node ahead, nothing after it.
        e.transform().SetPosition({6, 5.99f, 0});
        e.target = {6, 6, 0};
        e.nodes.clear();
        m.Steps(3);
        EXPECT_EQ(100000 - gc.health, c.cost) << c.type;
        EXPECT_FALSE(e.gameObject().activeSelf()) << c.type;
        EXPECT_TRUE(m.OnMap().empty()) << c.type << ": a wagon releases nothing at the end";
    }
}

TEST(EndOfRoad, RoundEnemiesWalkTheRoadAndCostHealth) {
    EnemyMatch m({.difficulty = "easy"});
    GameController& gc = m.gc();
    m.rounds().parsedLines.assign(100, "3A10");
    int health = gc.health;
    gc.PlayButtonClick();
    m.game.Advance(5);
    ASSERT_EQ(m.OnMap("ScarredMummy").size(), 3u);
    EXPECT_GT(m.OnMap()[0]->distanceTravelled, 4.0f);
    // 21.5 units at 1.2 per second.
    m.game.Advance(20);
    EXPECT_EQ(health - gc.health, 9);
    m.game.Advance(3);
    EXPECT_FALSE(gc.roundInProgress) << "the round ends once the road is empty";
}

}  // namespace
}  // namespace dw::testing
