// The match's iron maidens: those of a resumed match laid again, and the round's allowance.

#include <string>

#include "match/game_controller.h"
#include "persistence/map_progress_data.h"
#include "persistence/record_checks.h"
#include "platform/core/engine.h"
#include "platform/log.h"
#include "towers/iron_maiden.h"

namespace dw {

void GameController::LoadIronMaidens(const MapProgressData& snapshot) {
    if (!snapshot.ironMaidens || !ironMaiden) return;
    for (const std::optional<Placeable>& m : *snapshot.ironMaidens) {
        // The maps file's reader has dropped unsound entries already; a snapshot from anywhere
        // else gets the same check.
        std::string fault = m ? IronMaidenFault(*m) : "the entry is empty";
        if (!fault.empty()) {
            Log("Map " + GetMapName() + ": a saved iron maiden is skipped (" + fault + ")");
            continue;
        }
        Vector3 at{m->position[0], m->position[1], m->position[2]};
        GameObject& trap = Instantiate(*ironMaiden, at, Quaternion::Identity());
        if (IronMaiden* t = trap.GetComponent<IronMaiden>()) t->SetPlaced();
    }
}

int GameController::IronMaidensLeft() const {
    if (survival) return -1;
    int left = IronMaidensAvailableToBuy() - ironMaidensBought;
    return left > 0 ? left : 0;
}

}  // namespace dw
