// Animator: clips switched by triggers and flags, keyframed values, events and clip ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"
#include "testkit/headless_game.h"

namespace dw::testing {
namespace {

// Drives an animator through clip changes, keyframes, events and clip ends, and compares its state
// and the values it writes with numbers worked out by hand. Clips are built in code and handed to
// the animator, after which time moves in one of two ways: whole game frames, which also evaluate
// transitions set off by flags and triggers, or direct calls to Advance with an exact number of
// seconds. Callbacks write into a log so that their order and number can be checked. This helper
// makes a clip without tracks or events.
AnimationClip Clip(const char* name, float length, bool loop) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    return c;
}

// One object with a sprite renderer and an animator. The game is declared first because the object
// reference is initialised from it; the two component pointers are not owned.
class Animation : public ::testing::Test {
  protected:
    Animation() : object(game.Create("mummy")) {
        sprite = &object.AddComponent<SpriteRenderer>();
        animator = &object.AddComponent<Animator>();
    }
    HeadlessGame game;
    GameObject& object;
    SpriteRenderer* sprite;
    Animator* animator;
    std::vector<std::string> log;
};

TEST_F(Animation, TriggersAndFlagsSwitchClips) {
    animator->AddClip(Clip("Idle", 1, true));
    animator->AddClip(Clip("Walk", 1, true));
    animator->AddClip(Clip("Hit", 0.5f, false));
    // The fields are the source clip, the target clip, the trigger, the flags that must hold and
    // whether to wait for the clip's end. An empty source matches whichever clip is playing, as
    // for Hit below, and an empty trigger means none is needed.
    animator->AddTransition({"Idle", "Walk", "", {{"isWalking", true}}});
    animator->AddTransition({"Walk", "Idle", "", {{"isWalking", false}}});
    animator->AddTransition({"", "Hit", "hit", {}});
    animator->AddTransition({"Hit", "Idle", "", {}, true});
    game.Frame();
    EXPECT_EQ(animator->currentState(), "Idle") << "the first clip is the entry state";

    animator->SetBool("isWalking", true);
    EXPECT_TRUE(animator->GetBool("isWalking"));
    EXPECT_FALSE(animator->GetBool("never set"));
    game.Frame();
    EXPECT_EQ(animator->currentState(), "Walk");
    game.Frames(5);
    EXPECT_EQ(animator->currentState(), "Walk") << "a held flag does not restart the clip";
    // The frame that switches already advances the new clip, so one frame plus five makes 6/60 s.
    // A restart in any later frame would have set this back.
    EXPECT_NEAR(animator->stateTime(), 6 / 60.0f, 1e-4f);

    animator->SetTrigger("hit");
    game.Frame();
    EXPECT_EQ(animator->currentState(), "Hit");
    EXPECT_FALSE(animator->IsTriggerSet("hit")) << "a transition uses its trigger up";
    // Cleared before Hit ends; otherwise Idle would pass straight on to Walk.
    animator->SetBool("isWalking", false);
    game.Advance(0.6f);
    EXPECT_EQ(animator->currentState(), "Idle") << "Hit leaves at its end";

    animator->SetTrigger("hit");
    animator->ResetTrigger("hit");
    game.Frames(3);
    EXPECT_EQ(animator->currentState(), "Idle") << "a reset trigger does nothing";
}

// A trigger is used up only by a transition that is really taken. Here the flag is missing at
// first, so the request stays pending over ten frames and takes effect in the first frame after
// the flag is set.
TEST_F(Animation, ATriggerWaitsForATransitionThatCanUseIt) {
    animator->AddClip(Clip("Closed", 1, true));
    animator->AddClip(Clip("Opening", 0.2f, false));
    animator->AddClip(Clip("Open", 1, true));
    animator->AddTransition({"Closed", "Opening", "open", {{"unlocked", true}}});
    animator->AddTransition({"Opening", "Open", "", {}, true});
    animator->SetTrigger("open");
    game.Frames(10);
    EXPECT_EQ(animator->currentState(), "Closed") << "the flag does not hold yet";
    EXPECT_TRUE(animator->IsTriggerSet("open")) << "the trigger stays set until it is used";
    animator->SetBool("unlocked", true);
    game.Frame();
    EXPECT_EQ(animator->currentState(), "Opening");
    // Past the 0.2 s of Opening, whose way out needs neither trigger nor flag, only the end of the
    // clip.
    game.Advance(0.25f);
    EXPECT_EQ(animator->currentState(), "Open");
}

TEST_F(Animation, KeyframesDriveTheTransformAlphaAndSprite) {
    // The tracks cover different spans on purpose. Scale has its last key at 0.5 and holds 3 from
    // there on; alpha has its first key at 0.5 and stays at 1 until then. Sprites switch at their
    // key without blending.
    AnimationClip pop = Clip("Pop", 1, false);
    pop.Track(AnimatedProperty::PositionY, {{0, 0}, {1, 2}})
        .Track(AnimatedProperty::ScaleX, {{0, 1}, {0.5f, 3}})
        .Track(AnimatedProperty::RotationZ, {{0, 0}, {1, 90}})
        .Track(AnimatedProperty::Alpha, {{0.5f, 1}, {1, 0}})
        .SpriteAt(0, {"fx/pop1"})
        .SpriteAt(0.5f, {"fx/pop2"});
    animator->AddClip(pop);
    // The y track replaces the 9, while x has no track and must keep its 4.
    object.transform().SetLocalPosition({4, 9, 0});
    animator->Play("Pop");
    EXPECT_EQ(sprite->sprite.name, "fx/pop1") << "Play shows the first frame at once";
    struct Case {
        float at, y, scaleX, degrees, alpha;
        const char* sprite;
    } cases[] = {
        {0.25f, 0.5f, 2, 22.5f, 1, "fx/pop1"},
        {0.75f, 1.5f, 3, 67.5f, 0.5f, "fx/pop2"},
        {1.5f, 2, 3, 90, 0, "fx/pop2"},  // held at the end
    };
    float t = 0;
    for (const Case& c : cases) {
        // Advance takes a time step, not a position, so the difference to the previous case is
        // passed: 0.25, 0.5, then 0.75. At 0.25 the scale is halfway between its keys, 1 + 2 * 0.5
        // = 2, and the rotation is 90 * 0.25 = 22.5.
        animator->Advance(c.at - t);
        t = c.at;
        Transform& tr = object.transform();
        EXPECT_NEAR(tr.localPosition().y, c.y, 1e-4f) << "at " << c.at;
        EXPECT_FLOAT_EQ(tr.localPosition().x, 4) << "unanimated values are left alone";
        EXPECT_NEAR(tr.localScale().x, c.scaleX, 1e-4f) << "at " << c.at;
        EXPECT_NEAR(tr.localRotation().EulerZ(), c.degrees, 1e-3f) << "at " << c.at;
        EXPECT_NEAR(sprite->color.a, c.alpha, 1e-4f) << "at " << c.at;
        EXPECT_EQ(sprite->sprite.name, c.sprite) << "at " << c.at;
    }
}

// Each event fires when the playhead reaches or passes its time, and not again while the finished
// clip is held at its end.
TEST_F(Animation, EventsFireOnceAsThePlayheadPassesThem) {
    AnimationClip boom = Clip("Explode", 1, false);
    boom.EventAt(0, [this] { log.push_back("start"); })
        .EventAt(0.5f, [this] { log.push_back("blast"); })
        .EventAt(1, [this] { log.push_back("last"); });
    boom.onEnd = [this] { log.push_back("end"); };
    animator->AddClip(Clip("Idle", 1, true));
    animator->AddClip(boom);
    animator->AddTransition({"", "Explode", "explode", {}});
    game.Frames(2);
    EXPECT_TRUE(log.empty());
    animator->SetTrigger("explode");
    game.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // The switching frame has already used 1/60 s, so this reaches about 0.467, just before the
    // blast; the next 0.05 carries the playhead to 0.517, past it.
    animator->Advance(0.45f);
    EXPECT_EQ(log.size(), 1u);
    animator->Advance(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "blast"}));
    // The first call runs far beyond the end and the second starts there, so an end reported on
    // every update would show up twice.
    animator->Advance(5);
    animator->Advance(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "blast", "last", "end"}))
        << "events at the very end fire, then the end, each once";
}

TEST_F(Animation, LoopingClipsWrapAndRepeatTheirEvents) {
    int ticks = 0, wraps = 0;
    AnimationClip spin = Clip("Spin", 0.5f, true);
    spin.EventAt(0.25f, [&] { ++ticks; });
    spin.onEnd = [&] { ++wraps; };
    spin.Track(AnimatedProperty::RotationZ, {{0, 0}, {0.5f, 180}});
    animator->AddClip(spin);
    animator->Play("Spin");
    // The events lie at 0.25, 0.75 and 1.25, and the wraps at 0.5 and 1.0. What remains is 1.3 -
    // 1.0 = 0.3 s, which puts the rotation at 0.3 / 0.5 * 180 = 108 degrees.
    animator->Advance(1.3f);  // two full turns and a bit, in one large step
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(wraps, 2);
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-4f);
    EXPECT_NEAR(object.transform().localRotation().EulerZ(), 108, 1e-2f);
}

// A callback may call Play while Advance is still working through the old clip. The animator must
// then drop what is left of that clip, including its end callback.
TEST_F(Animation, ACallbackMaySwitchTheClip) {
    // An intro that moves to its next part from its own last moment.
    AnimationClip first = Clip("Part1", 1, false);
    first.EventAt(1, [this] { animator->Play("Part2"); });
    first.onEnd = [this] { log.push_back("must not run: the clip was left"); };
    AnimationClip second = Clip("Part2", 1, false);
    second.EventAt(0, [this] { log.push_back("part2"); });
    animator->AddClip(first);
    animator->AddClip(second);
    animator->Play("Part1");
    // One second is left over when Part2 takes over, and it is not spent on the new clip. Play
    // does not fire events either, so the event at time 0 waits for the next Advance.
    animator->Advance(2);
    EXPECT_EQ(animator->currentState(), "Part2");
    EXPECT_TRUE(log.empty()) << "the rest of the left clip does not run";
    animator->Advance(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"part2"}));
}

TEST_F(Animation, SpeedAndPausedGameTime) {
    animator->AddClip(Clip("Walk", 10, true));
    // Speed multiplies the frame time: 0.1 s of game time moves the clip by 0.2 s.
    animator->speed = 2;
    game.Frame(0.1f);
    EXPECT_NEAR(animator->stateTime(), 0.2f, 1e-5f);
    game.engine().clock().SetTimeScale(0);
    game.Frame(0.1f);
    EXPECT_NEAR(animator->stateTime(), 0.2f, 1e-5f) << "game time stopped";
    // Unscaled time ignores the stopped clock but not the animator's speed, so the clip gains
    // another 0.1 * 2 and reaches 0.4.
    animator->useUnscaledTime = true;
    game.Frame(0.1f);
    EXPECT_NEAR(animator->stateTime(), 0.4f, 1e-5f) << "real time still runs";
}

// On an object with a RectTransform the position tracks write to the anchored position and leave
// the ordinary transform untouched.
TEST_F(Animation, InterfaceObjectsMoveByTheirRectangle) {
    GameObject& panel = game.Create("IntroPanel");
    auto& rect = panel.AddComponent<RectTransform>();
    rect.anchoredPosition = {5, 40};
    auto& slide = panel.AddComponent<Animator>();
    AnimationClip in = Clip("SlideIn", 1, false);
    in.Track(AnimatedProperty::PositionX, {{0, -1920}, {1, 0}});
    slide.AddClip(in);
    // The second argument starts the clip partway in, and the values are applied at once, without
    // a frame: -1920 + 0.25 * 1920 = -1440.
    slide.Play("SlideIn", 0.25f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, -1440);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 40) << "the other axis is left alone";
    EXPECT_EQ(panel.transform().localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(Animation, AlphaAndSpriteCanGoElsewhere) {
    // A value the track cannot give, so a callback that never ran would be noticed.
    float alpha = -1;
    std::string picture;
    // Once set, these callbacks receive the values instead of the sprite renderer, which is why
    // its colour and sprite are checked for being unchanged.
    animator->alphaTarget = [&](float a) { alpha = a; };
    animator->spriteTarget = [&](const Sprite& s) { picture = s.name; };
    AnimationClip fade = Clip("Fade", 1, false);
    fade.Track(AnimatedProperty::Alpha, {{0, 1}, {1, 0}}).SpriteAt(0, {"ui/panel"});
    animator->AddClip(fade);
    // Starts after the sprite's key at 0, yet that sprite must still be delivered, as it is the
    // one in force at 0.5.
    animator->Play("Fade", 0.5f);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    EXPECT_EQ(picture, "ui/panel");
    EXPECT_FLOAT_EQ(sprite->color.a, 1) << "the sprite renderer is left alone";
    EXPECT_TRUE(sprite->sprite.empty());
}

}  // namespace
}  // namespace dw::testing
