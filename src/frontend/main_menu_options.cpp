// MainMenu: the options (music and sound, their volumes, the intro and the loading-screen
// press), the tutorial hints, the statistics page, the menu's sounds and deleting all progress.

#include <cmath>
#include <cstdio>
#include <string>

#include "frontend/loading_screen.h"
#include "frontend/main_menu.h"
#include "persistence/progress_files.h"
#include "persistence/setting_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/random.h"
#include "platform/ui/image.h"
#include "ui/audio_switch.h"

namespace dw {

namespace {

// An unset text reference is skipped without a word, so the callers below pass their fields
// unchecked.
void SetOptionsText(const Ref<Text>& t, std::string text) {
    if (Text* p = t.Get()) p->text = std::move(text);
}

// The picture is swapped on the Image of the button's own object; a button without one keeps its
// look.
void ShowButtonSprite(const Ref<Button>& b, const Sprite& sprite) {
    if (Button* button = b.Get())
        if (auto* image = button->gameObject().GetComponent<Image>()) image->sprite = sprite;
}

// Takes a reference to a component but switches the whole object it sits on, so picture and press
// area go together.
template <class T>
void ShowOptionsComponent(const Ref<T>& c, bool shown) {
    if (T* p = c.Get()) p->gameObject().SetActive(shown);
}

// Whole milliseconds of a time in seconds; none (0) for a time below zero or not a number.
long long MenuWholeMilliseconds(float seconds) {
    // Infinity fails the finite test and gives 0 as well. The value is widened to double before
    // scaling, so the product is not first rounded to float precision: 83.456 seconds gives 83456.
    return std::isfinite(seconds) && seconds > 0
               ? std::llround(static_cast<double>(seconds) * 1000.0)
               : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Music and sound

void MainMenu::SetMusic(bool value) {
    // ToggleMusic derives the next state from this flag, so it has to follow each switch,
    // including the one a slider move causes.
    musicOn = value;
    // SwitchAudio gets the button with its two pictures, the muted and volume settings and a
    // volume for switching on; what it returns is the volume the player must take.
    const float volume =
        SwitchAudio(value, musicToggleButton.Get(), musicIcon, muteMusicIcon, settings::kMusicMuted,
                    settings::kMusicVolume, settings::kMusicVolumeWhenMenuTurnsMusicOn);
    if (AudioSource* m = musicController.Get()) m->volume = volume;
}

void MainMenu::SetSounds(bool value) {
    soundsOn = value;
    // One returned volume serves both effect players, through SetSoundEffectVolume.
    SetSoundEffectVolume(SwitchAudio(value, soundToggleButton.Get(), soundIcon, muteSoundIcon,
                                     settings::kSoundMuted, settings::kSoundVolume,
                                     settings::kSoundVolumeWhenMenuTurnsSoundOn));
}

void MainMenu::ToggleMusic() {
    SetMusic(!musicOn);
}

void MainMenu::ToggleSounds() {
    SetSounds(!soundsOn);
}

void MainMenu::ChangeMusicVolume() {
    // Moving the slider unmutes; the start-up's own setting of the slider does not.
    const std::optional<float> v = MoveVolumeSlider(
        musicVolumeSlider.Get(), initiatingSounds, [this] { SetMusic(true); },
        settings::kMusicVolume);
    // The unmuting callback has already put its own volume on the player by now, so this
    // assignment must come last for the slider's value to stay. Without a returned value the
    // player is left as it was.
    if (AudioSource* m = musicController.Get(); v && m) m->volume = *v;
}

void MainMenu::ChangeSoundVolume() {
    const std::optional<float> v = MoveVolumeSlider(
        soundVolumeSlider.Get(), initiatingSounds, [this] { SetSounds(true); },
        settings::kSoundVolume);
    if (v) SetSoundEffectVolume(*v);
}

// PlaySound uses soundPlayer and the random menu sounds use soundEffectPlayer; setting both here
// keeps one slider in charge of the two.
void MainMenu::SetSoundEffectVolume(float volume) {
    if (AudioSource* p = soundPlayer.Get()) p->volume = volume;
    if (AudioSource* p = soundEffectPlayer.Get()) p->volume = volume;
}

// ---------------------------------------------------------------------------------------------
// The two start-up toggles and the tutorial

void MainMenu::ToggleIntro() {
    // The picture and the stored number are both worked out from the state before the press, so
    // the flip must stay last. With the intro on, the press shows the off picture, stores 0 and
    // then clears the flag.
    ShowButtonSprite(toggleIntroButton,
                     playIntroOnStartup ? introToggleButtonOff : introToggleButtonOn);
    settings::kPlayIntroOnStartup.Set(playIntroOnStartup ? 0 : 1);
    playIntroOnStartup = !playIntroOnStartup;
}

void MainMenu::ToggleLoadingScreenClick() {
    ShowButtonSprite(toggleLoadingScreenClickButton,
                     loadingScreenClickReady ? introToggleButtonOff : introToggleButtonOn);
    // As in ToggleIntro, the old state is still needed here: true stores 0, false stores 1.
    settings::kLoadingScreenClickReady.Set(loadingScreenClickReady ? 0 : 1);
    loadingScreenClickReady = !loadingScreenClickReady;
}

void MainMenu::PlayTutorial() {
    // The hints point at the title screen's buttons, so the options make way for them.
    CloseOptions();
    for (const auto& o : tutButtons) SetShown(o, true);
    // Stored once the hints are shown, not when HideTutorial takes them away.
    settings::kTutorialPlayed.Set(1);
}

void MainMenu::HideTutorial() {
    for (const auto& o : tutButtons) SetShown(o, false);
}

// ---------------------------------------------------------------------------------------------
// Statistics

void MainMenu::UpdateStatsMenuTexts() {
    // Without loaded statistics the texts keep what they hold. Play time and bullied mummies are
    // not set here, because they come from counters of the menu itself.
    if (!stats) return;
    SetOptionsText(enemiesKilledText, std::to_string(stats->enemiesKilled));
    SetOptionsText(totalMoneyEarnedText, std::to_string(stats->totalMoneyEarned));
    SetOptionsText(totalMoneySpentText, std::to_string(stats->totalMoneySpent));
    SetOptionsText(mapsCompletedText, std::to_string(stats->mapsCompleted));
    SetOptionsText(timesFailedText, std::to_string(stats->timesFailed));
    SetOptionsText(sandstormsUsedText, std::to_string(stats->sandstormsUsed));
    SetOptionsText(ironMaidensUsedText, std::to_string(stats->ironMaidensUsed));
}

std::string MainMenu::GetSurvivalTimerString(float survivalTime, bool hours) {
    // All fields are cut from one rounded total, so they cannot disagree: 59.9996 seconds becomes
    // 60000 ms and reads "01:00:00", not 60 in the seconds place.
    const long long total = MenuWholeMilliseconds(survivalTime);
    // The minutes wrap at 60 in both forms, so without the hours field whole hours drop out:
    // 3725.5 seconds gives "02:05:50", and with hours "01:02:05:50".
    const long long minutes = (total / 60000) % 60;
    const long long secs = (total / 1000) % 60;
    // The last digit is cut off, not rounded, which keeps this at 99 or below.
    const long long hundredths = (total % 1000) / 10;
    char out[48];
    if (hours) {
        std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld:%02lld", total / 3600000, minutes,
                      secs, hundredths);
    } else {
        std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", minutes, secs, hundredths);
    }
    return out;
}

std::string MainMenu::TimePlayedString(int seconds) {
    // A negative count shows as "00:00:00".
    const long long s = seconds > 0 ? seconds : 0;
    // The largest int gives six digits of hours, 596523, so the text fits with room to spare.
    char out[32];
    std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    return out;
}

Routine MainMenu::PlayTimeCounter() {
    for (;;) {
        // Waits in real time and loops without end; the routine is started once per menu start-up.
        co_await WaitRealtime(1.0f);
        // At the limit the count stands still, but storing and showing go on.
        if (secondsPlayed < settings::kMaxCount) ++secondsPlayed;
        settings::kSecondsPlayed.Set(secondsPlayed);
        SetOptionsText(timePlayedText, TimePlayedString(secondsPlayed));
    }
}

// The tap is counted, stored and shown even when the player or the clip is missing; only the sound
// depends on them.
void MainMenu::PlaySound(const std::shared_ptr<const AudioClip>& sound) {
    if (mummiesBullied < settings::kMaxCount) ++mummiesBullied;
    settings::kMummiesBullied.Set(mummiesBullied);
    SetOptionsText(mummiesBulliedText, std::to_string(mummiesBullied));
    if (AudioSource* p = soundPlayer.Get(); p && sound) p->PlayOneShot(sound);
}

// ---------------------------------------------------------------------------------------------
// The menu's sounds

namespace {
void PlayOneOfMenuClips(const std::vector<std::shared_ptr<const AudioClip>>& clips,
                        AudioSource* player) {
    // Must come before the draw, since an empty list has no valid index.
    if (clips.empty()) return;
    // The upper bound is left out of the draw: three clips give 0, 1 or 2. A missing player is
    // checked only afterwards, so the draw takes place either way.
    const auto pick = static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())));
    if (!player) return;
    // Random effects and page sounds share one player, so a new sound replaces the clip of the one
    // before.
    player->clip = clips[pick];
    player->Play();
}
}  // namespace

void MainMenu::PlayRandomSoundEffect() {
    PlayOneOfMenuClips(soundEffects, soundEffectPlayer.Get());
}

void MainMenu::PlayRandomPageSound() {
    PlayOneOfMenuClips(pageSounds, soundEffectPlayer.Get());
}

// ---------------------------------------------------------------------------------------------
// Deleting all progress

void MainMenu::OpenDeleteSaveScreen() {
    // Clears the reason a failed DeleteSave may have left from an earlier opening.
    SetOptionsText(deleteSaveMessage, "");
    SetShown(deleteSaveScreen, true);
    ShowOptionsComponent(deleteBackBackground, true);
}

void MainMenu::CloseDeleteSaveScreen() {
    SetShown(deleteSaveScreen, false);
    ShowOptionsComponent(deleteBackBackground, false);
}

void MainMenu::DeleteSave() {
    // An empty string means success. Otherwise the text is the reason, and returning here leaves
    // the settings untouched and the screen open to show it.
    if (std::string why = DeleteProgressFiles(); !why.empty()) {
        SetOptionsText(deleteSaveMessage, std::move(why));
        return;
    }
    // PlayTimeCounter writes this member back to the settings each second; if it kept the old
    // total, a tick before the scene changes would undo the reset below.
    secondsPlayed = 0;
    settings::ResetProgressSettings();
    // The new menu reads the missing files as a fresh game.
    if (loadingScreen_) {
        loadingScreen_->StartScene("MainMenu");
    } else {
        SceneManager::LoadScene("MainMenu");
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up

void MainMenu::StartOptionsAndStatistics() {
    // This count and secondsPlayed must already hold their stored values when this runs: they are
    // shown here, and the counter goes on from them.
    SetOptionsText(mummiesBulliedText, std::to_string(mummiesBullied));
    SetOptionsText(survivalTimePlayedText,
                   GetSurvivalTimerString(settings::kSurvivalTimePlayed.Get(), true));
    SetOptionsText(timePlayedText, TimePlayedString(secondsPlayed));
    // Has to come before SetSoundEffectVolume below, or this player would miss the stored volume.
    // If the scene has no such object, the reference stays as it was.
    if (GameObject* kare = gameObject().scene().Find("kareSound"))
        soundPlayer = kare->GetComponent<AudioSource>();

    // The sliders take the stored volumes; their change handling stores them without unmuting.
    initiatingSounds = true;
    const float music = settings::kMusicVolume.Get();
    if (AudioSource* m = musicController.Get()) m->volume = music;
    if (Slider* s = musicVolumeSlider.Get()) s->SetValue(music);
    const float sound = settings::kSoundVolume.Get();
    SetSoundEffectVolume(sound);
    if (Slider* s = soundVolumeSlider.Get()) s->SetValue(sound);
    // Lowered only after both sliders are set. Otherwise the change handling would call
    // SetMusic(true) or SetSounds(true) before ApplyStoredOptions has read the muted settings.
    initiatingSounds = false;

    StartRoutine(PlayTimeCounter());
    UpdateStatsMenuTexts();
}

void MainMenu::ApplyStoredOptions() {
    // Each toggle's picture follows its state, as every press keeps them together.
    ShowButtonSprite(toggleLoadingScreenClickButton,
                     loadingScreenClickReady ? introToggleButtonOn : introToggleButtonOff);
    ShowButtonSprite(toggleIntroButton,
                     playIntroOnStartup ? introToggleButtonOn : introToggleButtonOff);
    // Only a stored 1 means muted; other values switch the music on. This replaces the plain
    // volume StartOptionsAndStatistics gave the player.
    SetMusic(settings::kMusicMuted.Get() != 1);
    SetSounds(settings::kSoundMuted.Get() != 1);
}

void MainMenu::AddOptionsState(nlohmann::ordered_json& state) const {
    // Rounds to three decimals in double, so a float 0.7, held as about 0.69999999, is written as
    // 0.7.
    auto rounded = [](float v) { return std::round(v * 1000.0) / 1000.0; };
    // An unset text gives an empty string, and an unset slider below gives 0, so the keys stay the
    // same whatever the scene holds.
    auto text = [](const Ref<Text>& t) { return t ? t->text : std::string(); };
    state["options"] = {
        {"music", musicOn},
        {"sound", soundsOn},
        {"musicVolume", rounded(musicVolumeSlider ? musicVolumeSlider->value() : 0.0f)},
        {"soundVolume", rounded(soundVolumeSlider ? soundVolumeSlider->value() : 0.0f)},
        {"intro", playIntroOnStartup},
        {"loadingScreenClick", loadingScreenClickReady},
        {"deleteScreen", Shown(deleteSaveScreen)},
        {"deleteMessage", text(deleteSaveMessage)},
    };
    // These are the texts as the page shows them, not the counters behind them.
    state["statistics"] = {
        {"timePlayed", text(timePlayedText)},
        {"survivalTimePlayed", text(survivalTimePlayedText)},
        {"enemiesKilled", text(enemiesKilledText)},
        {"mummiesBullied", text(mummiesBulliedText)},
        {"challengesWon", text(challengesWonStat)},
    };
}

// ---------------------------------------------------------------------------------------------
// Scripts

namespace {
using SliderField = Ref<Slider> MainMenu::*;
// Pairs a script's name with a pointer to member, so one table serves the static name check and
// the lookup in a given menu. A new slider needs just one more row.
struct NamedSliderField {
    const char* name;
    SliderField field;
};
constexpr NamedSliderField kSliderFields[] = {
    {"musicVolumeSlider", &MainMenu::musicVolumeSlider},
    {"soundVolumeSlider", &MainMenu::soundVolumeSlider},
};
}  // namespace

bool MainMenu::KnownSlider(std::string_view field) {
    for (const NamedSliderField& f : kSliderFields)
        if (field == f.name) return true;
    return false;
}

Slider* MainMenu::FindSlider(std::string_view field) const {
    for (const NamedSliderField& f : kSliderFields)
        if (field == f.name) return (this->*f.field).Get();
    // Null can mean an unknown name or a known slider that is not set; KnownSlider tells the two
    // apart.
    return nullptr;
}

}  // namespace dw
