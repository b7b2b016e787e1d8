// The match controller's tower operations: selection, the towers of the match, the cancel zone
// of the shop edge and the late camp refresh.

#include <string>
#include <vector>

#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "towers/camp_effect_handler.h"
#include "towers/iron_maiden.h"
#include "towers/tower.h"
#include "ui/ui.h"

namespace dw {

namespace {
// The shop strip starts at this world x; a tower released right of it is not bought.
constexpr float kCancelZoneX = 6.8f;
}  // namespace

bool GameController::UnselectAllTowers() {
    if (ui) ui->UpdateBuyMenuTitle(nullptr);
    placingTower = false;
    Scene& scene = gameObject().scene();
    bool found = false;
    for (GameObject* o : scene.FindGameObjectsWithTag("placing")) {
        scene.Destroy(*o);
        found = true;
    }
    for (GameObject* o : scene.FindGameObjectsWithTag("modifying")) {
        o->SetTag("tower");
        if (GameObject* range = o->FindChild("range")) range->SetActive(false);
        found = true;
    }
    // Only a maiden still in hand goes; a laid one stays armed.
    for (GameObject* o : scene.FindGameObjectsWithTag("ironMaiden")) {
        IronMaiden* trap = o->GetComponent<IronMaiden>();
        if (trap && trap->placed) continue;
        scene.Destroy(*o);
        found = true;
    }
    return found;
}

int GameController::GetModifyingTowersLength() const {
    return static_cast<int>(gameObject().scene().FindGameObjectsWithTag("modifying").size());
}

std::vector<Tower*> GameController::GetTowers() const {
    std::vector<Tower*> towers;
    Scene& scene = gameObject().scene();
    for (const char* tag : {"tower", "modifying"})
        for (GameObject* o : scene.FindGameObjectsWithTag(tag))
            if (Tower* t = o->GetComponent<Tower>()) towers.push_back(t);
    return towers;
}

void GameController::DestroyAllTowers() {
    Scene& scene = gameObject().scene();
    for (GameObject* o : scene.FindGameObjectsWithTag("tower")) scene.Destroy(*o);
}

bool GameController::CancelTowerBuying(GameObject& obj) {
    float x = obj.transform().position().x;
    if (initiateCancelBuying) {
        mouseOnCancelBuyingZone = x > kCancelZoneX;
        return mouseOnCancelBuyingZone;
    }
    if (x < kCancelZoneX) initiateCancelBuying = true;
    return false;
}

void GameController::UpdateCampProximitiesLate() {
    for (GameObject* o : gameObject().scene().FindGameObjectsWithTag("tower")) {
        Tower* t = o->GetComponent<Tower>();
        if (t && t->IsKind(TowerKindId::Camp)) continue;
        if (CampEffectHandler* h = o->GetComponent<CampEffectHandler>()) h->RefreshCampEffects();
    }
}

void GameController::ClearAllCampEffects() {
    for (GameObject* o : gameObject().scene().FindGameObjectsWithTag("tower")) {
        Tower* t = o->GetComponent<Tower>();
        if (!t || t->towerType().empty() || t->IsKind(TowerKindId::Camp)) continue;
        t->ResetTowerCampEffects();
    }
}

}  // namespace dw
