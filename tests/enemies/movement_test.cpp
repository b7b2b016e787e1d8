// Walking the road: the two movement modes, corner switching, stun, distance, spawning on one
// and two roads.

#include <gtest/gtest.h>

#include <cmath>

#include "enemy_match.h"

namespace dw::testing {
namespace {

// Walks enemies along roads and compares position, target and distance with values worked out from
// speed times this fixed step. An enemy heads for `target`, and `nodes` holds what comes next; a
// switch moves the front node into `target`. The single-step tests freeze time with HeldMummy(),
// set up position, target and nodes, and call FixedUpdate() once. The longer ones let the match
// run its own steps. The spawning tests go through the game controller and look at the enemies or
// at its request counter.
constexpr float kDt = Clock::kFixedStep;

// An enemy taken off the road's flow: no game time passes, the test steps it by hand.
Enemy& HeldMummy(EnemyMatch& m) {
    Enemy& e = m.Spawn("ScarredMummy");
    m.Settle();
    // Time stops only after Settle(), so the first frame has already run. A direct FixedUpdate()
    // still moves the enemy by a full fixed step.
    Time::SetTimeScale(0);
    return e;
}

TEST(Movement, MapsChooseTheMode) {
    for (const char* smooth : {"Village", "Rustic Reach", "Oasis", "Sahara", "Ominous Tomb"})
        EXPECT_TRUE(Enemy::IsSmoothMap(smooth)) << smooth;
    for (const char* rough : {"Memphis", "Cheops", "Testmap", ""})
        EXPECT_FALSE(Enemy::IsSmoothMap(rough)) << rough;
    // The flag is read straight after the spawn, without Settle(), so it must be set before the
    // enemy's first frame.
    EnemyMatch village({.map = "Village"});
    EXPECT_TRUE(village.Spawn("Skeleton").smoothRotation);
}

// Rough movement switches to the next node within 0.01 and walks straight at it, facing it.
TEST(Movement, RoughSwitchesWithinAHundredthAndWalksStraight) {
    struct Case {
        float gap;
        bool switches;
    };
    for (Case c : {Case{0.0099f, true}, Case{0.0101f, false}}) {
        EnemyMatch m;
        Enemy& e = HeldMummy(m);
        // The z of 0.5 is there to be flattened: the walk must bring the enemy to z 0 whether or
        // not it switches.
        e.transform().SetPosition({-c.gap, 0, 0.5f});
        e.target = {0, 0, 0};
        e.nodes = {{0, 6, 0}, {6, 6, 0}};
        e.FixedUpdate();
        Vector3 p = e.transform().position();
        if (c.switches) {
            EXPECT_EQ(e.target, Vector3(0, 6, 0)) << "gap " << c.gap;
            // The new node is 6 up and only 0.0099 to the side, so the sideways drift is under
            // 0.2% of the step.
            EXPECT_NEAR(p.x, -c.gap, 1e-4f);
            EXPECT_NEAR(p.y, 1.2f * kDt, 1e-6f) << "straight at the new target";
        } else {
            EXPECT_EQ(e.target, Vector3(0, 0, 0)) << "gap " << c.gap;
            // The step is longer than the 0.0101 left, so the enemy stops exactly on the node and
            // drops the rest of the step.
            EXPECT_EQ(p, Vector3(0, 0, 0)) << "no overshoot";
        }
        EXPECT_EQ(p.z, 0) << "the walk is on the plane";
        EXPECT_NEAR(e.transform().eulerZ(), 0, 1e-3f) << "faces the old target's direction";
    }
}

// Smooth movement switches within 0.5, walks along its facing and turns gradually.
TEST(Movement, SmoothSwitchesWithinAHalfAndTurnsGradually) {
    struct Case {
        float gap;
        bool switches;
    };
    for (Case c : {Case{0.49f, true}, Case{0.51f, false}}) {
        EnemyMatch m({.map = "Oasis"});
        Enemy& e = HeldMummy(m);
        ASSERT_TRUE(e.smoothRotation);
        e.transform().SetPosition({0, 0, 0});
        // Facing +y with the target on +x separates walking along the facing from walking at the
        // target. The turn is also measured towards the old target at 0 degrees in both cases; the
        // new node would lie at about 84 degrees and hardly turn it.
        e.transform().SetRotation(Quaternion::AngleZ(90));
        e.target = {c.gap, 0, 0};
        e.nodes = {{c.gap, 5, 0}};
        e.FixedUpdate();
        EXPECT_EQ(e.target, c.switches ? Vector3(c.gap, 5, 0) : Vector3(c.gap, 0, 0)) << c.gap;
        Vector3 p = e.transform().position();
        EXPECT_NEAR(p.x, 0, 1e-5f) << "along its facing (+y), not at the target";
        EXPECT_NEAR(p.y, 1.2f * kDt, 1e-5f);
        // Turning from 90 towards 0 degrees by the fraction 1.2 x 3 x dt of the way.
        EXPECT_NEAR(e.transform().eulerZ(), 90 * (1 - 1.2f * 3 * kDt), 0.05f) << c.gap;
    }
}

TEST(Movement, AStunnedEnemyStaysButItsDistanceGrows) {
    EnemyMatch m;
    Enemy& e = m.Spawn("MintMummy");
    m.Settle();
    m.Steps(10);
    e.StunEnemy(0.5f);
    e.StunEnemy(2.0f);  // ignored: a stun does not extend a running one
    Vector3 at = e.transform().position();
    float distance = e.distanceTravelled;
    m.Steps(20);
    EXPECT_TRUE(e.stun);
    EXPECT_EQ(e.transform().position(), at);
    EXPECT_NEAR(e.distanceTravelled - distance, 20 * 1.8f * kDt, 1e-4f);
    // The stun holds after 20 steps and is over after 27. Had the second call replaced the first,
    // 2 s would still be running here.
    m.Steps(7);
    EXPECT_FALSE(e.stun) << "the first stun's 0.5 s are over";
    EXPECT_GT(e.transform().position().x, at.x);
    e.StunEnemy(0.2f);
    EXPECT_TRUE(e.stun) << "a new stun once the last one ended";
}

TEST(Movement, WalksTheWholeRoadNodeByNode) {
    EnemyMatch m;
    Enemy& e = m.Spawn("GoldenSkeleton");
    m.Settle();
    m.Seconds(2.0f);  // 10 units at 5 per second: past the first corner
    EXPECT_EQ(e.target, Vector3(6, 0, 0));
    EXPECT_NEAR(e.transform().position().x, 0.5f, 0.11f);
    EXPECT_NEAR(e.distanceTravelled, 10, 0.01f);
    // 20 units in all: 15.5 from x -9.5 to 6, which leaves 4.5 up the last stretch. Position gets
    // a wider tolerance than distance because a step that reaches a node ends there, while the
    // distance counts it in full.
    m.Seconds(2.0f);
    EXPECT_EQ(e.target, Vector3(6, 6, 0));
    EXPECT_NEAR(e.transform().position().y, 4.5f, 0.11f);
}

TEST(Spawning, TwoRoadsAlternateAndTheStormIsCopied) {
    EnemyMatch m({.map = "Memphis"});
    GameController& gc = m.gc();
    gc.storm = true;
    std::vector<float> startY;
    for (int i = 0; i < 4; ++i) {
        Enemy& e = m.Spawn("ScarredMummy");
        startY.push_back(e.transform().position().y);
        EXPECT_TRUE(e.storm);
        EXPECT_EQ(e.target, Vector3(-9.5f, startY.back(), 0)) << "the road's first node";
        ASSERT_FALSE(e.nodes.empty());
        // The first node is both the target and the front of the list, so the first switch leaves
        // the target where it was.
        EXPECT_EQ(e.nodes.front(), Vector3(-9.5f, startY.back(), 0)) << "the full road again";
    }
    EXPECT_EQ(startY, (std::vector<float>{0, 3, 0, 3})) << "roads a, b, a, b";
}

TEST(Spawning, UnknownOrEmptyNamesSpawnNothing) {
    EnemyMatch m;
    GameController& gc = m.gc();
    gc.SpawnEnemy("");
    gc.SpawnEnemy("Pharaoh");
    // Names are matched with their case, so this one is as unknown as the one before it. Both
    // still count as requests; the empty name does not.
    gc.SpawnEnemy("scarredmummy");
    m.Settle();
    EXPECT_TRUE(m.OnMap().empty());
    EXPECT_EQ(gc.spawnRequests, 2) << "non-empty requests are counted";
}

TEST(Spawning, TheReversedRoadChallengeStartsAtItsOwnSpawn) {
    EnemyMatch m;
    GameController& gc = m.gc();
    gc.challengeId = 7;
    // This is the far end of the ordinary road a. It is set before the spawn, which reads the
    // start and the angle from the controller.
    gc.spawnA = {6, 6, 0};
    gc.angleA = -90;
    Enemy& e = m.Spawn("Ibis");
    EXPECT_EQ(e.transform().position(), Vector3(6, 6, 0));
    // An angle of -90 reads back as 270.
    EXPECT_NEAR(e.transform().eulerZ(), 270, 1e-3f);
}

TEST(Spawning, MassAttackSpawnsThreeHundred) {
    EnemyMatch m;
    GameController& gc = m.gc();
    gc.StartRoutine(gc.InitiateMassAttack());
    m.game.Advance(3, 0.01f);
    // Requests are counted rather than enemies on the map, so those that have already left the
    // road do not matter.
    EXPECT_EQ(gc.spawnRequests, 300);
}

}  // namespace
}  // namespace dw::testing
