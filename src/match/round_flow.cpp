// The play button, round start and end, the win, free play, auto-play, the final-boss music
// and the victory and defeat sounds.

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "persistence/progress_handler.h"
#include "persistence/record_checks.h"
#include "persistence/setting_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/ui.h"
#include "waves/round_controller.h"
#include "waves/round_info.h"

namespace dw {

// One button with three uses: in survival it starts the horde, during a round it changes the game
// speed, and between rounds it starts the next one.
void GameController::PlayButtonClick() {
    SetShown(mapRoadDirectionPointer, false);
    if (ui) ui->CloseInfoScroll();
    if (survival) {
        StartSurvival();
        return;
    }
    if (roundInProgress) {
        // The speed cycles 1, 2, 3 and back to 1: at 3 the sum is 4, which wraps.
        timeScale = timeScale + 1 == 4 ? 1 : timeScale + 1;
        Time::SetTimeScale(static_cast<float>(timeScale));
    } else {
        std::optional<std::string> definition;
        // A challenge plays its own round text. Otherwise the definition stays empty, and the
        // treasure button hides until RoundEnd shows it again.
        if (challengeActivated)
            definition = challengeRound;
        else if (ui)
            ui->SetTreasureButtonVisible(false);
        StartRound(definition);
    }
    if (ui) ui->SetPlayButtonSprite(timeScale);
}

void GameController::StartRound(const std::optional<std::string>& roundDefinition) {
    // Past round 100 the shown number stays at 100; the controller keeps its own count, so its
    // round 103 still reads "Round 100".
    if (roundController && roundController->roundNumber > 100) SetRoundNumber(100);
    if (roundController) roundController->StartRound(roundDefinition);
    roundInProgress = true;
    StartQuarryCoroutines();
}

// Sets this class's number and its label, not the round controller's. RoundEnd compares this one
// with 60, while Snapshot saves the controller's.
void GameController::SetRoundNumber(int n) {
    roundNumber = n;
    if (Text* t = roundText.Get()) t->text = "Round " + std::to_string(n);
}

// The cleanup at the top runs for every round, lost ones included. After it come three endings: a
// challenge is won at once, an ordinary round saves and goes on, and round 60 wins the map.
void GameController::RoundEnd() {
    StopQuarryCoroutines();
    sandstormsBought = 0;
    ironMaidensBought = 0;
    roundInProgress = false;
    UpdateMeleeMenu();
    if (failed) return;
    if (!challengeActivated) {
        GiveRoundWinReward();
        GiveQuarryExtraRoundWinRewards();
        // Each camp health upgrade heals 2, but the cap below holds the total to the difficulty's
        // starting health: 3 upgrades add 6, yet a player 4 short gains only 4.
        health += 2 * campHealthUpgrades;
    }
    if (difficulty == "easy")
        health = std::min(health, static_cast<int>(AttributeManager::easyStartingHealth));
    else if (difficulty == "medium")
        health = std::min(health, static_cast<int>(AttributeManager::mediumStartingHealth));
    else if (difficulty == "hard")
        health = std::min(health, static_cast<int>(AttributeManager::hardStartingHealth));
    // The sandbox label may be showing the infinity sign of ToggleSandboxGodMode, which digits
    // would overwrite.
    if (!sandbox)
        if (Text* t = healthText.Get()) t->text = std::to_string(health);
    // The round is already over here, so what decides is whether a storm still blows; if one does,
    // SandStormTimer hides the indicator when it ends.
    if (SandstormAvailable() || (!roundInProgress && !stormInProgress))
        SetShown(outOfSandstormsIndicator, false);
    SetShown(outOfIronMaidensIndicator, false);
    if (challengeActivated) {
        if (progressHandler) SaveChallenge(progressHandler->GetChallengeId());
        Win();
        return;
    }
    if (roundNumber != 60) {
        // Saving comes before auto-play starts the next round, so the snapshot holds the state
        // between rounds.
        if (!sandbox && !ai) Save();
        if (soundPlayer && moneySound) soundPlayer->PlayOneShot(moneySound);
        // Auto-play returns before the speed is reset, so the chosen speed carries over into the
        // next round.
        if (autoPlay) {
            StartRound();
            return;
        }
        SetTimeScale(1);
        if (ui) {
            ui->SetPlayButtonSprite(timeScale);
            ui->SetTreasureButtonVisible(true);
        }
        return;
    }
    // The setting lets the outro trigger only once, and the notifier has to outlive the change of
    // scene.
    if (!sandbox && outroNotifier && settings::kOutroTriggeredFromTreasury.Get() == 0) {
        DontDestroyOnLoad(*outroNotifier);
        settings::kOutroTriggeredFromTreasury.Set(1);
    }
    SetTimeScale(1);
    if (ui) ui->SetTreasureButtonVisible(true);
    // Win sets won, and mapFinished follows, before Save writes both into the map's record.
    Win();
    if (!sandbox && !ai) {
        mapFinished = true;
        mapsCompleted = SaturatingAdd(mapsCompleted, 1);
        Save();
    }
}

void GameController::Win() {
    StartRoutine(PlayVictorySound());
    if (ui) ui->Win();
    won = true;
}

// Keeps the current clip for TurnBackRegularMusic. A second call without that one in between would
// store the boss clip as the regular music.
void GameController::TurnOnFinalBossMusic() {
    AudioSource* music = musicSource.Get();
    if (!music) return;
    savedMusic = music->clip;
    music->clip = finalBossMusic;
    music->loop = false;
    music->Play();
}

void GameController::TurnBackRegularMusic() {
    AudioSource* music = musicSource.Get();
    if (!music) return;
    music->clip = savedMusic;
    music->loop = true;
    music->Play();
}

namespace {
// The end sounds duck the music while they play, then give it back its volume.
Routine EndSound(GameController& gc, std::shared_ptr<const AudioClip> clip, float duckSeconds) {
    AudioSource* music = gc.musicSource.Get();
    float v = music ? music->volume : 0.0f;
    bool soundsOn = gc.ui ? gc.ui->soundsOn : true;
    bool musicOn = gc.ui ? gc.ui->musicOn : true;
    // Ducks to about a third, say from 0.6 to 0.198, and only when both sound and music are on.
    if (music && soundsOn && musicOn) music->volume *= 0.33f;
    if (gc.soundPlayer && clip) gc.soundPlayer->PlayOneShot(clip);
    // With sounds off nothing was ducked, so there is no volume to give back.
    if (!soundsOn) co_return;
    co_await WaitSeconds(duckSeconds);
    // The source is fetched again because it may have gone during the wait.
    if (AudioSource* m = gc.musicSource.Get()) m->volume = v;
}
}  // namespace

Routine GameController::PlayVictorySound() {
    return EndSound(*this, victorySound, 6.0f);
}
Routine GameController::PlayDefeatSound() {
    return EndSound(*this, defeatSound, 3.5f);
}

void GameController::DisplayRoundInfo(const std::string& text) {
    if (failed || !ui) return;
    if (ui->infoScrollAnimator) ui->infoScrollAnimator->gameObject().SetActive(true);
    ui->DisplayRoundInfo(text);
}

void GameController::DisplayFreeplayRoundInfo() {
    if (roundController && roundController->roundInfo)
        DisplayRoundInfo(roundController->roundInfo->GetRoundsInfo(60));
}

// The new state takes effect when RoundEnd next reads it; a round already running is not touched.
bool GameController::ToggleAndReturnAutoplayStatus() {
    autoPlay = !autoPlay;
    return autoPlay;
}

}  // namespace dw
