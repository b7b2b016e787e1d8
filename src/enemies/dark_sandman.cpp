/*
 * Inherits the base enemy's behaviour, but its PlaySound override turns the base's hit sounds into
 * death sounds.
 */
#include "enemies/dark_sandman.h"

#include "data/attribute_manager.h"

namespace dw {

void DarkSandman::Awake() {
    Enemy::Awake();
    SetKindValues(AttributeManager::darkSandmanHealth, AttributeManager::darkSandmanSpeed);
}

void DarkSandman::PlaySound(const ClipList&) {
    Enemy::PlaySound(deathSounds);
}

}  // namespace dw
