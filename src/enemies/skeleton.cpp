#include "enemies/skeleton.h"

#include "data/attribute_manager.h"
#include "platform/random.h"

namespace dw {

void Skeleton::Awake() {
    Enemy::Awake();
    SetKindValues(AttributeManager::skeletonHealth, AttributeManager::skeletonBaseSpeed);
}

bool Skeleton::DamageEnemy(int damage) {
    if (hit) return false;
    hit = true;
    PlaySound(hits);
    // One draw per point of damage; once all three parts are gone no draw can change anything,
    // so a huge blow does not spin through millions of them.
    auto gone = [](const Ref<GameObject>& part) { return !part || !part->activeSelf(); };
    for (int i = 0; i < damage; ++i) {
        if (gone(headObject) && gone(rightHandObject) && gone(leftHandObject)) break;
        if (Random::Range(1, 6) != 1) continue;
        switch (Random::Range(1, 4)) {
            case 1:
                SetShown(headObject, false);
                break;
            case 2:
                SetShown(rightHandObject, false);
                break;
            default:
                SetShown(leftHandObject, false);
                break;
        }
    }
    GiveMoney(damage);
    health -= damage;
    if (health <= 0) {
        ReturnToPool(enemyType);
        if (deathsound) PlaySound({deathsound});
    }
    hit = false;
    return true;
}

void Skeleton::ResetEnemyAttributes() {
    Enemy::ResetEnemyAttributes();
    SetShown(headObject, true);
    SetShown(rightHandObject, true);
    SetShown(leftHandObject, true);
}

}  // namespace dw
