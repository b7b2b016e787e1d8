#include <gtest/gtest.h>

#include "persistence/setting_keys.h"
#include "save_folder.h"

namespace dw {
namespace {

using SettingKeysTest = testing::SaveFolderTest;

TEST_F(SettingKeysTest, UnsetKeysReadAsTheirReadersDefaults) {
    EXPECT_EQ(settings::kFirstStartup.Get(), 1);
    EXPECT_EQ(settings::kPlayIntroOnStartup.Get(), 1);
    EXPECT_EQ(settings::kLoadingScreenClickReady.Get(), 1);
    EXPECT_EQ(settings::kShowRoundInfo.Get(), 1);
    EXPECT_EQ(settings::kSoundMuted.Get(), 0);
    EXPECT_EQ(settings::kMusicVolume.Get(), 0.2f);
    EXPECT_EQ(settings::kMusicVolume.Get(settings::kMusicVolumeWhenMatchTurnsMusicOn), 0.25f);
    EXPECT_EQ(settings::kSoundVolume.Get(), 0.5f);
    EXPECT_EQ(settings::kSoundVolume.Get(settings::kSoundVolumeAtMatchSetUp), 0.1f);
    settings::kMusicVolume.Set(0.7f);
    EXPECT_EQ(settings::kMusicVolume.Get(settings::kMusicVolumeAtMatchSetUp), 0.7f);
    EXPECT_TRUE(settings::kMusicVolume.IsSet());
    settings::kMusicVolume.Delete();
    EXPECT_FALSE(settings::kMusicVolume.IsSet());
}

TEST_F(SettingKeysTest, ResettingProgressClearsExactlyTheProgressKeys) {
    settings::kOutroTriggeredFromTreasury.Set(1);
    settings::kSecondsPlayed.Set(5000);
    settings::kMummiesBullied.Set(12);
    settings::kPyramidPointerEnabled.Set(-1);
    settings::kDlcCameraAnimPlayed.Set(1);
    settings::kSurvivalTimePlayed.Set(321.5f);
    settings::kTutorialPlayed.Set(1);
    settings::kFirstStartup.Set(0);
    settings::kSoundVolume.Set(0.9f);
    settings::kMap1x.Set(-3.5f);

    settings::ResetProgressSettings();

    for (const IntSetting& key : {settings::kOutroTriggeredFromTreasury, settings::kSecondsPlayed,
                                  settings::kMummiesBullied, settings::kPyramidPointerEnabled,
                                  settings::kDlcCameraAnimPlayed}) {
        EXPECT_TRUE(key.IsSet()) << key.key;
        EXPECT_EQ(key.Get(7), 0) << key.key;  // stored as the integer 0
    }
    EXPECT_EQ(settings::kSurvivalTimePlayed.Get(7.0f), 0.0f);  // stored as the float 0
    EXPECT_EQ(settings::kTutorialPlayed.Get(), 1);
    EXPECT_EQ(settings::kFirstStartup.Get(), 0);
    EXPECT_EQ(settings::kSoundVolume.Get(), 0.9f);
    EXPECT_EQ(settings::kMap1x.Get(), -3.5f);
}

}  // namespace
}  // namespace dw
