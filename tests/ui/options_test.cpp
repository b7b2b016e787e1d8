// Music and sound options of the pause menu, kept in the stored settings.

#include <gtest/gtest.h>

#include "../match/match_fixture.h"
#include "persistence/setting_keys.h"
#include "platform/audio/audio_source.h"

namespace dw::testing {
namespace {

// Mute and volume are stored apart: with the mute flag at 1 and a volume of 0.6, the slider shows
// 0.6 while the music itself plays at 0. The flag must still be 1 after the set-up has moved the
// slider.
TEST(Options, SetUpReadsTheStoredVolumesWithoutUnmuting) {
    MatchFixture m({.beforeLoad = [] {
        settings::kMusicMuted.Set(1);
        settings::kMusicVolume.Set(0.6f);
    }});
    UI& ui = m.ui();
    EXPECT_FALSE(ui.musicOn) << "the set-up's own slider change does not unmute";
    EXPECT_EQ(settings::kMusicMuted.Get(), 1);
    EXPECT_FLOAT_EQ(ui.musicVolumeSlider->value(), 0.6f);
    EXPECT_FLOAT_EQ(ui.musicController->volume, 0) << "muted music is silent";
    EXPECT_TRUE(ui.soundsOn);
    EXPECT_FLOAT_EQ(m.gc().soundPlayer->volume, 0.1f)
        << "sounds on: the set-up volume, stored by its slider";
}

// A toggle mutes and sets the player's volume to 0; moving the slider afterwards must undo the
// mute, store the new volume and apply it at once.
TEST(Options, MovingASliderWhileMutedUnmutesAndStores) {
    MatchFixture m;
    UI& ui = m.ui();
    ui.ToggleMusic();
    EXPECT_FALSE(ui.musicOn);
    EXPECT_EQ(settings::kMusicMuted.Get(), 1);
    ui.musicVolumeSlider->SetValue(0.3f);
    EXPECT_TRUE(ui.musicOn);
    EXPECT_EQ(settings::kMusicMuted.Get(), 0);
    EXPECT_FLOAT_EQ(settings::kMusicVolume.Get(), 0.3f);
    EXPECT_FLOAT_EQ(ui.musicController->volume, 0.3f);

    ui.ToggleSounds();
    EXPECT_FLOAT_EQ(m.gc().soundPlayer->volume, 0);
    ui.soundVolumeSlider->SetValue(0.8f);
    EXPECT_TRUE(ui.soundsOn);
    EXPECT_FLOAT_EQ(m.gc().soundPlayer->volume, 0.8f);
    // One sound slider drives two players, so the sandstorm's own player has to follow as well.
    EXPECT_FLOAT_EQ(m.gc().sandstormSoundPlayer->volume, 0.8f);
}

TEST(Options, RoundHintsCanBeSwitchedOff) {
    MatchFixture m;
    UI& ui = m.ui();
    ui.CloseTutorial();  // hints wait while the first match's tutorial is up
    ui.ToggleRoundInfo();
    EXPECT_FALSE(ui.showRoundInfo);
    EXPECT_EQ(settings::kShowRoundInfo.Get(), 0);
    ui.DisplayRoundInfo("Mummies ahead");
    EXPECT_FALSE(ui.infoScrollIsVisible);
    // Hints go back on before the blank text is tried; otherwise the scroll would stay shut
    // because of the option and not because of the blank. The last call then opens it with the
    // very text that was refused above.
    ui.ToggleRoundInfo();
    ui.DisplayRoundInfo("   ");
    EXPECT_FALSE(ui.infoScrollIsVisible) << "a blank hint does not open the scroll";
    ui.DisplayRoundInfo("Mummies ahead");
    EXPECT_TRUE(ui.infoScrollIsVisible);
}

}  // namespace
}  // namespace dw::testing
