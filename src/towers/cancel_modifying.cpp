/*
 * Finds the controller and the interface on MainController once, in Awake, and on a tap uses them
 * to clear the selection before switching its own object off.
 */
#include "towers/cancel_modifying.h"

#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "ui/ui.h"

namespace dw {

void CancelModifying::Awake() {
    if (GameObject* main = gameObject().scene().Find("MainController")) {
        gameController = main->GetComponent<GameController>();
        ui = main->GetComponent<UI>();
    }
}

void CancelModifying::OnTapped() {
    GameController* gc = gameController.Get();
    // Returning here leaves the catcher active, so a later tap can still deselect.
    if (!gc || gc->placingTower) return;
    gc->UnselectAllTowers();
    if (UI* u = ui.Get()) u->CloseUpgradeMenu();
    gameObject().SetActive(false);
}

}  // namespace dw
