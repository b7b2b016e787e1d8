/*
 * Runs the horde as routines working side by side on one list, enemyProperties. Begin starts a
 * SpawnLine for each entry, the shrinking pass beside them, and the script checked by LoadScript
 * through the round controller. Lines and pass meet only in the list: SpawnLine sets `spawned`,
 * the pass lowers spawnInterval of such lines, and SpawnLine compares against the lowered value in
 * its next frame. The list must be filled before Begin.
 */
#include "waves/survival_spawner.h"

#include <algorithm>

#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time/clock.h"
#include "waves/round_controller.h"
#include "waves/round_script.h"

namespace dw {

namespace {
// A shrinking pass that waited nothing would run for ever within one frame.
constexpr float kShortestPassInterval = 0.01f;
}  // namespace

void SurvivalSpawner::Awake() {
    if (GameObject* main = gameObject().scene().Find("MainController")) {
        if (!gameController) gameController = main->GetComponent<GameController>();
        if (!roundController) roundController = main->GetComponent<RoundController>();
    }
}

std::string SurvivalSpawner::LoadScript(std::string* fault) {
    const std::string file = std::string(kScriptResource) + ".txt";
    std::optional<std::string> text = Resources::LoadText(kScriptResource);
    if (!text) {
        if (fault) *fault = file + ": cannot be read in " + Resources::Root().string();
        return {};
    }
    // The file is one script; the line feed (or CR LF) that ends the file is no part of it.
    std::string script = *text;
    while (!script.empty() && (script.back() == '\n' || script.back() == '\r')) script.pop_back();
    std::string error;
    std::optional<std::vector<RoundStep>> steps = ParseRoundScript(script, &error);
    if (!steps) {
        if (fault) *fault = file + ": " + error;
        return {};
    }
    for (const RoundStep& step : *steps) {
        // A group with count 0 spawns nothing whatever its letter, so only groups with a count are
        // held to a known letter.
        if (step.kind == RoundStep::Spawn && step.count > 0 &&
            EnemyNameForLetter(step.letter).empty()) {
            if (fault)
                *fault = file + ": '" + std::string(1, step.letter) +
                         "' is no enemy letter (A to M, Q, R, S), so it spawns nothing";
            return {};
        }
    }
    return script;
}

void SurvivalSpawner::Begin() {
    if (begun_) return;
    begun_ = true;
    for (std::size_t i = 0; i < enemyProperties.size(); ++i) StartRoutine(SpawnLine(i));
    StartRoutine(DecreaseSpawnDurations());
    std::string fault;
    std::string script = LoadScript(&fault);
    // The fault text, not an empty script, tells failure here; the lines and the shrinking pass
    // already started go on without the script.
    if (!fault.empty()) {
        Log(fault + "; the horde runs without its round script");
    } else if (RoundController* rounds = roundController.Get()) {
        StartRoutine(rounds->ParseRound(std::move(script)));
    }
    if (GameController* gc = gameController.Get()) {
        gc->StartQuarryCoroutines();
        gc->roundInProgress = true;
    }
}

void SurvivalSpawner::Spawn(const std::string& enemyName) {
    if (GameController* gc = gameController.Get()) gc->SpawnEnemy(enemyName);
}

// The lines are looked up by index at every step: the list is not resized while the horde runs.
Routine SurvivalSpawner::SpawnLine(std::size_t index) {
    co_await WaitSeconds(enemyProperties[index].spawnerStartingTime);
    enemyProperties[index].spawned = true;
    // t counts from the start of the horde, not of the line: with a start of 10 and a stop of 30
    // the line runs for about 20 seconds.
    float t = enemyProperties[index].spawnerStartingTime;
    float w = 0;
    Spawn(enemyProperties[index].enemyName);
    while (true) {
        SurvivalEnemyProperty& line = enemyProperties[index];
        // At most one spawn a frame; the time beyond the interval is dropped.
        if (w >= line.spawnInterval) {
            w = 0;
            Spawn(line.enemyName);
        }
        // Tested after the spawn, so one falling due in the closing frame still happens, and a
        // line whose stop lies before its start spawns exactly once.
        if (line.stopSpawnerTime != 0 && line.stopSpawnerTime <= t) co_return;
        const float dt = Time::deltaTime();
        w += dt;
        t += dt;
        co_await NextFrame();
    }
}

Routine SurvivalSpawner::DecreaseSpawnDurations() {
    while (true) {
        // The pass comes before the wait, so a line that has already spawned shrinks at once. With
        // interval 3, decrease 0.5 and floor 1 it goes 2.5, 2, 1.5, 1 and then stays at 1.
        for (SurvivalEnemyProperty& line : enemyProperties)
            if (line.spawned)
                line.spawnInterval = std::max(line.spawnDurationMinimum,
                                              line.spawnInterval - line.spawnerTimeDecrease);
        co_await WaitSeconds(std::max(decreaseSpawnDurationInterval, kShortestPassInterval));
    }
}

}  // namespace dw
