/*
 * Pays for a hit before lowering the health, so a killing blow counts in full, overkill included.
 */
#include "enemies/mint_mummy.h"

#include "data/attribute_manager.h"

namespace dw {

void MintMummy::Awake() {
    Enemy::Awake();
    SetKindValues(AttributeManager::mintMummyHealth, AttributeManager::mintMummyBaseSpeed);
}

bool MintMummy::DamageEnemy(int damage) {
    // A call made while another is still running is refused.
    if (hit) return false;
    hit = true;
    PlaySound(hits);
    GiveMoney(damage);
    health -= damage;
    if (health <= 0) {
        ReturnToPool("MintMummy");
        if (deathsound) PlaySound({deathsound});
    }
    hit = false;
    return true;
}

}  // namespace dw
