#include "ui/press_button.h"

#include "platform/core/game_object.h"
#include "towers/tower_spawner.h"

namespace dw {

void PressButton::Awake() {
    towerSpawner = gameObject().GetComponent<TowerSpawner>();
}

void PressButton::OnPointerDown(const PointerEventData&) {
    if (TowerSpawner* s = towerSpawner.Get()) {
        s->SetTowerNameIndicatorActive(true);
        s->SpawnTower();
    }
}

void PressButton::OnPointerUp(const PointerEventData&) {
    if (onHover) OnClick.Invoke();
    if (TowerSpawner* s = towerSpawner.Get()) s->SetTowerNameIndicatorActive(false);
}

}  // namespace dw
