// The Mummy King's curse cycle and healing, the deities' change into spirits, and the health
// bars of the king and the Stone Man.

#include <gtest/gtest.h>

#include "enemies/deity.h"
#include "enemies/health_bar.h"
#include "enemies/mummy_king.h"
#include "enemies/stone_man.h"
#include "enemy_match.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace dw::testing {
namespace {

// Drives the Mummy King, the Stone Man and two deities through real match time and checks their
// state at chosen moments. A test spawns its enemy in a new EnemyMatch, lets it settle, and then
// either strikes it directly or advances the clock to marks counted from the spawn. Health bars
// are read through the x scale of their green part, which is negative: -0.041 is a full bar, and
// the value climbs towards zero as health falls. The deity tests follow the change at half health,
// and the return to divine form in the pool.
float GreenScale(const Ref<HealthBar>& bar) {
    return bar->greenBar->transform().localScale().x;
}

struct KingState {
    bool immune;
    bool healing;
    bool cursePictures;
    // Lets one EXPECT_EQ compare all three flags at once.
    bool operator==(const KingState&) const = default;
};
// GoogleTest finds this operator by the argument's namespace and uses it to print readable states
// when a sample fails.
std::ostream& operator<<(std::ostream& os, const KingState& s) {
    return os << "{immune " << s.immune << ", healing " << s.healing << ", curse "
              << s.cursePictures << "}";
}

TEST(MummyKing, CurseCycleTimeline) {
    EnemyMatch m;
    auto& king = m.SpawnAs<MummyKing>("MummyKing");
    // Taken before Settle, so every mark below counts from the spawn and not from the end of
    // settling.
    const double t0 = m.Now();
    m.Settle();
    EnemyMatch::FarRoad(king);
    // Reads the four immunity flags twice, as "all set" and "at least one set". The two agree only
    // when the flags are equal, so a single flag left behind fails here and does not hide in the
    // result. The curse pictures count as shown only when both are active.
    auto state = [&] {
        bool all = king.immuneToSlowDown && king.immuneToFlames && king.immuneToStorm &&
                   king.immuneToPoison;
        bool any = king.immuneToSlowDown || king.immuneToFlames || king.immuneToStorm ||
                   king.immuneToPoison;
        EXPECT_EQ(all, any) << "the four flags go together";
        return KingState{all, king.IsHealing(),
                         king.purpleCurse->activeSelf() && king.blackCurse->activeSelf()};
    };
    struct Sample {
        double at;
        KingState expected;
        Sprite head;
    };
    // Every wait ends at the first frame at or after its time, so later marks may come up to a
    // frame per wait late; the samples leave room for that.
    const Sample samples[] = {
        {15.9, {false, false, false}, king.head1}, {16.1, {true, false, true}, king.head2},
        {21.9, {true, false, true}, king.head2},   {22.1, {false, false, false}, king.head1},
        {37.9, {false, false, false}, king.head1}, {38.1, {false, true, false}, king.head3},
        {39.1, {false, true, false}, king.head3},  {39.3, {false, false, false}, king.head1},
        {55.1, {false, false, false}, king.head1}, {55.4, {true, false, true}, king.head2},
        {61.1, {true, false, true}, king.head2},   {61.5, {false, false, false}, king.head1},
        {77.6, {false, true, false}, king.head3},
    };
    // The marks trace a loop: 16 s plain, 6 s cursed, 16 s plain, about 1.2 s healing. So the
    // curse starts at 16 and ends at 22, healing runs from 38 to about 39.2, and the second curse
    // starts near 55.2. The samples must stay in rising order, as the clock only moves forward.
    for (const Sample& s : samples) {
        m.Until(t0 + s.at);
        EXPECT_EQ(state(), s.expected) << "at " << s.at << " s";
        EXPECT_EQ(king.mummyKingHeadSpriteRenderer->sprite, s.head) << "at " << s.at << " s";
    }
}

TEST(MummyKing, TheCurseShakesOffEffectsAndRefusesNewOnes) {
    EnemyMatch m;
    auto& king = m.SpawnAs<MummyKing>("MummyKing");
    const double t0 = m.Now();
    m.Settle();
    EnemyMatch::FarRoad(king);
    // One second before the curse, so that all four effects are still running when it begins.
    m.Until(t0 + 15);
    king.SlimeSlowdown(1, 0);
    king.SetEnemyOnFire(1, 20);
    king.SetEnemyOnPoison(1, 20);
    king.StunEnemy(3);
    // Slime takes the king to 0.7 of his speed, not to the half that a sandstorm gives.
    EXPECT_FLOAT_EQ(king.speed, 0.77f * 0.7f);
    m.Until(t0 + 16.1);
    EXPECT_FLOAT_EQ(king.speed, 0.77f) << "full speed at once";
    EXPECT_FALSE(king.headFlame->activeSelf());
    EXPECT_TRUE(king.stun) << "a running stun is not touched";
    EXPECT_TRUE(king.enemyIsSlowedDown) << "nor the slowed-down flag";
    // Read after the curse has begun. Fire and poison were given 20 ticks each, so either one
    // surviving would lower this by the 20 s mark.
    const int health = king.health;
    m.Until(t0 + 20);
    EXPECT_EQ(king.health, health) << "fire and poison are gone";
    king.SlimeSlowdown(1, 0);
    king.SetEnemyOnFire(1, 3);
    EXPECT_FLOAT_EQ(king.speed, 0.77f);
    EXPECT_FALSE(king.headFlame->activeSelf());
    // Outside the curse a sandstorm slows the king by the general half.
    m.Until(t0 + 23);
    // By now the curse (to 22 s) and the 3 s stun from 15 s are both over, so only the storm can
    // slow this step.
    king.storm = true;
    Vector3 at = king.transform().position();
    m.Steps(1);
    EXPECT_NEAR(king.transform().position().x - at.x, 0.77f * 0.5f * Clock::kFixedStep, 1e-5f);
}

TEST(MummyKing, HealingIsCappedAtFullHealth) {
    struct Case {
        int before;
        std::vector<int> perStep;
    };
    // From 4498 the first step may add only the 2 points missing from 4500, and later steps
    // nothing. From 4000 there is room for the full 5 in each step.
    for (const Case& c : {Case{4498, {2, 0, 0}}, Case{4000, {5, 5, 5}}}) {
        EnemyMatch m;
        auto& king = m.SpawnAs<MummyKing>("MummyKing");
        const double t0 = m.Now();
        m.Settle();
        EnemyMatch::FarRoad(king);
        // Just short of the healing at 38 s, so the damage dealt next is still there when healing
        // starts.
        m.Until(t0 + 37.9);
        king.DamageEnemy(4500 - c.before);
        while (!king.IsHealing()) m.Steps(1);
        // Read once healing is on but before the measured steps, so the bar's change matches the
        // summed gains alone.
        float scale = GreenScale(king.healthBarComponent);
        std::vector<int> gains;
        for (size_t i = 0; i < c.perStep.size(); ++i) {
            int h = king.health;
            m.Steps(1);
            gains.push_back(king.health - h);
        }
        EXPECT_EQ(gains, c.perStep) << "from " << c.before;
        int healed = 0;
        for (int g : gains) healed += g;
        // More health makes the scale more negative: 15 points healed move it by -0.041 * 15 /
        // 4500.
        EXPECT_NEAR(GreenScale(king.healthBarComponent) - scale, -0.041f * healed / 4500.0f, 1e-6f)
            << "the bar grows with the healing";
        m.Until(t0 + 40);
        EXPECT_LE(king.health, 4500);
        EXPECT_FALSE(king.IsHealing());
    }
}

TEST(HealthBars, StepsOfTheStoneManAndTheKing) {
    EnemyMatch m;
    auto& stone = m.SpawnAs<StoneMan>("StoneMan");
    auto& king = m.SpawnAs<MummyKing>("MummyKing");
    m.Settle();
    ASSERT_TRUE(stone.healthBarComponent && king.healthBarComponent);
    EXPECT_FLOAT_EQ(GreenScale(stone.healthBarComponent), -0.041f);
    stone.DamageEnemy(100);
    // 100 of the Stone Man's 1000 points.
    EXPECT_NEAR(GreenScale(stone.healthBarComponent), -0.041f + 0.0041f, 1e-7f)
        << "a tenth of 0.041";
    king.DamageEnemy(2250);
    // Half of 4500 is gone, so half of 0.041 is left.
    EXPECT_NEAR(GreenScale(king.healthBarComponent), -0.0205f, 1e-7f);
    // With the 100 before, this makes 999 of 1000 and leaves a sliver of bar, not an empty one.
    stone.DamageEnemy(899);
    EXPECT_NEAR(GreenScale(stone.healthBarComponent), -0.041f / 1000, 1e-6f) << "one point left";
    stone.DamageEnemy(1);
    EXPECT_FALSE(stone.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(GreenScale(stone.healthBarComponent), -0.041f) << "full again in the pool";
    // The bar floats one unit above its enemy, upright.
    m.game.Frame();
    Vector3 bar = king.healthBarComponent->transform().position();
    Vector3 body = king.transform().position();
    EXPECT_NEAR(bar.x, body.x, 1e-5f);
    EXPECT_NEAR(bar.y, body.y + 1, 1e-5f);
    EXPECT_NEAR(king.healthBarComponent->transform().eulerZ(), 0, 1e-3f);
}

TEST(Deity, TurnsIntoASpiritAtHalfHealth) {
    struct Case {
        bool slimed;
        float spiritSpeed;
    };
    // The slimed spirit runs at 3.5 * 0.75 = 2.625, so slime taken in divine form carries over to
    // the new speed.
    for (Case c : {Case{false, 3.5f}, Case{true, 2.625f}}) {
        EnemyMatch m;
        auto& d = m.SpawnAs<Deity>("Anubis");
        // All three are set to 300 so that the threshold is a round 150; the check after settling
        // makes sure the value held.
        d.deityHealth = d.saveHealth = d.health = 300;
        m.Settle();
        EnemyMatch::FarRoad(d);
        ASSERT_EQ(d.health, 300);
        // Read before any slime, as the base for the slowed speed and for the speed expected back
        // in the pool.
        const float divine = d.deitySpeed;
        if (c.slimed) d.SlimeSlowdown(1, 0);
        auto* box = d.boxCollider.Get();
        const Vector2 divineSize = box->size;
        d.DamageEnemy(149);
        EXPECT_FALSE(d.transformed) << "151 left is more than half";
        d.DamageEnemy(1);
        EXPECT_TRUE(d.transformed) << "150 left: a spirit at once for the hitters";
        EXPECT_TRUE(d.deity->activeSelf()) << "the picture changes after the puff";
        // The flag flips with the blow, but speed, picture and collider follow later: still divine
        // at 0.3 s, changed by 0.34 s.
        m.Seconds(0.3f);
        EXPECT_FLOAT_EQ(d.speed, c.slimed ? divine * 0.75f : divine);
        m.Seconds(0.04f);
        EXPECT_FLOAT_EQ(d.speed, c.spiritSpeed);
        EXPECT_FALSE(d.deity->activeSelf());
        EXPECT_TRUE(d.spirit->activeSelf());
        EXPECT_EQ(box->size, Vector2(Deity::colliderSizeX, Deity::colliderSizeY));
        EXPECT_EQ(box->offset, Vector2(Deity::colliderOffsetX, Deity::colliderOffsetY));
        // Half of what is left at the end of the road.
        GameController& gc = m.gc();
        gc.health = 1000;
        // An odd number shows the rounding: half of 101 counts as 50, so 1000 falls to 950.
        d.health = 101;
        // Position and target are the same point, so the deity has arrived and the next steps
        // handle the end of the road.
        d.transform().SetPosition({6, 6, 0});
        d.target = {6, 6, 0};
        m.Steps(2);
        EXPECT_EQ(gc.health, 950);
        EXPECT_FALSE(d.gameObject().activeSelf());
        EXPECT_FALSE(d.transformed) << "back in its pool in divine form";
        EXPECT_TRUE(d.deity->activeSelf());
        EXPECT_FALSE(d.spirit->activeSelf());
        EXPECT_EQ(box->size, divineSize);
        // Holds for the slimed case too, so the pool clears the slowdown along with the spirit
        // form.
        EXPECT_FLOAT_EQ(d.speed, divine);
    }
}

TEST(Deity, OneBlowFromFullHealthKillsInDivineForm) {
    EnemyMatch m;
    GameController& gc = m.gc();
    auto& d = m.SpawnAs<Deity>("Khnum");
    m.Settle();
    int money = gc.money;
    // The blow crosses half health and zero at once; death has to win over the change.
    EXPECT_TRUE(d.DamageEnemy(d.health));
    EXPECT_EQ(gc.money - money, d.deathReward);
    EXPECT_FALSE(d.gameObject().activeSelf());
    EXPECT_FALSE(d.transformed);
    EXPECT_TRUE(d.deity->activeSelf());
    EXPECT_FALSE(d.spirit->activeSelf());
    // Well past the third of a second a change takes, so a pending one would have shown the spirit
    // by now.
    m.Seconds(1);
    EXPECT_FALSE(d.spirit->activeSelf()) << "the stopped change never finishes";
}

}  // namespace
}  // namespace dw::testing
