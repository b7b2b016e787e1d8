// A button's click: one of its first four clips, each drawn about as often over a seeded run.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "content/game_sounds.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/headless/silent_audio_backend.h"
#include "platform/random.h"
#include "platform/ui/button.h"
#include "testkit/headless_game.h"
#include "ui/button_click.h"

namespace dw::testing {
namespace {

// Presses a button 400 times in a game seeded with 7 and reads from the recording audio backend
// which clips were played. A fifth clip is added to the list to show that the draw stops at the
// first four.
TEST(ButtonClickSound, EachPressPlaysOneOfTheFirstFourClips) {
    SynthesizeInterfaceSounds();
    auto owned = std::make_unique<SilentAudioBackend>();
    // Taken before the move, because owned is null afterwards; the reference serves to read the
    // recorded plays later.
    SilentAudioBackend& backend = *owned;
    AudioBackend::Install(std::move(owned));
    {
        HeadlessGame game(7);
        GameObject& o = game.Create("Button");
        auto& button = o.AddComponent<Button>();
        auto& player = o.AddComponent<AudioSource>();
        auto& click = o.AddComponent<ButtonClick>();
        click.soundPlayer = &player;
        click.sounds = ButtonClickSounds();
        for (const auto& clip : click.sounds) ASSERT_NE(clip, nullptr);
        // A fifth clip is never drawn.
        click.sounds.push_back(AudioClip::Synthesize("fifth_click", {0.1f, -0.1f}));
        constexpr int kPresses = 400;
        for (int i = 0; i < kPresses; ++i) button.Press();

        std::map<std::string, int> heard;
        for (const auto& e : backend.Of(SilentAudioBackend::Kind::PlayOneShot)) ++heard[e.clip];
        EXPECT_EQ(heard.size(), 4u);
        // An even draw gives about 100 plays a clip. The bar is more than 50, loose enough for
        // chance but too high for a clip that is hardly drawn.
        for (const char* name : {"click1", "click2", "click3", "click4"})
            EXPECT_GT(heard[name], kPresses / 8) << name << " is drawn about a quarter of the time";
        EXPECT_EQ(heard.count("fifth_click"), 0u);
    }
    // Removed only after the inner block has ended, so the game is torn down while its audio
    // backend is still installed.
    AudioBackend::Install(nullptr);
}

}  // namespace
}  // namespace dw::testing
