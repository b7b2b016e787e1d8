/*
 * Takes damage on its health and its bar together, and pays only at the first lethal hit. Growling
 * begins in Start, not at each reset.
 */
#include "enemies/stone_man.h"

#include "data/attribute_manager.h"
#include "enemies/health_bar.h"

namespace dw {

void StoneMan::Awake() {
    Enemy::Awake();
    SetKindValues(AttributeManager::stoneManHealth, AttributeManager::stonemanBaseSpeed);
}

void StoneMan::Start() {
    Enemy::Start();
    growling = StartRoutine(InitiateGrowling(4, 0.25f, &growls));
}

bool StoneMan::DamageEnemy(int damage) {
    if (hit) return false;
    hit = true;
    PlaySound(hits);
    // `false` measures the damage against the Stone Man's full health, not the Mummy King's.
    if (HealthBar* bar = healthBarComponent.Get()) bar->ReduceHealthBar(damage, false);
    health -= damage;
    if (health <= 0 && !died) {
        died = true;
        PlaySound(deathSounds);
        GiveMoney(AttributeManager::stonemanDeathReward);
        ReturnToPool("StoneMan");
    }
    hit = false;
    return true;
}

void StoneMan::ResetEnemyAttributes() {
    Enemy::ResetEnemyAttributes();
    // Without this a reused Stone Man would keep the shortened bar of its last life.
    if (HealthBar* bar = healthBarComponent.Get()) bar->ResetHealthBar();
}

}  // namespace dw
