#include "enemies/dark_sandman.h"

#include "data/attribute_manager.h"

namespace dw {

void DarkSandman::Start() {
    Enemy::Start();
    health = saveHealth = AttributeManager::darkSandmanHealth;
    speed = saveSpeed = AttributeManager::darkSandmanSpeed;
}

void DarkSandman::PlaySound(const ClipList&) {
    Enemy::PlaySound(deathSounds);
}

}  // namespace dw
