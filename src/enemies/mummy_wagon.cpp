/*
 * Lowers the health on each hit and, at the first lethal one, pays the reward, releases the
 * passengers and returns to the pool.
 */
#include "enemies/mummy_wagon.h"

#include "data/attribute_manager.h"
#include "enemies/wagon_release.h"

namespace dw {

void MummyWagon::Awake() {
    Enemy::Awake();
    SetKindValues(AttributeManager::mummyWagonHealth, AttributeManager::mummyWagonBaseSpeed);
}

bool MummyWagon::DamageEnemy(int damage) {
    PlaySound(hits);
    health -= damage;
    if (health <= 0 && !died) {
        // Set before the steps below, so that none of them can run twice.
        died = true;
        GiveMoney(AttributeManager::mummyWagonDeathReward);
        SpawnMummies();
        ReturnToPool("MummyWagon");
    }
    return true;
}

void MummyWagon::SpawnMummies() {
    ReleaseWagonPassengers(*this, [](int) { return "ArmoredMummy"; });
}

}  // namespace dw
