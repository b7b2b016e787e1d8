/*
 * Plays rounds from the map's script list and reports their end to the match controller. Start
 * loads and checks the list; StartRound picks a script and hands it to the ParseRound routine,
 * which spawns and waits, then starts a repeating CheckForEnemies that ends the round once the map
 * is empty. isSpawningEnemies stays set from the routine's start to that last check, which blocks
 * a second numbered start. roundNumber is advanced as a numbered round starts, so below its cap of
 * 100 it already names the next round during play.
 */
#include "waves/round_controller.h"

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "waves/next_round_source.h"
#include "waves/object_pooler.h"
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
    const std::string resource = RoundListResourceFor(SceneManager::GetActiveSceneName());
    roundListFile_ = resource + ".txt";
    std::optional<std::string> text = Resources::LoadText(resource);
    // A missing resource becomes an empty text, which parses to no scripts, so StartRound takes
    // its no-script branch for every number.
    txt = text.value_or("");
    if (!text) {
        Log(roundListFile_ + ": cannot be read in " + Resources::Root().string() +
            "; every round ends at once");
    } else {
        // Checking only reports: faulty lines keep their place in parsedLines, so the rounds after
        // them are not renumbered.
        ReportFaults(CheckRoundList(txt, roundListFile_));
    }
    lines = SplitLines(txt);
    parsedLines.clear();
    Invoke(
        "ShowFirstRoundInfo", [this] { ShowFirstRoundInfo(); }, 0.1f);
    parsedLines = ParseRoundList(txt);
}

void RoundController::ReportFaults(const std::vector<std::string>& faults) {
    // Enough to find the fault; a list broken throughout does not flood the log.
    constexpr std::size_t kShown = 5;
    for (std::size_t i = 0; i < faults.size() && i < kShown; ++i) Log(faults[i]);
    if (faults.size() > kShown)
        Log(roundListFile_ + ": " + std::to_string(faults.size() - kShown) + " more faults");
}

RoundInfo* RoundController::Info() const {
    return roundInfo.Get();
}

// Challenges show nothing and survival shows one fixed message; otherwise round 1 asks for hint
// index 0.
void RoundController::ShowFirstRoundInfo() {
    GameController* gc = gameController.Get();
    if (!gc || gc->challengeActivated) return;
    if (gc->survival) {
        gc->DisplayRoundInfo(AttributeManager::survival_info_scroll_message);
        return;
    }
    if (RoundInfo* info = Info()) gc->DisplayRoundInfo(info->GetRoundsInfo(roundNumber - 1));
}

void RoundController::StartRoundRoutine(std::string script, const std::string& source) {
    std::string error;
    // The script is parsed here only to log a fault with its source; ParseRound parses it again to
    // play it.
    if (!ParseRoundScript(script, &error)) {
        Log(source + " is not played: " + error + "; it ends at once");
        script.clear();  // the round routine then plays nothing and says nothing more
    }
    roundRoutine_ = StartRoutine(ParseRound(std::move(script)));
}

void RoundController::StartRound(const std::optional<std::string>& roundDefinition) {
    GameController* gc = gameController.Get();
    if (gc) {
        debugController = gc->debugTools;
        gc->UpdateMeleeMenu();
    }
    // A given definition skips the isSpawningEnemies check and leaves roundNumber as it was.
    if (roundDefinition) {
        StartRoundRoutine(*roundDefinition, "the challenge's round");
        return;
    }
    if (isSpawningEnemies) return;
    if (GameObject* panel = debugController.Get())
        if (auto* field = panel->GetComponent<NextRoundSource>())
            if (int chosen = field->GetInputFieldRound(); chosen != 0) roundNumber = chosen;
    if (roundNumber == 60 && gc) gc->TurnOnFinalBossMusic();
    if (gc) gc->SetRoundNumber(roundNumber);
    // A round without a script still runs the round routine: it finds nothing to play and ends
    // the round at its first end-of-round check, instead of leaving it in progress for ever.
    const std::string round = "round " + std::to_string(roundNumber);
    // A number chosen through the panel may lie outside the list, so both bounds are checked
    // before indexing. Round 12 plays parsedLines[11].
    if (roundNumber >= 1 && roundNumber <= static_cast<int>(parsedLines.size())) {
        StartRoundRoutine(parsedLines[roundNumber - 1], round + " (" + roundListFile_ + " line " +
                                                            std::to_string(roundNumber) + ")");
    } else {
        Log(round + " has no script in " + roundListFile_ + "; it ends at once");
        roundRoutine_ = StartRoutine(ParseRound({}));
    }
    // Once round 12 has started this holds 13; at 100 it stays, so round 100 repeats.
    if (roundNumber < 100) ++roundNumber;
}

void RoundController::StartChallengeRound(const std::string& roundDefinition) {
    StartRoundRoutine(roundDefinition, "the challenge's round");
}

// The script is taken by value because the routine outlives the call that started it: the copy
// lives in the coroutine frame, where a reference could dangle after a wait.
Routine RoundController::ParseRound(std::string round) {
    isSpawningEnemies = true;
    // The shipped scripts are checked by the resource tests; a malformed one (a modded list)
    // plays nothing and the round ends at the first check. The empty script is the round
    // starts' own "nothing to play", already reported.
    std::string error;
    std::vector<RoundStep> steps =
        ParseRoundScript(round, &error).value_or(std::vector<RoundStep>{});
    if (!round.empty() && steps.empty()) Log("a round script is not played: " + error);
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
    // Checks begin only after the last group, so a map that is empty between two groups does not
    // end the round.
    InvokeRepeating(
        "CheckForEnemies", [this] { CheckForEnemies(); }, 1.0f, 1.0f);
}

void RoundController::SpawnEnemyOfType(char c) {
    if (GameController* gc = gameController.Get())
        gc->SpawnEnemy(std::string(EnemyNameForLetter(c)));
}

void RoundController::CheckForEnemies() {
    if (ObjectPooler::AnyEnemyOnMap(gameObject().scene())) return;
    isSpawningEnemies = false;
    CancelInvoke("CheckForEnemies");
    GameController* gc = gameController.Get();
    if (!gc) return;
    // roundNumber is already the next round: after round 1 it is 2, and index 1 holds the hint
    // before round 2. The value 61, reached after round 60, shows no hint.
    if (roundNumber != 61 && !gc->challengeActivated)
        if (RoundInfo* info = Info()) gc->DisplayRoundInfo(info->GetRoundsInfo(roundNumber - 1));
    gc->RoundEnd();
}

void RoundController::StopRoundFromDebug() {
    // The routine stopped below may not have reached its own InvokeRepeating. Without a check
    // started here, isSpawningEnemies would stay set and StartRound would go on ignoring numbered
    // rounds.
    InvokeRepeating(
        "CheckForEnemies", [this] { CheckForEnemies(); }, 1.0f, 1.0f);
    if (GameController* gc = gameController.Get()) {
        gc->roundInProgress = false;
        gc->StopQuarryCoroutines();
    }
    StopRoutine(roundRoutine_);
}

}  // namespace dw
