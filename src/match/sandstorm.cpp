// The sandstorm: buying it, its availability per round or per minute, its course and its end.

#include "data/attribute_manager.h"
#include "enemies/enemy.h"
#include "match/game_controller.h"
#include "persistence/record_checks.h"
#include "persistence/setting_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "ui/ui.h"
#include "waves/round_controller.h"

namespace dw {

namespace {
// Survival's wait between two paid storms.
constexpr float kSurvivalCooldownSeconds = 60;
// The tint's exit animation runs over the storm's last seconds and ends with it.
constexpr float kColorExitSeconds = 5;
// The sound starts fading this long before the storm's end, one second after the particles
// stop.
constexpr float kFadeLead = 2.6f;
constexpr float kFadeStep = 0.04f, kFadeVolumeStep = 0.015f;

void SetStormOnEnemies(Scene& scene, bool storm) {
    for (GameObject* o : scene.FindGameObjectsWithTag("enemy"))
        if (Enemy* e = o->GetComponent<Enemy>()) e->storm = storm;
}
}  // namespace

float GameController::GetSandstormDuration() const {
    if (difficulty == "easy") return AttributeManager::easySandstormDuration;
    if (difficulty == "medium") return AttributeManager::mediumSandstormDuration;
    return AttributeManager::hardSandstormDuration;
}

bool GameController::SandstormAvailable() const {
    if (survival && !survivalStarted) return false;
    if (!roundInProgress) return false;
    if (survival || sandstormCooldown) return !sandstormCooldown;
    return !stormInProgress && sandstormsBought < 1;
}

void GameController::BuySandstorm() {
    if (!SandstormAvailable()) return;
    if (freeSandstorms > 0) {
        --freeSandstorms;
        if (ui) {
            ui->UpdateTowerPriceTexts();
            // With the last free one gone the price shows again, coloured for the money.
            ui->UpdatePriceTextColors(money);
        }
    } else {
        if (!DecreaseMoney(sandstormPrice)) return;
        SurvivalSandstorm();
    }
    stormInProgress = true;
    ++sandstormsBought;
    sandstormsUsed = SaturatingAdd(sandstormsUsed, 1);
    if (roundController) roundController->storm = true;
    SetStormOnEnemies(gameObject().scene(), true);
    storm = true;
    if (ParticleSystem* p = sandstormParticleSystem.Get()) p->Play();
    if (Animator* a = sandstormColorAnimator.Get()) a->gameObject().SetActive(true);
    if (!survival) SetShown(outOfSandstormsIndicator, true);
    StartRoutine(SandStormTimer());
}

void GameController::SurvivalSandstorm() {
    if (!survival) return;
    if (Animator* a = sandstormButtonAnimator.Get()) a->SetTrigger("ActivateCooldown");
    sandstormCooldown = true;
    StartRoutine(SandstormCooldown());
}

Routine GameController::SandstormCooldown() {
    co_await WaitSeconds(kSurvivalCooldownSeconds);
    sandstormCooldown = false;
}

Routine GameController::SandStormTimer() {
    const float d = GetSandstormDuration();
    if (AudioSource* sound = sandstormSoundPlayer.Get()) sound->Play();
    StartRoutine(SandstormSoundFadeToBlack(d - kFadeLead));
    co_await WaitSeconds(d - kColorExitSeconds);
    if (Animator* a = sandstormColorAnimator.Get()) a->SetTrigger("Exit");
    Invoke(
        "DisableSandstormColor", [this] { DisableSandstormColor(); }, kColorExitSeconds);
    co_await WaitSeconds(kColorExitSeconds);
    stormInProgress = false;
    // During a round outside survival the indicator stays until the round ends.
    if (SandstormAvailable() || (!roundInProgress && !stormInProgress))
        SetShown(outOfSandstormsIndicator, false);
    if (roundController) roundController->storm = false;
    storm = false;
    SetStormOnEnemies(gameObject().scene(), false);
}

Routine GameController::SandstormSoundFadeToBlack(float waitBeforeFading) {
    co_await WaitSeconds(waitBeforeFading - 1);
    if (ParticleSystem* p = sandstormParticleSystem.Get()) p->Stop();
    co_await WaitSeconds(1);
    while (sandstormSoundPlayer && sandstormSoundPlayer->volume > 0) {
        co_await WaitSeconds(kFadeStep);
        if (AudioSource* sound = sandstormSoundPlayer.Get()) sound->volume -= kFadeVolumeStep;
    }
    if (AudioSource* sound = sandstormSoundPlayer.Get()) sound->Stop();
    if (ui && ui->soundsOn)
        SetSoundEffectVolume(settings::kSoundVolume.Get(settings::kSoundVolumeAfterSandstormFade));
}

void GameController::DisableSandstormColor() {
    if (Animator* a = sandstormColorAnimator.Get()) a->gameObject().SetActive(false);
}

}  // namespace dw
