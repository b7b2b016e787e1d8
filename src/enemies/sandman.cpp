#include "enemies/sandman.h"

#include "data/attribute_manager.h"

namespace dw {

void Sandman::Start() {
    Enemy::Start();
    health = saveHealth = AttributeManager::sandmanHealth;
    speed = saveSpeed = AttributeManager::sandmanSpeed;
}

void Sandman::PlaySound(const ClipList&) {
    Enemy::PlaySound(deathSounds);
}

}  // namespace dw
