/*
 * Fires the warship's volleys and applies its four upgrades. Shoot picks one of two bow groups by
 * the second path's level, and both routes end in Volley, which animates the bows, plays the sound
 * and spawns the arrows. Each upgrade step charges first and changes nothing when the charge
 * fails; otherwise it sets its values and sprites and ends in FinishUpgrade.
 */
#include "towers/warship.h"

#include "data/attribute_manager.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "towers/projectile.h"
#include "towers/projectile_pools.h"

namespace dw {

namespace {
using AM = AttributeManager;
}

void Warship::Awake() {
    towerPrice = AM::warshipBasePrice;
    fireRate = saveFireRate = AM::warshipFirerate;
    radius = AM::warshipBaseRange;
    Tower::Awake();
    // Each index gets an animator or null, so Volley can skip a bow that is not set.
    for (int i = 0; i < kBows; ++i)
        bowAnimator[static_cast<size_t>(i)] =
            bow[static_cast<size_t>(i)] ? bow[static_cast<size_t>(i)]->GetComponent<Animator>()
                                        : nullptr;
}

void Warship::Shoot() {
    if (secondUpgradePathLevel > 1) {
        DoubleShoot();
        return;
    }
    Volley(0, kFirstGroup);
}

void Warship::DoubleShoot() {
    // Covers indices 3 to 8, which makes six bows; indices 0 to 2 take no part.
    Volley(kFirstGroup, kBows);
}

void Warship::Volley(int first, int last) {
    for (int i = first; i < last; ++i)
        if (Animator* a = bowAnimator[static_cast<size_t>(i)].Get()) a->SetBool("shoot", true);
    // Played once per volley, not once per arrow, and also when no arrow prefab is set.
    PlayShotSound();
    if (!arrow) return;
    for (int i = first; i < last; ++i) {
        GameObject* part = rotatingPart[static_cast<size_t>(i)].Get();
        if (!part) continue;
        Projectile* p = SpawnProjectile(arrow->name, part->transform().position(),
                                        part->transform().rotation());
        if (!p) continue;
        if (!arrowSprite.empty())
            if (SpriteRenderer* r = p->spriteRenderer.Get()) r->sprite = arrowSprite;
        // Written on each arrow after it is spawned, because a pooled one may last have flown for
        // another tower.
        p->canHitSandman = false;
        p->canHitIbis = true;
        p->damage = AM::warshipBaseDamage;
        p->origin = gameObject();
    }
}

void Warship::UpgradeFirstPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::warship_P1U1_cost)) return;
        SetRange(AM::warship_P1U1_range);
        // The saved radius follows the new range before the camp effects are refreshed.
        saveRadius = AM::warship_P1U1_range;
        RefreshCampEffects();
        DisableUpgradeSprites({edge});
        EnableUpgradeSprites({u1s1});
        FinishUpgrade(AM::warship_P1U1_cost, firstUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::warship_P1U2_cost)) return;
        SetRange(AM::warship_P1U2_range);
        saveRadius = AM::warship_P1U2_range;
        RefreshCampEffects();
        EnableUpgradeSprites({u2s1, u2s2});
        FinishUpgrade(AM::warship_P1U2_cost, firstUpgradePathLevel);
    }
}

void Warship::UpgradeSecondPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::warship_P2U1_cost)) return;
        fireRate = saveFireRate = AM::warship_P2U1_firerate;
        RefreshCampEffects();
        EnableUpgradeSprites({u3s1, u3s2});
        FinishUpgrade(AM::warship_P2U1_cost, secondUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::warship_P2U2_cost)) return;
        RefreshCampEffects();
        DisableUpgradeSprites({initialCrossbows});
        EnableUpgradeSprites({upgradedCrossbows});
        FinishUpgrade(AM::warship_P2U2_cost, secondUpgradePathLevel);
    }
}

}  // namespace dw
