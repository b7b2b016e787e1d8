#include "waves/round_controller.h"

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "platform/resources.h"
#include "waves/round_info.h"
#include "waves/round_script.h"

namespace dw {

std::string RoundController::RoundListResourceFor(std::string_view mapName) {
    for (std::string_view later : {"Covertion", "Rustic Reach", "Nathifa", "Village"})
        if (mapName == later) return "dlc_rounds";
    return "rounds";
}

void RoundController::Start() {
    if (GameObject* main = gameObject().scene().Find("MainController"))
        gameController = main->GetComponent<GameController>();
    if (!roundInfo) roundInfo = gameObject().GetComponent<RoundInfo>();
    txt =
        Resources::LoadText(RoundListResourceFor(SceneManager::GetActiveSceneName())).value_or("");
    lines = SplitLines(txt);
    parsedLines.clear();
    Invoke(
        "ShowFirstRoundInfo", [this] { ShowFirstRoundInfo(); }, 0.1f);
    parsedLines = ParseRoundList(txt);
}

RoundInfo* RoundController::Info() const {
    return roundInfo.Get();
}

void RoundController::ShowFirstRoundInfo() {
    GameController* gc = gameController.Get();
    if (!gc || gc->challengeActivated) return;
    if (gc->survival) {
        gc->DisplayRoundInfo(AttributeManager::survival_info_scroll_message);
        return;
    }
    if (RoundInfo* info = Info()) gc->DisplayRoundInfo(info->GetRoundsInfo(roundNumber - 1));
}

void RoundController::StartRoundRoutine(std::string script) {
    roundRoutine_ = StartRoutine(ParseRound(std::move(script)));
}

void RoundController::StartRound(const std::optional<std::string>& roundDefinition) {
    GameController* gc = gameController.Get();
    if (gc) {
        debugController = gc->debugTools;
        gc->UpdateMeleeMenu();
    }
    if (roundDefinition) {
        StartRoundRoutine(*roundDefinition);
        return;
    }
    if (isSpawningEnemies) return;
    // The developer panel's round field comes with the developer tools.
    if (roundNumber == 60 && gc) gc->TurnOnFinalBossMusic();
    if (gc) gc->SetRoundNumber(roundNumber);
    if (roundNumber >= 1 && roundNumber <= static_cast<int>(parsedLines.size()))
        StartRoundRoutine(parsedLines[roundNumber - 1]);
    if (roundNumber < 100) ++roundNumber;
}

void RoundController::StartChallengeRound(const std::string& roundDefinition) {
    StartRoundRoutine(roundDefinition);
}

Routine RoundController::ParseRound(std::string round) {
    isSpawningEnemies = true;
    // The shipped scripts are checked by the resource tests; a malformed one plays nothing.
    std::vector<RoundStep> steps = ParseRoundScript(round).value_or(std::vector<RoundStep>{});
    const float stretch = 1.0f / AttributeManager::sandstormSlowDownMultiplier;
    for (const RoundStep& step : steps) {
        if (step.kind == RoundStep::Pause) {
            if (storm) co_await WaitSeconds(step.seconds * stretch);
            co_await WaitSeconds(step.seconds);
            continue;
        }
        for (int i = 0; i < step.count; ++i) {
            SpawnEnemyOfType(step.letter);
            if (storm) co_await WaitSeconds(step.delay * stretch);
            co_await WaitSeconds(step.delay);
        }
    }
    InvokeRepeating(
        "CheckForEnemies", [this] { CheckForEnemies(); }, 1.0f, 1.0f);
}

void RoundController::SpawnEnemyOfType(char c) {
    if (GameController* gc = gameController.Get())
        gc->SpawnEnemy(std::string(EnemyNameForLetter(c)));
}

void RoundController::CheckForEnemies() {
    if (gameObject().scene().FindWithTag("enemy")) return;
    isSpawningEnemies = false;
    CancelInvoke("CheckForEnemies");
    GameController* gc = gameController.Get();
    if (!gc) return;
    if (roundNumber != 61 && !gc->challengeActivated)
        if (RoundInfo* info = Info()) gc->DisplayRoundInfo(info->GetRoundsInfo(roundNumber - 1));
    gc->RoundEnd();
}

void RoundController::StopRoundFromDebug() {
    InvokeRepeating(
        "CheckForEnemies", [this] { CheckForEnemies(); }, 1.0f, 1.0f);
    if (GameController* gc = gameController.Get()) {
        gc->roundInProgress = false;
        gc->StopQuarryCoroutines();
    }
    StopRoutine(roundRoutine_);
}

}  // namespace dw
