#pragma once
// The main menu (scene "MainMenu"): the title screen with its four main buttons, two pages of
// map selection, the prompts that start a map (difficulty; continue the saved match or start a
// new one; restart), the game-mode pages (campaign, survival, challenges, sandbox) and the
// challenge page. It reads the maps and statistics files at start, opens the maps the won maps
// unlock and the modes the completed maps unlock, shows each map's progress on its prompt, and
// hands the choice to the progress handler and the balance table before opening the map.
//
// The options, the statistics, the menu's sounds and deleting all progress are built in
// main_menu_options.cpp and options_page.cpp; the journal is a book of its own (Journal). The
// intro and the ending are sequences of their own (IntroManager) that the menu starts and that
// call back into it.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/map_data.h"
#include "persistence/stats.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/painter.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace dw {

class AudioClip;
class AudioSource;
class ProgressHandler;
class LoadingScreen;
class Scene;

// Scrolling of the map pages. A page's content position is kept in world units of the
// menu's camera: its x runs from kMapPageLeftLimit (the page's left end in view) down to the
// page's right limit; kMapPagePixelsPerUnit interface units make one world unit.
inline constexpr float kMapPageLeftLimit = -8.9f;
inline constexpr float kMapPage1RightLimit = -46.6f;
inline constexpr float kMapPage2RightLimit = -22.36f;
inline constexpr float kMapPagePixelsPerUnit = 100.0f;
inline constexpr float kMapPageScrollSpeed = 10.0f;  // world units per second

// The two on-screen arrows that scroll a map page while held.
class InfoScrollButtons : public Component {
  public:
    Ref<RectTransform> content;
    bool directionRight = true;
    float speed = kMapPageScrollSpeed;  // world units per second of real time

    void Start() override;
    void Update() override;
    void MoveRight(float seconds);
    void MoveLeft(float seconds);

  private:
    bool held_ = false;
};

class MainMenu : public Component {
  public:
    // The screens and panels.
    Ref<GameObject> titleScreen, logo, staticLogo, introObject, outroObject;
    Ref<GameObject> mapSelection, mapSelection2;
    Ref<RectTransform> mapSelectionContent, mapSelection2Content;
    Ref<GameObject> gameModePrompt, savePrompt, savePromptBack, difficultyPrompt, restartMapPrompt;
    std::array<Ref<GameObject>, 4> gameModePages;
    Ref<GameObject> infoScroll, lockedInfoScrollText, unlockedInfoScrollText;
    Ref<GameObject> journal, optionsMenu, deleteSaveScreen;
    Ref<GameObject> pyramidPointer, fallingMummy, dlcCameraAnimBackroundBlocker;
    std::vector<Ref<GameObject>> dlcCameraAnimDisabledObjects;
    Ref<GameObject> survivalModeLock, sandboxModeLock, sandboxButtons;
    Ref<GameObject> easyHeads, mediumHeads, hardHeads;
    std::vector<Ref<GameObject>> wonChallengeIndicators, chosenChallengeIndicators;
    std::map<std::string, Ref<GameObject>, std::less<>> mapLocks;  // by map name

    // The buttons, by the names scripts click them with.
    Ref<Button> startButton, optionsButton, journalButton, exitButton, backButton, backButton2,
        pyramidButton, easyButton, mediumButton, hardButton, easySandboxButton, mediumSandboxButton,
        hardSandboxButton, continueButton, newSaveButton, restartMapYes, restartMapNo, cancelButton,
        mapSelectionBackBackground, nextGameModePage, previousGameModePage, startSurvivalButton,
        startChallengeButton, optionsMenuBack, optionsBackBackground, journalBackBackground,
        outroButton, resetFirstStartup, resetMapProgress, enableAllMapLocksButton, privacyButton;
    std::vector<Ref<Button>> challengeButtons;
    std::map<std::string, Ref<Button>, std::less<>> mapButtons;  // by map name

    // The texts.
    Ref<Text> versionText, challengeLockText, survivalHighScoreText, personalHighScoreText,
        personalHighScoreText2, difficultyMapNameText, saveMapNameText, saveProgressText,
        challengeDescription, challengeTitle, challengesWonStat, gameModeTitle;

    // The three tracks the music player plays (menu, intro, ending).
    std::shared_ptr<const AudioClip> mainMenuSoundtrack, introSoundTrack, outroSoundTrack;

    // Names and descriptions of the challenges, index = challenge id.
    std::vector<std::string> challengeNames, challengeDescriptions;

    // State.
    std::vector<std::string> unlockedMaps;
    std::string selectedScene;
    int currentGameModePage = 0;
    bool sandbox = false, survival = false;
    bool gizaCompleted = false;
    bool dlcCameraAnimAvailable = false, dlcCameraAnimPlaying = false;
    bool infoScrollOpen = false;
    bool challengeModeLocked = false;
    int chosenChallenge = 0;
    bool firstStartup = false, playIntroOnStartup = false, loadingScreenClickReady = true;
    int secondsPlayed = 0, mummiesBullied = 0;
    std::optional<Stats> stats;

    // Options, statistics, the menu's sounds and deleting all progress (main_menu_options.cpp).
    Ref<Button> musicToggleButton, soundToggleButton, toggleIntroButton,
        toggleLoadingScreenClickButton, goldPopupsButton, damageNumbersButton, playTutorial,
        keyHelpButton, openDeleteSaveScreenButton, deleteSaveNoButton, deleteSaveYesButton,
        deleteBackBackground, kareButton, kareButton2;
    Ref<Slider> musicVolumeSlider, soundVolumeSlider;
    Sprite musicIcon, muteMusicIcon, soundIcon, muteSoundIcon, introToggleButtonOn,
        introToggleButtonOff;
    Ref<AudioSource> musicController, soundPlayer, soundEffectPlayer;
    std::vector<std::shared_ptr<const AudioClip>> soundEffects, pageSounds;
    std::shared_ptr<const AudioClip> damageSound;
    // The hints over the title screen's buttons that the tutorial button shows.
    std::vector<Ref<GameObject>> tutButtons;
    Ref<Text> timePlayedText, survivalTimePlayedText, enemiesKilledText, totalMoneyEarnedText,
        totalMoneySpentText, mapsCompletedText, timesFailedText, sandstormsUsedText,
        ironMaidensUsedText, mummiesBulliedText, deleteSaveMessage;
    bool musicOn = true, soundsOn = true, initiatingSounds = false;

    void SetMusic(bool value);
    void SetSounds(bool value);
    void ToggleMusic();
    void ToggleSounds();
    void ChangeMusicVolume();
    void ChangeSoundVolume();
    void SetSoundEffectVolume(float volume);
    void ToggleIntro();
    void ToggleLoadingScreenClick();
    void PlayTutorial();
    void HideTutorial();
    void UpdateStatsMenuTexts();
    // The time as [hours ":"] minutes ":" seconds ":" hundredths, two digits each; with `hours`
    // the whole hours (at least two digits) lead, so a long total never wraps.
    static std::string GetSurvivalTimerString(float survivalTime, bool hours);
    // Whole hours (at least two digits), minutes and seconds: 3725 gives "01:02:05".
    static std::string TimePlayedString(int seconds);
    // A tap on a menu mummy: one more for the statistic, and the sound once.
    void PlaySound(const std::shared_ptr<const AudioClip>& sound);
    void PlayRandomSoundEffect();
    void PlayRandomPageSound();
    void OpenDeleteSaveScreen();
    void CloseDeleteSaveScreen();
    // Removes both save files and resets the progress keys, then opens the menu anew; when a
    // file cannot be removed, nothing is deleted and the confirmation says so.
    void DeleteSave();
    // Start-up: the statistics texts, the sound players and the sliders from the stored
    // volumes, and the play-time counter; then, at its end, the toggles and the mute states.
    void StartOptionsAndStatistics();
    void ApplyStoredOptions();
    void AddOptionsState(nlohmann::ordered_json& state) const;
    // The volume sliders a script moves by field name ("musicVolumeSlider").
    Slider* FindSlider(std::string_view field) const;
    static bool KnownSlider(std::string_view field);

    void Start() override;
    void Update() override;

    // Map selection and prompts.
    void OpenMapSelection();
    void CloseMapSelection();
    void ActivateSecondMapSelection();
    void CloseSecondMapSelection();
    void StartGame(const std::string& sceneName);
    void ActivateDifficultyOrSavePrompt(const std::string& sceneName);
    void AskForDifficulty();
    bool MapSaveExists(const std::string& mapName);
    void RestartLevelPrompt();
    void NewSave();
    void CancelRestartMap();
    void CancelRestartMapFromRestartPrompt();
    void CloseSaveAndDifficultyPrompts();
    void OpenInfoScroll();
    void CloseInfoScroll();
    void GoBack();
    void ChooseDifficulty(const std::string& difficulty);
    void ContinueSavedMatch();

    // Game modes.
    void NextGameModePage();
    void PreviousGameModePage();
    void ToggleSandboxOn();
    void ToggleSandboxOff();
    void PlaySurvival();
    void ChooseChallenge(int id);
    void StartChallenge();

    // Title screen and the rest.
    void OpenJournal();
    void CloseJournal();
    void OpenOptions();
    void CloseOptions();
    void PlayMainMenuMusic();
    // The four main buttons pop in, one after another (the triggers "startButton",
    // "optionsButton", "journalButton" and "quitButton" on their animators).
    void PlayMainMenuButtonAnimations();
    void InitiateOutro();
    // Gives the system its own screen sleep setting back.
    void ResetSleepTimeout();
    void TriggerDlcCamerAnim();
    void ExitDlcCameraAnim();
    void SetDlcCameraAnimObjectsActive(bool value);

    // Unlocking and progress.
    void HandleWonMapData();
    void DisableUnlockedMapLocks();
    void EnableAllMapLocks();
    void UpdatePyramidPointer();
    void ApplyGameModeLocks();
    void UpdateMapSelectionIndicators(const std::string& sceneName);
    void UpdateChallengeCompletionIndicators(const MapData* map);
    void UpdateChallengesWonStat();

    // What a script's state line says in the menu: the page and prompt shown and the open maps.
    std::string ShownPage() const;
    std::string ShownPrompt() const;
    std::vector<std::string> OpenMaps() const;
    void AddState(nlohmann::ordered_json& state) const;
    // The button a script names by its field ("startButton", "cheopsButton", "challenge3Button").
    Button* FindButton(std::string_view field) const;
    static bool KnownButton(std::string_view field);

    // The menu of the active scene, or null.
    static MainMenu* Find(Scene& scene);

  private:
    Routine PlayTimeCounter();
    void TurnGameModePage(int step);
    void StartSelectedScene();
    void MovePage(float seconds, bool right);
    RectTransform* ShownContent(float& rightLimit) const;

    ProgressHandler* progressHandler_ = nullptr;
    LoadingScreen* loadingScreen_ = nullptr;
};

// The world x of a page content at its interface position, and back.
float MapPageWorldX(const RectTransform& content);
void SetMapPageWorldX(RectTransform& content, float worldX);

// The main menu's map buttons' field names and maps ("cheopsButton" opens "Cheops").
struct MapButtonName {
    const char* field;
    const char* map;
    int page;  // 1 or 2
};
const std::vector<MapButtonName>& MapButtonNames();

}  // namespace dw
