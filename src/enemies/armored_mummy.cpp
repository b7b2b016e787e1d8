/*
 * Swaps sprites on a mummy's head and hands to show its armour breaking, while the base class does
 * its walking and effects. Each accepted hit draws for broken pieces first, then lowers health and
 * handles death. The pictures never affect health, so an armoured mummy and a bare one take the
 * same damage.
 */
#include "enemies/armored_mummy.h"

#include "data/attribute_manager.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"

namespace dw {

namespace {
void ShowPicture(const Ref<GameObject>& part, const Sprite& picture) {
    if (GameObject* o = part.Get())
        if (auto* r = o->GetComponent<SpriteRenderer>()) r->sprite = picture;
}
}  // namespace

void ArmoredMummy::Awake() {
    Enemy::Awake();
    SetKindValues(AttributeManager::armoredMummyHealth, AttributeManager::armoredMummyBaseSpeed);
}

bool ArmoredMummy::DamageEnemy(int damage) {
    // Refuses a damage call that arrives while an earlier one on this mummy is still running.
    if (hit) return false;
    hit = true;
    PlaySound(hits);
    // One draw per point of damage; once all three pieces are gone no draw can change anything,
    // so a huge blow does not spin through millions of them.
    auto bare = [](const Ref<GameObject>& part, const Sprite& picture) {
        // A part without an object or renderer counts as bare; otherwise the early exit below
        // could never trigger.
        GameObject* o = part.Get();
        auto* r = o ? o->GetComponent<SpriteRenderer>() : nullptr;
        return !r || r->sprite == picture;
    };
    for (int i = 0; i < damage; ++i) {
        if (bare(headObject, head) && bare(rightHandObject, rightHand) &&
            bare(leftHandObject, leftHand))
            break;
        // The upper bound is excluded, so 10 damage picks a piece twice on average, and picking a
        // bare piece changes nothing.
        if (Random::Range(1, 6) != 1) continue;
        switch (Random::Range(1, 4)) {
            case 1:
                ShowPicture(headObject, head);
                break;
            case 2:
                ShowPicture(rightHandObject, rightHand);
                break;
            default:
                ShowPicture(leftHandObject, leftHand);
                break;
        }
    }
    health -= damage;
    if (health <= 0 && !died) {
        died = true;
        ReturnToPool("ArmoredMummy");
        if (deathsound) PlaySound({deathsound});
        GiveMoney(AttributeManager::armoredMummyDeathReward);
    }
    hit = false;
    return true;
}

void ArmoredMummy::ResetEnemyAttributes() {
    Enemy::ResetEnemyAttributes();
    ShowPicture(headObject, helmet);
    ShowPicture(rightHandObject, rightHandArmor);
    ShowPicture(leftHandObject, leftHandArmor);
}

}  // namespace dw
