// The minigun, the dual blaster and the warship: what their shots touch, how each fires, and
// the warship's place on the water.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/attribute_manager.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "tower_match.h"
#include "towers/dual_blaster.h"
#include "towers/minigun.h"
#include "towers/warship.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

enum class Shot { Rock, SandmanRock, Spike, BurningSpike, ShipArrow };

// Fires the shot at whatever stands 1.8 to the right of (0, 2), where each of the fast shots
// lands inside the enemy in one of its steps.
void Fire(TowerMatch& m, Shot s) {
    switch (s) {
        case Shot::Rock:
        case Shot::SandmanRock: {
            Minigun& g = m.Shooter<Minigun>("Minigun");
            if (s == Shot::SandmanRock) g.firstUpgradePathLevel = 2;
            g.Shoot();
            break;
        }
        case Shot::Spike:
        case Shot::BurningSpike: {
            DualBlaster& d = m.Shooter<DualBlaster>("Dual Blaster");
            if (s == Shot::BurningSpike) d.secondUpgradePathLevel = 1;
            d.Shoot();
            break;
        }
        case Shot::ShipArrow: {
            // Only its prow crossbow points at the enemy; the side ones fire past it.
            m.Shooter<Warship>("Warship").Shoot();
            break;
        }
    }
}

TEST(RangedTowersII, EachShotTouchesOnlyTheKindsItMay) {
    struct Case {
        Shot shot;
        const char* name;
        bool mummy, sandman, darkSandman, ibis;
    };
    const Case cases[] = {
        {Shot::Rock, "minigun rock", true, false, false, false},
        {Shot::SandmanRock, "rock after P1U2", true, true, true, false},
        {Shot::Spike, "spike", true, true, true, true},
        {Shot::BurningSpike, "burning spike", true, true, true, true},
        {Shot::ShipArrow, "warship arrow", true, false, false, true},
    };
    TowerMatch m;
    for (const Case& c : cases) {
        const std::pair<const char*, bool> kinds[] = {{"ArmoredMummy", c.mummy},
                                                      {"Sandman", c.sandman},
                                                      {"DarkSandman", c.darkSandman},
                                                      {"Ibis", c.ibis}};
        for (auto [type, touched] : kinds) {
            SCOPED_TRACE(std::string(c.name) + " on " + type);
            Enemy& e = m.EnemyAt(type, {1.8f, 2}, 1);
            e.health = 1000;  // no shot kills it (a killed enemy is reset in its pool)
            int health = e.health;
            Fire(m, c.shot);
            m.Steps(15);
            EXPECT_EQ(e.health < health, touched);
            m.ClearField();
        }
    }
}

// Damage dealt to a deity by one shot, with the deity factors of the hitter.
TEST(RangedTowersII, DeityFactorsOfRocksAndSpikes) {
    struct Case {
        Shot shot;
        const char* deity;
        int expected;
    };
    const Case cases[] = {
        {Shot::Rock, "Anubis", AM::minigunBaseDamage * 2},
        {Shot::Rock, "Khnum", AM::minigunBaseDamage},
        {Shot::Rock, "Sobek", AM::minigunBaseDamage},
        {Shot::Spike, "Anubis", AM::dualBlasterBaseDamage * 4},
        {Shot::Spike, "Khnum", AM::dualBlasterBaseDamage * 2},
        {Shot::Spike, "Sobek", AM::dualBlasterBaseDamage * 2},
        {Shot::ShipArrow, "Sobek", AM::warshipBaseDamage * 2},
    };
    TowerMatch m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deity);
        Enemy& e = m.EnemyAt(c.deity, {1.8f, 2}, 1);
        e.health = 100000;
        Fire(m, c.shot);
        size_t fired = m.Flying().size();
        m.Steps(15);
        // Every shot that hit is spent; those that missed the deity fly on.
        int hits = static_cast<int>(fired - m.Flying().size());
        EXPECT_GE(hits, 1);
        EXPECT_EQ(100000 - e.health, c.expected * hits);
        m.ClearField();
    }
}

TEST(RangedTowersII, TheMinigunsBarrelsSpinOnlyWithATargetAndItsCountdownStandsStill) {
    TowerMatch m;
    Enemy& e = m.EnemyAt("ArmoredMummy", {1.5f, 2}, 1);
    Minigun& g = m.PlaceAt<Minigun>("Minigun", {0, 2});
    m.Steps(26);  // a search has run
    ASSERT_EQ(g.target.Get(), &e.gameObject());
    EXPECT_TRUE(g.animator->GetBool("toggleShooting"));
    EXPECT_TRUE(g.animator2->GetBool("toggleShooting"));
    m.pooler().AddToPool(e, e.enemyType);
    g.target.Reset();
    float countdown = g.fireCountdown;
    m.Steps(1);
    EXPECT_FALSE(g.animator->GetBool("toggleShooting"));
    EXPECT_FALSE(g.animator2->GetBool("toggleShooting"));
    EXPECT_FLOAT_EQ(g.fireCountdown, countdown);
}

TEST(RangedTowersII, TheGrislyGatlingThrowsTwoRocksFromItsDoubledBarrels) {
    TowerMatch m;
    m.gc().money = 1000000;
    Minigun& g = m.Shooter<Minigun>("Minigun");
    g.Shoot();
    ASSERT_EQ(m.Flying().size(), 1u);
    m.ClearField();
    Minigun& big = m.Shooter<Minigun>("Minigun");
    big.UpgradeSecondPath(0);
    big.UpgradeSecondPath(1);
    EXPECT_FLOAT_EQ(big.fireRate, AM::minigun_P2U2_firerate);
    EXPECT_FALSE(big.barrels->activeSelf());
    EXPECT_TRUE(big.u5s1->activeSelf());
    big.Shoot();
    std::vector<Projectile*> rocks = m.Flying();
    ASSERT_EQ(rocks.size(), 2u);
    std::vector<float> ys;
    for (Projectile* p : rocks) {
        EXPECT_TRUE(p->minigun);
        EXPECT_FLOAT_EQ(p->speed, AM::minigunProjectileSpeed);
        ys.push_back(p->transform().position().y);
    }
    std::sort(ys.begin(), ys.end());
    EXPECT_FLOAT_EQ(ys[0], big.projectileSpawn3->transform().position().y);
    EXPECT_FLOAT_EQ(ys[1], big.projectileSpawn2->transform().position().y);
    EXPECT_TRUE(big.minigunAnimator3->GetBool("toggleShooting"));
}

// The two spikes leave 0.05 s after the shot is decided, in the direction the tower faces then,
// also when the target has gone meanwhile.
TEST(RangedTowersII, TheDualBlasterFiresBothSpikesAfterItsDelayEvenWithoutItsTarget) {
    for (bool targetGone : {false, true}) {
        SCOPED_TRACE(targetGone ? "target gone" : "target stays");
        TowerMatch m;
        Enemy& e = m.EnemyAt("ArmoredMummy", {0, 4}, 1);
        DualBlaster& d = m.PlaceAt<DualBlaster>("Dual Blaster", {0, 2});
        d.SetEnabled(false);
        d.UpdateToFirstTarget();
        ASSERT_EQ(d.target.Get(), &e.gameObject());
        d.SetEnabled(true);
        m.Steps(1);  // the shot is decided in this step, at its start
        EXPECT_TRUE(m.Flying().empty());
        if (targetGone) m.game.scene().Destroy(e.gameObject());
        m.Steps(1);  // 0.04 s later
        EXPECT_TRUE(m.Flying().empty());
        m.Steps(1);  // 0.06 s later: the delayed call has run
        std::vector<Projectile*> spikes = m.Flying();
        ASSERT_EQ(spikes.size(), 2u);
        for (Projectile* p : spikes) {
            EXPECT_TRUE(p->spike);
            EXPECT_FLOAT_EQ(p->projectileLifeTime, DualBlaster::kSpikeLifetime);
            EXPECT_EQ(p->damage, AM::dualBlasterBaseDamage);
            // Facing up, towards where the mummy stood.
            EXPECT_NEAR(p->transform().rotation().EulerZ(), 90, 0.5f);
        }
    }
}

TEST(RangedTowersII, BurningSpikesBeforeAndAfterTheHeavierAmmunition) {
    TowerMatch m;
    m.gc().money = 1000000;
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        DualBlaster& d = m.Shooter<DualBlaster>("Dual Blaster");
        for (int l = 0; l < level; ++l) d.UpgradeSecondPath(l);
        EXPECT_FALSE(d.body->activeSelf());
        EXPECT_TRUE(d.fireBody->activeSelf());
        d.Shoot();
        for (Projectile* p : m.Flying()) {
            EXPECT_TRUE(p->flammable);
            EXPECT_EQ(p->damage,
                      level == 2 ? AM::dualBlaster_P2U2_damage : AM::dualBlasterBaseDamage);
        }
        m.ClearField();
    }
}

// A spike made to burn goes back to its pool with the burning picture; the next plain shot
// shows the plain one again.
TEST(RangedTowersII, APlainSpikeLooksPlainAfterABurningOneUsedItsPool) {
    TowerMatch m;
    DualBlaster& hot = m.Shooter<DualBlaster>("Dual Blaster", {-3, 2});
    hot.secondUpgradePathLevel = 1;
    for (int i = 0; i < 12; ++i) {  // every spike of the pool burns once
        hot.Shoot();
        for (Projectile* p : m.Flying()) p->Destroy();
    }
    DualBlaster& plain = m.Shooter<DualBlaster>("Dual Blaster", {-3, -2});
    plain.Shoot();
    std::vector<Projectile*> spikes = m.Flying();
    ASSERT_EQ(spikes.size(), 2u);
    for (Projectile* p : spikes) {
        EXPECT_FALSE(p->flammable);
        EXPECT_EQ(p->spriteRenderer->sprite, plain.spikeSprite);
    }
}

TEST(RangedTowersII, TheWarshipShootsThreeArrowsThenSixNeverNine) {
    TowerMatch m;
    m.gc().money = 1000000;
    Warship& w = m.Shooter<Warship>("Warship");
    w.Shoot();
    EXPECT_EQ(m.Flying().size(), 3u);
    for (int i = 0; i < Warship::kBows; ++i)
        EXPECT_EQ(w.bowAnimator[static_cast<size_t>(i)]->GetBool("shoot") ||
                      w.bowAnimator[static_cast<size_t>(i)]->currentState() == "Shoot",
                  i < Warship::kFirstGroup)
            << "bow " << i + 1;
    for (Projectile* p : m.Flying()) {
        EXPECT_FALSE(p->canHitSandman);
        EXPECT_TRUE(p->canHitIbis);
        EXPECT_EQ(p->damage, AM::warshipBaseDamage);
        EXPECT_FLOAT_EQ(p->speed, 20) << "the arrow's own speed";
    }
    for (Projectile* p : m.Flying()) p->Destroy();
    w.UpgradeSecondPath(0);
    w.UpgradeSecondPath(1);
    EXPECT_FALSE(w.initialCrossbows->activeSelf());
    EXPECT_TRUE(w.upgradedCrossbows->activeSelf());
    w.Shoot();
    std::vector<Projectile*> arrows = m.Flying();
    EXPECT_EQ(arrows.size(), 6u);
    int astern = 0;
    for (Projectile* p : arrows)
        if (std::abs(std::abs(p->transform().rotation().EulerZ()) - 180) < 1) ++astern;
    EXPECT_EQ(astern, 3) << "the second group also shoots what is behind the boat";
}

// Its arrows come from the pool the crossbows shoot from, and a crossbow's arrow keeps the
// picture it last flew with (an arrow of Sutekh's): every warship arrow shows the ship's own.
TEST(RangedTowersII, EveryWarshipArrowShowsTheShipArrowWhateverItLastFlewAs) {
    TowerMatch m;
    Warship& w = m.Shooter<Warship>("Warship");
    ASSERT_FALSE(w.arrowSprite.empty());
    const Sprite sutekh{"towers/arrow_sutekh"};
    ASSERT_NE(w.arrowSprite, sutekh);
    for (Transform* t : m.pooler().transform().children())
        if (Projectile* p = t->gameObject().GetComponent<Projectile>())
            if (t->gameObject().name() == "Arrow(Clone)") p->spriteRenderer->sprite = sutekh;
    w.Shoot();
    ASSERT_EQ(m.Flying().size(), 3u);
    for (Projectile* p : m.Flying()) EXPECT_EQ(p->spriteRenderer->sprite, w.arrowSprite);
}

// Released from the shop on land, a warship stays in hand and costs nothing; on the lake it is
// placed and paid for.
TEST(RangedTowersII, TheWarshipStandsOnWaterOnly) {
    TowerMatch m(MatchOptions{.map = "Oasis"});  // the test map's lake at (-2, -3)
    m.gc().money = AM::warshipBasePrice;
    m.Settle();
    for (auto [at, placed] : {std::pair{Vector2{-3, 2}, false}, std::pair{Vector2{-2, -3}, true}}) {
        SCOPED_TRACE(placed ? "on the lake" : "on land");
        if (!m.InHand()) {
            m.PointerTo(m.ScreenOf("WarshipButton"));
            m.Press();
            m.game.Frame();
        } else {
            m.Press();  // held again, the tower in hand follows the pointer's movement
            m.game.Frame();
        }
        ASSERT_NE(m.InHand(), nullptr);
        m.PointerTo(TowerMatch::Screen(at));
        for (int i = 0; i < 4; ++i) m.game.Frame();
        m.Release();
        m.Seconds(0.5f);
        EXPECT_EQ(m.InHand() == nullptr, placed);
        EXPECT_EQ(m.gc().money, placed ? 0 : AM::warshipBasePrice);
        EXPECT_EQ(m.Tagged("tower").size(), placed ? 1u : 0u);
    }
}

TEST(RangedTowersII, TheWarshipsShopItemIsHiddenOnLandMaps) {
    TowerMatch land;
    EXPECT_EQ(land.game.scene().Find("WarshipButton"), nullptr);
    EXPECT_NE(land.game.scene().Find("MinigunButton"), nullptr);
    TowerMatch water(MatchOptions{.map = "Oasis"});
    EXPECT_NE(water.game.scene().Find("WarshipButton"), nullptr);
}

}  // namespace
}  // namespace dw::testing
