// What the ordinary kinds do of their own: breaking, growling, their sounds and the gallop.

#include <gtest/gtest.h>

#include "enemies/armored_mummy.h"
#include "enemies/sandman.h"
#include "enemies/skeleton.h"
#include "enemies/stone_man.h"
#include "enemies/undead_chariot.h"
#include "enemy_match.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/headless/silent_audio_backend.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"

namespace dw::testing {
namespace {

// Each test spawns an enemy in a headless match, gives it its first frame with Settle(), deals
// exact damage and reads what changed: swapped sprites, hidden parts, a running coroutine, or
// recorded clips. The sound tests install a recording backend through Sounds(), hand the enemy
// clips named by Beep(), and look for those names with OneShots(). They uninstall the backend as
// their last step, so the record has to be read before that. Where a count rests on chance, the
// test seeds Random itself and allows a margin.
std::shared_ptr<const AudioClip> Beep(const std::string& name) {
    return AudioClip::Synthesize(name, std::vector<float>(441, 0.1f));
}

// The silent backend the test runs on, with its record cleared.
SilentAudioBackend& Sounds() {
    auto silent = std::make_unique<SilentAudioBackend>();
    // The reference is taken before the move: Install() receives the ownership while the object
    // stays at its address, so the caller can go on reading the record.
    SilentAudioBackend& ref = *silent;
    AudioBackend::Install(std::move(silent));
    return ref;
}

// Gives clip names in the order they were recorded. Looped playback is not a PlayOneShot event and
// does not show up here.
std::vector<std::string> OneShots(const SilentAudioBackend& b) {
    std::vector<std::string> out;
    for (const auto& e : b.Of(SilentAudioBackend::Kind::PlayOneShot)) out.push_back(e.clip);
    return out;
}

TEST(Breaking, ArmouredMummiesLoseAboutOneAndAHalfPiecesToTenDamage) {
    EnemyMatch m;
    Random::InitState(77);
    // Whole armour shows the same helmet sprite on all three parts, so a part with another sprite
    // counts as broken.
    auto pieces = [](ArmoredMummy& a) {
        int broken = 0;
        for (const Ref<GameObject>& part : {a.headObject, a.rightHandObject, a.leftHandObject})
            broken += part->GetComponent<SpriteRenderer>()->sprite != a.helmet;
        return broken;
    };
    int total = 0;
    // Per point a given piece breaks with 1/5 x 1/3 = 1/15, and it survives ten points with
    // (14/15)^10, about 0.50. Over 300 trials the mean has a standard deviation near 0.05, so the
    // 0.15 allowed below is about three of them.
    constexpr int kTrials = 300;
    for (int i = 0; i < kTrials; ++i) {
        auto& a = m.SpawnAs<ArmoredMummy>("ArmoredMummy");
        m.Settle();
        EXPECT_EQ(pieces(a), 0) << "fully armoured from the pool";
        // Ten of 22 health leaves the mummy alive, so its pieces can be counted before the pool
        // restores them.
        a.DamageEnemy(10);
        total += pieces(a);
        a.DamageEnemy(100);  // back to its pool
    }
    // Each point breaks a piece with probability 1/5 (two breaks on average), drawn among three,
    // so 3 x (1 - (14/15)^10) = 1.50 distinct pieces.
    EXPECT_NEAR(static_cast<double>(total) / kTrials, 1.50, 0.15);
}

TEST(Breaking, SkeletonsLoseTheirPartsAndGetThemBack) {
    EnemyMatch m;
    auto& s = m.SpawnAs<Skeleton>("GoldenSkeleton");
    m.Settle();
    EnemyMatch::FarRoad(s);
    // 19 of its 20 health is the most it can take and live. Nothing would be hidden with a chance
    // of 0.8^19, about 1.4%.
    s.DamageEnemy(19);
    int hidden = 0;
    for (const Ref<GameObject>& part : {s.headObject, s.rightHandObject, s.leftHandObject})
        hidden += !part->activeSelf();
    EXPECT_GT(hidden, 0) << "19 draws of 1 in 5 hide something (seeded)";
    s.DamageEnemy(1);
    for (const Ref<GameObject>& part : {s.headObject, s.rightHandObject, s.leftHandObject})
        EXPECT_TRUE(part->activeSelf()) << "whole again in the pool";
}

// A blow of two billion breaks what there is to break and is done (one draw per point would
// take minutes).
TEST(Breaking, AHugeBlowEndsQuickly) {
    EnemyMatch m;
    GameController& gc = m.gc();
    for (const char* type : {"Skeleton", "ArmoredMummy"}) {
        Enemy& e = m.Spawn(type);
        m.Settle();
        int money = gc.money;
        EXPECT_TRUE(e.DamageEnemy(2000000000)) << type;
        EXPECT_FALSE(e.gameObject().activeSelf()) << type;
        // The Skeleton pays the whole blow, not just its 10 health, while the mummy pays a flat
        // 12. Two billion still fits a 32-bit int with about 147 million to spare for the money
        // already held.
        EXPECT_EQ(gc.money - money, type == std::string("Skeleton") ? 2000000000 : 12) << type;
    }
}

TEST(Growling, TheStoneManGrowlsOnlyOnItsFirstTrip) {
    EnemyMatch m;
    auto& stone = m.SpawnAs<StoneMan>("StoneMan");
    Scheduler& scheduler = m.game.engine().scheduler();
    m.Settle();
    EXPECT_TRUE(scheduler.IsRunning(stone.growling));
    stone.DamageEnemy(1000);
    EXPECT_FALSE(scheduler.IsRunning(stone.growling));
    // The pool hands out the same Stone Man again once the others are used up.
    for (int i = m.pooler().ReadyCount("StoneMan"); i > 1; --i) m.Spawn("StoneMan");
    // The pool is a queue and the dead Stone Man went to its back, so after the loop it is the one
    // left. Another Stone Man would be on its own first trip and growl, hence the ASSERT below.
    auto& again = m.SpawnAs<StoneMan>("StoneMan");
    ASSERT_EQ(&again, &stone);
    m.Settle();
    EXPECT_FALSE(scheduler.IsRunning(again.growling)) << "no growling the second time";
}

TEST(Growling, GrowlsAtTheirIntervalWithTheirProbability) {
    EnemyMatch m;
    SilentAudioBackend& backend = Sounds();
    auto& stone = m.SpawnAs<StoneMan>("StoneMan");
    stone.growls = {Beep("test_growl")};
    m.Settle();
    // At 1.07 units per second it covers about 428 units in 400 s, far more than the map's road
    // but less than the 1000 given here.
    EnemyMatch::FarRoad(stone);
    Random::InitState(5);
    const double t0 = m.Now();
    m.Until(t0 + 3.9);
    EXPECT_TRUE(OneShots(backend).empty()) << "nothing before the first 4 s";
    m.Until(t0 + 400);
    // The expected count is 25 with a standard deviation of about 4.3, so the bounds lie a little
    // over two deviations away on each side.
    size_t growls = OneShots(backend).size();
    // 100 chances of 1 in 4.
    EXPECT_GE(growls, 15u);
    EXPECT_LE(growls, 35u);
    AudioBackend::Install(nullptr);
}

TEST(Sounds, SandmenOnlyEverSoundLikeTheirDeath) {
    EnemyMatch m;
    SilentAudioBackend& backend = Sounds();
    auto& sand = m.SpawnAs<Sandman>("Sandman");
    m.Settle();
    // The hit sounds get names of their own, so playing either one would show up in the
    // comparison.
    sand.meatHit = Beep("test_meat");
    sand.damageSound = Beep("test_other");
    sand.deathSounds = {Beep("test_sand")};
    sand.DamageEnemy(5);
    // 5 of 15 health leaves 10, so this second blow kills. It adds a hit sound and a death sound,
    // which makes three in all.
    sand.DamageEnemy(10);
    EXPECT_EQ(OneShots(backend), (std::vector<std::string>{"test_sand", "test_sand", "test_sand"}))
        << "two hits and the death";
    AudioBackend::Install(nullptr);
}

TEST(Sounds, TheChariotGallopsAtTheMatchVolume) {
    EnemyMatch m;
    SilentAudioBackend& backend = Sounds();
    auto& chariot = m.SpawnAs<UndeadChariot>("UndeadChariot");
    chariot.gallopingAudioSource->clip = Beep("test_gallop");
    // Set between the spawn and the first frame, so the source has to take up the match's volume
    // once it starts running.
    m.gc().SetSoundEffectVolume(0.4f);
    m.Settle();
    m.game.Frame();
    EXPECT_TRUE(chariot.gallopingAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(chariot.gallopingAudioSource->volume, 0.4f);
    chariot.DamageEnemy(60);
    EXPECT_FALSE(chariot.gallopingAudioSource->isPlaying()) << "silent in its pool";
    (void)backend;
    AudioBackend::Install(nullptr);
}

}  // namespace
}  // namespace dw::testing
