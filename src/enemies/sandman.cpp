/*
 * Swaps whatever clips a caller passes for the death sounds, then lets Enemy play them.
 */
#include "enemies/sandman.h"

#include "data/attribute_manager.h"

namespace dw {

void Sandman::Awake() {
    Enemy::Awake();
    SetKindValues(AttributeManager::sandmanHealth, AttributeManager::sandmanSpeed);
}

void Sandman::PlaySound(const ClipList&) {
    Enemy::PlaySound(deathSounds);
}

}  // namespace dw
