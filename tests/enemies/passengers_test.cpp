// Wagons and the chariot releasing their passengers where they die, and the pools behind them.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "enemy_match.h"

namespace dw::testing {
namespace {

// Kills carriers on the road and compares the passengers with the position, target, nodes and
// distance the carrier had at that moment. A dead carrier goes back to its pool and is reset, so
// the tests copy these values before the blow. Passengers are found with OnMap() and checked both
// before and after their first frame, which must keep what the release gave them. The later tests
// follow the pools: an empty queue yields an extra object that is destroyed after use, while a
// missing pool yields nothing. Distances here ignore z, as the walk is on the plane.
float Dist2D(Vector3 a, Vector3 b) {
    return (a.XY() - b.XY()).Magnitude();
}

TEST(Passengers, WagonsBurstOutWhereTheyDie) {
    struct Case {
        const char* wagon;
        int skeletons, golden, mummies;
    };
    for (Case c : {Case{"SkeletonWagon", 3, 3, 0}, Case{"MummyWagon", 0, 0, 6}}) {
        EnemyMatch m;
        GameController& gc = m.gc();
        Enemy& w = m.Spawn(c.wagon);
        m.Settle();
        // Two seconds of walking give the wagon a position and distance of its own, so passengers
        // placed at the road's start with distance 0 would fail.
        m.Seconds(2);
        // Switched on after the wagon was spawned, so the passengers have to take the storm from
        // the match at their release.
        gc.storm = true;
        const Vector3 at = w.transform().position();
        const Vector3 target = w.target;
        const auto nodes = w.nodes;
        const float distance = w.distanceTravelled;
        // The point that distances are measured to: the next node after the target, or the target
        // itself when no node is left.
        const Vector3 p = nodes.empty() ? target : nodes.front();
        w.DamageEnemy(10000);
        EXPECT_FALSE(w.gameObject().activeSelf()) << c.wagon;
        EXPECT_EQ(m.OnMap("Skeleton").size(), static_cast<size_t>(c.skeletons)) << c.wagon;
        EXPECT_EQ(m.OnMap("GoldenSkeleton").size(), static_cast<size_t>(c.golden)) << c.wagon;
        EXPECT_EQ(m.OnMap("ArmoredMummy").size(), static_cast<size_t>(c.mummies)) << c.wagon;
        for (Enemy* e : m.OnMap()) {
            Vector3 q = e->transform().position();
            EXPECT_LE(std::fabs(q.x - at.x), 1.0f) << c.wagon << ": within the 2 x 2 square";
            EXPECT_LE(std::fabs(q.y - at.y), 1.0f) << c.wagon;
            EXPECT_EQ(e->target, target) << c.wagon << ": walks to the wagon's target";
            EXPECT_EQ(e->nodes, nodes) << c.wagon;
            EXPECT_TRUE(e->ignoreNodeInitiation);
            EXPECT_TRUE(e->storm) << "the match's sandstorm";
            // A passenger's distance is the wagon's, corrected for its offset. With the wagon at
            // 10 and 4 from p, a passenger 3.5 from p gets 10 + 4 - 3.5 = 10.5.
            EXPECT_NEAR(e->distanceTravelled, distance + Dist2D(at, p) - Dist2D(q, p), 1e-4f);
        }
        // Their first frame keeps the wagon's target and sets their own health.
        m.Settle();
        for (Enemy* e : m.OnMap()) {
            EXPECT_EQ(e->target, target);
            EXPECT_EQ(e->health, e->enemyType == "Skeleton"         ? 10
                                 : e->enemyType == "GoldenSkeleton" ? 20
                                                                    : 22);
        }
    }
}

// Kills a wagon in the first physics step of a frame and, in the next step of the same frame,
// notes its passengers' health and speed and hits each for 3, as a shot arriving then would.
// A long frame has several physics steps (a frame at speed 3), and the passengers have their
// first frame only at the start of the next one.
class WagonBreaker : public Component {
  public:
    // While this is null the component does nothing, so the test can give it its first frame
    // before arming it.
    Enemy* wagon = nullptr;
    EnemyMatch* match = nullptr;
    std::vector<std::pair<std::string, int>> healthSeen;
    std::vector<float> speedSeen;
    void FixedUpdate() override {
        if (!wagon) return;
        if (wagon->gameObject().activeSelf()) {
            wagon->DamageEnemy(100000);
            // Returning here leaves the passengers for the next physics step, so the hit does not
            // come in the step that released them.
            return;
        }
        // A filled record means the passengers were already hit. Later steps must not hit them
        // again, or the final health would be off by more than 3.
        if (!healthSeen.empty()) return;
        for (Enemy* e : match->OnMap()) {
            // Health and speed are noted before the blow, so the record holds what the release
            // set.
            healthSeen.emplace_back(e->enemyType, e->health);
            speedSeen.push_back(e->speed);
            e->DamageEnemy(3);
        }
    }
};

TEST(Passengers, AReleasedPassengerIsWholeInItsFirstPhysicsStep) {
    struct Case {
        const char* carrier;
        std::map<std::string, std::pair<int, float>> kinds;  // health and speed of each passenger
    };
    const Case cases[] = {
        {"MummyWagon", {{"ArmoredMummy", {22, 1.5f}}}},
        {"SkeletonWagon", {{"Skeleton", {10, 4.6f}}, {"GoldenSkeleton", {20, 5}}}},
        {"UndeadChariot", {{"GoldenSkeleton", {20, 5}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carrier);
        EnemyMatch m;
        Enemy& carrier = m.Spawn(c.carrier);
        m.Settle();
        // Passengers inherit the carrier's target, so the far road also keeps them from reaching a
        // node during the test.
        EnemyMatch::FarRoad(carrier);
        auto& breaker = m.game.Create("breaker").AddComponent<WagonBreaker>();
        breaker.match = &m;
        m.Settle();
        // Armed last, after Settle(), so that the kill falls inside the long frame below.
        breaker.wagon = &carrier;
        // Time for three physics steps in one frame: the first kills the carrier, the second
        // records and hits the passengers, and a further one finds the record filled.
        m.game.Frame(3 * Clock::kFixedStep);
        ASSERT_FALSE(breaker.healthSeen.empty()) << "released and hit within one frame";
        for (size_t i = 0; i < breaker.healthSeen.size(); ++i) {
            const auto& [type, health] = breaker.healthSeen[i];
            ASSERT_TRUE(c.kinds.count(type)) << type;
            EXPECT_EQ(health, c.kinds.at(type).first) << type << ": full health before its start";
            EXPECT_FLOAT_EQ(breaker.speedSeen[i], c.kinds.at(type).second) << type;
        }
        // Their first frame keeps the damage taken before it.
        m.Settle();
        for (Enemy* e : m.OnMap()) {
            // For example, an ArmoredMummy hit for 3 stays at 19 while its saveHealth is 22. A
            // first frame that refilled health would undo the hit.
            EXPECT_EQ(e->health, c.kinds.at(e->enemyType).first - 3) << e->enemyType;
            EXPECT_EQ(e->saveHealth, c.kinds.at(e->enemyType).first) << e->enemyType;
        }
    }
}

TEST(Passengers, TheChariotsGoldenSkeletonHasItsDistance) {
    EnemyMatch m;
    Enemy& chariot = m.Spawn("UndeadChariot");
    m.Settle();
    // At 4.25 units per second this is about 6.4 units, still on the first stretch before the
    // corner at (0, 0).
    m.Seconds(1.5f);
    const float distance = chariot.distanceTravelled;
    const Vector3 at = chariot.transform().position();
    const Vector3 target = chariot.target;
    chariot.DamageEnemy(60);
    auto golden = m.OnMap("GoldenSkeleton");
    ASSERT_EQ(golden.size(), 1u);
    // Compared exactly: the lone passenger appears on the chariot's own position, so its distance
    // needs no correction.
    EXPECT_EQ(golden[0]->distanceTravelled, distance);
    EXPECT_EQ(golden[0]->transform().position(), at);
    EXPECT_EQ(golden[0]->transform().eulerZ(), 0) << "no rotation";
    EXPECT_EQ(golden[0]->target, target);
}

// Killed on the way to the last node, the passengers walk there and cost health at the end.
TEST(Passengers, KilledOnTheLastStretchTheyFinishTheRoad) {
    EnemyMatch m({.difficulty = "easy"});
    GameController& gc = m.gc();
    Enemy& w = m.Spawn("SkeletonWagon");
    m.Settle();
    w.transform().SetPosition({6, 3, 0});
    w.target = {6, 6, 0};
    // With no nodes left, the passengers inherit an empty list and the target is the end of their
    // road.
    w.nodes.clear();
    w.DamageEnemy(148);
    ASSERT_EQ(m.OnMap().size(), 6u);
    for (Enemy* e : m.OnMap()) EXPECT_EQ(e->target, Vector3(6, 6, 0));
    int health = gc.health;
    // They start at most 1 unit off (6, 3) on either axis, so no more than about 4.1 units from
    // the end. Even a Skeleton at 4.6 per second gets there within a second.
    m.Seconds(3);
    EXPECT_TRUE(m.OnMap().empty());
    // Each one costs the health it has left, 10 or 20, which makes 90.
    EXPECT_EQ(health - gc.health, 3 * 10 + 3 * 20);
}

TEST(Pools, AnEmptyPoolMakesAnExtraThatIsDestroyedAfterUse) {
    EnemyMatch m;
    ASSERT_EQ(m.pooler().ReadyCount("Sobek"), 2);
    Enemy& a = m.Spawn("Sobek");
    Enemy& b = m.Spawn("Sobek");
    // The pool held two, so this third spawn finds it empty and gets a new object.
    Enemy& extra = m.Spawn("Sobek");
    m.Settle();
    EXPECT_TRUE(a.enemyInPool);
    EXPECT_TRUE(b.enemyInPool);
    EXPECT_FALSE(extra.enemyInPool);
    EXPECT_EQ(extra.gameObject().name(), "Sobek(Clone)");
    EXPECT_EQ(extra.health, extra.saveHealth) << "an extra is set up like a pooled one";
    // The Ref turns false once its object is destroyed. The plain reference `extra` cannot show
    // that and must not be used after the Settle() below.
    Ref<GameObject> extraObject = extra.gameObject();
    extra.DamageEnemy(100000);
    a.DamageEnemy(100000);
    b.DamageEnemy(100000);
    m.Settle();
    EXPECT_FALSE(extraObject) << "the extra is destroyed";
    EXPECT_EQ(m.pooler().ReadyCount("Sobek"), 2) << "the pool holds its own two again";
    // An extra that reaches the end of the road is destroyed too.
    m.gc().health = 100000;
    m.Spawn("Khnum");
    m.Spawn("Khnum");
    Enemy& walker = m.Spawn("Khnum");
    m.Settle();
    Ref<GameObject> walkerObject = walker.gameObject();
    // Standing on its target with no node after it, the enemy has reached the end of the road.
    walker.transform().SetPosition({6, 6, 0});
    walker.target = {6, 6, 0};
    walker.nodes.clear();
    m.Steps(2);
    EXPECT_FALSE(walkerObject);
    // An extra put into the queue by mistake would make this 1.
    EXPECT_EQ(m.pooler().ReadyCount("Khnum"), 0) << "the two pooled ones are still out";
}

TEST(Pools, APassengerWithoutAPoolIsSkipped) {
    EnemyMatch m;
    // The whole entry is removed, not just emptied: an empty queue would still make an extra,
    // while an unknown type gives null.
    m.pooler().poolDictionary.erase("Skeleton");
    Enemy& w = m.Spawn("SkeletonWagon");
    m.Settle();
    w.DamageEnemy(1000);
    EXPECT_TRUE(m.OnMap("Skeleton").empty());
    EXPECT_EQ(m.OnMap("GoldenSkeleton").size(), 3u) << "the release goes on with the others";
    EXPECT_EQ(m.pooler().SpawnFromPool("Skeleton", {}, {}), nullptr);
}

TEST(Pools, ReturningTwiceQueuesOnce) {
    EnemyMatch m;
    Enemy& e = m.Spawn("Ibis");
    m.Settle();
    int ready = m.pooler().ReadyCount("Ibis");
    // The enemy is handed over directly, without being killed. If it were queued twice, two later
    // spawns would share one object.
    m.pooler().AddToPool(e, "Ibis");
    m.pooler().AddToPool(e, "Ibis");
    EXPECT_EQ(m.pooler().ReadyCount("Ibis"), ready + 1);
}

}  // namespace
}  // namespace dw::testing
