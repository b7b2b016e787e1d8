/*
 * Checks the typed settings keys: the defaults they give when nothing is stored, which keys a
 * progress reset touches, and how stored numbers outside a key's range are read. The tests either
 * set values through the keys or write a settings file into the fixture's folder and reload it,
 * then read back with Get. Stored state is shared by the key objects, so the order of setting,
 * resetting and reading matters.
 */
#include <gtest/gtest.h>

#include "persistence/setting_keys.h"
#include "save_folder.h"

namespace dw {
namespace {

using SettingKeysTest = testing::SaveFolderTest;

TEST_F(SettingKeysTest, UnsetKeysReadAsTheirReadersDefaults) {
    // These reads must come before the first Set, as a stored value would hide the default.
    EXPECT_EQ(settings::kFirstStartup.Get(), 1);
    EXPECT_EQ(settings::kPlayIntroOnStartup.Get(), 1);
    EXPECT_EQ(settings::kLoadingScreenClickReady.Get(), 1);
    EXPECT_EQ(settings::kShowRoundInfo.Get(), 1);
    EXPECT_EQ(settings::kSoundMuted.Get(), 0);
    EXPECT_EQ(settings::kMusicVolume.Get(), 0.2f);
    // A default passed to Get replaces the key's own: the same unset key gives 0.2 above and 0.25
    // here.
    EXPECT_EQ(settings::kMusicVolume.Get(settings::kMusicVolumeWhenMatchTurnsMusicOn), 0.25f);
    EXPECT_EQ(settings::kSoundVolume.Get(), 0.5f);
    EXPECT_EQ(settings::kSoundVolume.Get(settings::kSoundVolumeAtMatchSetUp), 0.1f);
    settings::kMusicVolume.Set(0.7f);
    // Once a value is stored, neither default counts.
    EXPECT_EQ(settings::kMusicVolume.Get(settings::kMusicVolumeAtMatchSetUp), 0.7f);
    EXPECT_TRUE(settings::kMusicVolume.IsSet());
    // Deleting makes the key unset again, which is not the same as storing 0.
    settings::kMusicVolume.Delete();
    EXPECT_FALSE(settings::kMusicVolume.IsSet());
}

TEST_F(SettingKeysTest, ResettingProgressClearsExactlyTheProgressKeys) {
    // The first six keys are to be cleared and the last four kept. They start with values other
    // than the cleared or default ones, so both a missed reset and an unwanted one can be seen.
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
        // The fallback of 7 tells a stored 0 from a key that was merely deleted, which would read
        // as 7.
        EXPECT_EQ(key.Get(7), 0) << key.key;  // stored as the integer 0
    }
    EXPECT_EQ(settings::kSurvivalTimePlayed.Get(7.0f), 0.0f);  // stored as the float 0
    EXPECT_EQ(settings::kTutorialPlayed.Get(), 1);
    EXPECT_EQ(settings::kFirstStartup.Get(), 0);
    EXPECT_EQ(settings::kSoundVolume.Get(), 0.9f);
    EXPECT_EQ(settings::kMap1x.Get(), -3.5f);
}

// A settings file edited by hand (or damaged into sound lines) may hold any number; one the
// game never writes reads as the reader's default, so no volume is NaN and no counter overflows.
TEST_F(SettingKeysTest, ValuesTheGameNeverWritesReadAsTheDefault) {
    // After the header, a line holds a type letter (i or f), a key and a value. The numbers lie
    // outside what their keys accept, for example a volume of 7.5 where 1.0 is the top, except
    // map2x, which shows that a good line among bad ones still counts.
    dir.Write("settings.txt",
              "dunewatch-settings 1\n"
              "f musicVolume nan\n"
              "f soundVolume 7.5\n"
              "i secondsPlayed 2147483647\n"
              "i mummiesBullied -4\n"
              "f survivalTimePlayed -inf\n"
              "i pyramidPointerEnabled 9\n"
              "f map1x inf\n"
              "f map2x -2.5\n");
    // The file was written behind the back of the settings store, so it has to be loaded before
    // the keys can see it.
    StoredSettings::Reload();
    EXPECT_EQ(settings::kMusicVolume.Get(), 0.2f);
    // A refused value acts like an unset one, so the caller's default of 0.1 applies here and not
    // the key's 0.2.
    EXPECT_EQ(settings::kMusicVolume.Get(settings::kMusicVolumeAtMatchSetUp), 0.1f);
    EXPECT_EQ(settings::kSoundVolume.Get(), 0.5f);
    EXPECT_EQ(settings::kSecondsPlayed.Get(), 0);
    EXPECT_EQ(settings::kMummiesBullied.Get(), 0);
    EXPECT_EQ(settings::kSurvivalTimePlayed.Get(), 0.0f);
    EXPECT_EQ(settings::kPyramidPointerEnabled.Get(), 0);
    EXPECT_EQ(settings::kMap1x.Get(), 0.0f);
    EXPECT_EQ(settings::kMap2x.Get(), -2.5f) << "values in range are kept";
    // The limits themselves are values the game may write.
    settings::kSoundVolume.Set(1.0f);
    // The largest count is accepted, while the 2147483647 in the file above was not, so the limit
    // lies below the int32 maximum.
    settings::kSecondsPlayed.Set(settings::kMaxCount);
    EXPECT_EQ(settings::kSoundVolume.Get(), 1.0f);
    EXPECT_EQ(settings::kSecondsPlayed.Get(), settings::kMaxCount);
}

}  // namespace
}  // namespace dw
