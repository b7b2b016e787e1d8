/*
 * Sets up survival mode's horde and the clock's countdown to a new best time. SurvivalLines turns
 * a constant table into the spawner's records, and BuildSurvival gives them to a new spawner held
 * by the game controller. It then adds a sound helper and an animator to the controller's round
 * text, whose clip pulses the clock and fires timed events for colours, sounds and the
 * announcement. The controller's round text and record sounds are read here, so the text must be
 * assigned beforehand for the countdown to exist.
 */
#include "content/survival_content.h"

#include "content/game_sounds.h"
#include "content/ui_kit.h"
#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"
#include "waves/round_text_helper.h"

namespace dw {

namespace {
// `interval` is where a line begins and `floor` where it stops shrinking. The first line needs
// (2.5 - 0.8) / 0.002 = 850 seconds to reach its floor, shortly before its stop time of 900.
struct Line {
    const char* enemy;
    float start, interval, decrease, floor, stop;
};
// Times in seconds since the horde began; each interval shrinks by `decrease` every second once
// its line has started, down to `floor`.
constexpr Line kLines[] = {
    {"ScarredMummy", 0, 2.5f, 0.002f, 0.8f, 900},    {"MintMummy", 60, 8.0f, 0.006f, 2.0f, 1200},
    {"ArmoredMummy", 300, 20.0f, 0.015f, 5.0f, 0},   {"Sandman", 600, 20.0f, 0.015f, 4.0f, 0},
    {"Skeleton", 660, 25.0f, 0.015f, 5.0f, 0},       {"Ibis", 720, 20.0f, 0.015f, 5.0f, 0},
    {"DarkSandman", 750, 20.0f, 0.015f, 5.0f, 0},    {"StoneMan", 780, 60.0f, 0.05f, 15.0f, 0},
    {"GoldenSkeleton", 840, 20.0f, 0.015f, 5.0f, 0}, {"MummyWagon", 870, 30.0f, 0.02f, 8.0f, 0},
    {"UndeadChariot", 930, 20.0f, 0.015f, 5.0f, 0},  {"SkeletonWagon", 990, 25.0f, 0.02f, 6.0f, 0},
    {"MummyKing", 1020, 120.0f, 0.1f, 30.0f, 0},
};

// Sets the clip's length, the number of beats and the time of the closing event together. Keep it
// whole, since the loops cut off a fraction.
constexpr float kCountdown = 5;
constexpr Color kCountdownRed = Color::Rgb(196, 48, 28);
}  // namespace

std::vector<SurvivalSpawner::SurvivalEnemyProperty> SurvivalLines() {
    std::vector<SurvivalSpawner::SurvivalEnemyProperty> lines;
    for (const Line& l : kLines) {
        SurvivalSpawner::SurvivalEnemyProperty p;
        p.enemyName = l.enemy;
        p.spawnerStartingTime = l.start;
        p.spawnInterval = l.interval;
        p.spawnerTimeDecrease = l.decrease;
        p.spawnDurationMinimum = l.floor;
        p.stopSpawnerTime = l.stop;
        lines.push_back(std::move(p));
    }
    return lines;
}

void BuildSurvival(Scene& scene, GameController& gc) {
    GameObject& o = scene.CreateObject("SurvivalSpawner");
    auto& spawner = o.AddComponent<SurvivalSpawner>();
    spawner.enemyProperties = SurvivalLines();
    gc.survivalSpawner = spawner;

    Text* round = gc.roundText.Get();
    // The spawner is already in place here, so without a round text the horde is still set up and
    // just the countdown is left out.
    if (!round) return;
    auto& helper = round->gameObject().AddComponent<RoundTextHelper>();
    helper.gameController = gc;
    helper.newRecordCountingSound = GameSound("new_record_counting");
    helper.newRecordSound = GameSound("new_record");

    // The last five seconds before the best time: the clock beats once a second, red on the
    // beat and ink between, with a tick each second; at the record a fanfare, the clock turns
    // bronze and the scroll says so.
    auto& anim = round->gameObject().AddComponent<Animator>();
    anim.AddClip({"Idle", 1, false, {}, {}, {}, {}});
    AnimationClip countdown{"SurvivalBestTimeCountdown", kCountdown, false, {}, {}, {}, {}};
    std::vector<Keyframe> beat;
    // Keys must stay in time order. Second 2 gives scale 1 at 2.0, 1.25 at 2.15 and 1 again at
    // 2.6, then rests until 3.0.
    for (int s = 0; s < static_cast<int>(kCountdown); ++s) {
        const float t = static_cast<float>(s);
        beat.push_back({t, 1.0f});
        beat.push_back({t + 0.15f, 1.25f});
        beat.push_back({t + 0.6f, 1.0f});
    }
    beat.push_back({kCountdown, 1.0f});
    // Both axes take the same keys, so the clock grows without distortion.
    countdown.Track(AnimatedProperty::ScaleX, beat);
    countdown.Track(AnimatedProperty::ScaleY, beat);
    Ref<Text> text = *round;
    Ref<RoundTextHelper> sounds = helper;
    for (int s = 0; s < static_cast<int>(kCountdown); ++s) {
        const float t = static_cast<float>(s);
        countdown.EventAt(t, [text, sounds] {
            if (Text* x = text.Get()) x->color = kCountdownRed;
            if (RoundTextHelper* h = sounds.Get()) h->PlayNewRecordCountingSound();
        });
        countdown.EventAt(t + 0.6f, [text] {
            if (Text* x = text.Get()) x->color = kit::kInk;
        });
    }
    Ref<GameController> controller = gc;
    // The last return to ink comes at 4.6, before this event at 5, so the bronze is not
    // overwritten by the beat.
    countdown.EventAt(kCountdown, [text, sounds, controller] {
        if (Text* x = text.Get()) x->color = kit::kBronze;
        if (RoundTextHelper* h = sounds.Get()) h->PlayNewRecordSound();
        if (GameController* g = controller.Get()) g->AnnounceNewBestTime();
    });
    // The clip is moved away here, so its tracks and events must all be added above.
    anim.AddClip(std::move(countdown));
    anim.AddTransition({"", "SurvivalBestTimeCountdown", "SurvivalBestTimeCountdown", {}, false});
    gc.roundTextAnimator = anim;
}

}  // namespace dw
