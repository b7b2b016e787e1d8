/*
 * Fires a pair of spikes a short moment after the decision to shoot. FixedUpdate turns the tower,
 * starts the animation, schedules Shoot and restarts the countdown; Shoot then reads positions,
 * rotation and upgrade levels when it runs, not when it was scheduled. The first upgrade path
 * changes the range and the rate, and the second swaps the body and alters the spikes.
 */
#include "towers/dual_blaster.h"

#include "data/attribute_manager.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/clock.h"
#include "towers/projectile.h"
#include "towers/projectile_pools.h"

namespace dw {

namespace {
using AM = AttributeManager;
}

void DualBlaster::Awake() {
    towerPrice = AM::dualBlasterBasePrice;
    fireRate = saveFireRate = AM::dualBlasterFirerate;
    radius = AM::dualBlasterBaseRange;
    Tower::Awake();
}

void DualBlaster::FixedUpdate() {
    if (target) {
        RotateComponent(rotationSpeed);
        if (fireCountdown <= 0 && target) {
            // From level 1 of the second path the burning body is the visible one, so its animator
            // has to take the trigger in place of the plain body's.
            Animator* a = secondUpgradePathLevel <= 0 ? animator.Get() : fireBodyAnimator.Get();
            if (a) a->SetTrigger("shoot");
            Invoke(
                "Shoot", [this] { Shoot(); }, kShotDelay);
            // The rate is in shots per second: 0.5 gives a wait of 2 s. The countdown is set, not
            // added to, so time spent idle below zero does not earn extra shots.
            fireCountdown = 1.0f / fireRate;
        }
    }
    fireCountdown -= Time::deltaTime();
}

void DualBlaster::Shoot() {
    if (!spikeProjectile) return;
    PlayShotSound();
    // A missing spawn point skips its own spike and the other one still fires.
    for (const Ref<GameObject>& spawn : {spikeSpawn1, spikeSpawn2}) {
        GameObject* s = spawn.Get();
        if (!s) continue;
        // Each spike starts at its own spawn point but takes the tower's rotation, so the two fly
        // parallel.
        Projectile* p = SpawnProjectile(spikeProjectile->name, s->transform().position(),
                                        transform().rotation());
        if (!p) continue;
        p->projectileLifeTime = kSpikeLifetime;
        p->canHitIbis = true;
        p->origin = gameObject();
        p->destroyable = true;
        p->speed = AM::dualBlasterProjectileSpeed;
        p->canHitDarkSandman = true;
        p->spike = true;
        if (secondUpgradePathLevel > 0) {
            p->SetFlammable(true);
        } else if (SpriteRenderer* r = p->spriteRenderer.Get(); r && !spikeSprite.empty()) {
            r->sprite = spikeSprite;
        }
        // Level 1 makes the spikes burn at the base damage; the higher damage starts at level 2.
        p->damage =
            secondUpgradePathLevel > 1 ? AM::dualBlaster_P2U2_damage : AM::dualBlasterBaseDamage;
    }
}

void DualBlaster::UpgradeFirstPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::dualBlaster_P1U1_cost)) return;
        SetRange(AM::dualBlaster_P1U1_range);
        saveRadius = AM::dualBlaster_P1U1_range;
        RefreshCampEffects();
        EnableUpgradeSprites({u1s1});
        FinishUpgrade(AM::dualBlaster_P1U1_cost, firstUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::dualBlaster_P1U2_cost)) return;
        // Saved as well as live, since a camp refresh would otherwise put the old rate back.
        fireRate = saveFireRate = AM::dualBlaster_P1U2_firerate;
        RefreshCampEffects();
        EnableUpgradeSprites({u2s1});
        FinishUpgrade(AM::dualBlaster_P1U2_cost, firstUpgradePathLevel);
    }
}

void DualBlaster::UpgradeSecondPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::dualBlaster_P2U1_cost)) return;
        RefreshCampEffects();
        // Shows the burning body and hides the plain one, in step with FixedUpdate's choice of
        // animator.
        EnableUpgradeSprites({u3s1, fireBody});
        DisableUpgradeSprites({body});
        FinishUpgrade(AM::dualBlaster_P2U1_cost, secondUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::dualBlaster_P2U2_cost)) return;
        RefreshCampEffects();
        EnableUpgradeSprites({u4s1});
        FinishUpgrade(AM::dualBlaster_P2U2_cost, secondUpgradePathLevel);
    }
}

}  // namespace dw
