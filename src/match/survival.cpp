// Survival: the clock and its record countdown, the horde's start and its income, and the
// developer's stored survival match.

#include <cmath>
#include <cstdio>

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "persistence/map_data.h"
#include "persistence/progress_handler.h"
#include "persistence/record_checks.h"
#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/log.h"
#include "platform/render/animator.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/ui.h"
#include "waves/survival_spawner.h"

namespace dw {

namespace {
// The countdown runs for the last five seconds before the record.
constexpr float kCountdownSeconds = 5;
// The developer's replay runs at this game speed.
constexpr int kReplaySpeed = 20;
}  // namespace

std::string GameController::GetSurvivalTimerString(float seconds) const {
    // Whole milliseconds first (std::llround rounds halves away from zero); a time below zero
    // or not a number reads as none.
    const long long total = std::isfinite(seconds) && seconds > 0
                                ? std::llround(static_cast<double>(seconds) * 1000.0)
                                : 0;
    const long long minutes = (total / 60000) % 60;
    const long long secs = (total / 1000) % 60;
    const long long hundredths = (total % 1000) / 10;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", minutes, secs, hundredths);
    return buf;
}

void GameController::UpdateSurvivalTimer() {
    if (!survival || !survivalStarted || failed) return;
    survivalTime += Time::deltaTime();
    ShowText(roundText, GetSurvivalTimerString(survivalTime));
    if (!survivalNewBestTime && survivalTimeRecord > kCountdownSeconds &&
        survivalTime >= survivalTimeRecord - kCountdownSeconds) {
        if (Animator* a = roundTextAnimator.Get()) a->SetTrigger("SurvivalBestTimeCountdown");
        survivalNewBestTime = true;
    }
}

void GameController::StartSurvival() {
    if (survivalStarted) return;
    survivalStarted = true;
    if (ui && ui->startRoundButton) ui->startRoundButton->gameObject().SetActive(false);
    if (SurvivalSpawner* spawner = survivalSpawner.Get()) spawner->Begin();
    StartRoutine(SurvivalMoneyTimer());
}

Routine GameController::SurvivalMoneyTimer() {
    while (true) {
        co_await WaitSeconds(1.0f);
        GiveMoney(AttributeManager::survivalMoneyPerSecond, true);
    }
}

void GameController::AnnounceNewBestTime() {
    if (survival && !failed) DisplayRoundInfo("New best time!");
}

void GameController::SaveSurvival() {
    if (!Application::IsEditor() || !survival || !progressHandler) return;
    auto record = std::make_shared<MapData>(GetMapName() + "_survival", won, mapFinished,
                                            difficulty, GetMapScore(), Snapshot());
    Log("survival time " + std::to_string(survivalTime));
    record->SetSurvivalScore(survivalTime);
    progressHandler->OverwriteMapSave(record);
}

Routine GameController::LoadSurvival() {
    // A horde already on the road would run twice over.
    if (!Application::IsEditor() || !survival || survivalStarted || !progressHandler) co_return;
    const std::string name = GetMapName() + "_survival";
    progressHandler->GetMapsProgressData(name);
    std::shared_ptr<MapData> record = progressHandler->GetMapsData(name);
    if (!record || !record->GetMapProgressData()) co_return;
    const MapProgressData snapshot = *record->GetMapProgressData();
    const float replayFor = record->GetSurvivalScore();
    if (std::string fault = SnapshotFault(snapshot); !fault.empty()) {
        Log("Map " + name + ": the saved survival match is not used (" + fault + ")");
        co_return;
    }
    // A time that is no time would replay for ever or not at all.
    if (!std::isfinite(replayFor) || replayFor < 0) {
        Log("Map " + name + ": the saved survival time is not a time; not replayed");
        co_return;
    }
    LoadTowers(snapshot);
    LoadIronMaidens(snapshot);
    godMode = true;
    SetTimeScale(kReplaySpeed);
    PlayButtonClick();
    float replayed = 0;
    while (replayed < replayFor) {
        co_await NextFrame();
        replayed += Time::deltaTime();
    }
    SetTimeScale(1);
    godMode = false;
    health = snapshot.health;
    totalHealthLost = snapshot.healthLost;
    money = snapshot.money;
    ShowText(healthText, std::to_string(health));
    ShowText(moneyText, std::to_string(money));
    InitiateSandstormPrice(difficulty);
    if (ui) {
        ui->UpdateTowerPriceTexts();
        ui->UpdatePriceTextColors(money);
    }
    alternating = snapshot.alternating;
}

}  // namespace dw
