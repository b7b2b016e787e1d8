/*
 * Turns the first lethal hit into the reward, the release of the passengers and the return to the
 * pool, in that order, while `hit` refuses nested calls.
 */
#include "enemies/skeleton_wagon.h"

#include "data/attribute_manager.h"
#include "enemies/wagon_release.h"

namespace dw {

void SkeletonWagon::Awake() {
    Enemy::Awake();
    SetKindValues(AttributeManager::skeletonWagonHealth, AttributeManager::skeletonWagonBaseSpeed);
}

bool SkeletonWagon::DamageEnemy(int damage) {
    if (hit) return false;
    hit = true;
    PlaySound(hits);
    health -= damage;
    if (health <= 0 && !died) {
        died = true;
        GiveMoney(AttributeManager::skeletonWagonDeathReward);
        SpawnSkeletons();
        ReturnToPool("SkeletonWagon");
    }
    hit = false;
    return true;
}

void SkeletonWagon::SpawnSkeletons() {
    // Passenger indices 0 to 2 become Skeletons, and those from 3 on Golden Skeletons.
    ReleaseWagonPassengers(*this, [](int i) { return i < 3 ? "Skeleton" : "GoldenSkeleton"; });
}

}  // namespace dw
