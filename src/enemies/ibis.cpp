/*
 * Passes the full damage of each accepted hit to GiveMoney, even beyond the health left: with 3
 * health, a hit of 10 passes 10.
 */
#include "enemies/ibis.h"

#include "data/attribute_manager.h"

namespace dw {

void Ibis::Awake() {
    Enemy::Awake();
    SetKindValues(AttributeManager::ibisHealth, AttributeManager::ibisSpeed);
}

bool Ibis::DamageEnemy(int damage) {
    if (hit) return false;
    hit = true;
    PlaySound(hits);
    GiveMoney(damage);
    health -= damage;
    if (health <= 0 && !died) {
        died = true;
        ReturnToPool("Ibis");
    }
    hit = false;
    return true;
}

}  // namespace dw
