/*
 * Fires rocks at a target and keeps the barrel animation in step with the shooting. Shoot sets the
 * flag on the animators in use, and FixedUpdate clears it and skips the base step when there is no
 * target. The upgrade paths act partly through levels read at each shot: the first decides what a
 * rock may hit, the second how many rocks leave and from where.
 */
#include "towers/minigun.h"

#include "data/attribute_manager.h"
#include "platform/render/animator.h"
#include "platform/time/clock.h"
#include "towers/projectile.h"
#include "towers/projectile_pools.h"

namespace dw {

namespace {
using AM = AttributeManager;

}  // namespace

void Minigun::Awake() {
    towerPrice = AM::minigunBasePrice;
    fireRate = saveFireRate = AM::minigunFirerate;
    radius = AM::minigunBaseRange;
    Tower::Awake();
    animator = ComponentOf<Animator>(gun);
    animator2 = ComponentOf<Animator>(barrels);
}

void Minigun::SetShooting(Animator* a, bool value) {
    if (a) a->SetBool("toggleShooting", value);
}

void Minigun::FixedUpdate() {
    if (!target) {
        SetShooting(animator.Get(), false);
        SetShooting(animator2.Get(), false);
        if (secondUpgradePathLevel > 1) {
            SetShooting(minigunAnimator3.Get(), false);
            SetShooting(minigunAnimator4.Get(), false);
        }
        return;
    }
    Tower::FixedUpdate();
}

void Minigun::Shoot() {
    SetShooting(animator.Get(), true);
    PlayShotSound();
    // From level 2 on, the two new spawn points and animators are used; the barrels that animator2
    // belongs to were hidden by that upgrade.
    if (secondUpgradePathLevel > 1) {
        SetShooting(minigunAnimator3.Get(), true);
        SetShooting(minigunAnimator4.Get(), true);
        SpawnProjectile(projectileSpawn2);
        SpawnProjectile(projectileSpawn3);
    } else {
        SetShooting(animator2.Get(), true);
        SpawnProjectile(projectileSpawn1);
    }
}

void Minigun::SpawnProjectile(const Ref<GameObject>& spawnLocation) {
    GameObject* at = spawnLocation.Get();
    if (!rockProjectile || !at) return;
    // The dw:: prefix is needed, since the plain name would find this member function instead of
    // the free one.
    Projectile* p = dw::SpawnProjectile(rockProjectile->name, at->transform().position(),
                                        transform().rotation());
    if (!p) return;
    // This mark keeps ApplyDeityDamageValues from raising the damage against Khnum and Sobek in
    // their divine form; against Anubis it is still doubled.
    p->minigun = true;
    p->speed = AM::minigunProjectileSpeed;
    // Through the origin, DecreaseHealth finds the tower to credit with a kill.
    p->origin = gameObject();
    p->damage = AM::minigunBaseDamage;
    if (firstUpgradePathLevel < 2) {
        p->canHitSandman = false;
    } else {
        p->canHitSandman = true;
        p->canHitDarkSandman = true;
    }
}

void Minigun::UpgradeFirstPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::minigun_P1U1_cost)) return;
        SetRange(AM::minigun_P1U1_range);
        // Both range values are written before the camp refresh, so it runs with the new range
        // already in place.
        saveRadius = AM::minigun_P1U1_range;
        RefreshCampEffects();
        EnableUpgradeSprites({u1s1});
        FinishUpgrade(AM::minigun_P1U1_cost, firstUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::minigun_P1U2_cost)) return;
        // This goes with the level test in SpawnProjectile, which lets rocks hit both Sandman
        // kinds from level 2 on.
        seesSandman = true;
        SetRange(AM::minigun_P1U2_range);
        saveRadius = AM::minigun_P1U2_range;
        RefreshCampEffects();
        EnableUpgradeSprites({u2s1, u4s1});
        FinishUpgrade(AM::minigun_P1U2_cost, firstUpgradePathLevel);
    }
}

void Minigun::UpgradeSecondPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::minigun_P2U1_cost)) return;
        fireRate = saveFireRate = AM::minigun_P2U1_firerate;
        RefreshCampEffects();
        EnableUpgradeSprites({u3s1});
        FinishUpgrade(AM::minigun_P2U1_cost, secondUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::minigun_P2U2_cost)) return;
        fireRate = saveFireRate = AM::minigun_P2U2_firerate;
        RefreshCampEffects();
        // Shoot no longer drives the barrels' animator once this path is at level 2, so they can
        // be hidden.
        DisableUpgradeSprites({front, under, barrels});
        EnableUpgradeSprites({u5s1, u5s2, u5s3, u5s4});
        FinishUpgrade(AM::minigun_P2U2_cost, secondUpgradePathLevel);
    }
}

}  // namespace dw
