// The intro at the first start-up and the ending after the last map: their steps, the skip,
// the music and the title screen they hand over to; the privacy page; and how scripts meet the
// loading screen and the intro.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/game_sounds.h"
#include "content/intro_scenes.h"
#include "content/main_menu_scene.h"
#include "content/map_scene.h"
#include "data/attribute_manager.h"
#include "devtools/match_script.h"
#include "frontend/intro_manager.h"
#include "frontend/loading_screen.h"
#include "frontend/main_menu.h"
#include "frontend/privacy_policy.h"
#include "match/game_controller.h"
#include "menu_kit.h"
#include "persistence/setting_keys.h"
#include "platform/application.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "testkit/headless_game.h"
#include "ui/ui.h"

namespace dw::testing {
namespace {

// Opens the main menu in a headless game and follows the story sequences by their step index, the
// steps showing, the music and the screen's keep-awake flag. The tests move time by whole seconds,
// coarse frames or single frames, and press buttons directly or through a script. Scenes must be
// registered before a menu is opened, and the settings that decide whether the intro plays are set
// before that too. Application and menu state is static, so it is put back after each test.
class StoryTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(RegisterMenuScenes()); }
    void TearDown() override {
        // These statics outlive the fixture. The URL opener matters most, because a test may
        // install a lambda that refers to its own local variables, which are gone by the time this
        // runs.
        ResetMenuStatics();
        Application::SetKeepAwake(false);
        Application::SetUrlOpener(nullptr);
    }

    MainMenu& Open() { return OpenMainMenu(game); }
    // The intro's manager sits on a child of introObject, while the ending's sits on outroObject
    // itself. Switching off the intro's manager therefore leaves introObject active, whereas the
    // ending goes away as a whole.
    static IntroManager& Intro(MainMenu& menu) {
        return *menu.introObject->FindChild("IntroManager")->GetComponent<IntroManager>();
    }
    static IntroManager& Outro(MainMenu& menu) {
        return *menu.outroObject->GetComponent<IntroManager>();
    }
    // The indices of the steps shown.
    static std::vector<int> ShownSteps(const IntroManager& m) {
        // Collecting the indices of the shown steps lets a comparison with a one-element list
        // prove two things at once: the wanted step shows, and the others are hidden.
        std::vector<int> shown;
        for (size_t i = 0; i < m.scenes.size(); ++i)
            if (Shown(m.scenes[i])) shown.push_back(static_cast<int>(i));
        return shown;
    }
    static bool Plays(const MainMenu& menu, const std::shared_ptr<const AudioClip>& clip) {
        // Clips are compared by pointer, so the controller must hold the very track the menu
        // names, not one that sounds alike.
        return menu.musicController && menu.musicController->clip == clip &&
               menu.musicController->isPlaying();
    }
    // Runs coarse frames (the menu's frames are dear under the sanitizers) until the sequence
    // shows `step`; the real time that took.
    float CoarseSecondsUntil(const IntroManager& m, int step) {
        return RunCoarseFrames([&] { return m.current == step; });
    }
    template <class Done>
    float RunCoarseFrames(Done done) {
        // Time is counted in steps of 0.05 seconds, so a result can overshoot the true moment by
        // about one frame. The callers' tolerance of 0.2 seconds leaves room for that.
        constexpr float kCoarseFrame = 0.05f;
        float t = 0;
        // The condition is tested before the first frame, so one that already holds returns 0. One
        // that is not met returns about twice the ending's step length, which fails an ending
        // step's time check instead of looping forever.
        while (!done() && t < 2 * kOutroStepSeconds) {
            game.Frame(kCoarseFrame);
            t += kCoarseFrame;
        }
        return t;
    }
    static bool SkipShown(const IntroManager& m) {
        // The button counts as shown when its parents are active too, so switching off the
        // manager's object above it also hides the skip.
        return m.skipButton && m.skipButton->gameObject().activeInHierarchy();
    }

    HeadlessGame game;
};

TEST_F(StoryTest, TheIntroPlaysItsStepsAndLeavesTheLastShowing) {
    SynthesizeGameSounds();  // the tracks the menu plays
    MainMenu& menu = Open();
    IntroManager& intro = Intro(menu);
    // Thirteen steps run from index 0 to 12. The last one is the step that stays, which is why the
    // loop below ends at 12.
    ASSERT_EQ(intro.scenes.size(), 13u);
    EXPECT_TRUE(menu.introObject->activeInHierarchy()) << "the very first start plays the intro";
    EXPECT_EQ(ShownSteps(intro), std::vector<int>{0});
    EXPECT_TRUE(Plays(menu, menu.introSoundTrack));
    EXPECT_TRUE(Application::KeepAwake());
    EXPECT_FALSE(SkipShown(intro));
    // These 1.2 seconds come out of the first step's time, so the loop expects step 1 that much
    // sooner than a full step length.
    game.Advance(1.2f);
    EXPECT_TRUE(SkipShown(intro)) << "the first step offers the skip";

    for (int step = 1; step <= 12; ++step) {
        // This runs before time moves on, while step 11 is still showing, and so proves the
        // intro's track lasts right up to the change into step 12.
        if (step == 12) {
            EXPECT_TRUE(Plays(menu, menu.introSoundTrack)) << "until step 11 ends";
        }
        const float took = CoarseSecondsUntil(intro, step);
        EXPECT_NEAR(took, step == 1 ? kIntroStepSeconds - 1.2f : kIntroStepSeconds, 0.2f) << step;
        EXPECT_EQ(ShownSteps(intro), std::vector<int>{step});
    }
    EXPECT_EQ(ShownSteps(intro), std::vector<int>{12});
    // Step 12 ends the sequence as soon as it is reached: the manager is off and the menu's music
    // plays without a further step length passing.
    EXPECT_FALSE(intro.gameObject().activeSelf()) << "the manager and its skip are gone";
    EXPECT_TRUE(Plays(menu, menu.mainMenuSoundtrack));
    EXPECT_EQ(menu.ShownPage(), "title");
    game.Advance(10);
    EXPECT_EQ(intro.current, 12) << "nothing moves the sequence on any more";
}

TEST_F(StoryTest, SkippingShowsTheLastStepAndStartsTheMenuMusicAtOnce) {
    SynthesizeGameSounds();  // the tracks the menu plays
    MainMenu& menu = Open();
    IntroManager& intro = Intro(menu);
    // Two full steps and 1.2 seconds put the sequence 1.2 seconds into step 2, long enough for the
    // skip to be offered there as well.
    game.Advance(1.2f + 2 * kIntroStepSeconds);
    ASSERT_EQ(intro.current, 2);
    ASSERT_TRUE(SkipShown(intro));
    // No frame runs between the press and the checks below, so the jump to step 12, the change of
    // music and the release of the screen must all happen inside the button's handler.
    intro.skipButton->Press();
    EXPECT_EQ(intro.current, 12);
    EXPECT_EQ(ShownSteps(intro), std::vector<int>{12});
    EXPECT_TRUE(Plays(menu, menu.mainMenuSoundtrack));
    EXPECT_FALSE(Application::KeepAwake()) << "the screen may sleep again";
    EXPECT_FALSE(intro.gameObject().activeSelf());
    // Time passes after the skip to show that no timer left from the interrupted step moves the
    // sequence on.
    game.Advance(3);
    EXPECT_EQ(intro.current, 12);
}

TEST_F(StoryTest, WithoutTheIntroDueTheTitleShowsAtOnce) {
    SynthesizeGameSounds();  // the tracks the menu plays
    // Both settings are cleared before the menu opens, so neither the first start nor the request
    // to play the intro at start-up can bring it up.
    settings::kFirstStartup.Set(0);
    settings::kPlayIntroOnStartup.Set(0);
    MainMenu& menu = Open();
    EXPECT_FALSE(menu.introObject->activeSelf());
    EXPECT_TRUE(Plays(menu, menu.mainMenuSoundtrack));
    EXPECT_FALSE(Application::KeepAwake());
}

TEST_F(StoryTest, TheEndingPlaysFourStepsThenResetsItself) {
    SynthesizeGameSounds();  // the tracks the menu plays
    settings::kFirstStartup.Set(0);
    settings::kPlayIntroOnStartup.Set(0);
    MainMenu& menu = Open();
    IntroManager& outro = Outro(menu);
    ASSERT_EQ(outro.scenes.size(), 4u);
    // The second round proves the reset: it needs the first step, the music and the step times to
    // come out just as they did in the first.
    for (int round = 0; round < 2; ++round) {
        // Opening the map selection first gives the later check of the title page its meaning,
        // since the ending has to close this page to get there.
        menu.OpenMapSelection();
        menu.InitiateOutro();
        game.Frame();
        EXPECT_TRUE(menu.outroObject->activeInHierarchy()) << round;
        EXPECT_TRUE(Plays(menu, menu.outroSoundTrack)) << round;
        EXPECT_TRUE(Application::KeepAwake()) << round;
        EXPECT_EQ(ShownSteps(outro), std::vector<int>{0}) << round;
        // Step 0 is already showing, so three changes reach the last of the four steps. The end of
        // that step has no index of its own and is timed separately.
        for (int step = 1; step <= 3; ++step) {
            EXPECT_NEAR(CoarseSecondsUntil(outro, step), kOutroStepSeconds, 0.2f) << round;
        }
        // The index goes back to 0 instead of on to 4, so the end is recognised by outroObject
        // being switched off.
        const float last = RunCoarseFrames([&] { return !menu.outroObject->activeSelf(); });
        EXPECT_NEAR(last, kOutroStepSeconds, 0.2f) << round;
        EXPECT_EQ(outro.current, 0) << round;
        EXPECT_EQ(ShownSteps(outro), std::vector<int>{0}) << "ready to play again";
        EXPECT_FALSE(outro.skipButton->gameObject().activeSelf());
        EXPECT_TRUE(Shown(outro.outroLogoBlocker)) << "the logo is covered for a moment";
        EXPECT_EQ(menu.ShownPage(), "title") << "the map selection closed";
        EXPECT_TRUE(Plays(menu, menu.mainMenuSoundtrack));
        // The blocker over the logo is still up when the ending closes and must be gone 0.2
        // seconds later, leaving the moving logo showing and the static one hidden.
        game.Advance(0.2f);
        EXPECT_FALSE(Shown(outro.outroLogoBlocker));
        EXPECT_TRUE(Shown(menu.logo));
        EXPECT_FALSE(Shown(menu.staticLogo));
    }
    // Unlike the skipped intro, which lets the screen sleep at once, this check allows 70 seconds
    // for the hold to be released.
    game.Seconds(70);
    EXPECT_FALSE(Application::KeepAwake()) << "the screen may sleep again after the ending";
}

TEST_F(StoryTest, SkippingTheEndingEndsItAndResetsIt) {
    SynthesizeGameSounds();  // the tracks the menu plays
    settings::kFirstStartup.Set(0);
    settings::kPlayIntroOnStartup.Set(0);
    MainMenu& menu = Open();
    IntroManager& outro = Outro(menu);
    menu.InitiateOutro();
    // One step length and half a second land inside step 1, so the skip is tried in the middle of
    // the sequence and not at its start.
    game.Advance(kOutroStepSeconds + 0.5f);
    ASSERT_EQ(outro.current, 1);
    ASSERT_TRUE(SkipShown(outro));
    outro.skipButton->Press();
    // The press alone, without a frame after it, has to close the ending and set it back to step
    // 0.
    EXPECT_FALSE(menu.outroObject->activeSelf());
    EXPECT_EQ(outro.current, 0);
    EXPECT_EQ(ShownSteps(outro), std::vector<int>{0});
    EXPECT_TRUE(Plays(menu, menu.mainMenuSoundtrack));
}

TEST_F(StoryTest, AWonFinalMapLeavesTheNotifierThatPlaysTheEnding) {
    SynthesizeGameSounds();  // the tracks the menu plays
    settings::kFirstStartup.Set(0);
    settings::kPlayIntroOnStartup.Set(0);
    Open();  // a campaign match, chosen from the menu
    ASSERT_TRUE(game.engine().LoadScene(kFinalMapName));
    game.Frame();
    GameObject* main = game.scene().Find("MainController");
    ASSERT_NE(main, nullptr);
    GameController& gc = *main->GetComponent<GameController>();
    ASSERT_TRUE(gc.outroNotifier);
    EXPECT_EQ(gc.outroNotifier->name(), "OutroNotifier");
    // The round state is set by hand so that RoundEnd settles the match at once, without sixty
    // rounds being played.
    gc.roundNumber = 60;
    gc.roundInProgress = true;
    gc.RoundEnd();
    EXPECT_EQ(settings::kOutroTriggeredFromTreasury.Get(), 1);

    // Opening the menu again leaves the final map behind, so the request for the ending has to
    // survive the change of scene.
    MainMenu& menu = Open();
    EXPECT_FALSE(menu.outroObject->activeSelf());
    // The ending is not due at once: it is still off when the menu opens, and 1.1 seconds cover
    // the one-second delay with a little to spare.
    game.Seconds(1.1f);
    EXPECT_TRUE(menu.outroObject->activeInHierarchy()) << "the ending plays a second later";
    EXPECT_TRUE(Plays(menu, menu.outroSoundTrack));
    game.Frame();
    // The notifier must be gone after the ending has started, so it cannot ask for a second one.
    EXPECT_EQ(game.scene().Find("OutroNotifier"), nullptr);
}

TEST_F(StoryTest, ThePrivacyButtonOpensOurPageThroughTheSafeOpener) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    settings::kFirstStartup.Set(0);
    settings::kPlayIntroOnStartup.Set(0);
    MainMenu& menu = Open();
    ASSERT_TRUE(menu.privacyButton);
    ASSERT_TRUE(menu.privacyButton->gameObject().activeInHierarchy());
    menu.privacyButton->Press();
    // Comparing the whole list also proves that one press opens the page once.
    EXPECT_EQ(opened, std::vector<std::string>{kPrivacyPolicyUrl});
}

TEST_F(StoryTest, MatchesLeaveAndRestartThroughTheLoadingScreen) {
    settings::kFirstStartup.Set(0);
    settings::kPlayIntroOnStartup.Set(0);
    // With this setting at 0 the picture leaves by itself, so waiting is enough to get into the
    // map.
    settings::kLoadingScreenClickReady.Set(0);
    Open();
    LoadingScreen* screen = LoadingScreen::Instance();
    ASSERT_NE(screen, nullptr);
    screen->StartScene("Cheops");
    game.Advance(4);
    ASSERT_EQ(game.engine().activeSceneName(), "Cheops");
    UI* ui = game.scene().Find("MainController")->GetComponent<UI>();
    ASSERT_EQ(ui->loadingScreen.Get(), screen) << "the match takes the screen by its tag";

    ui->RestartLevel();
    EXPECT_TRUE(screen->showing());
    // The old controller is noted before time moves on. RestartLevel raises the screen first and
    // the map is replaced in the frames that follow, so a later difference proves a rebuild.
    const GameObject* before = game.scene().Find("MainController");
    game.Advance(4);
    EXPECT_NE(game.scene().Find("MainController"), before) << "the map was opened again";
    EXPECT_FALSE(screen->showing());

    // With the press asked for, the key that dismisses the picture does not start the round.
    settings::kLoadingScreenClickReady.Set(1);
    game.scene().Find("MainController")->GetComponent<UI>()->RestartLevel();
    game.Advance(1);
    ASSERT_TRUE(screen->waitingForPress());
    // The key is held for exactly one frame, so both the loading screen and the match could see
    // the press. The check below makes sure that the screen alone acts on it.
    game.input().KeyDown(KeyCode::Space);
    game.Frame();
    game.input().KeyUp(KeyCode::Space);
    game.Advance(1.1f);
    EXPECT_FALSE(screen->showing());
    // The controller is looked up after the restart, because the one from before belonged to the
    // scene that was replaced.
    GameController* gc = game.scene().Find("MainController")->GetComponent<GameController>();
    EXPECT_FALSE(gc->roundInProgress) << "the press was the picture's";
    // Without this the way back to the menu would wait for a press as well, and four seconds of
    // waiting would not end it.
    settings::kLoadingScreenClickReady.Set(0);

    game.scene().Find("MainController")->GetComponent<UI>()->ReturnToMainMenu();
    EXPECT_TRUE(screen->showing());
    // The screen is already up while the old scene is still active: the picture covers the change
    // before the loading starts.
    EXPECT_EQ(game.engine().activeSceneName(), "Cheops");
    game.Advance(4);
    EXPECT_EQ(game.engine().activeSceneName(), "MainMenu");
}

TEST_F(StoryTest, TheMenuOpensItselfAgainThroughTheLoadingScreen) {
    // As deleting all progress does: the menu asks the loading screen for "MainMenu".
    settings::kLoadingScreenClickReady.Set(0);
    // The chosen map serves as a mark on this menu. A menu that was merely shown again would still
    // carry it.
    Open().selectedScene = "Cheops";
    LoadingScreen* screen = LoadingScreen::Instance();
    ASSERT_EQ(Find("LoadingScreen"), &screen->gameObject());
    screen->StartScene("MainMenu");
    game.Advance(1);
    MainMenu* again = MainMenu::Find(game.scene());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->selectedScene, "") << "a menu built anew";
    EXPECT_EQ(LoadingScreen::Instance(), screen);
    // The loading screen lives on through the change of scene, and building the menu a second time
    // must not add another.
    EXPECT_EQ(game.scene().FindObjectsOfType<LoadingScreen>().size(), 1u);
    game.Advance(3);
    EXPECT_FALSE(screen->showing());
}

TEST_F(StoryTest, AScriptMeetsTheLoadingScreenAndDismissesIt) {
    ASSERT_TRUE(game.engine().LoadScene("MainMenu"));
    // The four state commands sample the title, the map just after loading, the same map five
    // seconds later, and the match once the picture has been dismissed.
    auto lines = RunMenuScript(game,
                               "state\n"
                               "click startButton\n"
                               "click cheopsButton\n"
                               "click easyButton\n"
                               "state\n"
                               "waitreal 5\n"
                               "state\n"
                               "click continueButton\n"
                               "waitreal 1.1\n"
                               "state\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FALSE(lines[0].contains("loading")) << "the intro was skipped for the script";
    EXPECT_EQ(lines[0]["page"], "title");
    EXPECT_EQ(lines[1]["map"], "Cheops") << "the click ends once the map is in";
    EXPECT_EQ(lines[1]["loading"], true);
    // Five seconds change nothing, so it takes the click on continueButton to remove the picture.
    EXPECT_EQ(lines[2]["loading"], true) << "it waits for a press";
    EXPECT_FALSE(lines[3].contains("loading"));
}

TEST_F(StoryTest, AScriptThatClicksSkipWatchesTheIntro) {
    SynthesizeGameSounds();  // the tracks the menu plays
    ASSERT_TRUE(game.engine().LoadScene("MainMenu"));
    // Naming skipButton in the script is what keeps the intro playing here; the script before this
    // one does not mention it and goes straight to the title. The six seconds give the button time
    // to appear.
    auto lines = RunMenuScript(game, "waitreal 6\nclick skipButton\nstate\n");
    ASSERT_EQ(lines.size(), 1u);
    MainMenu* menu = MainMenu::Find(game.scene());
    ASSERT_NE(menu, nullptr);
    IntroManager& intro = Intro(*menu);
    EXPECT_EQ(intro.current, 12) << "skipped by the script's click";
    EXPECT_TRUE(Plays(*menu, menu->mainMenuSoundtrack));
}

}  // namespace
}  // namespace dw::testing
