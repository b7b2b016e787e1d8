// Timed routines and delayed calls: game versus real time, ownership, stopping, and the harm
// that must not happen when objects die around them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/time/clock.h"
#include "testkit/headless_game.h"

namespace dw::testing {
namespace {

// Component whose routines count their finished waits in ticks. The routines are member functions
// and reach the component through this, so resuming one after the component is destroyed would
// touch freed memory.
struct Host : Component {
    std::vector<std::string>* log = nullptr;
    int ticks = 0;
    // Waits first and counts after, so tick n falls at n times the interval: with 0.1 s and a
    // count of 2, the ticks come at 0.1 and 0.2 s and the routine then ends.
    Routine Ticker(float every, int count, bool realTime = false) {
        for (int i = 0; i < count; ++i) {
            if (realTime)
                co_await WaitRealtime(every);
            else
                co_await WaitSeconds(every);
            ++ticks;
        }
    }
    // Ticks once a frame and never ends by itself; it has to be stopped, or its owner deactivated
    // or destroyed.
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

// Seconds of the given kind of wait that pass in one second of real time at each game speed.
struct SpeedCase {
    float speed;
    bool realTime;
    int ticksAfterOneSecond;  // of a 0.1 s ticker
};

class RoutineSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(RoutineSpeedTest, GameTimeFollowsTheSpeedRealTimeDoesNot) {
    HeadlessGame game;
    auto& host = game.Create("host").AddComponent<Host>();
    game.engine().clock().SetTimeScale(GetParam().speed);
    // The count of 1000 is far above the 30 ticks of the fastest case, so the routine cannot end
    // early and distort the result.
    host.StartRoutine(host.Ticker(0.1f, 1000, GetParam().realTime));
    // Advances real time: at speed 3 this second holds 3 s of game time, so a 0.1 s game wait
    // finishes about 30 times and a real one about 10 times.
    game.Advance(1.0f);
    // A wait resumes in the first frame at or after its due time; allow one frame of slack.
    EXPECT_NEAR(host.ticks, GetParam().ticksAfterOneSecond, 1)
        << "speed " << GetParam().speed << (GetParam().realTime ? " real" : " game");
}

// Speed 0 appears with both kinds of wait: game waits never finish while the game stands still,
// real ones go on as usual.
INSTANTIATE_TEST_SUITE_P(Speeds, RoutineSpeedTest,
                         ::testing::Values(SpeedCase{1, false, 10}, SpeedCase{3, false, 30},
                                           SpeedCase{0, false, 0}, SpeedCase{0, true, 10},
                                           SpeedCase{3, true, 10}));

TEST(Routine, RunsAtOnceUpToItsFirstWait) {
    HeadlessGame game;
    auto& host = game.Create("host").AddComponent<Host>();
    int before = 0, after = 0;
    // The captures live in the lambda object, not in the routine it creates, so the lambda must
    // stay alive until the routine has finished.
    auto r = [&]() -> Routine {
        ++before;
        co_await WaitSeconds(0.5f);
        ++after;
    };
    RoutineHandle h = host.StartRoutine(r());
    // No frame has run yet: StartRoutine itself executed the body up to the first wait.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(game.engine().scheduler().IsRunning(h));
    game.Advance(0.5f);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(game.engine().scheduler().IsRunning(h));
}

TEST(Routine, BelongsToTheStarterAndRunsWhileItIsDisabled) {
    HeadlessGame game;
    auto& spawner = game.Create("spawner").AddComponent<Host>();
    auto& roundController = game.Create("controller").AddComponent<Host>();
    // The spawner runs the controller's routine: the spawner owns it.
    spawner.StartRoutine(roundController.Ticker(0.1f, 100));
    // Disables only the component; its object stays active, which is what keeps the routine going.
    spawner.SetEnabled(false);
    game.Advance(0.5f);
    EXPECT_NEAR(roundController.ticks, 5, 1) << "a disabled owner does not pause its routines";
    // The routine's body belongs to this object, but its life is tied to the spawner that started
    // it.
    roundController.gameObject().SetActive(false);
    game.Advance(0.5f);
    EXPECT_NEAR(roundController.ticks, 10, 1) << "deactivating a non-owner changes nothing";
    spawner.gameObject().SetActive(false);
    int stoppedAt = roundController.ticks;
    game.Advance(0.5f);
    // Becoming active again must not revive the routine, so the count is checked after another
    // half second.
    spawner.gameObject().SetActive(true);
    game.Advance(0.5f);
    EXPECT_EQ(roundController.ticks, stoppedAt) << "deactivating the owner stops it for good";
}

TEST(Routine, StartingOnAnInactiveObjectDoesNothing) {
    HeadlessGame game;
    auto& host = game.Create("host").AddComponent<Host>();
    host.gameObject().SetActive(false);
    RoutineHandle h = host.StartRoutine(host.Ticker(0.1f, 5));
    // The empty handle tells the caller that nothing was started.
    EXPECT_FALSE(h);
    host.gameObject().SetActive(true);
    game.Advance(1.0f);
    // In one second the routine would have finished all 5 ticks, so 0 shows that it was not saved
    // up for the reactivation either.
    EXPECT_EQ(host.ticks, 0);
}

TEST(Routine, StoppingIsHarmlessWhenFinishedStoppedOrEmpty) {
    HeadlessGame game;
    auto& host = game.Create("host").AddComponent<Host>();
    RoutineHandle h = host.StartRoutine(host.Ticker(0.1f, 2));
    // Both ticks are done after about 0.2 s, so the handle refers to a finished routine from here
    // on.
    game.Advance(0.5f);
    EXPECT_EQ(host.ticks, 2);
    host.StopRoutine(h);  // finished
    RoutineHandle g = host.StartRoutine(host.Forever());
    host.StopRoutine(g);
    host.StopRoutine(g);  // twice
    // A default handle refers to no routine, so callers need not check before stopping.
    host.StopRoutine(RoutineHandle{});
    int ticks = host.ticks;
    game.Frames(5);
    EXPECT_EQ(host.ticks, ticks);
    // A stale handle must not stop a new routine that reuses its slot.
    RoutineHandle fresh = host.StartRoutine(host.Forever());
    host.StopRoutine(g);
    game.Frames(3);
    EXPECT_TRUE(game.engine().scheduler().IsRunning(fresh));
    // Forever ticks once a frame, so three frames add exactly 3, which also shows that the stopped
    // routine adds nothing.
    EXPECT_EQ(host.ticks, ticks + 3);
}

TEST(Routine, DestroyingTheOwnerWhileWaitingOrFromInsideIsHarmless) {
    HeadlessGame game;
    auto& a = game.Create("a").AddComponent<Host>();
    a.StartRoutine(a.Ticker(0.1f, 100));
    // The ticker is in the middle of a wait and still holds a pointer to its component.
    game.scene().Destroy(a.gameObject());
    game.Advance(1.0f);  // must not resume into freed memory (ASan)

    auto& b = game.Create("b").AddComponent<Host>();
    int after = 0;
    // The component comes in as a parameter, because parameters are copied into the routine and
    // stay valid across its waits.
    auto suicide = [&](Host* self) -> Routine {
        co_await WaitSeconds(0.1f);
        self->gameObject().SetActive(false);  // stops this very routine...
        ++after;                              // ...which still runs to its next wait
        co_await WaitSeconds(0.1f);
        ++after;
    };
    b.StartRoutine(suicide(&b));
    auto& c = game.Create("c").AddComponent<Host>();
    auto destroyer = [&](Host* self) -> Routine {
        co_await WaitSeconds(0.1f);
        // Nothing after this line uses self, since the object may be gone once the routine waits
        // again.
        self->gameObject().scene().Destroy(self->gameObject());
        co_await WaitSeconds(0.1f);
        ++after;
    };
    c.StartRoutine(destroyer(&c));
    game.Advance(1.0f);
    // Both routines add to the same counter. The first adds 1 before its second wait and is then
    // stopped; the second is stopped before it reaches its increment.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(game.scene().Find("c"), nullptr);
}

TEST(Routine, NestedRoutinesAndNextFrame) {
    HeadlessGame game;
    auto& host = game.Create("host").AddComponent<Host>();
    std::vector<std::string> steps;
    auto inner = [&]() -> Routine {
        steps.push_back("inner start");
        co_await WaitSeconds(0.2f);
        steps.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        steps.push_back("outer start");
        // Awaiting a routine starts it at once and resumes the outer one when the inner one ends.
        co_await inner();
        steps.push_back("outer after inner");
        co_await NextFrame();
        steps.push_back("outer next frame");
    };
    RoutineHandle h = host.StartRoutine(outer());
    // Both start lines are there before any frame has run.
    EXPECT_EQ(steps.size(), 2u);
    game.Advance(0.2f);
    // The end of the inner routine and the next step of the outer one fall in the same frame;
    // handing back costs no extra frame.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[3], "outer after inner");
    game.Frame();
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_FALSE(game.engine().scheduler().IsRunning(h));

    // Stopping the outer routine while the inner one waits stops both.
    steps.clear();
    h = host.StartRoutine(outer());
    host.StopRoutine(h);
    game.Advance(0.5f);
    // Only the two start lines appear, although half a second is more than the inner wait of 0.2
    // s.
    EXPECT_EQ(steps.size(), 2u);
}

TEST(Routine, NextFrameStartedInUpdateResumesInTheFollowingFrame) {
    HeadlessGame game;
    struct Starter : Component {
        int resumedInFrame = -1;
        bool started = false;
        void Update() override {
            // Update runs every frame, so without this check each frame would start another
            // routine.
            if (started) return;
            started = true;
            // The body runs inside Update as far as its wait. It must not resume later in this
            // same frame, even if waiting routines are handled after the updates.
            StartRoutine(Body());
        }
        Routine Body() {
            co_await NextFrame();
            resumedInFrame = static_cast<int>(Time::frameCount());
        }
    };
    auto& s = game.Create("s").AddComponent<Starter>();
    game.Frame();
    int startFrame = static_cast<int>(game.engine().clock().FrameCount());
    // Still at its initial value, so the routine has not resumed in the frame that started it.
    EXPECT_EQ(s.resumedInFrame, -1);
    game.Frame();
    EXPECT_EQ(s.resumedInFrame, startFrame + 1);
}

// Component without behaviour of its own: it owns the delayed calls, which record how often they
// ran or at what game time.
struct Caller : Component {
    int calls = 0;
    std::vector<double> at;
};

TEST(DelayedCalls, RepeatAtTheirCadenceWhileDisabledOrInactiveUntilCancelled) {
    HeadlessGame game;
    auto& c = game.Create("tower").AddComponent<Caller>();
    // The delay of 0 puts the first call at time 0, and the interval of 0.5 s sets the rest.
    c.InvokeRepeating(
        "FindTarget", [&] { c.at.push_back(Time::time()); }, 0, 0.5f);
    c.SetEnabled(false);
    game.Advance(1.0f);
    // Unlike a routine, which ends when its owner is deactivated, a repeating call carries on.
    c.gameObject().SetActive(false);
    game.Advance(1.0f);
    // At 0, 0.5, 1.0, 1.5, 2.0 (the frame that reaches 2.0 s runs the call due then).
    ASSERT_EQ(c.at.size(), 5u);
    // A call runs in the first frame at or after its due time, so it may be up to one frame of
    // 1/60 s late; the tiny extra absorbs rounding.
    for (size_t i = 0; i < c.at.size(); ++i) EXPECT_NEAR(c.at[i], 0.5 * i, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(c.IsInvoking("FindTarget"));
    c.CancelInvoke("FindTarget");
    EXPECT_FALSE(c.IsInvoking("FindTarget"));
    game.Advance(1.0f);
    EXPECT_EQ(c.at.size(), 5u);
}

TEST(DelayedCalls, CatchUpWithinAFrameAndKeepTheirCadenceAtHighSpeed) {
    HeadlessGame game;
    auto& c = game.Create("round").AddComponent<Caller>();
    game.engine().clock().SetTimeScale(20);  // 1/3 s of game time per frame, capped
    // The interval is shorter than a frame's game time, so each frame has to make three or four
    // calls, 3.33 on average.
    c.InvokeRepeating(
        "Tick", [&] { ++c.calls; }, 0.1f, 0.1f);
    game.Advance(1.0f);
    // 60 frames x 1/3 s = 20 s of game time: 200 calls, none lost to the frame length.
    EXPECT_NEAR(c.calls, 200, 1);
}

TEST(DelayedCalls, CancellingOrDestroyingFromInsideTheCallIsHarmless) {
    HeadlessGame game;
    auto& c = game.Create("a").AddComponent<Caller>();
    c.InvokeRepeating(
        "Self",
        [&] {
            ++c.calls;
            // Cancels the repeating call while it is running, so its function must stay alive
            // until the body returns.
            c.CancelInvoke("Self");
            c.Invoke(
                "Later", [&] { c.calls += 10; }, 0.1f);  // may reuse the slot being run
        },
        0.1f, 0.1f);
    game.Advance(1.0f);
    // One run of Self adds 1 and the call it scheduled adds 10. A second run of Self would show as
    // a higher number.
    EXPECT_EQ(c.calls, 11);

    auto& d = game.Create("d").AddComponent<Caller>();
    int ran = 0;
    d.InvokeRepeating(
        "Die",
        [&] {
            ++ran;
            d.gameObject().scene().Destroy(d.gameObject());
        },
        0.1f, 0.1f);
    // Due at 0.5 s, well after the first call destroys the owner at about 0.1 s; if it still ran,
    // the count would be 101.
    d.Invoke(
        "AfterDeath", [&] { ran += 100; }, 0.5f);
    game.Advance(1.0f);
    EXPECT_EQ(ran, 1) << "a destroyed object's calls never run";

    // A delayed destroy of an object that is already gone does nothing.
    GameObject& e = game.Create("e");
    // The delayed destroy is requested first and is still pending when the next line removes the
    // object at once.
    Destroy(e, 0.5f);
    Destroy(e);
    game.Advance(1.0f);
    EXPECT_EQ(game.scene().Find("e"), nullptr);
}

// The frame length is in real seconds; the speed turns it into game time before steps are counted.
struct StepCase {
    float speed;
    float frame;
    int frames;
    int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, StepsFollowGameTimeWithACatchUpCap) {
    HeadlessGame game;
    struct Counter : Component {
        int steps = 0;
        float dt = 0;
        // Keeps the time step seen inside the callback, where deltaTime has to be the fixed step
        // and not the length of the frame.
        void FixedUpdate() override {
            ++steps;
            dt = Time::deltaTime();
        }
    };
    auto& c = game.Create("c").AddComponent<Counter>();
    // A frame of zero length gets the component going without passing any game time, so no step is
    // counted before the speed is set.
    game.Frame(0);  // Start
    game.engine().clock().SetTimeScale(GetParam().speed);
    game.Frames(GetParam().frames, GetParam().frame);
    EXPECT_EQ(c.steps, GetParam().expectedSteps);
    // At speed 0 no step runs and dt keeps its initial 0, so there is nothing to compare.
    if (c.steps) {
        // The step stays at 0.02 s at any tested speed; a faster game makes more steps, not longer
        // ones.
        EXPECT_FLOAT_EQ(c.dt, 0.02f);
    }
}

// Steps are game time divided by 0.02 s: 60 frames of 1/60 s give 50 at speed 1 and 150 at speed
// 3. At speed 2 a frame of 0.02 s holds two steps, so 10 frames make 20. The capped stall leaves
// 0.333 / 0.02 = 16.7, of which 16 are whole steps.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepTest,
                         ::testing::Values(StepCase{1, 1.0f / 60, 60, 50},
                                           StepCase{3, 1.0f / 60, 60, 150},
                                           StepCase{0, 1.0f / 60, 60, 0},
                                           StepCase{2, 0.02f, 10, 20},
                                           // a 2 s stall catches up at most 1/3 s (16 steps)
                                           StepCase{1, 2.0f, 1, 16}));

}  // namespace
}  // namespace dw::testing
