#include "enemies/golden_skeleton.h"

#include "data/attribute_manager.h"

namespace dw {

void GoldenSkeleton::Start() {
    Skeleton::Start();
    health = saveHealth = AttributeManager::goldenSkeletonHealth;
    speed = saveSpeed = AttributeManager::goldenSkeletonBaseSpeed;
}

}  // namespace dw
