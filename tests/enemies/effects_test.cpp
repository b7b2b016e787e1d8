// Damage and the four status effects: timing, stacking, refusal, and the kill credit of burning
// and poison.

#include <gtest/gtest.h>

#include "enemy_match.h"

namespace dw::testing {
namespace {

// Calls the damage and effect methods directly on spawned enemies and checks health, speed, money
// and kill counts, mostly against the match clock. Tests spawn an enemy, let it settle, and often
// move it to a far road before effects run on it. Times are counted from a t0 read just before the
// first effect, with samples placed shortly before and after an expected tick. Tables of kinds
// cover the rules that differ from one enemy to another, and each row gets a new match so that
// counters and pooled enemies do not carry over.
TEST(Damage, BasePaysAtMostTheHealthLeftOthersTheFullBlow) {
    struct Case {
        const char* type;
        int pay;
        bool counted;
    };
    // A blow of 5 meets 2 health. The first two kinds pay the 2 that were left and count the kill
    // and all 5 damage; the two at 5 pay the whole blow. The 12 and 250 are more than the blow
    // itself.
    for (Case c :
         {Case{"ScarredMummy", 2, true}, Case{"Sandman", 2, true}, Case{"Skeleton", 5, false},
          Case{"Ibis", 5, false}, Case{"ArmoredMummy", 12, false}, Case{"StoneMan", 250, false}}) {
        EnemyMatch m;
        GameController& gc = m.gc();
        Enemy& e = m.Spawn(c.type);
        m.Settle();
        // Set after settling, so the blow is certain to kill whatever health the kind starts with.
        e.health = 2;
        int money = gc.money, killed = gc.enemiesKilled, dealt = gc.damageDealt;
        EXPECT_TRUE(e.DamageEnemy(5));
        EXPECT_EQ(gc.money - money, c.pay) << c.type;
        EXPECT_EQ(gc.enemiesKilled - killed, c.counted ? 1 : 0) << c.type;
        EXPECT_EQ(gc.damageDealt - dealt, c.counted ? 5 : 0) << c.type << ": the full damage";
        EXPECT_FALSE(e.gameObject().activeSelf()) << c.type;
    }
}

// A damage call while another runs on the same enemy is refused, except by the Mummy Wagon.
TEST(Damage, ASecondCallWhileOneRunsIsRefused) {
    for (const char* type :
         {"ScarredMummy", "MintMummy", "ArmoredMummy", "Skeleton", "GoldenSkeleton",
          "SkeletonWagon", "StoneMan", "Ibis", "UndeadChariot", "MummyKing", "Khnum"}) {
        EnemyMatch m;
        Enemy& e = m.Spawn(type);
        m.Settle();
        int health = e.health;
        // Set by hand to look like a call still in progress. A refused call returns false and
        // takes no health.
        e.hit = true;
        EXPECT_FALSE(e.DamageEnemy(1)) << type;
        EXPECT_EQ(e.health, health) << type;
    }
    EnemyMatch m;
    Enemy& wagon = m.Spawn("MummyWagon");
    m.Settle();
    wagon.hit = true;
    EXPECT_TRUE(wagon.DamageEnemy(1));
    // The wagon takes the point from its 120 in spite of the flag.
    EXPECT_EQ(wagon.health, 119);
}

TEST(Damage, KindsThatDieOnceHandleDeathOnce) {
    EnemyMatch m;
    GameController& gc = m.gc();
    Enemy& e = m.Spawn("StoneMan");
    m.Settle();
    e.died = true;  // as if this death had been handled already
    int money = gc.money;
    // A handled death still reports true, but pays nothing and does not send the enemy to its pool
    // a second time.
    EXPECT_TRUE(e.DamageEnemy(5000));
    EXPECT_EQ(gc.money, money);
    EXPECT_TRUE(e.gameObject().activeSelf());
}

// Health of one enemy sampled at times after an effect started at t0.
std::vector<int> HealthAt(EnemyMatch& m, Enemy& e, double t0, std::initializer_list<double> times) {
    std::vector<int> out;
    // The times have to be given in rising order, since the match cannot be wound back.
    for (double t : times) {
        m.Until(t0 + t);
        out.push_back(e.health);
    }
    return out;
}

TEST(Effects, PoisonTakesOneAtOnceThenItsDamageEveryTwoSeconds) {
    EnemyMatch m;
    Enemy& e = m.Spawn("ArmoredMummy");
    m.Settle();
    EnemyMatch::FarRoad(e);
    double t0 = m.Now();
    e.SetEnemyOnPoison(3, 3);
    EXPECT_EQ(e.health, 21);
    // After the immediate point come three ticks of 3, at 2, 4 and 6 s: 21, 18, 15, 12. The sample
    // at 9 s shows that no fourth follows.
    EXPECT_EQ(HealthAt(m, e, t0, {1.9, 2.1, 3.9, 4.1, 5.9, 6.1, 9.0}),
              (std::vector<int>{21, 18, 18, 15, 15, 12, 12}));
    // A new poison replaces the old one: one point at once and its own count from then on.
    t0 = m.Now();
    e.SetEnemyOnPoison(1, 5);
    m.Until(t0 + 1);
    e.SetEnemyOnPoison(2, 1);
    // From 12, each poison takes 1 at once, leaving 10. The second one's only tick takes 2 at 3 s.
    // The first would have ticked at 2 s and would show as a 9 in the 2.9 s sample.
    EXPECT_EQ(HealthAt(m, e, t0, {2.9, 3.1, 20}), (std::vector<int>{10, 8, 8}));
}

TEST(Effects, FireTicksEverySecondAndANewFireStartsAfresh) {
    EnemyMatch m;
    Enemy& e = m.Spawn("GoldenSkeleton");
    m.Settle();
    EnemyMatch::FarRoad(e);
    double t0 = m.Now();
    e.SetEnemyOnFire(1, 5);
    ASSERT_TRUE(e.headFlame && e.bodyFlame);
    EXPECT_TRUE(e.headFlame->activeSelf());
    // Unlike poison, fire takes nothing at the start; its first point goes after a full second.
    EXPECT_EQ(HealthAt(m, e, t0, {0.9, 1.1, 2.1}), (std::vector<int>{20, 19, 18}));
    m.Until(t0 + 2.5);
    // Lit halfway between two ticks, so old and new fire can be told apart: the new one burns 3 at
    // 3.5 and 4.5 s, taking 18 to 15 and then 12.
    e.SetEnemyOnFire(3, 2);
    EXPECT_EQ(HealthAt(m, e, t0, {3.4, 3.6, 4.6, 10}), (std::vector<int>{18, 15, 12, 12}))
        << "the old fire's ticks at 3, 4 and 5 s are gone";
    EXPECT_FALSE(e.headFlame->activeSelf());
    EXPECT_FALSE(e.bodyFlame->activeSelf());
    // A burn of no ticks shows no flames afterwards.
    e.SetEnemyOnFire(1, 0);
    EXPECT_FALSE(e.headFlame->activeSelf());
}

TEST(Effects, SlimeNeitherStacksNorRefreshes) {
    EnemyMatch m;
    Enemy& e = m.Spawn("MintMummy");
    m.Settle();
    EnemyMatch::FarRoad(e);
    double t0 = m.Now();
    e.SlimeSlowdown(0.8f, 3);
    // The general half times the extra factor of 0.8 gives 1.8 * 0.5 * 0.8 = 0.72.
    EXPECT_FLOAT_EQ(e.speed, 1.8f * 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(e.xtraSlowdown, 0.8f);
    m.Until(t0 + 5);
    // Comes while the first slime is active and is ignored whole. A refresh would have kept the
    // slowdown until 5 + 7 + 10 = 22 s.
    e.SlimeSlowdown(1, 10);
    EXPECT_FLOAT_EQ(e.speed, 1.8f * 0.5f * 0.8f) << "no stacking";
    m.Until(t0 + 9.9);
    EXPECT_TRUE(e.enemyIsSlowedDown);
    m.Until(t0 + 10.1);
    EXPECT_FLOAT_EQ(e.speed, 1.8f) << "7 + 3 s after the first slime, not refreshed";
    EXPECT_FALSE(e.enemyIsSlowedDown);
}

// Each refusal: the kinds excluded in code, an immunity flag, and an enemy waiting in its pool.
TEST(Effects, RefusalsByKindImmunityAndActivity) {
    // Unscoped, so failure messages print an effect as its position here, from 0 for Fire to 3 for
    // Stun.
    enum Effect { Fire, Poison, Slime, Stun };
    struct Case {
        const char* type;
        Effect effect;
        bool takes;
    };
    const Case cases[] = {
        {"StoneMan", Fire, false},        {"Sandman", Fire, false},
        {"DarkSandman", Fire, false},     {"Ibis", Fire, true},
        {"StoneMan", Poison, false},      {"MummyWagon", Poison, false},
        {"SkeletonWagon", Poison, false}, {"Sandman", Poison, true},
        {"UndeadChariot", Slime, false},  {"StoneMan", Slime, true},
        {"UndeadChariot", Stun, true},
    };
    auto apply = [](Enemy& e, Effect effect) {
        switch (effect) {
            case Fire:
                e.SetEnemyOnFire(1, 3);
                break;
            case Poison:
                e.SetEnemyOnPoison(1, 3);
                break;
            case Slime:
                e.SlimeSlowdown(1, 0);
                break;
            case Stun:
                e.StunEnemy(5);
                break;
        }
    };
    // Looks for a trace of any effect, so one check serves all four. The caller passes the health
    // to compare with, and flames are tested for null before they are read.
    auto affected = [](Enemy& e, int health) {
        return e.health != health || e.speed != e.saveSpeed || e.stun ||
               (e.headFlame && e.headFlame->activeSelf());
    };
    for (const Case& c : cases) {
        EnemyMatch m;
        Enemy& e = m.Spawn(c.type);
        m.Settle();
        int health = e.health;
        apply(e, c.effect);
        // Long enough for the first fire tick at 1 s; poison, slime and stun show at once.
        m.Seconds(1.1f);
        EXPECT_EQ(affected(e, health), c.takes) << c.type << " effect " << c.effect;
    }
    for (Effect effect : {Fire, Poison, Slime, Stun}) {
        EnemyMatch m;
        Enemy& e = m.Spawn("ScarredMummy");
        m.Settle();
        e.immuneToFlames = e.immuneToPoison = e.immuneToSlowDown = true;
        // Stun is left out because none of the three flags set above refuses it.
        if (effect != Stun) {
            apply(e, effect);
            EXPECT_FALSE(affected(e, e.health)) << "immune, effect " << effect;
        }
        e.DamageEnemy(3);  // back into its pool
        ASSERT_FALSE(e.gameObject().activeSelf());
        // Cleared so that the refusal that follows can only come from the enemy being inactive.
        e.immuneToFlames = e.immuneToPoison = e.immuneToSlowDown = false;
        apply(e, effect);
        m.Seconds(1.1f);
        // Compared with saveHealth, since the enemy went into the pool by dying and its old health
        // says nothing.
        EXPECT_FALSE(affected(e, e.saveHealth)) << "pooled, effect " << effect;
    }
}

TEST(Effects, AllFourRunTogether) {
    EnemyMatch m;
    Enemy& g = m.Spawn("GoldenSkeleton");
    m.Settle();
    EnemyMatch::FarRoad(g);
    double t0 = m.Now();
    g.SetEnemyOnFire(1, 4);
    g.SetEnemyOnPoison(1, 4);
    g.SlimeSlowdown(1, 0);
    g.StunEnemy(3);
    Vector3 at = g.transform().position();
    m.Until(t0 + 2.5);
    // From 20: 1 for poison at once, 2 for fire at 1 and 2 s, and 1 for the poison tick at 2 s.
    EXPECT_EQ(g.health, 20 - 1 - 2 - 1);
    // The stun lasts 3 s, so at 2.5 s the enemy has not moved at all.
    EXPECT_EQ(g.transform().position(), at);
    EXPECT_FLOAT_EQ(g.speed, 2.5f);
    EXPECT_TRUE(g.headFlame->activeSelf());
}

TEST(KillCredit, BurningAndPoisonCreditTheirSource) {
    struct Case {
        bool poison;
        bool withSource;
        int healthLeft;
        int credited;
    };
    // Two fire ticks take 2 points, so 3 health survives and earns no credit. Poison takes 3 in
    // all: 2 health dies at the 2 s tick, 4 survives. Rows without a source die uncredited.
    for (Case c : {Case{false, true, 1, 1}, Case{false, false, 1, 0}, Case{false, true, 3, 0},
                   Case{true, true, 1, 1}, Case{true, true, 2, 1}, Case{true, false, 1, 0},
                   Case{true, true, 4, 0}}) {
        EnemyMatch m;
        GameObject& tower = m.game.scene().CreateObject("Crossbow(Clone)");
        Enemy& e = m.Spawn("Skeleton");
        m.Settle();
        EnemyMatch::FarRoad(e);
        e.health = c.healthLeft;
        if (c.poison) {
            // The source goes in before the poison, because the first point is taken inside the
            // next call and kills at once when 1 health is left.
            if (c.withSource) e.SetPoisonSource(&tower);
            e.SetEnemyOnPoison(1, 2);  // 1 at once, 1 at 2 s, 1 at 4 s
        } else {
            if (c.withSource) e.SetFireSource(&tower);
            e.SetEnemyOnFire(1, 2);
        }
        // Past the last poison tick at 4 s, so a row that can die has died.
        m.Seconds(5);
        EXPECT_EQ(EnemyMatch::kills()[&tower], c.credited)
            << (c.poison ? "poison" : "fire") << " source " << c.withSource << " health "
            << c.healthLeft;
    }
}

}  // namespace
}  // namespace dw::testing
