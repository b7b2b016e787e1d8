// Money, health, the score, round rewards, free towers and the lifetime statistics.

#include <cmath>

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "persistence/progress_handler.h"
#include "persistence/record_checks.h"
#include "persistence/save_load.h"
#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"
#include "ui/ui.h"
#include "waves/survival_spawner.h"

namespace dw {

// Does nothing once the match is lost. The flag decides whether the amount also counts towards the
// lifetime earnings.
void GameController::GiveMoney(int amount, bool incrementTotalMoney) {
    if (failed) return;
    money = SaturatingAdd(money, amount);
    ShowText(moneyText, std::to_string(money));
    if (ui) {
        ui->UpdatePriceTextColors(money);
        ui->UpdateTowerPriceTexts();
    }
    if (incrementTotalMoney) totalMoneyEarned = SaturatingAdd(totalMoneyEarned, amount);
}

// Checks before taking anything: on false, money, texts and the lifetime spending are unchanged.
bool GameController::DecreaseMoney(int amount) {
    if (money < amount) return false;
    money -= amount;
    ShowText(moneyText, std::to_string(money));
    if (ui) ui->UpdatePriceTextColors(money);
    totalMoneySpent = SaturatingAdd(totalMoneySpent, amount);
    return true;
}

// A hit that leaves health returns early; a fatal one runs the defeat, which happens once because
// `failed` then blocks further calls.
void GameController::DealDamage(int damage) {
    if (failed || godMode) return;
    // Damage equal to the remaining health is already fatal.
    if (damage < health) {
        health -= damage;
        // This total lowers the result of GetMapScore, so hits survived after round 60 do not
        // reduce the score.
        if (roundNumber <= 60) totalHealthLost += damage;
        ShowText(healthText, std::to_string(health));
        return;
    }
    failed = true;
    SetTimeScale(1);
    timesFailed = SaturatingAdd(timesFailed, 1);
    // Must come before health is cleared. Only what was left counts: 10 damage at 3 health adds 3.
    totalHealthLost += health;
    health = 0;
    if (ui) ui->Fail();
    StartRoutine(PlayDefeatSound());
    UnselectAllTowers();
    mapFinished = true;
    // Survival ends here with its own record and returns, so the campaign's save handling below is
    // never reached.
    if (survival) {
        if (Animator* a = roundTextAnimator.Get()) a->SetEnabled(false);
        if (SaveSurvivalScore()) {
            if (ui) ShowText(ui->losingScreenBestTimeText, "New personal best!");
        } else {
            if (ui)
                ShowText(ui->losingScreenBestTimeText,
                         "Best time: " + GetSurvivalTimerString(survivalTimeRecord));
            if (Text* t = roundText.Get()) t->color = Color::White();
        }
        // The whole horde stops: its lines, their shrinking and its round script.
        if (SurvivalSpawner* spawner = survivalSpawner.Get()) spawner->StopAllRoutines();
        ShowText(healthText, "0");
        return;
    }
    // The automatic player's match neither reads nor writes the map's stored match.
    if (!sandbox && challengeId == -1 && !ai) {
        // The map's stored match is deleted after Save(), so a lost match cannot be resumed from
        // it.
        Save();
        if (progressHandler) progressHandler->DeleteMapSave(GetMapName());
    }
    for (GameObject* placing : gameObject().scene().FindGameObjectsWithTag("placing"))
        gameObject().scene().Destroy(*placing);
    ShowText(healthText, "0");
}

// Grows with difficulty, health kept and rounds reached, up to round 60. On hard with no health
// lost, d is 2 and h is 1, so round 60 gives 3 * 3333 + 1 = 10000.
int GameController::GetMapScore() {
    // The cap is written back to the member. At 200 lost, h is about 0.54 instead of 1, and the
    // value under the root stays positive.
    if (totalHealthLost > 200) totalHealthLost = 200;
    float lost = static_cast<float>(totalHealthLost);
    float r = static_cast<float>(std::min(roundNumber, 60));
    float d = difficulty == "easy" ? 0.66f : difficulty == "medium" ? 1.34f : 2.0f;
    float h = std::sqrt(lost / -1.4142135f + 200.0f) / 14.142136f;
    float raw = (d + h) * 3333.0f * r / 60.0f + 1.0f;
    int score = static_cast<int>(std::nearbyint(raw));  // default rounding: halves to even
    // The run's best only rises, while the returned score may be lower than it.
    if (score > currentRunsHighScore) currentRunsHighScore = score;
    return score;
}

void GameController::GiveRoundWinReward() {
    // Round 19 is still stage 1, round 20 starts stage 2 and round 40 stage 3. A difficulty other
    // than easy or medium is paid as hard.
    int stage = roundNumber < 20 ? 1 : roundNumber < 40 ? 2 : 3;
    int reward;
    if (difficulty == "easy") {
        reward = stage == 1   ? AttributeManager::easyRoundStage1WinReward
                 : stage == 2 ? AttributeManager::easyRoundStage2WinReward
                              : AttributeManager::easyRoundStage3WinReward;
    } else if (difficulty == "medium") {
        reward = stage == 1   ? AttributeManager::mediumRoundStage1WinReward
                 : stage == 2 ? AttributeManager::mediumRoundStage2WinReward
                              : AttributeManager::mediumRoundStage3WinReward;
    } else {
        reward = stage == 1   ? AttributeManager::hardRoundStage1WinReward
                 : stage == 2 ? AttributeManager::hardRoundStage2WinReward
                              : AttributeManager::hardRoundStage3WinReward;
    }
    GiveMoney(reward, true);
}

// Uses up one free tower if there is any. An unknown name, a counter at 0 and the negative counter
// of a tower hidden in a challenge all give false.
bool GameController::GetFreeTower(const std::string& towerType) {
    const TowerKind* kind = FindTowerKind(towerType);
    int* counter = kind ? &FreeTowers(*kind) : nullptr;
    if (counter && *counter > 0) {
        --*counter;
        return true;
    }
    if (ui) {
        ui->UpdateTowerPriceTexts();
        ui->UpdatePriceTextColors(money);
    }
    return false;
}

void GameController::LoadStats() {
    std::optional<Stats> stats = SaveLoad::LoadStats();
    // With no stored statistics the counters keep their present values.
    if (!stats) return;
    enemiesKilled = stats->enemiesKilled;
    damageDealt = stats->damageDealt;
    totalMoneyEarned = stats->totalMoneyEarned;
    totalMoneySpent = stats->totalMoneySpent;
    mapsCompleted = stats->mapsCompleted;
    timesFailed = stats->timesFailed;
    sandstormsUsed = stats->sandstormsUsed;
    ironMaidensUsed = stats->ironMaidensUsed;
}

// Sandbox play leaves the stored statistics alone. The fields mirror LoadStats, so a new counter
// has to be added in both, or it will not carry over between matches.
void GameController::SaveStats() {
    if (sandbox) return;
    Stats stats;
    stats.enemiesKilled = enemiesKilled;
    stats.damageDealt = damageDealt;
    stats.totalMoneyEarned = totalMoneyEarned;
    stats.totalMoneySpent = totalMoneySpent;
    stats.mapsCompleted = mapsCompleted;
    stats.timesFailed = timesFailed;
    stats.sandstormsUsed = sandstormsUsed;
    stats.ironMaidensUsed = ironMaidensUsed;
    SaveLoad::SaveStats(stats);
}

}  // namespace dw
