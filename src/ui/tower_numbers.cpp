/*
 * Fills the three number texts of the tower menu from the selected tower's live stats and from the
 * changes each upgrade path would bring. It keeps nothing between calls, so the texts stand as
 * written until the next call.
 */
#include "ui/tower_numbers.h"

#include <string>
#include <vector>

#include "match/game_controller.h"
#include "towers/tower.h"
#include "towers/tower_stats.h"
#include "ui/ui.h"

namespace dw {

namespace {
void WriteNumbers(const Ref<Text>& t, std::string s) {
    if (Text* text = t.Get()) text->text = std::move(s);
}

std::string JoinedChanges(const std::vector<std::string>& parts) {
    std::string out;
    // The separator is added only once out holds something: "a" and "b" give "a, b", and an empty
    // list gives "".
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}
}  // namespace

void ShowTowerNumbers(UI& ui) {
    // A selected object without a Tower component counts as no selection; both blank the texts, so
    // no earlier tower's numbers linger.
    Tower* t = ui.modifyingTower ? ui.modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t) {
        for (const Ref<Text>* text :
             {&ui.towerStatsText, &ui.firstUpgradeChangeText, &ui.secondUpgradeChangeText})
            WriteNumbers(*text, "");
        return;
    }
    WriteNumbers(ui.towerStatsText, StatsLine(LiveStats(*t)));
    WriteNumbers(ui.firstUpgradeChangeText, JoinedChanges(UpgradeChanges(*t, 1)));
    // A path that survival forbids changes nothing.
    GameController* gc = ui.gameController.Get();
    bool forbidden =
        gc && gc->survival && (t->IsKind(TowerKindId::Camp) || t->IsKind(TowerKindId::Quarry));
    WriteNumbers(ui.secondUpgradeChangeText, forbidden ? "" : JoinedChanges(UpgradeChanges(*t, 2)));
}

}  // namespace dw
