/*
 * Turns a bow towards the target and shoots arrows along the bow's current direction. The first
 * upgrade path widens the range and then lets the tower see and hit the Sandman kinds; the second
 * raises the fire rate and then also the arrow's damage and speed. Rates and range are written at
 * the moment of upgrade, while Shoot works out the arrow's values from the path levels at every
 * shot.
 */
#include "towers/crossbow.h"

#include <cmath>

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

void Crossbow::Awake() {
    towerPrice = AM::crossbowBasePrice;
    fireRate = saveFireRate = AM::crossbowFirerate;
    radius = AM::crossbowBaseRange;
    Tower::Awake();
    if (GameObject* b = bow.Get()) animator = b->GetComponent<Animator>();
}

void Crossbow::RotateComponent(float speed) {
    GameObject* t = target.Get();
    GameObject* part = rotatingPart.Get();
    if (!t || !part) return;
    Vector3 from = transform().position(), to = t->transform().position();
    // The angle is measured from the positive x axis, so a target straight above gives 90 degrees
    // and the bow's picture has to point right at rotation zero.
    Quaternion desired = Quaternion::AngleZ(std::atan2(to.y - from.y, to.x - from.x) * kRad2Deg);
    // Each call covers a share of the turn that remains: at speed 10 and a step of 0.02 s that is
    // a fifth, so the bow slows down as it nears the target.
    part->transform().SetRotation(
        Quaternion::Slerp(part->transform().rotation(), desired, speed * Time::deltaTime()));
}

void Crossbow::Shoot() {
    if (Animator* a = animator.Get()) a->SetBool("shoot", true);
    PlayShotSound();
    GameObject* part = rotatingPart.Get();
    if (!arrow || !part) return;
    Projectile* p =
        SpawnProjectile(arrow->name, part->transform().position(), part->transform().rotation());
    if (!p) return;
    // Arrows come from one pool for all levels, so the picture is set on every shot, not just for
    // the dark arrow; otherwise a reused arrow could show the wrong one.
    if (SpriteRenderer* r = p->spriteRenderer.Get())
        r->sprite = firstUpgradePathLevel > 1 ? sutekhArrowSprite : arrowSprite;
    // Cleared first and set again below for level 2, so a reused arrow does not keep the flag from
    // an upgraded crossbow.
    p->canHitSandman = false;
    p->canHitIbis = true;
    p->origin = gameObject();
    if (firstUpgradePathLevel > 1) {
        p->canHitSandman = true;
        p->canHitDarkSandman = true;
    }
    if (secondUpgradePathLevel > 1) {
        p->damage = AM::crossbow_P2U2_damage;
        p->speed = AM::crossbow_P2U2_projectile_speed;
    } else {
        p->damage = AM::crossbowBaseDamage;
        p->speed = AM::crossbowProjectileBaseSpeed;
    }
}

void Crossbow::UpgradeFirstPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::crossbow_P1U1_cost)) return;
        SetRange(AM::crossbow_P1U1_range);
        saveRadius = AM::crossbow_P1U1_range;
        RefreshCampEffects();
        if (SpriteRenderer* r = stoneBase.Get()) r->sprite = upgrade2Base;
        FinishUpgrade(AM::crossbow_P1U1_cost, firstUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::crossbow_P1U2_cost)) return;
        // This covers seeing the Sandman; hitting him depends on the path level that Shoot checks,
        // so the two have to change together.
        seesSandman = true;
        RefreshCampEffects();
        if (SpriteRenderer* r = stoneBase.Get()) r->sprite = shadowBase;
        EnableUpgradeSprites({u3s1});
        FinishUpgrade(AM::crossbow_P1U2_cost, firstUpgradePathLevel);
    }
}

void Crossbow::UpgradeSecondPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::crossbow_P2U1_cost)) return;
        fireRate = saveFireRate = AM::crossbow_P2U1_firerate;
        RefreshCampEffects();
        EnableUpgradeSprites({u1s1});
        FinishUpgrade(AM::crossbow_P2U1_cost, secondUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::crossbow_P2U2_cost)) return;
        // Only the rate is set here. The heavier and quicker arrows come from Shoot's check for a
        // level above 1.
        fireRate = saveFireRate = AM::crossbow_P2U2_firerate;
        RefreshCampEffects();
        EnableUpgradeSprites({u2s1});
        FinishUpgrade(AM::crossbow_P2U2_cost, secondUpgradePathLevel);
    }
}

}  // namespace dw
