// What projectiles and the flame do to what they touch: who can touch whom, the deity factors,
// the catapult's hit limit, slime refusal, kill credit of lethal hits, fire and poison, and the
// fireball's blast.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/attribute_manager.h"
#include "platform/physics/box_collider_2d.h"
#include "tower_match.h"
#include "towers/catapult.h"
#include "towers/crossbow.h"
#include "towers/flamethrower.h"
#include "towers/slingshot.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

// Empties the field between cases but keeps the towers, which callers remove themselves. Enemies
// go back to the pool under their own type; a tagged object without an Enemy is left alone.
void Clear(TowerMatch& m) {
    for (Projectile* p : m.Flying()) p->Destroy();
    for (GameObject* o : m.Tagged("enemy"))
        if (Enemy* e = o->GetComponent<Enemy>()) m.pooler().AddToPool(*e, e->enemyType);
}

// A tower of the kind at `at`, facing +x, that fires only when the test says.
template <class Kind>
Kind& Shooter(TowerMatch& m, const char* kind, Vector2 at) {
    // PlaceAt sets the tower up as a real placement; disabling it right after, before any further
    // frame, stops its own countdown from adding shots to those the test fires.
    Kind& t = m.PlaceAt<Kind>(kind, at);
    t.SetEnabled(false);
    return t;
}

enum class Hitter { Arrow, SutekhArrow, Ball, Stone, Fireball, Flame };

// Fires the hitter at whatever stands 0.8 to the right of (0, 2).
void Fire(TowerMatch& m, Hitter h) {
    static const Vector2 at{0, 2};
    switch (h) {
        case Hitter::Arrow:
        case Hitter::SutekhArrow: {
            Crossbow& c = Shooter<Crossbow>(m, "Crossbow", at);
            // The level is written directly, skipping the purchase, since the shot reads it when
            // fired.
            if (h == Hitter::SutekhArrow) c.firstUpgradePathLevel = 2;
            c.Shoot();
            break;
        }
        case Hitter::Ball:
            Shooter<Slingshot>(m, "Slingshot", at).Shoot();
            break;
        case Hitter::Stone:
            Shooter<Catapult>(m, "Catapult", at).Shoot();
            break;
        case Hitter::Fireball:
            Shooter<Flamethrower>(m, "Flamethrower", at).ShootFireBalls();
            break;
        case Hitter::Flame:
            Shooter<Flamethrower>(m, "Flamethrower", at).Shoot();
            break;
    }
}

// Who can touch whom: each hitter against the three special kinds and an ordinary mummy.
TEST(Hits, EachHitterTouchesOnlyTheKindsItMay) {
    struct Case {
        Hitter hitter;
        const char* name;
        bool mummy, sandman, darkSandman, ibis;
    };
    const Case cases[] = {
        {Hitter::Arrow, "crossbow arrow", true, false, false, true},
        {Hitter::SutekhArrow, "arrow of Sutekh", true, true, true, true},
        {Hitter::Ball, "slingshot ball", true, true, true, false},
        {Hitter::Stone, "catapult stone", true, true, true, false},
        {Hitter::Fireball, "fireball", true, false, false, false},
        {Hitter::Flame, "flame", true, false, false, false},
    };
    TowerMatch m;
    for (const Case& c : cases) {
        const std::pair<const char*, bool> kinds[] = {{"ArmoredMummy", c.mummy},
                                                      {"Sandman", c.sandman},
                                                      {"DarkSandman", c.darkSandman},
                                                      {"Ibis", c.ibis}};
        for (auto [type, touched] : kinds) {
            SCOPED_TRACE(std::string(c.name) + " on " + type);
            Enemy& e = m.EnemyAt(type, {0.8f, 2}, 1);
            int health = e.health;
            Fire(m, c.hitter);
            // 15 steps of 0.02 s give the shot 0.3 s for a distance of 0.8.
            m.Steps(15);
            // Slime deals no damage, so a slingshot ball shows its touch only through the slowing
            // flag.
            bool hurt = e.health < health || e.enemyIsSlowedDown;
            EXPECT_EQ(hurt, touched);
            // Fire placed a new tower at the same spot, so it has to go before the next pair is
            // tried; Settle then lets the removals take effect without game time.
            for (Tower* t : m.gc().GetTowers()) m.game.scene().Destroy(t->gameObject());
            Clear(m);
            m.Settle();
        }
    }
}

TEST(Hits, AFireballFliesThroughASandmanAndExplodesOnABuilding) {
    TowerMatch m;
    Enemy& sandman = m.EnemyAt("Sandman", {0.8f, 2}, 1);
    Shooter<Flamethrower>(m, "Flamethrower", {0, 2}).ShootFireBalls();
    m.Steps(6);
    std::vector<Projectile*> balls = m.Flying();
    ASSERT_EQ(balls.size(), 2u);
    // An explosion sets the speed to 0, so a moving ball has not exploded yet.
    for (Projectile* p : balls) EXPECT_GT(p->speed, 0) << "not exploded on the Sandman";
    EXPECT_EQ(sandman.health, AM::sandmanHealth);

    GameObject& wall = m.game.Create("wall");
    wall.SetTag("building");
    // The wall goes up 0.4 ahead of the first ball once the Sandman has been checked; at 2 high it
    // stands in the way of both balls.
    wall.transform().SetPosition({balls[0]->transform().position().x + 0.4f, 2, 0});
    wall.AddComponent<BoxCollider2D>().size = {0.2f, 2};
    m.Steps(4);
    for (Projectile* p : balls) {
        EXPECT_EQ(p->speed, 0) << "exploded on the building";
        EXPECT_TRUE(p->hit);
    }
}

TEST(Hits, AnyOtherProjectileEndsOnABuilding) {
    TowerMatch m;
    GameObject& wall = m.game.Create("wall");
    wall.SetTag("building");
    wall.transform().SetPosition({0.8f, 2, 0});
    wall.AddComponent<BoxCollider2D>().size = {0.2f, 2};
    // A stone survives its first hits on enemies, so ending on the wall is a rule of its own,
    // apart from the hit limit.
    Shooter<Catapult>(m, "Catapult", {0, 2}).Shoot();
    m.Steps(15);
    EXPECT_TRUE(m.Flying().empty());
}

// Each case writes the projectile's flags by hand, so a spawned arrow can play a spike or a rock.
// The expected damage gives the factor: on Anubis a stone of 3 deals 12 and a spike of 15 deals
// 60, both times 4, while on Khnum the same stone keeps its 3 and on Sobek it deals 6.
TEST(Hits, DeityFactors) {
    struct Case {
        const char* name;
        const char* deity;
        bool transformed, catapult, spike, minigun, fireball;
        int damage, expectedDamage;
    };
    const Case cases[] = {
        {"arrow on Anubis", "Anubis", false, false, false, false, false, 1, 2},
        {"stone on Anubis", "Anubis", false, true, false, false, false, 3, 12},
        {"spike on Anubis", "Anubis", false, false, true, false, false, 15, 60},
        {"arrow on Khnum", "Khnum", false, false, false, false, false, 1, 2},
        {"stone on Khnum", "Khnum", false, true, false, false, false, 3, 3},
        {"rock on Khnum", "Khnum", false, false, false, true, false, 1, 1},
        {"arrow on Sobek", "Sobek", false, false, false, false, false, 1, 2},
        {"rock on Sobek", "Sobek", false, false, false, true, false, 1, 1},
        {"stone on Sobek", "Sobek", false, true, false, false, false, 3, 6},
        {"arrow on an ordinary kind", "StoneMan", false, false, false, false, false, 1, 1},
    };
    TowerMatch m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& e = m.EnemyAt(c.deity, {0.5f, 2}, 1);
        e.transformed = c.transformed;
        int health = e.health;
        Projectile* p = SpawnProjectile(c.catapult ? "CatapultStone" : "Arrow", Vector3{0, 2, 0},
                                        Quaternion::Identity());
        ASSERT_TRUE(p);
        p->damage = c.damage;
        p->catapult = c.catapult;
        p->spike = c.spike;
        p->minigun = c.minigun;
        // Of the kinds here only a stone outlives its hit; the others are spent on the first
        // enemy.
        p->destroyable = !c.catapult;
        p->canHitIbis = true;
        p->poisonDamagePerSecond = 3;
        m.Steps(10);
        EXPECT_EQ(health - e.health, c.expectedDamage);
        if (std::string(c.deity) != "StoneMan") {
            // The doubled poison is read from the projectile after its hit. This works because a
            // spent pooled projectile is switched off and kept, not freed.
            EXPECT_EQ(p->poisonDamagePerSecond, 6) << "poison doubled";
        }
        // Cleared before the object is handed back, so that a later user of it does not start as a
        // stone or a rock.
        p->catapult = false;
        p->minigun = false;
        Clear(m);
        m.Settle();
    }
}

// A deity turned spirit takes double from every hitter and nothing of its divine form's factor:
// for Khnum a stone or a rock deals double instead of plain, a fireball's blast 8 instead of 32.
TEST(Hits, ASpiritTakesDoubleFromEveryHitter) {
    enum class Shot { Arrow, Stone, Spike, Rock, Fireball, Flame };
    struct Case {
        const char* name;
        Shot shot;
        int damage;  // the hitter's own damage, before the factor
    };
    const Case cases[] = {
        {"arrow", Shot::Arrow, 1},
        {"catapult stone", Shot::Stone, AM::catapultBaseDamage},
        {"dual-blaster spike", Shot::Spike, 15},
        {"minigun rock", Shot::Rock, 1},
        {"fireball blast", Shot::Fireball, AM::flamethrower_P2U2_fireball_damage},
        {"flame", Shot::Flame, AM::flamethrowerBaseDamage},
    };
    for (const char* deity : {"Anubis", "Khnum", "Sobek"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + deity + " as a spirit");
            // A fresh match for each of the 18 pairs of deity and hitter, so no damage, burn or
            // pooled flag carries over.
            TowerMatch m;
            Enemy& e = m.EnemyAt(deity, {0.8f, 2}, 1);
            e.transformed = true;
            e.immuneToFlames = c.shot == Shot::Fireball;  // the blast's own damage only
            int health = e.health;
            if (c.shot == Shot::Flame) {
                // The burn tick is doubled like the touch: with a base damage of 1 the health
                // falls by 2 within the first steps and by 4 after another second.
                Shooter<Flamethrower>(m, "Flamethrower", {0, 2}).Shoot();
                m.Steps(3);
                EXPECT_EQ(health - e.health, 2 * c.damage) << "the flame's touch";
                m.Seconds(1);
                EXPECT_EQ(health - e.health, 4 * c.damage) << "touch and one burn tick";
                continue;
            }
            const bool fireball = c.shot == Shot::Fireball;
            Projectile* p = SpawnProjectile(fireball                ? "Fireball"
                                            : c.shot == Shot::Stone ? "CatapultStone"
                                                                    : "Arrow",
                                            Vector3{0.3f, 2, 0}, Quaternion::Identity());
            ASSERT_TRUE(p);
            p->fireball = fireball;
            p->catapult = c.shot == Shot::Stone;
            p->destroyable = c.shot != Shot::Stone;
            p->spike = c.shot == Shot::Spike;
            p->minigun = c.shot == Shot::Rock;
            p->speed = fireball ? 10 : 20;
            // The blast's damage does not come from this field: a fireball set to 1 still costs
            // the spirit 8, twice the blast's 4.
            p->damage = fireball ? 1 : c.damage;
            p->poisonDamagePerSecond = 3;
            m.Steps(30);
            EXPECT_EQ(health - e.health, 2 * c.damage);
            EXPECT_EQ(p->poisonDamagePerSecond, 6) << "poison ticks doubled too";
        }
    }
}

// A game speed of 3 runs three times as many physics steps per frame. A shot fired in one step
// must fly in the next even when that step falls in the same frame: the first shots of a match
// come fresh from their pool and have their first frame only then.
TEST(Hits, AShotFliesTheSameHoweverManyPhysicsStepsAFrameHolds) {
    struct Case {
        const char* name;
        std::vector<int> steps;  // physics steps in each frame
    };
    const Case cases[] = {
        {"one step a frame, as at speed 1", {1, 1, 1, 1}},
        {"three steps in a frame, as at speed 3", {3, 1}},
    };
    // Entry 0 is from one step a frame and entry 1 from three; both run 4 steps in total, 0.08 s
    // of game time, so position and age must agree.
    std::vector<std::pair<float, float>> flights;  // where the arrow is, and its age
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TowerMatch m;
        m.EnemyAt("ScarredMummy", {1.8f, 2}, 1);
        // Placed without Shooter, so the tower stays enabled and fires through its own search and
        // countdown, which is the order of steps under test.
        m.PlaceAt<Crossbow>("Crossbow", {0, 2});
        ASSERT_TRUE(m.Flying().empty());
        for (int steps : c.steps) m.game.Frame(steps * Clock::kFixedStep);
        std::vector<Projectile*> arrows = m.Flying();
        ASSERT_EQ(arrows.size(), 1u) << "fired in the first step, not yet arrived";
        flights.emplace_back(arrows[0]->transform().position().x, arrows[0]->Age());
    }
    EXPECT_NEAR(flights[1].first, flights[0].first, 1e-4f) << "the same way flown";
    EXPECT_NEAR(flights[1].second, flights[0].second, 1e-5f) << "the same time in flight";
}

TEST(Hits, AFireballOnKhnumBlastsForThirtyTwo) {
    struct Case {
        const char* deity;
        int blast;
    };
    // Against the plain blast of 4 on the mummy, Khnum takes 8 times as much, Anubis twice and
    // Sobek the same.
    for (Case c :
         {Case{"Khnum", 32}, Case{"Sobek", 4}, Case{"Anubis", 8}, Case{"ArmoredMummy", 4}}) {
        TowerMatch m;
        Enemy& e = m.EnemyAt(c.deity, {0.8f, 2}, 1);
        e.immuneToFlames = true;  // only the blast's direct damage is counted
        int health = e.health;
        Projectile* p = SpawnProjectile("Fireball", Vector3{0.3f, 2, 0}, Quaternion::Identity());
        p->fireball = true;
        p->speed = 10;
        m.Steps(30);
        EXPECT_EQ(health - e.health, c.blast) << c.deity;
    }
}

TEST(Hits, ACatapultStoneDamagesFiveEnemiesAndEndsOnTheSixth) {
    TowerMatch m;
    std::vector<Enemy*> row;
    // The row runs from 0.8 to 4.3 in steps of 0.7, so the stone meets the enemies one after
    // another and the order of hits is fixed.
    for (int i = 0; i < 6; ++i) row.push_back(&m.EnemyAt("ArmoredMummy", {0.8f + 0.7f * i, 2}, 1));
    Projectile* p = nullptr;
    Shooter<Catapult>(m, "Catapult", {0, 2}).Shoot();
    ASSERT_EQ(m.Flying().size(), 1u);
    // Taken while the stone is in flight, since Flying no longer lists it once it has ended.
    p = m.Flying()[0];
    m.Steps(60);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(row[i]->health, AM::armoredMummyHealth - AM::catapultBaseDamage) << i;
    EXPECT_EQ(row[5]->health, AM::armoredMummyHealth) << "the sixth is not hit";
    EXPECT_FALSE(p->gameObject().activeSelf()) << "the stone ended on the sixth";
}

TEST(Hits, ABiggerStoneHitsSeven) {
    TowerMatch m;
    std::vector<Enemy*> row;
    for (int i = 0; i < 8; ++i) row.push_back(&m.EnemyAt("ArmoredMummy", {0.8f + 0.6f * i, 2}, 1));
    Catapult& c = Shooter<Catapult>(m, "Catapult", {0, 2});
    c.secondUpgradePathLevel = 1;
    c.Shoot();
    m.Steps(90);
    int hit = 0;
    // Each comparison adds 0 or 1. Testing for the exact health left also means that an enemy
    // struck twice by the same stone would not be counted.
    for (Enemy* e : row) hit += e->health == AM::armoredMummyHealth - AM::catapult_P2U1_damage;
    EXPECT_EQ(hit, AM::catapult_P2U1_hit_limit);
    EXPECT_EQ(row[7]->health, AM::armoredMummyHealth);
}

TEST(Hits, ASlimeBallOnASlowedEnemyChangesNothingButIsSpent) {
    TowerMatch m;
    Enemy& e = m.EnemyAt("ScarredMummy", {0.8f, 2}, 1);
    e.speed = e.saveSpeed = 1;
    // A far target at the same height keeps the enemy walking along the line of fire.
    e.target = {100, 2, 0};
    Slingshot& s = Shooter<Slingshot>(m, "Slingshot", {0, 2});
    s.Shoot();
    m.Steps(5);
    ASSERT_FLOAT_EQ(e.speed, 0.5f);
    // The enemy has walked on since the first ball. It is put back at 0.8 and its slowed state
    // written again, so that the second ball finds it slowed.
    e.transform().SetPosition({0.8f, 2, 0});
    e.speed = 0.5f;  // slowed, standing where the next ball comes
    e.saveSpeed = 1;
    float slowed = e.speed;
    s.Shoot();
    // One step is enough for the ball to be listed but not to arrive, so it can be caught here and
    // watched to its end.
    m.Steps(1);
    ASSERT_EQ(m.Flying().size(), 1u);
    Projectile* ball = m.Flying()[0];
    m.Steps(5);
    // A second slowing would have halved 0.5 to 0.25.
    EXPECT_FLOAT_EQ(e.speed, slowed);
    EXPECT_FALSE(ball->gameObject().activeSelf()) << "the ball is spent";
    EXPECT_EQ(e.health, AM::scarredMummyHealth) << "slime deals no damage";
}

TEST(Hits, ALethalArrowCreditsTheShooterAndDealsOnlyTheHealthLeft) {
    TowerMatch m;
    Enemy& e = m.EnemyAt("ScarredMummy", {0.8f, 2}, 1);
    e.health = 1;
    Crossbow& c = Shooter<Crossbow>(m, "Crossbow", {0, 2});
    c.secondUpgradePathLevel = 2;  // 2 damage a shot
    // The count runs for the whole match, so only the difference belongs to this shot.
    int dealt = m.gc().damageDealt;
    c.Shoot();
    m.Steps(10);
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_EQ(c.killCount, 1);
    EXPECT_EQ(m.gc().damageDealt - dealt, 1) << "DamageEnemy(health left), no overkill";
}

TEST(Hits, PoisonAndFireCreditTheirTower) {
    TowerMatch m;
    // Poison: a slingshot with P2U1 kills a 1-health enemy with the first point.
    Enemy& poisoned = m.EnemyAt("ScarredMummy", {0.8f, 2}, 1);
    poisoned.health = 1;
    Slingshot& s = Shooter<Slingshot>(m, "Slingshot", {0, 2});
    s.secondUpgradePathLevel = 1;
    s.Shoot();
    m.Steps(10);
    EXPECT_FALSE(poisoned.gameObject().activeSelf());
    EXPECT_EQ(s.killCount, 1);

    // Fire: a flame leaves 2 of 3 and the burn's second tick kills, credited by the burn.
    Enemy& burning = m.EnemyAt("ScarredMummy", {0.8f, -2}, 1);
    Flamethrower& f = Shooter<Flamethrower>(m, "Flamethrower", {0, -2});
    f.Shoot();
    m.Steps(3);
    EXPECT_EQ(burning.health, AM::scarredMummyHealth - AM::flamethrowerBaseDamage);
    EXPECT_EQ(burning.fireSource.Get(), &f.gameObject());
    EXPECT_EQ(f.killCount, 0);
    // 2.1 s covers two burn ticks, which take the health from 2 to 1 to 0.
    m.Seconds(2.1f);
    EXPECT_FALSE(burning.gameObject().activeSelf());
    EXPECT_EQ(f.killCount, 1);

    // A slingshot ball before P2U1 carries no origin: no credit.
    Enemy& slimed = m.EnemyAt("ScarredMummy", {0.8f, 2}, 1);
    s.secondUpgradePathLevel = 0;
    s.Shoot();
    m.Steps(10);
    EXPECT_FALSE(slimed.poisonSource);
}

TEST(Hits, TheFlameBurnsTheStoneManWithoutSettingItAlight) {
    TowerMatch m;
    Enemy& stone = m.EnemyAt("StoneMan", {0.9f, 2}, 1);
    stone.immuneToFlames = false;  // the kind itself refuses to burn, whatever its template says
    Flamethrower& f = Shooter<Flamethrower>(m, "Flamethrower", {0, 2});
    f.secondUpgradePathLevel = 1;  // Inferno: 2 a touch
    f.Shoot();
    m.Steps(3);
    EXPECT_EQ(stone.health, AM::stoneManHealth - AM::flamethrower_P2U1_upgraded_flame_damage);
    // Three seconds would hold about three burn ticks, so unchanged health shows that only the
    // touch counted.
    m.Seconds(3);
    EXPECT_EQ(stone.health, AM::stoneManHealth - AM::flamethrower_P2U1_upgraded_flame_damage)
        << "no burning";
    EXPECT_FALSE(f.flameCollider->activeSelf()) << "the flame hides itself after its burst";
}

TEST(Hits, TheBlastStrikesEnemiesWithinItsRadiusButNotTheSpiritsOrTheIbis) {
    TowerMatch m;
    const Vector2 centre{0, 2};
    struct Foe {
        const char* type;
        Vector2 at;
        bool struck;
    };
    // The struck mummies are 0.2 and 0.55 from the centre and the spared one 1.2. The Sandmen at
    // 0.2 and the Ibis at 0.14 lie well inside, so their kind and not the distance spares them.
    const Foe foes[] = {
        {"ArmoredMummy", {0.2f, 2}, true},  {"ArmoredMummy", {0, 2.55f}, true},
        {"ArmoredMummy", {1.2f, 2}, false}, {"Sandman", {-0.2f, 2}, false},
        {"DarkSandman", {0, 1.8f}, false},  {"Ibis", {0.1f, 2.1f}, false},
    };
    std::vector<Enemy*> enemies;
    for (const Foe& f : foes) enemies.push_back(&m.EnemyAt(f.type, f.at, 1));
    Projectile* p = SpawnProjectile("Fireball", centre, Quaternion::Identity());
    // The ball stands still and the blast is called directly, so no flight or collision decides
    // who is struck.
    p->speed = 0;
    p->SetEnemiesOnFireFromExplosion();
    for (size_t i = 0; i < enemies.size(); ++i) {
        int lost = enemies[i]->saveHealth - enemies[i]->health;
        EXPECT_EQ(lost, foes[i].struck ? AM::flamethrower_P2U2_fireball_damage : 0) << i;
        // The routine handle is set while an enemy burns, so the blast has to light just those it
        // struck.
        EXPECT_EQ(static_cast<bool>(enemies[i]->burningRoutine), foes[i].struck) << i;
        EXPECT_FALSE(enemies[i]->fireSource) << "the blast sets no fire source";
    }
}

TEST(Hits, ProjectilesEndWithTheirLifetimeOrOffTheScreen) {
    TowerMatch m;
    Projectile* p = SpawnProjectile("Sticky", Vector3{0, 2, 0}, Quaternion::Identity());
    // With no speed the projectile can end only by age: still there at 1.4 s, gone by 1.6 s, with
    // 1.5 s allowed.
    p->speed = 0;
    p->projectileLifeTime = 1.5f;
    m.Seconds(1.4f);
    EXPECT_TRUE(p->gameObject().activeSelf());
    m.Seconds(0.2f);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(p->projectileLifeTime, 2.5f) << "reset in the pool";

    Projectile* q = SpawnProjectile("Arrow", Vector3{6.5f, 4, 0}, Quaternion::AngleZ(90));
    // Turned by 90 degrees the arrow flies up: 20 units a second over 5 steps of 0.02 s is 2
    // units, from 4 to about 6.
    q->speed = 20;
    m.Steps(5);
    EXPECT_FALSE(q->gameObject().activeSelf()) << "left the screen";
}

TEST(Hits, AnEmptyPoolLendsAnExtraThatIsDestroyedWhenSpent) {
    TowerMatch m;
    std::vector<Projectile*> taken;
    int ready = m.pooler().ReadyCount("Fireball");
    // The loop borrows one more than is ready, so the last one has to be made outside the pool.
    for (int i = 0; i <= ready; ++i)
        taken.push_back(SpawnProjectile("Fireball", Vector3{0, 2, 0}, Quaternion::Identity()));
    Projectile* extra = taken.back();
    EXPECT_FALSE(extra->projectileInPool);
    EXPECT_TRUE(taken.front()->projectileInPool);
    // Destroy sends pooled projectiles back but removes the extra for good, so extra must not be
    // used after the Settle below.
    for (Projectile* p : taken) p->Destroy();
    m.Settle();
    EXPECT_EQ(m.pooler().ReadyCount("Fireball"), ready) << "the pool holds only its own";
    // An unknown tag gives null, not an extra; the caller has to check.
    EXPECT_EQ(SpawnProjectile("NoSuchTag", Vector3{}, Quaternion::Identity()), nullptr);
}

}  // namespace
}  // namespace dw::testing
