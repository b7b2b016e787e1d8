/*
 * Connects the match's buttons, sliders and keys to the operations behind them and puts the
 * match's state on screen. Awake binds the controls and loads the stored settings, Start settles
 * what depends on the platform and on other scenes, and Update polls the keys each frame. Handlers
 * look up the match controller when they run, and work that needs it is skipped when there is
 * none. Hints pass through DisplayRoundInfo, which shows, drops or holds them, and CloseTutorial
 * releases a held one. Win and Fail share UpdateScoreText, which writes the score on both end
 * screens.
 */
#include "ui/ui.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/attribute_manager.h"
#include "frontend/loading_screen.h"
#include "match/game_controller.h"
#include "persistence/progress_handler.h"
#include "persistence/setting_keys.h"
#include "platform/application.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/random.h"
#include "platform/time/clock.h"
#include "platform/ui/event_system.h"
#include "towers/melee.h"
#include "towers/place_tower.h"
#include "towers/treasure.h"
#include "ui/audio_switch.h"

namespace dw {

void UI::Awake() {
    // Taken before anything else, because SetSoundEffectVolume further down reaches the effects
    // through this reference.
    gameController = gameObject().GetComponent<GameController>();
    // A control missing from the scene is passed over, so one list of bindings serves scenes with
    // different sets of controls. The handlers capture this and read the member references at the
    // press, not at the time of binding.
    auto bind = [](const Ref<Button>& b, std::function<void()> f) {
        if (Button* button = b.Get()) button->onClick.AddListener(std::move(f));
    };
    bind(exitButton, [this] { ReturnToMainMenu(); });
    bind(freePlayButton, [this] {
        if (GameController* gc = gameController.Get()) {
            gc->TurnBackRegularMusic();
            SetShown(winningScreen, false);
            gc->freeplay = true;
            gc->DisplayFreeplayRoundInfo();
        }
    });
    bind(optionsButton, [this] { PauseMenu(); });
    bind(closeOptionsButton, [this] { CloseOptions(); });
    // The backdrop is a button as well and closes the menu just as the close button does.
    bind(optionsMenuBackround, [this] { CloseOptions(); });
    bind(failRestart, [this] { RestartLevel(); });
    bind(winningScreenRestartButton, [this] { RestartLevel(); });
    bind(failMainMenu, [this] { ReturnToMainMenu(); });
    bind(pauseReturnToMainMenu, [this] { ReturnToMainMenu(); });
    bind(restartLevel, [this] { RestartLevelPrompt(); });
    bind(restartMapNo, [this] { CancelRestartMap(); });
    bind(restartMapBack, [this] { CancelRestartMap(); });
    bind(restartMapIgnore, [this] { CancelRestartMap(); });
    bind(restartMapYes, [this] { RestartFromLevel(); });
    bind(startRoundButton, [this] {
        if (GameController* gc = gameController.Get()) gc->PlayButtonClick();
    });
    bind(autoPlayButton, [this] { ToggleAutoPlay(); });
    bind(treasureButton, [this] { OpenChest(); });
    bind(closeChestButton, [this] { CloseChest(); });
    bind(closeInfoScrollButton, [this] { CloseInfoScroll(); });
    bind(toggleRoundInfoButton, [this] { ToggleRoundInfo(); });
    bind(sandboxGodModeButton, [this] {
        if (GameController* gc = gameController.Get()) gc->ToggleSandboxGodMode();
    });
    bind(sandstormButton, [this] {
        if (GameController* gc = gameController.Get()) gc->BuySandstorm();
    });
    bind(addTreasuresButton, [this] {
        if (GameController* gc = gameController.Get()) gc->AddTreasures();
    });
    bind(enableDebugMenu, [this] { ToggleDebugMenu(); });
    bind(journalButton, [this] { OpenJournal(); });
    bind(sandboxEnemySpawnMenuButton, [this] { ToggleSandboxEnemySpawnMenu(); });
    bind(closeTutorialButton, [this] { CloseTutorial(); });
    bind(sellButton, [this] { SellTower(); });
    bind(firstUpgradeButton, [this] { UpgradeTowerFirstPath(); });
    bind(secondUpgradeButton, [this] { UpgradeTowerSecondPath(); });
    bind(targetingModeButton, [this] { ChangeTargetingMode(); });
    bind(meleeDirectionButton, [this] { ChangeMeleeDirection(); });
    bind(musicToggleButton, [this] { ToggleMusic(); });
    bind(soundToggleButton, [this] { ToggleSounds(); });
    if (Slider* s = musicVolumeSlider.Get())
        s->onValueChanged.AddListener([this](float) { ChangeMusicVolume(); });
    if (Slider* s = soundVolumeSlider.Get())
        s->onValueChanged.AddListener([this](float) { ChangeSoundVolume(); });

    // The slider handlers bound above pass this flag to MoveVolumeSlider, which can thus tell the
    // SetValue calls below from a player's drag. It has to be raised before the first SetValue and
    // lowered after the last.
    initiatingSounds = true;
    showRoundInfo = settings::kShowRoundInfo.Get() != 0;
    // Only the off state needs a change of picture here; otherwise the scene's own picture stays.
    // The "On" picture goes with hints switched off, as in ToggleRoundInfo.
    if (!showRoundInfo && toggleRoundInfoButton)
        if (auto* img = toggleRoundInfoButton->gameObject().GetComponent<Image>())
            img->sprite = roundInfoButtonOn;
    float music = settings::kMusicVolume.Get(settings::kMusicVolumeAtMatchSetUp);
    if (AudioSource* m = musicController.Get()) m->volume = music;
    if (Slider* s = musicVolumeSlider.Get()) s->SetValue(music);
    float sound = settings::kSoundVolume.Get(settings::kSoundVolumeAtMatchSetUp);
    SetSoundEffectVolume(sound);
    if (Slider* s = soundVolumeSlider.Get()) s->SetValue(sound);
    initiatingSounds = false;
    UpdateTowerPriceTexts();
    // Runs after the volumes are loaded: SetMusic and SetSounds write the volume that SwitchAudio
    // returns over the one set above, so the stored mute has the last word. Only a stored 1 means
    // muted.
    SetMusic(settings::kMusicMuted.Get() != 1);
    SetSounds(settings::kSoundMuted.Get() != 1);
}

// SwitchAudio gets the button, both icons and the stored mute and volume settings, and returns the
// volume to play at. This method records the new state and hands that volume to the music source.
void UI::SetMusic(bool value) {
    musicOn = value;
    const float volume =
        SwitchAudio(value, musicToggleButton.Get(), musicIcon, muteMusicIcon, settings::kMusicMuted,
                    settings::kMusicVolume, settings::kMusicVolumeWhenMatchTurnsMusicOn);
    if (AudioSource* m = musicController.Get()) m->volume = volume;
}

// Takes the same way as SetMusic, except that the volume goes to the match controller, since no
// single source held here plays the effects.
void UI::SetSounds(bool value) {
    soundsOn = value;
    SetSoundEffectVolume(SwitchAudio(value, soundToggleButton.Get(), soundIcon, muteSoundIcon,
                                     settings::kSoundMuted, settings::kSoundVolume,
                                     settings::kSoundVolumeWhenMatchTurnsSoundOn));
}

// MoveVolumeSlider gets a callback that switches the music on, and returns a volume only when
// there is one to apply. If the callback runs during the call, SetMusic writes its volume first
// and the slider's value then replaces it.
void UI::ChangeMusicVolume() {
    const std::optional<float> v = MoveVolumeSlider(
        musicVolumeSlider.Get(), initiatingSounds, [this] { SetMusic(true); },
        settings::kMusicVolume);
    if (AudioSource* m = musicController.Get(); v && m) m->volume = *v;
}

// The effects' counterpart of ChangeMusicVolume; an empty result leaves the present volume alone.
void UI::ChangeSoundVolume() {
    const std::optional<float> v = MoveVolumeSlider(
        soundVolumeSlider.Get(), initiatingSounds, [this] { SetSounds(true); },
        settings::kSoundVolume);
    if (v) SetSoundEffectVolume(*v);
}

void UI::SetSoundEffectVolume(float volume) {
    if (GameController* gc = gameController.Get()) gc->SetSoundEffectVolume(volume);
}

void UI::Start() {
    // Exactly one of the two texts is meant to show, chosen by platform. Without a pointer text
    // neither is touched.
    if (tutPcText) {
        SetShown(tutMobileText, Application::IsAndroid());
        SetShown(tutPcText, !Application::IsAndroid());
    }
    // The loading screen kept from the main menu, when the match was opened from there.
    if (GameObject* ls = FindWithTag("loadingScreen"))
        loadingScreen = ls->GetComponent<LoadingScreen>();
    // A way back to the main menu only where there is one to go back to.
    if (!Engine::SceneRegistered("MainMenu"))
        for (const Ref<Button>* b : {&exitButton, &failMainMenu, &pauseReturnToMainMenu})
            SetShown(*b, false);
}

void UI::AssignGameController(GameController* controller) {
    gameController = controller;
}

// A hint meets one of three ends: it is dropped when blank or when hints are off, held while the
// tutorial is up, or shown. Since the off switch is tested first, a hint that arrives while hints
// are off is not held either. There is room for one held hint, so a later one replaces an earlier.
void UI::DisplayRoundInfo(const std::string& roundInfo) {
    // An empty string counts as blank too, because all_of is true for an empty range. The unsigned
    // char parameter keeps bytes above 127 from reaching isspace as negative values, for which it
    // is undefined.
    bool blank = std::all_of(roundInfo.begin(), roundInfo.end(),
                             [](unsigned char c) { return std::isspace(c); });
    if (blank || !showRoundInfo) return;
    if (GameController* gc = gameController.Get(); gc && Shown(gc->tutorialObject)) {
        heldRoundInfo_ = roundInfo;
        return;
    }
    SetText(infoScrollText, roundInfo);
    if (Animator* a = infoScrollAnimator.Get()) a->SetTrigger("enter");
    infoScrollIsVisible = true;
}

void UI::CloseInfoScroll() {
    // Callers such as PauseMenu and Win close the scroll without asking whether it is open; this
    // test keeps a stray "exit" trigger from the animator.
    if (!infoScrollIsVisible) return;
    infoScrollIsVisible = false;
    if (Animator* a = infoScrollAnimator.Get()) a->SetTrigger("exit");
}

// Takes effect from the next DisplayRoundInfo: an open scroll stays open and a dropped hint does
// not come back. The branches test the old state, so each stores the opposite value, and the flag
// itself flips last.
void UI::ToggleRoundInfo() {
    Image* img =
        toggleRoundInfoButton ? toggleRoundInfoButton->gameObject().GetComponent<Image>() : nullptr;
    if (showRoundInfo) {
        if (img) img->sprite = roundInfoButtonOn;
        settings::kShowRoundInfo.Set(0);
    } else {
        if (img) img->sprite = roundInfoButtonOff;
        settings::kShowRoundInfo.Set(1);
    }
    showRoundInfo = !showRoundInfo;
}

// During a round, 1 to 3 choose the speed pictures and 0 the paused one; another value changes
// nothing. Outside a round the argument is ignored and the start picture is set.
void UI::SetPlayButtonSprite(int image) {
    Button* b = startRoundButton.Get();
    if (!b) return;
    Image* img = b->gameObject().GetComponent<Image>();
    if (!img) return;
    GameController* gc = gameController.Get();
    if (gc && gc->roundInProgress) {
        if (image == 1) img->sprite = speedup1xButtonSprite;
        if (image == 2) img->sprite = speedup2xButtonSprite;
        if (image == 3) img->sprite = speedup3xButtonSprite;
        // Without a paused picture the button keeps the one it had instead of going blank.
        if (image == 0 && !pausedButtonSprite.empty()) img->sprite = pausedButtonSprite;
    } else {
        img->sprite = startRoundButtonSprite;
    }
}

void UI::SetTreasureButtonVisible(bool visible) {
    // Challenges have no treasures: their button stays hidden whatever asks for it.
    GameController* gc = gameController.Get();
    if (gc && gc->challengeActivated) visible = false;
    SetShown(treasureButton, visible);
}
void UI::SetExitTreasureButtonVisible(bool value) {
    SetShown(closeChestButton, value);
}
void UI::SetAddTreasuresButtonVisible(bool value) {
    SetShown(addTreasuresButton, value);
}
void UI::UpdateWinnigScreenText(const std::string& text) {
    SetText(winningScreenDifficultyText, text);
}
void UI::UpdateLosingScreenText(const std::string& text) {
    SetText(losingScreenDifficultyText, text);
}

// Only switches heads on and hides none, so it expects them hidden beforehand. A difficulty other
// than these three shows nothing.
void UI::UpdateWinningScreenDifficultyIndicators(const std::string& difficulty) {
    if (difficulty == "easy") SetShown(easyHeads, true);
    if (difficulty == "medium") SetShown(mediumHeads, true);
    if (difficulty == "hard") SetShown(hardHeads, true);
}

void UI::UpdateMenuTexts(const std::string& mapName, const std::string& difficulty) {
    SetText(mapText, mapName);
    GameController* gc = gameController.Get();
    // Sandbox is tested before survival, so a match with both flags reads "Sandbox - ".
    if (gc && gc->sandbox)
        SetText(difficultyText, "Sandbox - " + difficulty);
    else if (gc && gc->survival)
        SetText(difficultyText,
                "Survival - Best time: " + gc->GetSurvivalTimerString(gc->survivalTimeRecord));
    else
        SetText(difficultyText, difficulty);
}

void UI::UpdateBuyMenuTitle(const PlaceTower* tower) {
    // A null tower becomes an empty kind, which the other overload titles as no tower.
    UpdateBuyMenuTitle(tower ? std::string_view(tower->towerType) : std::string_view());
}

void UI::UpdateTreasureAmountIndicator() {
    if (GameController* gc = gameController.Get())
        SetText(treasuresAmountText, std::to_string(gc->treasuresFound));
}

void UI::UpdateTreasureAmountText() {
    if (GameController* gc = gameController.Get())
        SetText(treasureAmountText, "Treasures: " + std::to_string(gc->treasuresFound));
}

void UI::ToggleAutoPlay() {
    GameController* gc = gameController.Get();
    if (!gc) return;
    // The call both flips autoplay and returns the new state, so the picture follows the
    // controller and no copy of the state is kept here.
    bool on = gc->ToggleAndReturnAutoplayStatus();
    if (autoPlayButton)
        if (auto* img = autoPlayButton->gameObject().GetComponent<Image>())
            img->sprite = on ? autoPlayButtonOn : autoPlayButtonOff;
}

void UI::PauseMenu() {
    GameController* gc = gameController.Get();
    if (!gc) return;
    gc->UnselectAllTowers();
    CloseUpgradeMenu();
    // Read before the time scale is set to 0, or CloseOptions would bring back the standstill. At
    // speed 2 this saves 2, the match stops at 0, and closing the menu returns it to 2.
    savedTimeScale = gc->timeScale;
    // Survival and challenges keep running behind the menu, which is why Fail has to close the
    // panels in those modes.
    if (!gc->survival && !gc->challengeActivated) gc->SetTimeScale(0);
    CloseInfoScroll();
    SetShown(optionsMenuBackround, true);
    SetShown(optionsMenu, true);
    if (!gc->sandbox) SetShown(sandboxGuideButton, false);
}

void UI::CloseOptions() {
    // Applies the speed PauseMenu saved; savedTimeScale starts at 1, which serves when the menu
    // has not been opened yet.
    if (GameController* gc = gameController.Get()) gc->SetTimeScale(savedTimeScale);
    SetShown(optionsMenuBackround, false);
    SetShown(optionsMenu, false);
}

bool UI::IsPauseMenuDisplayed() const {
    // Asks for the state in the hierarchy, so a menu under a hidden parent does not count as
    // displayed.
    return optionsMenu && optionsMenu->activeInHierarchy();
}

void UI::RestartLevelPrompt() {
    SetShown(restartMapPrompt, true);
    SetShown(restartMapIgnore, true);
}

void UI::CancelRestartMap() {
    SetShown(restartMapPrompt, false);
    SetShown(restartMapIgnore, false);
}

// Deletes the map's save before the scene loads again, so that the new match does not find it.
// Sandbox and survival leave the save alone. RestartLevel, used directly by the end screens, skips
// this step.
void UI::RestartFromLevel() {
    GameController* gc = gameController.Get();
    if (gc && !gc->sandbox && !gc->survival)
        if (ProgressHandler* p = gc->GetProgressHandler())
            p->DeleteMapSave(SceneManager::GetActiveSceneName());
    RestartLevel();
}

void UI::RestartLevel() {
    GameController* gc = gameController.Get();
    if (gc && gc->survival) gc->SaveSurvivalScore();
    // Kept in a static because the controller goes with the scene; the reloaded match can read the
    // difficulty from there.
    if (gc) AttributeManager::difficulty = gc->difficulty;
    // The time scale is global, and a restart chosen in the pause menu can come while the match
    // stands at 0.
    Time::SetTimeScale(1);
    // The loading screen is there only when Start found one; otherwise the scene is loaded
    // directly.
    if (LoadingScreen* ls = loadingScreen.Get()) {
        ls->StartScene(SceneManager::GetActiveSceneName());
    } else {
        SceneManager::LoadScene(SceneManager::GetActiveSceneName());
    }
}

void UI::ReturnToMainMenu() {
    GameController* gc = gameController.Get();
    if (gc && gc->survival) gc->SaveSurvivalScore();
    // Sandbox mode is switched off before the scene is left, whereas a restart leaves it as it is.
    if (gc)
        if (ProgressHandler* p = gc->GetProgressHandler()) p->SetSandboxMode(false);
    if (LoadingScreen* ls = loadingScreen.Get()) {
        ls->StartScene("MainMenu");
    } else {
        SceneManager::LoadScene("MainMenu");
    }
}

void UI::OpenJournal() {
    SetShown(journalBackBackground, true);
    SetShown(journal, true);
}

void UI::CloseJournal() {
    SetShown(journalBackBackground, false);
    SetShown(journal, false);
}

void UI::OpenChest() {
    // Treasures are opened between rounds only.
    GameController* gc = gameController.Get();
    if (gc && gc->roundInProgress) return;
    // A refusal said at the last visit is not said again.
    if (Treasure* t = chest ? chest->GetComponent<Treasure>() : nullptr;
        t && gc && !gc->treasureIsRolling)
        SetShown(t->itemName, false);
    SetShown(chestBackround, true);
    CloseInfoScroll();
    // The count is written before the chest appears, so it does not open on an old number.
    UpdateTreasureAmountText();
    SetShown(chest, true);
    if (gc && gc->sandbox) SetShown(addTreasuresButton, true);
}

void UI::CloseChest() {
    // While a treasure is rolling the request is ignored and the chest stays open.
    if (GameController* gc = gameController.Get(); gc && gc->treasureIsRolling) return;
    SetShown(chestBackround, false);
    CloseInfoScroll();
    SetShown(chest, false);
}

// hideEnemySpawnMenu is true while the menu is closed or closing, so it tells which way this press
// goes. It flips at once, although the menu itself disappears only after the delay.
void UI::ToggleSandboxEnemySpawnMenu() {
    CloseInfoScroll();
    Image* img = sandboxEnemySpawnMenuButton
                     ? sandboxEnemySpawnMenuButton->gameObject().GetComponent<Image>()
                     : nullptr;
    if (hideEnemySpawnMenu) {
        // Drops a hide still pending from the last close. Closed at 0 s and reopened at 0.3 s, the
        // menu would otherwise vanish at 0.5 s. The name must match the one given to Invoke below.
        CancelInvoke("HideEnemySpawnMenu");
        SetShown(enemySpawnMenu, true);
        if (Animator* a = enemySpawnMenuAnimator.Get()) a->SetTrigger("Open");
        if (img) img->sprite = sandboxTowerSpawnMenuButtonSprite;
    } else {
        if (img) img->sprite = sandboxEnemySpawnMenuButtonSprite;
        if (Animator* a = enemySpawnMenuAnimator.Get(); a && a->gameObject().activeInHierarchy())
            a->SetTrigger("Close");
        // The half second leaves the "Close" animation time to play before the object is switched
        // off.
        Invoke(
            "HideEnemySpawnMenu", [this] { HideEnemySpawnMenu(); }, 0.5f);
    }
    hideEnemySpawnMenu = !hideEnemySpawnMenu;
}

void UI::HideEnemySpawnMenu() {
    SetShown(enemySpawnMenu, false);
}

void UI::ToggleDebugMenu() {
    GameController* gc = gameController.Get();
    if (!gc || !gc->debugTools) return;
    bool shown = gc->debugTools->activeSelf();
    gc->debugTools->SetActive(!shown);
    // shown holds the state before the flip, so "Off" goes with tools that have just been hidden.
    SetText(debugButtonText, shown ? "Off" : "On");
}

void UI::CloseTutorial() {
    GameController* gc = gameController.Get();
    if (!gc) return;
    // The overlay must be hidden first: DisplayRoundInfo would otherwise still see the tutorial
    // and hold the hint again.
    SetShown(gc->tutorialObject, false);
    std::string held = std::move(heldRoundInfo_);
    // A moved-from string has no guaranteed content, so the field is emptied explicitly. The hint
    // is given up even if the test below keeps it from being shown.
    heldRoundInfo_.clear();
    if (!held.empty() && !gc->roundInProgress && !gc->failed) DisplayRoundInfo(held);
}

// Challenges show a completion text instead of a score and offer no free play; other matches fetch
// the score and start its display. In sandbox the ornaments are hidden, and as the skulls hang on
// the else branch, they cannot appear there.
void UI::Win() {
    GameController* gc = gameController.Get();
    if (!gc) return;
    int score = 0;
    // The end screens stand alone: the hint scroll must not peek out from behind them.
    CloseInfoScroll();
    if (gc->challengeActivated) {
        gc->SetTimeScale(1);
        SetShown(challengeCompleteText, true);
        SetShown(winningScreenRestartButton, true);
        if (winningScreenScoreText) winningScreenScoreText->gameObject().SetActive(false);
        SetShown(freePlayButton, false);
        SetShown(ankh1, false);
        SetShown(ankh2, true);
    } else {
        score = gc->GetMapScore();
        UpdateScoreText();
    }
    SetShown(winningScreen, true);
    if (gc->sandbox) {
        SetShown(winScreenOrnaments, false);
        SetShown(ankh1, false);
        SetShown(ankh2, true);
    } else if (Random::Range(1, 65) == 1) {
        // Exactly 10000 picks the golden skulls, another score the grey. A challenge leaves score
        // at 0 and so can only get the grey.
        SetShown(score == 10000 ? goldenSkulls : greySkulls, true);
    }
}

// Challenges and survival go on behind open panels, so a defeat can arrive while the options, the
// journal or the upgrade menu is up. Those are closed here to leave the defeat screen alone.
void UI::Fail() {
    GameController* gc = gameController.Get();
    if (!gc) return;
    CloseInfoScroll();
    if (gc->challengeActivated) {
        CloseOptions();
        CloseJournal();
        CloseUpgradeMenu();
        SetShown(challengeFailedText, true);
        if (losingScreenScoreText) losingScreenScoreText->gameObject().SetActive(false);
    } else {
        // Runs before UpdateScoreText, whose animation reads currentRunsHighScore from the same
        // controller. The returned score is not needed here.
        gc->GetMapScore();
        UpdateScoreText();
    }
    SetShown(failMenu, true);
    SetShown(failBackround, true);
    if (gc->survival) {
        CloseOptions();
        CloseJournal();
        CloseUpgradeMenu();
        if (losingScreenBestTimeText) losingScreenBestTimeText->gameObject().SetActive(true);
        // The shift is added to the present position, so the layout counts on this running once
        // per match: a text at y 100 moved by 60 ends at 160.
        auto up = [](const Ref<Text>& t, float dy) {
            if (Text* text = t.Get())
                text->transform().SetLocalPosition(text->transform().localPosition() +
                                                   Vector3{0, dy, 0});
        };
        up(losingScreenHeaderText, 20);
        up(losingScreenDifficultyText, 60);
        up(losingScreenScoreText, 70);
    }
}

// Survival writes its time at once, while other matches count the score up over several frames.
// The argument type picks the overload: a string is labelled "Time:", a float "Score:".
void UI::UpdateScoreText() {
    GameController* gc = gameController.Get();
    if (!gc) return;
    if (!gc->survival)
        StartRoutine(PlayScoreRisingAnimation());
    else
        SetEndingScreenScoreTexts(gc->GetSurvivalTimerString(gc->survivalTime));
}

void UI::SetEndingScreenScoreTexts(const std::string& score) {
    // Both end screens are written whichever one is shown, so Win and Fail need no separate
    // versions.
    SetText(winningScreenScoreText, "Time:\n" + score);
    SetText(losingScreenScoreText, "Time:\n" + score);
}

void UI::SetEndingScreenScoreTexts(float score) {
    long shown = std::lrint(score);  // halves to even
    SetText(winningScreenScoreText, "Score:\n" + std::to_string(shown));
    SetText(losingScreenScoreText, "Score:\n" + std::to_string(shown));
}

// Counts the shown score up from 0 to the target, one step per frame, and finishes on the exact
// target. At 10 frames per second or fewer the count is skipped and the target is written straight
// away.
Routine UI::PlayScoreRisingAnimation() {
    GameController* gc = gameController.Get();
    if (!gc) co_return;
    // Copied before the first wait, so later frames do not touch the controller.
    float target = static_cast<float>(gc->currentRunsHighScore);
    if (gc->fpsCount <= 10) {
        SetEndingScreenScoreTexts(target);
        co_return;
    }
    tempScore = 0;
    // Spreads the count over twice the frames of a second, about two seconds at a steady rate. A
    // target of 6000 at 60 frames gives 6000 / 120 = 50 per frame.
    increment = target / (gc->fpsCount * 2);
    // With a target of 0 the step becomes 1, and the first pass writes 0 and ends.
    if (increment == 0) increment = 1;
    for (;;) {
        // The step is tested before it is taken, so the count does not overshoot. With target 6000
        // and step 50, the last running value shown is 5900; tempScore then reaches 5950, and the
        // next pass writes 6000.
        if (tempScore + increment < target) {
            SetEndingScreenScoreTexts(tempScore);
            tempScore += increment;
            co_await NextFrame();
        } else {
            if (!(tempScore > target)) SetEndingScreenScoreTexts(target);
            co_return;
        }
    }
}

// The hint and the melee clock come first, so they keep working while a text field or the loading
// screen holds back the keys. The key handling below depends on the order of its early returns.
void UI::Update() {
    // A hint opened before the tutorial came up (a challenge's description, told at set-up)
    // steps aside for it too.
    if (infoScrollIsVisible)
        if (GameController* gc = gameController.Get(); gc && Shown(gc->tutorialObject)) {
            // The text has to be saved from the scroll itself, since a shown hint is not kept
            // elsewhere here. CloseTutorial picks it up from this field.
            heldRoundInfo_ = infoScrollText ? infoScrollText->text : std::string();
            CloseInfoScroll();
        }
    if (Melee* m = activeMelee.Get(); m && m->isActiveAndEnabled())
        if (Image* clock = radialClock.Get()) clock->fillAmount = m->radialClock;
    // Typing into a field owns the keyboard.
    EventSystem* events = EventSystem::current();
    if (events && events->focusedInputField()) return;
    if (LoadingScreenShown()) return;
    const KeyBindings& keys = hotkeys.bindings;
    // Presses the button instead of calling the controller, so key and pointer run the same
    // listeners. PlayButtonReachable has already made sure the button exists.
    if (keys.Pressed(HotkeyAction::Play) && PlayButtonReachable()) startRoundButton->Press();
    // Runs before the test for a selected tower, so these keys work without a selection too.
    hotkeys.Update();
    if (!modifyingTower) return;
    if (keys.Pressed(HotkeyAction::UpgradeFirst) && firstUpgradeButton) firstUpgradeButton->Press();
    if (keys.Pressed(HotkeyAction::UpgradeSecond) && secondUpgradeButton)
        secondUpgradeButton->Press();
}

// Having no loading screen counts as not shown, as when the match was not opened from the main
// menu.
bool UI::LoadingScreenShown() const {
    LoadingScreen* screen = loadingScreen.Get();
    return screen && screen->showing();
}

// A true result also promises that startRoundButton is set, which Update relies on. A new screen
// that covers the match has to join the list below, or the key would start a round behind it.
bool UI::PlayButtonReachable() const {
    Button* play = startRoundButton.Get();
    if (!play || !play->gameObject().activeInHierarchy()) return false;
    // A screen over the match hides the button from the pointer, so from the key as well.
    for (const Ref<GameObject>* screen :
         {&optionsMenu, &restartMapPrompt, &winningScreen, &failMenu, &hotkeys.keyHelp})
        if (Shown(*screen)) return false;
    return true;
}

}  // namespace dw
