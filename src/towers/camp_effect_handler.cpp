/*
 * Keeps the list of camps that reach a tower and rebuilds the tower's range and fire rate from it.
 * Adding or removing a camp here edits the list alone, so the tower's values change when
 * RefreshCampEffects next runs.
 */
#include "towers/camp_effect_handler.h"

#include <algorithm>

#include "data/attribute_manager.h"
#include "platform/core/game_object.h"
#include "towers/camp.h"

namespace dw {

void CampEffectHandler::Awake() {
    tower = gameObject().GetComponent<Tower>();
}

void CampEffectHandler::RefreshCampEffects() {
    Tower* t = tower.Get();
    if (!t) t = gameObject().GetComponent<Tower>();
    if (!t) return;
    tower = t;
    std::erase_if(campsThatEffectThis, [](const Ref<Camp>& c) { return !c; });
    // Starting from the saved values keeps repeated refreshes from stacking, and when no camp is
    // left it restores the tower's own range and rate.
    t->SetRange(t->saveRadius);
    t->fireRate = t->saveFireRate;
    if (campsThatEffectThis.empty()) return;
    t->SetRange(t->saveRadius * AttributeManager::campBaseRangeBuff);
    // With an own rate of 2 and a factor of 1.5 the result is 3 for one trained camp or for three,
    // as the loop stops at the first.
    for (const Ref<Camp>& c : campsThatEffectThis)
        if (c->firstUpgradePathLevel > 0) {
            t->fireRate = t->fireRate * AttributeManager::camp_P1U1_firerate_buff;
            break;
        }
}

void CampEffectHandler::AddCampToTowersCampList(Camp* camp) {
    if (!camp) return;
    for (const Ref<Camp>& c : campsThatEffectThis)
        if (c == camp) return;
    campsThatEffectThis.emplace_back(camp);
}

void CampEffectHandler::RemoveCampFromTowersCampList(Camp* camp) {
    std::erase_if(campsThatEffectThis, [camp](const Ref<Camp>& c) { return !c || c == camp; });
}

void CampEffectHandler::RemoveThisTowerFromAllCampsAffectionLists() {
    for (const Ref<Camp>& c : campsThatEffectThis)
        if (Camp* camp = c.Get()) camp->RemoveTowerFromCampAffectionList(this);
}

}  // namespace dw
