/*
 * Sets the golden kind's health and speed over those Skeleton::Awake has just set.
 */
#include "enemies/golden_skeleton.h"

#include "data/attribute_manager.h"

namespace dw {

void GoldenSkeleton::Awake() {
    Skeleton::Awake();
    SetKindValues(AttributeManager::goldenSkeletonHealth,
                  AttributeManager::goldenSkeletonBaseSpeed);
}

}  // namespace dw
