#pragma once

#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include "platform/store/stored_settings.h"

namespace dw {

// One key of the stored settings with the type its value is kept as (integers and floats are
// stored apart), its usual default and the range of values that make sense for it. Every read
// goes to the store, so each write is seen by the next read.
template <class T>
struct Setting {
    std::string_view key;
    T defaultValue;
    // A stored value outside [minValue, maxValue], or a float that is not finite, was not
    // written by the game: it reads as the reader's default.
    T minValue = std::numeric_limits<T>::lowest();
    T maxValue = std::numeric_limits<T>::max();

    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>);

    T Get() const { return Get(defaultValue); }
    // For the readers that use their own default (see the volume keys).
    T Get(T readerDefault) const {
        T value;
        if constexpr (std::is_same_v<T, int>) {
            value = StoredSettings::GetInt(key, readerDefault);
        } else {
            value = StoredSettings::GetFloat(key, readerDefault);
            if (!std::isfinite(value)) return readerDefault;
        }
        return value < minValue || value > maxValue ? readerDefault : value;
    }
    void Set(T value) const {
        if constexpr (std::is_same_v<T, int>) {
            StoredSettings::SetInt(key, value);
        } else {
            StoredSettings::SetFloat(key, value);
        }
    }
    void Delete() const { StoredSettings::DeleteKey(key); }
    bool IsSet() const { return StoredSettings::HasKey(key); }
};

using IntSetting = Setting<int>;
using FloatSetting = Setting<float>;

// Every stored setting of the game. Integer flags read as true when non-zero, except the two
// mute keys, which mean "muted" only when exactly 1.
namespace settings {

// Counters that go up by one now and then stay far below the Int32 limit (1e9 seconds are
// over 30 years), so one more never overflows.
inline constexpr int kMaxCount = 1'000'000'000;
// Scroll positions of the map pages, in interface units: far beyond any page's width.
inline constexpr float kMaxScroll = 1e6f;

inline constexpr IntSetting kSoundMuted{"soundMuted", 0};
inline constexpr IntSetting kMusicMuted{"musicMuted", 0};
// The volumes' default depends on the reader: the main menu's start reads the key default,
// the others read with the constants below.
inline constexpr FloatSetting kMusicVolume{"musicVolume", 0.2f, 0.0f, 1.0f};
inline constexpr FloatSetting kSoundVolume{"soundVolume", 0.5f, 0.0f, 1.0f};
inline constexpr float kMusicVolumeWhenMenuTurnsMusicOn = 0.1f;
inline constexpr float kMusicVolumeAtMatchSetUp = 0.1f;
inline constexpr float kMusicVolumeWhenMatchTurnsMusicOn = 0.25f;
inline constexpr float kSoundVolumeWhenMatchTurnsSoundOn = 0.5f;
inline constexpr float kSoundVolumeWhenMenuTurnsSoundOn = 0.1f;
inline constexpr float kSoundVolumeAtMatchSetUp = 0.1f;
inline constexpr float kSoundVolumeAfterSandstormFade = 0.1f;

inline constexpr IntSetting kSecondsPlayed{"secondsPlayed", 0, 0, kMaxCount};
inline constexpr FloatSetting kSurvivalTimePlayed{"survivalTimePlayed", 0.0f, 0.0f, 1e12f};
inline constexpr IntSetting kMummiesBullied{"mummiesBullied", 0, 0, kMaxCount};
// 0: the pointer to the second map page not shown yet, 1: shown, -1: dismissed for good.
inline constexpr IntSetting kPyramidPointerEnabled{"pyramidPointerEnabled", 0, -1, 1};
inline constexpr IntSetting kDlcCameraAnimPlayed{"dlcCameraAnimPlayed", 0};
inline constexpr FloatSetting kMap1x{"map1x", 0.0f, -kMaxScroll, kMaxScroll};
inline constexpr FloatSetting kMap2x{"map2x", 0.0f, -kMaxScroll, kMaxScroll};
inline constexpr IntSetting kMap2Visible{"map2visible", 0};
inline constexpr IntSetting kFirstStartup{"firstStartup", 1};
inline constexpr IntSetting kPlayIntroOnStartup{"playIntroOnStartup", 1};
inline constexpr IntSetting kLoadingScreenClickReady{"loadingScreenClickReady", 1};
inline constexpr IntSetting kTutorialPlayed{"tutorialPlayed", 0};
inline constexpr IntSetting kShowRoundInfo{"showRoundInfo", 1};
inline constexpr IntSetting kOutroTriggeredFromTreasury{"OutroTriggeredFromTreasury", 0};
// Options of the match's pop-ups: "+12" in gold where a kill pays, and the damage of each hit
// over the enemy hit. 1 on, 0 off.
inline constexpr IntSetting kGoldPopups{"goldPopups", 1, 0, 1};
inline constexpr IntSetting kDamageNumbers{"damageNumbers", 0, 0, 1};

// What deleting all progress does to the settings: exactly the lifetime counters and the
// one-time flags of the progress go back to 0 (as integers, "survivalTimePlayed" as a float);
// options keep their values.
void ResetProgressSettings();

}  // namespace settings
}  // namespace dw
