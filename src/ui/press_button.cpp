/*
 * Turns the pointer events of one button into calls on whichever helper sits on the same object: a
 * TowerSpawner, which wins when both are there, or a SandboxEnemyNameDisplayer. Awake looks both
 * up once and the pointer handlers test them at each event, so a button with neither just tracks
 * onHover and raises OnClick.
 */
#include "ui/press_button.h"

#include "platform/core/game_object.h"
#include "towers/tower_spawner.h"
#include "ui/sandbox_enemy_name_displayer.h"

namespace dw {

void PressButton::Awake() {
    towerSpawner = gameObject().GetComponent<TowerSpawner>();
    enemyNameDisplayer = gameObject().GetComponent<SandboxEnemyNameDisplayer>();
}

void PressButton::OnPointerDown(const PointerEventData&) {
    if (TowerSpawner* s = towerSpawner.Get()) {
        s->SetTowerNameIndicatorActive(true);
        s->SpawnTower();
    } else if (SandboxEnemyNameDisplayer* d = enemyNameDisplayer.Get()) {
        d->DisplayEnemyName();
    }
}

void PressButton::OnPointerUp(const PointerEventData&) {
    if (onHover) OnClick.Invoke();
    if (TowerSpawner* s = towerSpawner.Get()) {
        s->SetTowerNameIndicatorActive(false);
    } else if (SandboxEnemyNameDisplayer* d = enemyNameDisplayer.Get(); d && !onHover) {
        d->DisplayDefaultText();
    }
}

void PressButton::OnPointerEnter(const PointerEventData&) {
    onHover = true;
    // Hovering a tower button changes nothing but onHover; its name indicator follows the press
    // alone.
    if (!towerSpawner)
        if (SandboxEnemyNameDisplayer* d = enemyNameDisplayer.Get()) d->DisplayEnemyName();
}

void PressButton::OnPointerExit(const PointerEventData&) {
    onHover = false;
    if (!towerSpawner)
        if (SandboxEnemyNameDisplayer* d = enemyNameDisplayer.Get()) d->DisplayDefaultText();
}

}  // namespace dw
