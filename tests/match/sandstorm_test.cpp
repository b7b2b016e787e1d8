// The sandstorm: when it can be started and what it costs, its course (the tint, the sand, the
// wind's fade and the end of the slowing), the enemies it slows by kind, the round script's
// waits it stretches, and the match script's `sandstorm` command.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/game_sounds.h"
#include "devtools/match_script.h"
#include "enemies/enemy_match.h"
#include "match/match_fixture.h"
#include "persistence/setting_keys.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/headless/silent_audio_backend.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

// A round that keeps going for minutes without an enemy: the storm's rules need one running.
constexpr const char* kLongRound = "P9000";

struct AvailabilityCase {
    const char* what;
    bool survival;
    bool hordeStarted;
    bool roundInProgress;
    int usedThisRound;  // sandstormsBought
    bool blowing;       // stormInProgress
    bool cooldown;
    int freeStorms;
    int moneyOverPrice;  // money minus the price
    bool available;
    bool starts;  // BuySandstorm starts a storm
    bool paid;
    bool startsCooldown;
};

const AvailabilityCase kAvailability[] = {
    {"between rounds", false, false, false, 0, false, false, 0, 100, false, false, false, false},
    {"in a round, paid", false, false, true, 0, false, false, 0, 0, true, true, true, false},
    {"in a round, too little money", false, false, true, 0, false, false, 0, -1, true, false, false,
     false},
    {"in a round, free before money", false, false, true, 0, false, false, 2, 100, true, true,
     false, false},
    {"free with no money at all", false, false, true, 0, false, false, 1, -1000, true, true, false,
     false},
    {"already used this round", false, false, true, 1, false, false, 3, 100, false, false, false,
     false},
    {"one blows already", false, false, true, 0, true, false, 3, 100, false, false, false, false},
    {"a cool-down outside survival", false, false, true, 0, false, true, 0, 100, false, false,
     false, false},
    {"survival before the horde", true, false, true, 0, false, false, 0, 100, false, false, false,
     false},
    {"survival with no round", true, true, false, 0, false, false, 0, 100, false, false, false,
     false},
    {"survival, paid", true, true, true, 0, false, false, 0, 0, true, true, true, true},
    {"survival, used and blowing but no cool-down", true, true, true, 4, true, false, 0, 100, true,
     true, true, true},
    {"survival during the cool-down", true, true, true, 0, false, true, 2, 100, false, false, false,
     false},
    {"survival, free: no cool-down", true, true, true, 0, false, false, 1, 100, true, true, false,
     false},
    {"survival, too little money", true, true, true, 0, false, false, 0, -1, true, false, false,
     false},
};

TEST(SandstormAvailability, ByModeRoundUseCooldownFreeStormsAndMoney) {
    for (const AvailabilityCase& c : kAvailability) {
        SCOPED_TRACE(c.what);
        MatchFixture m({.survival = c.survival});
        GameController& gc = m.gc();
        gc.survivalStarted = c.hordeStarted;
        gc.roundInProgress = c.roundInProgress;
        gc.sandstormsBought = c.usedThisRound;
        gc.stormInProgress = c.blowing;
        gc.sandstormCooldown = c.cooldown;
        gc.freeSandstorms = c.freeStorms;
        gc.money = gc.sandstormPrice + c.moneyOverPrice;
        const int money = gc.money, used = gc.sandstormsUsed;
        ASSERT_GT(gc.sandstormPrice, 0);
        EXPECT_EQ(gc.SandstormAvailable(), c.available);
        gc.BuySandstorm();
        EXPECT_EQ(gc.storm, c.starts);
        EXPECT_EQ(gc.stormInProgress, c.starts || c.blowing);
        EXPECT_EQ(m.rounds().storm, c.starts) << "the round script's waits stretch with it";
        EXPECT_EQ(gc.sandstormsUsed - used, c.starts ? 1 : 0) << "the lifetime statistic";
        EXPECT_EQ(gc.sandstormsBought - c.usedThisRound, c.starts ? 1 : 0);
        EXPECT_EQ(gc.money, money - (c.paid ? gc.sandstormPrice : 0));
        EXPECT_EQ(gc.freeSandstorms, c.freeStorms - (c.starts && !c.paid ? 1 : 0));
        EXPECT_EQ(gc.sandstormCooldown, c.cooldown || c.startsCooldown);
    }
}

// The price follows the difficulty, and so does the storm's length (hard's for survival's).
TEST(SandstormPrice, ByDifficultyWithItsDuration) {
    struct Case {
        const char* difficulty;
        bool survival;
        int price;
        float duration;
    };
    for (Case c : {Case{"easy", false, AM::sandstormEasyPrice, AM::easySandstormDuration},
                   Case{"medium", false, AM::sandstormMediumPrice, AM::mediumSandstormDuration},
                   Case{"hard", false, AM::sandstormHardPrice, AM::hardSandstormDuration},
                   Case{"hard", true, AM::sandstormHardPrice, AM::hardSandstormDuration}}) {
        SCOPED_TRACE(std::string(c.difficulty) + (c.survival ? " survival" : ""));
        MatchFixture m({.difficulty = c.difficulty, .survival = c.survival});
        GameController& gc = m.gc();
        EXPECT_EQ(gc.GetSandstormPrice(), c.price);
        EXPECT_EQ(m.TextOf(m.ui().sandstormText), std::to_string(c.price)) << "the shop's text";
        gc.survivalStarted = true;
        gc.roundInProgress = true;
        gc.money = 1000;
        gc.BuySandstorm();
        EXPECT_EQ(gc.money, 1000 - c.price);
        m.Seconds(c.duration - 0.1f);
        EXPECT_TRUE(gc.storm) << "still blowing";
        m.Seconds(0.2f);
        EXPECT_FALSE(gc.storm) << "over after " << c.duration << " s";
    }
}

// One storm at medium (17.5 s) in a campaign round: the tint fades in and, 5 s before the end,
// out; the sand stops 3.6 s before the end and the wind fades from 2.6 s before it; at the end
// the slowing stops and the tint is hidden, while the mark of the used storm stays on the button
// until the round ends. A second storm in the same round is refused, even after the first.
TEST(SandstormCourse, TintSandWindAndTheEndOfTheRoundsStorm) {
    constexpr float kStoredVolume = 0.6f;
    MatchFixture m({.beforeLoad = [] { settings::kSoundVolume.Set(kStoredVolume); }});
    GameController& gc = m.gc();
    UI& ui = m.ui();
    m.rounds().parsedLines.assign(100, kLongRound);
    gc.PlayButtonClick();
    const float d = AM::mediumSandstormDuration;
    Animator& tint = *gc.sandstormColorAnimator;
    Image& tintImage = *tint.gameObject().GetComponent<Image>();
    ParticleSystem& sand = *gc.sandstormParticleSystem;
    AudioSource& wind = *gc.sandstormSoundPlayer;
    const float volume = wind.volume;
    ASSERT_FLOAT_EQ(volume, kStoredVolume);
    EXPECT_FALSE(tint.gameObject().activeSelf());
    EXPECT_FALSE(gc.outOfSandstormsIndicator->activeSelf());
    EXPECT_FALSE(ui.sandstormButton->interactable) << "the button shows no storm is to be had";

    m.Settle();
    EXPECT_TRUE(ui.sandstormButton->interactable) << "during the round it is";
    ui.sandstormButton->Press();
    EXPECT_TRUE(gc.storm);
    EXPECT_TRUE(tint.gameObject().activeSelf());
    EXPECT_TRUE(sand.isPlaying());
    EXPECT_TRUE(gc.outOfSandstormsIndicator->activeSelf());
    m.Seconds(3);
    EXPECT_EQ(tint.currentState(), "Blowing");
    EXPECT_GT(tintImage.color.a, 0.2f) << "the map is tinted";
    m.Seconds(d - 5 - 3 - 0.1f);
    EXPECT_EQ(tint.currentState(), "Blowing");
    m.Seconds(0.2f);
    EXPECT_EQ(tint.currentState(), "Exit");
    m.Seconds(1.5f);  // d - 3.4: the sand has stopped coming
    const int grains = sand.particleCount();
    m.Seconds(0.5f);
    EXPECT_LT(sand.particleCount(), grains) << "no new sand after d - 3.6 s";
    EXPECT_FLOAT_EQ(wind.volume, volume) << "the wind is loud until d - 2.6 s";
    m.Seconds(1.0f);  // d - 1.9: fading
    EXPECT_LT(wind.volume, volume);
    EXPECT_GT(wind.volume, 0);
    EXPECT_TRUE(gc.storm);
    m.Seconds(1.8f);  // d - 0.1
    EXPECT_TRUE(gc.storm);
    EXPECT_TRUE(tint.gameObject().activeSelf());
    EXPECT_LT(tintImage.color.a, 0.05f) << "the tint has nearly faded out";
    EXPECT_FLOAT_EQ(wind.volume, kStoredVolume) << "after the fade the stored volume is back";
    EXPECT_FLOAT_EQ(gc.soundPlayer->volume, kStoredVolume);

    m.Seconds(0.2f);
    EXPECT_FALSE(gc.storm);
    EXPECT_FALSE(gc.stormInProgress);
    EXPECT_FALSE(m.rounds().storm);
    EXPECT_FALSE(tint.gameObject().activeSelf());
    EXPECT_TRUE(gc.outOfSandstormsIndicator->activeSelf()) << "until the round ends";
    EXPECT_EQ(gc.sandstormsUsed, 1);

    const int money = gc.money;
    EXPECT_FALSE(ui.sandstormButton->interactable);
    gc.BuySandstorm();
    EXPECT_FALSE(gc.storm) << "one storm per round";
    EXPECT_EQ(gc.money, money);

    m.rounds().StopRoundFromDebug();
    m.Seconds(1.1f);
    ASSERT_FALSE(m.rounds().isSpawningEnemies) << "the round has ended";
    EXPECT_FALSE(gc.outOfSandstormsIndicator->activeSelf());
    EXPECT_FALSE(gc.SandstormAvailable()) << "not between rounds";
    gc.PlayButtonClick();
    EXPECT_TRUE(gc.SandstormAvailable()) << "the next round has its storm";
    m.Settle();
    ui.sandstormButton->Press();
    EXPECT_TRUE(gc.storm);
    EXPECT_EQ(tint.currentState(), "Enter") << "the tint fades in again";
    EXPECT_LT(tintImage.color.a, 0.05f);
}

// The wind is a loop that starts with the storm at the sound volume and is stopped once its
// fade is over, before the storm's end; its loop point joins without a jump.
TEST(SandstormCourse, TheWindLoopsUntilItsFadeEnds) {
    SynthesizeGameSounds();
    auto owned = std::make_unique<SilentAudioBackend>();
    SilentAudioBackend& backend = *owned;
    AudioBackend::Install(std::move(owned));
    {
        auto wind = AudioClip::Load("sandstorm");
        ASSERT_TRUE(wind);
        const std::vector<float>& samples = wind->samples();
        ASSERT_GT(samples.size(), 1000u);
        EXPECT_LT(std::fabs(samples.back() - samples.front()), 0.05f) << "a seamless loop";
        MatchFixture m({.beforeLoad = [] { settings::kSoundVolume.Set(0.4f); }});
        GameController& gc = m.gc();
        gc.roundInProgress = true;
        gc.BuySandstorm();
        using Kind = SilentAudioBackend::Kind;
        std::vector<SilentAudioBackend::Event> plays;
        for (const auto& e : backend.Of(Kind::Play))
            if (e.clip == "sandstorm") plays.push_back(e);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_TRUE(plays[0].loop);
        EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
        m.Seconds(AM::mediumSandstormDuration - 2.7f);
        EXPECT_TRUE(backend.IsPlaying(plays[0].voice));
        m.Seconds(2.5f);  // the fade of 0.4 takes about 1.1 s
        EXPECT_FALSE(backend.IsPlaying(plays[0].voice));
        EXPECT_TRUE(gc.storm) << "the sound ends a little before the storm";
    }
    AudioBackend::Install(nullptr);
    AudioClip::ClearAll();
}

// A storm still blowing when its round ends goes on to its end, and slows the next round's
// first enemies; the next round's own storm waits until it is over. The used storm's mark goes
// at the storm's end, there being no round to keep it for.
TEST(SandstormCourse, AStormOutlivesItsRound) {
    MatchFixture m;
    GameController& gc = m.gc();
    m.rounds().parsedLines.assign(100, "1Z1");  // ends at its first check, after 1 s
    gc.PlayButtonClick();
    gc.BuySandstorm();
    ASSERT_TRUE(gc.storm);
    m.Seconds(2.5f);
    ASSERT_FALSE(gc.roundInProgress);
    EXPECT_TRUE(gc.storm);
    EXPECT_TRUE(gc.outOfSandstormsIndicator->activeSelf()) << "the storm still blows";
    m.rounds().parsedLines.assign(100, kLongRound);
    gc.PlayButtonClick();
    EXPECT_FALSE(gc.SandstormAvailable()) << "the last round's storm still blows";
    gc.SpawnEnemy("Skeleton");
    m.Seconds(AM::mediumSandstormDuration);
    EXPECT_FALSE(gc.storm);
    EXPECT_TRUE(gc.SandstormAvailable());
    EXPECT_FALSE(gc.outOfSandstormsIndicator->activeSelf());
}

// Survival: a paid storm starts a minute's cool-down on the button, a free one none.
TEST(SandstormCourse, SurvivalWaitsAMinuteAfterAPaidStorm) {
    MatchFixture m({.survival = true});
    GameController& gc = m.gc();
    gc.survivalStarted = true;
    gc.roundInProgress = true;
    gc.money = 10000;
    gc.BuySandstorm();
    ASSERT_TRUE(gc.storm);
    EXPECT_FALSE(gc.outOfSandstormsIndicator->activeSelf()) << "survival shows the clock instead";
    Animator& button = *gc.sandstormButtonAnimator;
    m.Settle();
    EXPECT_EQ(button.currentState(), "Cooldown");
    m.Seconds(59.9f);
    EXPECT_FALSE(gc.SandstormAvailable());
    m.Seconds(0.2f);
    EXPECT_TRUE(gc.SandstormAvailable());
    m.Settle();
    EXPECT_EQ(button.currentState(), "Ready");
    gc.freeSandstorms = 1;
    gc.BuySandstorm();
    EXPECT_TRUE(gc.storm);
    EXPECT_FALSE(gc.sandstormCooldown) << "a free storm starts no cool-down";
    EXPECT_EQ(gc.money, 10000 - gc.sandstormPrice);
}

// Every kind walks at its own factor while the storm blows, those on the road when it began and
// those spawned during it alike, and at its full speed again once it is over.
TEST(SandstormSlowdown, EveryKindByItsFactorUntilTheEnd) {
    struct Kind {
        const char* type;
        float factor;
    };
    const Kind kinds[] = {
        {"ScarredMummy", 0.5f},  {"MintMummy", 0.5f},      {"ArmoredMummy", 0.5f},
        {"Skeleton", 0.5f},      {"GoldenSkeleton", 0.5f}, {"MummyWagon", 0.7f},
        {"SkeletonWagon", 0.8f}, {"StoneMan", 0.8f},       {"Sandman", 0.75f},
        {"DarkSandman", 0.5f},   {"Ibis", 0.5f},           {"UndeadChariot", 0.75f},
        {"MummyKing", 0.5f},     {"Anubis", 0.75f},        {"Khnum", 0.75f},
        {"Sobek", 0.75f},
    };
    EnemyMatch m;
    GameController& gc = m.gc();
    gc.roundInProgress = true;
    // Each kind's step over one physics step, as a share of its unslowed step.
    auto shares = [&](const std::vector<Enemy*>& enemies) {
        std::vector<float> before;
        for (Enemy* e : enemies) before.push_back(e->transform().position().x);
        m.Steps(1);
        std::vector<float> out;
        for (size_t i = 0; i < enemies.size(); ++i)
            out.push_back((enemies[i]->transform().position().x - before[i]) /
                          (enemies[i]->speed * Clock::kFixedStep));
        return out;
    };
    auto spawnAll = [&] {
        std::vector<Enemy*> out;
        for (const Kind& k : kinds) {
            Enemy& e = m.Spawn(k.type);
            EnemyMatch::FarRoad(e);
            out.push_back(&e);
        }
        m.Settle();
        return out;
    };
    std::vector<Enemy*> early = spawnAll();
    gc.BuySandstorm();
    ASSERT_TRUE(gc.storm);
    std::vector<Enemy*> during = spawnAll();
    std::vector<float> earlyShares = shares(early), duringShares = shares(during);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_NEAR(earlyShares[i], kinds[i].factor, 1e-3f) << kinds[i].type << " on the road";
        EXPECT_NEAR(duringShares[i], kinds[i].factor, 1e-3f) << kinds[i].type << " spawned";
    }
    m.Seconds(AM::mediumSandstormDuration);
    ASSERT_FALSE(gc.storm);
    std::vector<float> after = shares(during);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_FALSE(during[i]->storm) << kinds[i].type;
        EXPECT_NEAR(after[i], 1, 1e-3f) << kinds[i].type << " after the storm";
    }
}

// The round script's waits that begin while the storm blows last three times as long (an
// extra wait of twice theirs first); those that begin after it, their own length. "P10 4A40
// P10 3A30" with a storm at 0.5 s (medium: until 18 s): spawns at 1, 4, 7 and 10 s, the pause
// from 13 s to 16 s, spawns at 16 and 19 s, and the wait begun at 19 s, after the storm, lasts
// 1 s.
TEST(SandstormWaits, TheRoundScriptsWaitsStretchWhileItBlows) {
    MatchFixture m;
    GameController& gc = m.gc();
    m.rounds().parsedLines.assign(100, "P10 4A40 P10 3A30");
    gc.PlayButtonClick();
    m.game.Advance(0.5f, 0.01f);
    gc.BuySandstorm();
    ASSERT_TRUE(m.rounds().storm);
    struct Case {
        float at;
        int spawned;
    };
    // Each wait ends at the first frame after it is due, so the spawns drift a little later.
    for (Case c : {Case{0.85f, 0}, Case{1.15f, 1}, Case{3.85f, 1}, Case{4.15f, 2}, Case{9.8f, 3},
                   Case{10.25f, 4}, Case{15.7f, 4}, Case{16.3f, 5}, Case{18.7f, 5}, Case{19.3f, 6},
                   Case{19.75f, 6}, Case{20.4f, 7}}) {
        m.game.Advance(c.at - static_cast<float>(m.game.engine().clock().GameTime()), 0.01f);
        EXPECT_EQ(gc.spawnRequests, c.spawned) << "at " << c.at << " s";
    }
    EXPECT_FALSE(m.rounds().storm);
}

// The match script presses the button through the pointer: a storm during a round, none between
// rounds nor a second one in the round; "storm" in the state says whether one blows.
TEST(SandstormScript, TheButtonThroughThePointerAndTheStateField) {
    std::string why;
    EXPECT_FALSE(MatchScript::Parse("sandstorm now\n", &why));
    EXPECT_NE(why.find("'sandstorm' takes no argument"), std::string::npos) << why;
    MatchFixture m;
    m.rounds().parsedLines.assign(100, kLongRound);
    auto [states, status, error] = m.PlayScript(
        "sandstorm\nstate\nplay\nwait 1\nsandstorm\nstate\nwait 18\nstate\nsandstorm\n"
        "state\n");
    ASSERT_EQ(status, MatchScript::Status::Done) << error;
    ASSERT_EQ(states.size(), 4u);
    const int price = m.gc().sandstormPrice;
    EXPECT_EQ(states[0]["storm"], false) << "none between rounds";
    EXPECT_EQ(states[1]["storm"], true);
    EXPECT_EQ(states[0]["money"].get<int>() - states[1]["money"].get<int>(), price);
    EXPECT_EQ(states[2]["storm"], false) << "over after 17.5 s";
    EXPECT_EQ(states[3]["storm"], false) << "a second one in the round is refused";
    EXPECT_EQ(states[3]["money"], states[2]["money"]);
}

}  // namespace
}  // namespace dw::testing
