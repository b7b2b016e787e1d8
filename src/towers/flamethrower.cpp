/*
 * Fires bursts by switching on a separate hit area, which deals the damage itself, and at the top
 * of the second path adds fireballs from two cannons. FixedUpdate schedules both kinds of shot and
 * restarts the countdown. Range and rate upgrades act on the tower's own fields, whereas the
 * flame's damage and the fireballs depend on the second path's level, read at the time of the hit
 * or the burst.
 */
#include "towers/flamethrower.h"

#include <algorithm>

#include "data/attribute_manager.h"
#include "platform/render/animator.h"
#include "platform/time/clock.h"
#include "towers/projectile.h"
#include "towers/projectile_pools.h"

namespace dw {

namespace {
using AM = AttributeManager;
}

void Flamethrower::Awake() {
    towerPrice = AM::flamethrowerBasePrice;
    fireRate = saveFireRate = AM::flamethrowerFirerate;
    radius = AM::flamethrowerBaseRange;
    Tower::Awake();
    // The animator belongs to the flame object, so without a flame the burst still hits but shows
    // no animation.
    if (GameObject* f = flame.Get()) animator = f->GetComponent<Animator>();
}

void Flamethrower::FixedUpdate() {
    if (target) {
        RotateComponent(rotationSpeed);
        if (fireCountdown <= 0 && target) {
            Invoke(
                "Shoot", [this] { Shoot(); }, kBurstDelay);
            if (secondUpgradePathLevel > 1)
                Invoke(
                    "ShootFireBalls", [this] { ShootFireBalls(); }, fireRate * 0.5f);
            fireCountdown = 1.0f / fireRate;
        }
    }
    fireCountdown -= Time::deltaTime();
}

void Flamethrower::Shoot() {
    // The flame and its hit area are stretched alike so that the picture matches what is hit, and
    // before the hit area is switched on so that it opens at the right size.
    for (const Ref<GameObject>& part : {flame, flameCollider}) {
        GameObject* o = part.Get();
        if (!o || flameLength <= 0) continue;
        // From where the part starts on the nozzle out to the range.
        float reach = std::max(radius - o->transform().localPosition().x, 0.1f);
        // With a range of 3, a part starting at 0.5 and a flame length of 1.25, the reach is 2.5
        // and the scale 2. The lower bound of 0.1 keeps the scale above zero when the part starts
        // beyond the range.
        o->transform().SetLocalScale({reach / flameLength, 1, 1});
    }
    // Nothing here switches it off again; FlameCollider does that by itself after its burst time.
    if (GameObject* f = flameCollider.Get()) f->SetActive(true);
    if (Animator* a = animator.Get()) a->SetTrigger("flame");
    PlayShotSound();
}

void Flamethrower::ShootFireBalls() {
    if (!fireball) return;
    for (const Ref<GameObject>& spawn : {fireBall1Spawn, fireBall2Spawn}) {
        GameObject* s = spawn.Get();
        if (!s) continue;
        // Each fireball takes the rotation of its own spawn point, so the cannons may aim apart
        // from the tower's body.
        Projectile* p =
            SpawnProjectile(fireball->name, s->transform().position(), s->transform().rotation());
        if (!p) continue;
        p->fireball = true;
        p->speed = kFireballSpeed;
        p->gameController = gameController;
    }
}

void Flamethrower::UpgradeFirstPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::flamethrower_P1U1_cost)) return;
        SetRange(AM::flamethorwer_P1U1_range);
        saveRadius = AM::flamethorwer_P1U1_range;
        RefreshCampEffects();
        EnableUpgradeSprites({u1s1});
        FinishUpgrade(AM::flamethrower_P1U1_cost, firstUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::flamethrower_P1U2_cost)) return;
        fireRate = saveFireRate = AM::flamethrower_P1U2_firerate;
        RefreshCampEffects();
        EnableUpgradeSprites({u2s1});
        FinishUpgrade(AM::flamethrower_P1U2_cost, firstUpgradePathLevel);
    }
}

void Flamethrower::UpgradeSecondPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::flamethrower_P2U1_cost)) return;
        // No damage is set here, as FlameCollider chooses the hotter flame once this path's level
        // is above 0.
        RefreshCampEffects();
        EnableUpgradeSprites({u3s1});
        FinishUpgrade(AM::flamethrower_P2U1_cost, secondUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::flamethrower_P2U2_cost)) return;
        RefreshCampEffects();
        EnableUpgradeSprites({u4s1});
        FinishUpgrade(AM::flamethrower_P2U2_cost, secondUpgradePathLevel);
    }
}

}  // namespace dw
