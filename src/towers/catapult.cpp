/*
 * Fires stones whose picture, damage and effects follow the second upgrade path, while the first
 * path changes the range. Shoot reads the path level afresh at each shot, so the second path's
 * upgrades swap the visible body and leave the stone's values to Shoot. Range upgrades store the
 * new value in both the live range and `saveRadius`, because camp effects are computed from the
 * saved one.
 */
#include "towers/catapult.h"

#include "data/attribute_manager.h"
#include "platform/render/animator.h"
#include "towers/projectile.h"
#include "towers/projectile_pools.h"

namespace dw {

namespace {
using AM = AttributeManager;
constexpr float kStoneLifetime = 2.75f;

}  // namespace

void Catapult::Awake() {
    towerPrice = AM::catapultBasePrice;
    // Both fields get the rate because CampEffectHandler resets `fireRate` to `saveFireRate` at
    // each refresh.
    fireRate = saveFireRate = AM::catapultFirerate;
    radius = AM::catapultBaseRange;
    Tower::Awake();
    animator = ComponentOf<Animator>(catapult);
    animator2 = ComponentOf<Animator>(catapult2);
    animator3 = ComponentOf<Animator>(catapult3);
}

void Catapult::Shoot() {
    const Prefab* stone;
    Animator* body;
    // The level picks the animator and the stone together, and must match the body that
    // UpgradeSecondPath has made visible, or the shot would animate a hidden one.
    if (secondUpgradePathLevel == 2) {
        body = animator3.Get();
        stone = catapultU2Projectile;
    } else if (secondUpgradePathLevel == 1) {
        body = animator2.Get();
        stone = catapultU1Projectile;
    } else {
        body = animator.Get();
        stone = catapultProjectile;
    }
    if (body) body->SetTrigger("shoot");
    PlayShotSound();
    // The animation and the sound have already started here, so a catapult with no stone set still
    // plays them.
    if (!stone) return;
    Vector3 from = projectileSpawnPoint ? projectileSpawnPoint->transform().position()
                                        : transform().position();
    Projectile* p = SpawnProjectile(stone->name, from, transform().rotation());
    if (!p) return;
    p->catapult = true;
    p->projectileLifeTime = kStoneLifetime;
    p->origin = gameObject();
    p->destroyable = false;
    p->speed = AM::catapultProjectileSpeed;
    p->canHitDarkSandman = true;
    if (secondUpgradePathLevel > 1) p->stunnable = true;
    // Levels 1 and 2 share the same damage and hit limit; what level 2 adds is the stun flag
    // above.
    if (secondUpgradePathLevel <= 0) {
        p->damage = AM::catapultBaseDamage;
    } else {
        p->damage = AM::catapult_P2U1_damage;
        p->hitLimit = AM::catapult_P2U1_hit_limit;
    }
}

void Catapult::UpgradeFirstPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::catapult_P1U1_cost)) return;
        SetRange(AM::catapult_P1U1_range);
        // Must be stored before the refresh, which works from it. With a new range of 5 and a camp
        // factor of 1.2 the tower ends at 6; with the old value still saved, a refresh would undo
        // the upgrade.
        saveRadius = AM::catapult_P1U1_range;
        RefreshCampEffects();
        DisableUpgradeSprites({underside});
        EnableUpgradeSprites({u1s1});
        FinishUpgrade(AM::catapult_P1U1_cost, firstUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::catapult_P1U2_cost)) return;
        SetRange(AM::catapult_P1U2_range);
        saveRadius = AM::catapult_P1U2_range;
        RefreshCampEffects();
        EnableUpgradeSprites({u2s1});
        FinishUpgrade(AM::catapult_P1U2_cost, firstUpgradePathLevel);
    }
}

void Catapult::UpgradeSecondPath(int level) {
    if (level == 0) {
        // A refused charge leaves the method before anything has changed, so the bodies and the
        // level stay in step.
        if (!ChargeUpgrade(AM::catapult_P2U1_cost)) return;
        DisableUpgradeSprites({catapult});
        EnableUpgradeSprites({catapult2, u3s1});
        FinishUpgrade(AM::catapult_P2U1_cost, secondUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::catapult_P2U2_cost)) return;
        DisableUpgradeSprites({catapult2});
        EnableUpgradeSprites({catapult3});
        FinishUpgrade(AM::catapult_P2U2_cost, secondUpgradePathLevel);
    }
}

}  // namespace dw
