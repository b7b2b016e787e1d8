// The loading screen: one instance for the run, the background load behind its picture, its
// two ways of going away (by itself after a pause, or at the player's press), the presses it
// ignores, and the hints under the picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/loading_picture.h"
#include "frontend/hint.h"
#include "frontend/loading_screen.h"
#include "persistence/setting_keys.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "testkit/headless_game.h"

namespace dw::testing {
namespace {

// Checks the loading screen frame by frame in a headless game: test scenes are registered, the
// first is loaded, and each screen test starts a change of scene and steps through delay, load,
// wait and fade. The timings follow from the frames stepped, so the tests read the same few facts
// at chosen moments: which scene is active, whether the picture shows and what its line says. This
// counter is shared by the scene builders and the tests and tells how many loads really ran. The
// hint tests at the end need no scene and call the splitting and the draw directly.
int gLoadingTestBuilds = 0;

// Two plain scenes that each place a loading screen, as the main menu does.
void RegisterLoadingTestScenes() {
    for (const char* name : {"LoadingTestFrom", "LoadingTestTo", "LoadingTestOther"})
        Engine::RegisterScene(name, [](Scene& scene) {
            ++gLoadingTestBuilds;
            // Each scene builds its own screen, so every load brings a second one that has to give
            // way to the first.
            BuildLoadingScreen(scene);
            scene.CreateObject("Marker");
        });
}

class LoadingScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterLoadingTestScenes();
        ASSERT_TRUE(game.engine().LoadScene("LoadingTestFrom"));
        game.Frame();
        // Zeroed after the first scene is up, so that a test counts just the loads it starts
        // itself.
        gLoadingTestBuilds = 0;
        ASSERT_NE(Screen(), nullptr);
    }

    static LoadingScreen* Screen() { return LoadingScreen::Instance(); }
    const std::string& SceneName() { return game.engine().activeSceneName(); }
    Text& Line() { return *Screen()->loadingText; }
    bool Showing() { return Screen()->showing(); }

    // Runs frames until the picture is hidden (at most `limit` s); the real time that took.
    float SecondsUntilHidden(float limit) {
        // At the limit the loop gives up and returns about `limit`, so a picture that stays up
        // shows as a number out of range, not as a hang.
        float t = 0;
        while (Showing() && t < limit) {
            game.Frame();
            t += HeadlessGame::kFrame;
        }
        return t;
    }

    HeadlessGame game;
};

TEST_F(LoadingScreenTest, WithoutClickItStaysForTheDelayTheLoadThePauseAndTheFade) {
    settings::kLoadingScreenClickReady.Set(0);
    Screen()->StartScene("LoadingTestTo");
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Line().text, "Loading");
    EXPECT_FLOAT_EQ(Line().fontSize, 40);

    // 0.45 s is just short of the half second before the load; the next 0.1 s brings it to 0.55 s,
    // just past it.
    game.Advance(0.45f);
    EXPECT_EQ(SceneName(), "LoadingTestFrom") << "the load starts after half a second";
    game.Advance(0.1f);
    EXPECT_EQ(SceneName(), "LoadingTestTo") << "the new scene arrives behind the picture";
    EXPECT_TRUE(Showing());
    EXPECT_FALSE(Screen()->loading());

    // 1.5 s after the load the fade starts; 1 s later the picture is gone.
    game.Advance(1.5f);
    // About 2.05 s have passed here and the fade has just begun; half a second later it is half
    // done, which leaves roughly 0.5 s for the range checked below.
    auto* fade = Screen()->backround->GetComponent<CanvasGroup>();
    game.Advance(0.5f);
    ASSERT_TRUE(Showing());
    EXPECT_LT(fade->alpha, 0.9f) << "the picture fades out";
    EXPECT_FALSE(Screen()->continueButton->gameObject().activeSelf());
    const float rest = SecondsUntilHidden(2);
    EXPECT_GT(rest, 0.3f);
    EXPECT_LT(rest, 0.6f) << "0.5 + load + 1.5 + 1 s in all";
    EXPECT_EQ(Line().text, "Loading");
    EXPECT_EQ(gLoadingTestBuilds, 1);
}

TEST_F(LoadingScreenTest, WithClickItWaitsForAPressMadeAfterTheLoad) {
    settings::kLoadingScreenClickReady.Set(1);
    Screen()->StartScene("LoadingTestTo");
    game.Advance(0.2f);
    // A key pressed and let go while the scene is still loading is no answer to a question not
    // yet asked.
    game.input().KeyDown(KeyCode::Space);
    // The key needs a frame of its own while down, or the screen would have no chance to see the
    // press it must ignore. This is about 0.2 s in, before the load has begun.
    game.Frame();
    game.input().KeyUp(KeyCode::Space);
    game.Advance(0.5f);
    EXPECT_EQ(SceneName(), "LoadingTestTo");
    ASSERT_TRUE(Screen()->waitingForPress());
    EXPECT_EQ(Line().text, "Press any button to continue");
    EXPECT_FLOAT_EQ(Line().fontSize, 30);

    game.Advance(30);
    EXPECT_TRUE(Screen()->waitingForPress()) << "however long the player waits";

    game.input().KeyDown(KeyCode::Alpha1);
    game.Frame();
    game.input().KeyUp(KeyCode::Alpha1);
    EXPECT_FALSE(Screen()->waitingForPress());
    const float fade = SecondsUntilHidden(3);
    // Just the fade of 1 s is left after a press; the pause of 1.5 s belongs to the way without a
    // click.
    EXPECT_NEAR(fade, 1.0f, 0.05f);
    EXPECT_EQ(Line().text, "Loading");
    EXPECT_FLOAT_EQ(Line().fontSize, 40);
}

TEST_F(LoadingScreenTest, AMouseButtonOrATouchDismissesItToo) {
    settings::kLoadingScreenClickReady.Set(1);
    for (int way = 0; way < 2; ++way) {
        // The second pass goes back to the first scene, so both passes change to a scene that is
        // not the active one.
        Screen()->StartScene(way == 0 ? "LoadingTestTo" : "LoadingTestFrom");
        game.Advance(1);
        ASSERT_TRUE(Screen()->waitingForPress()) << way;
        if (way == 0) {
            game.input().MouseButton(1, true);
        } else {
            game.input().SetTouches({{0, {100, 100}}});
        }
        game.Frame();
        // Nothing may stay held into the next pass, where the screen has to wait for a new press.
        game.input().ReleaseAll();
        game.input().SetTouches({});
        EXPECT_FALSE(Screen()->waitingForPress()) << way;
        SecondsUntilHidden(2);
        EXPECT_FALSE(Showing()) << way;
    }
}

TEST_F(LoadingScreenTest, ASecondStartSceneIsIgnoredWhileLoadingOrWaiting) {
    settings::kLoadingScreenClickReady.Set(1);
    Screen()->StartScene("LoadingTestTo");
    // The first extra call comes at 0.3 s, during the delay before the load; the one further down
    // comes while the screen waits for its press.
    game.Advance(0.3f);
    Screen()->StartScene("LoadingTestOther");
    game.Advance(0.5f);
    EXPECT_EQ(SceneName(), "LoadingTestTo");
    ASSERT_TRUE(Screen()->waitingForPress());
    Screen()->StartScene("LoadingTestOther");
    // Two seconds are four times the delay before a load, so a second load, had it been accepted,
    // would have shown by now.
    game.Advance(2);
    EXPECT_EQ(SceneName(), "LoadingTestTo");
    EXPECT_EQ(gLoadingTestBuilds, 1) << "one load only";
    EXPECT_TRUE(Screen()->waitingForPress());
}

TEST_F(LoadingScreenTest, OneInstanceSurvivesEveryLoad) {
    settings::kLoadingScreenClickReady.Set(0);
    LoadingScreen* first = Screen();
    first->StartScene("LoadingTestTo");
    // Longer than the whole run of about 3 s: 0.5 s delay, the load, 1.5 s pause and 1 s fade.
    game.Advance(4);
    EXPECT_EQ(Screen(), first);
    EXPECT_EQ(game.scene().FindObjectsOfType<LoadingScreen>().size(), 1u)
        << "the new scene's own loading screen is gone";
    // Looking up by tag and by name must give the survivor too, not the screen that the new scene
    // built.
    EXPECT_EQ(FindWithTag("loadingScreen"), &first->gameObject());
    EXPECT_EQ(Find("LoadingScreen"), &first->gameObject());
}

TEST_F(LoadingScreenTest, AnUnknownSceneIsNotCovered) {
    Screen()->StartScene("NoSuchScene");
    EXPECT_FALSE(Showing()) << "the picture would never go away";
}

TEST_F(LoadingScreenTest, EachShowingDrawsAHint) {
    settings::kLoadingScreenClickReady.Set(0);
    Hint* hint = Screen()->backround->GetComponentInChildren<Hint>(true);
    ASSERT_NE(hint, nullptr);
    Screen()->StartScene("LoadingTestTo");
    ASSERT_GE(hint->hints.size(), 40u);
    // Read without a frame in between, so the hint has to be drawn within StartScene itself.
    const std::string text = hint->hintText->text;
    // rfind from position 0 matches at the start alone, which makes it a test for the prefix. The
    // prefix has 6 characters, so the size check below asks for a hint of at least 5.
    ASSERT_EQ(text.rfind("Hint: ", 0), 0u) << text;
    EXPECT_GT(text.size(), 10u);
    bool known = false;
    for (const std::string& h : hint->hints) known = known || text == "Hint: " + h;
    EXPECT_TRUE(known) << text;
}

struct HintSplitCase {
    const char* name;
    const char* text;
    std::vector<std::string> hints;
};

TEST(HintTest, TheHintsAreTheLinesOfTheText) {
    const HintSplitCase cases[] = {
        {"one line", "Build towers", {"Build towers"}},
        {"ends with a line feed: an empty last entry", "A\nB\n", {"A", "B", ""}},
        {"Windows line ends", "A\r\nB", {"A", "B"}},
        {"a blank line between", "A\n\nB", {"A", "", "B"}},
        {"nothing", "", {""}},
    };
    for (const HintSplitCase& c : cases) EXPECT_EQ(Hint::SplitHints(c.text), c.hints) << c.name;
}

TEST(HintTest, TheShippedHintsAreAllDrawableAndTheDrawIsEven) {
    std::optional<std::string> text = Resources::LoadText("hints");
    ASSERT_TRUE(text);
    const std::vector<std::string> hints = Hint::SplitHints(*text);
    EXPECT_GE(hints.size(), 40u);
    for (const std::string& h : hints) {
        EXPECT_FALSE(h.empty()) << "a bare \"Hint: \" (a blank line, or a final line feed)";
        EXPECT_LE(h.size(), 120u) << "too long for the band: " << h;
    }

    Hint hint;
    hint.hints = {"a", "b", "c", "d"};
    // The fixed seed makes the counts the same on every run.
    Random::InitState(7);
    int seen[4] = {};
    for (int i = 0; i < 4000; ++i) ++seen[hint.GenerateRandomHint()[0] - 'a'];
    // 4000 draws over 4 hints give 1000 each on average. The standard deviation is about 27, so
    // 120 leaves an even draw ample room and still catches a hint that is favoured or left out.
    for (int n : seen) EXPECT_NEAR(n, 1000, 120);
}

}  // namespace
}  // namespace dw::testing
