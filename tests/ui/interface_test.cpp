// Button clicks, the first match's tutorial and that every button shown does something.

#include <gtest/gtest.h>

#include "content/game_sounds.h"
#include "match/match_fixture.h"
#include "persistence/setting_keys.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/headless/silent_audio_backend.h"
#include "ui/button_click.h"

namespace dw::testing {
namespace {

using Kind = SilentAudioBackend::Kind;

// Clicks heard so far and the volume of the last one.
struct Clicks {
    int count = 0;
    // -1 means no click so far, which keeps it apart from a click played at volume 0.
    float lastVolume = -1;
};
Clicks HeardClicks(const SilentAudioBackend& backend) {
    Clicks c;
    // Walks the backend's whole record, so the count adds up over the test and the last match
    // gives the volume. Only clips whose name starts with "click" count.
    for (const auto& e : backend.Of(Kind::PlayOneShot))
        if (e.clip.rfind("click", 0) == 0) ++c.count, c.lastVolume = e.volume;
    return c;
}

TEST(ButtonClicks, ButtonsClickAtTheSoundVolumeAndNotWhileSoundsAreOff) {
    SynthesizeInterfaceSounds();
    auto owned = std::make_unique<SilentAudioBackend>();
    // Taken before the move below, which leaves `owned` empty; the reference holds for as long as
    // the backend stays installed.
    SilentAudioBackend& backend = *owned;
    AudioBackend::Install(std::move(owned));
    {
        // The inner block destroys the match before the backend it plays through is removed.
        MatchFixture m({.beforeLoad = [] { settings::kSoundVolume.Set(0.4f); }});
        UI& ui = m.ui();
        ui.optionsButton->Press();
        EXPECT_EQ(HeardClicks(backend).count, 1);
        EXPECT_FLOAT_EQ(HeardClicks(backend).lastVolume, 0.4f);
        ui.soundToggleButton->Press();
        ui.closeOptionsButton->Press();
        Clicks c = HeardClicks(backend);
        // Silence shows as a click recorded at volume 0, so the volume is compared and not the
        // count.
        EXPECT_EQ(c.lastVolume, 0) << "no click is heard with sounds off";
        ui.optionsButton->Press();
        // A second toggle must bring back the player's 0.4, not some default volume.
        ui.soundToggleButton->Press();
        ui.closeOptionsButton->Press();
        EXPECT_FLOAT_EQ(HeardClicks(backend).lastVolume, 0.4f)
            << "heard again once they are back on";
        EXPECT_NE(ui.closeOptionsButton->gameObject().GetComponent<ButtonClick>(), nullptr);
        EXPECT_EQ(ui.sellButton->gameObject().GetComponent<ButtonClick>(), nullptr)
            << "selling has its own sound";
        EXPECT_EQ(ui.optionsMenuBackround->gameObject().GetComponent<ButtonClick>(), nullptr)
            << "a backdrop is no button to the player";
    }
    AudioBackend::Install(nullptr);
    AudioClip::ClearAll();
}

TEST(Tutorial, ShownInTheFirstCampaignMatchOnlyUntilGotIt) {
    MatchFixture first;
    GameController& gc = first.gc();
    ASSERT_TRUE(gc.tutorialObject);
    EXPECT_TRUE(gc.tutorialObject->activeSelf());
    EXPECT_TRUE(first.ui().tutPcText->activeSelf()) << "the pointer text on the desktop";
    EXPECT_FALSE(first.ui().tutMobileText->activeSelf());
    // Already set while the tutorial is still on screen, so closing it is not what marks it as
    // played.
    EXPECT_EQ(settings::kTutorialPlayed.Get(), 1);
    first.ui().closeTutorialButton->Press();
    EXPECT_FALSE(gc.tutorialObject->activeSelf());

    // The next match in the same data folder: the map reloads and the tutorial stays away.
    first.ui().RestartLevel();
    first.game.Frames(2);
    // The controller is fetched again through the fixture, since the reload replaces the map that
    // `gc` above came from.
    EXPECT_FALSE(first.gc().tutorialObject->activeSelf());
}

TEST(Tutorial, NeverInSurvivalOrSandbox) {
    for (bool survival : {true, false}) {
        // The loop value picks one mode per pass: true gives a survival match, false a sandbox
        // match.
        MatchFixture m({.survival = survival, .sandbox = !survival});
        EXPECT_FALSE(m.gc().tutorialObject->activeSelf());
        EXPECT_EQ(settings::kTutorialPlayed.Get(), 0) << "kept for the first campaign match";
    }
}

TEST(Interface, EveryButtonOfTheHudAndTheScreensDoesSomething) {
    MatchFixture m;
    for (const char* canvas : {"HUD", "Screens"})
        for (Button* b : m.game.scene().Find(canvas)->GetComponentsInChildren<Button>(true)) {
            // A click sound listens once its object has first been shown; it is no operation.
            bool woken = b->gameObject().activeInHierarchy();
            // The sound's own listener is subtracted so that it cannot pass for an operation. A
            // button with a sound and one action gives 2 - 1 + 0 = 1 and passes; one with only the
            // sound gives 1 - 1 + 0 = 0 and fails. For a button never shown, subtracting would
            // wrongly turn a single real action into 0.
            int sound = woken && b->gameObject().GetComponent<ButtonClick>() ? 1 : 0;
            // A button that acts on press and has no click listener still passes: 0 - 0 + 1 = 1.
            int held = b->onPointerDown.listenerCount();  // buttons that act while held
            EXPECT_GT(b->onClick.listenerCount() - sound + held, 0)
                << b->gameObject().name() << " does nothing";
        }
}

}  // namespace
}  // namespace dw::testing
