/*
 * Spends the opening money of a match on random towers and then starts play. Awake looks up the
 * match controller and takes the interface from it; Start, which relies on both references, makes
 * the purchases through TrySpawnTower and only afterwards fires the play button's listeners.
 */
#include "devtools/ai_controller.h"

#include "data/tower_kinds.h"
#include "match/game_controller.h"
#include "persistence/tower_data.h"
#include "platform/core/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui/button.h"
#include "ui/ui.h"

namespace dw {

namespace {
constexpr int kNewTowerTargetingMode = 1;
}  // namespace

void AIController::Awake() {
    Log("AI Controller activated");
    if (GameObject* main = gameObject().scene().Find("MainController"))
        gameController = main->GetComponent<GameController>();
    if (GameController* gc = gameController.Get()) ui = gc->ui;
}

void AIController::Start() {
    // With no kind to choose there is no valid index to draw, so the buying is skipped, yet the
    // play button is still fired.
    if (!availableTowers.empty())
        for (int i = 0; i < kAttempts; ++i)
            TrySpawnTower(
                availableTowers[Random::Range(0, static_cast<int>(availableTowers.size()))]);
    if (UI* u = ui.Get())
        if (Button* play = u->startRoundButton.Get()) play->onClick.Invoke();
}

void AIController::TrySpawnTower(const std::string& tower) {
    GameController* gc = gameController.Get();
    // The condition itself takes the money, so it must stay ahead of the spawn.
    if (!gc || !gc->DecreaseMoney(GetTowerPrice(tower))) return;
    // A tower as its template is: no upgrades, no kills, upright, the first targeting mode.
    TowerData data;
    data.towerType = tower;
    data.targetingMode = kNewTowerTargetingMode;
    const float x = Random::Range(minX, maxX);
    const float y = Random::Range(minY, maxY);
    gc->SpawnTower(data, {x, y, 0});
}

int AIController::GetTowerPrice(std::string_view towerType) {
    const TowerKind* kind = FindTowerKind(towerType);
    return kind ? kind->basePrice : 0;
}

}  // namespace dw
