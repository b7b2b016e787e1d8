/*
 * Drives a tower that strikes by switching its blade colliders on and off in step with animator
 * parameters. Before the first upgrade, RotateComponent starts a swing, and MeleeTimer ends it and
 * makes the tower ready again through canSpin. SetContinousSpinning replaces that cycle with a
 * lasting spin, and spinningRight decides the animation in both modes.
 */
#include "towers/melee.h"

#include "data/attribute_manager.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/clock.h"
#include "towers/blade.h"

namespace dw {

namespace {
using AM = AttributeManager;

BoxCollider2D* ColliderOf(const Ref<GameObject>& o) {
    return o ? o->GetComponent<BoxCollider2D>() : nullptr;
}
}  // namespace

void Melee::Awake() {
    Tower::Awake();
    towerPrice = AM::meleeBasePrice;
    radius = AM::meleeBaseRange;
    canSpin = true;
    // Both blades start with their collider off until a swing turns it on. A blade that is not set
    // is skipped here and in SetBladesHit.
    for (const Ref<GameObject>& b : {blade, blade2}) {
        GameObject* o = b.Get();
        if (!o) continue;
        if (!o->GetComponent<Blade>()) o->AddComponent<Blade>();
        if (BoxCollider2D* box = o->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    }
    if (GameObject* c = centerObject.Get()) animator = c->GetComponent<Animator>();
    if (Animator* a = animator.Get()) a->SetBool("spinning", false);
    blade1Collider = ColliderOf(blade);
    blade2Collider = ColliderOf(blade2);
}

void Melee::SetBladesHit(bool on) {
    for (const Ref<BoxCollider2D>& c : {blade1Collider, blade2Collider})
        if (BoxCollider2D* box = c.Get()) box->SetEnabled(on);
}

void Melee::RotateComponent(float) {
    // canSpin stays false from this swing until MeleeTimer has waited out both the swing and the
    // cooldown, so calls in between do nothing.
    if (!canSpin || !placed) return;
    if (Animator* a = animator.Get()) a->SetTrigger(spinningRight ? "spin" : "spinBackwards");
    canSpin = false;
    swingTimer = StartRoutine(MeleeTimer());
    SetBladesHit(true);
    PlayShotSound();
}

Routine Melee::MeleeTimer() {
    co_await WaitSeconds(kSwingSeconds);
    SetBladesHit(false);
    co_await WaitSeconds(AM::meleeSwingCooldown);
    canSpin = true;
}

void Melee::MirrorBlades() {
    GameObject* first = blade.Get();
    if (!first) return;
    Vector3 s = first->transform().localScale();
    s.x = -s.x;
    first->transform().SetLocalScale(s);
    // The second blade takes the first one's new scale instead of a flip of its own, so the two
    // cannot drift apart.
    if (GameObject* second = blade2.Get()) second->transform().SetLocalScale(s);
}

void Melee::SetSpinFlags() {
    Animator* a = animator.Get();
    if (!a) return;
    a->SetBool("spinning", spinningRight);
    a->SetBool("spinningBackwards", !spinningRight);
}

bool Melee::ChangeRotatingDirection() {
    spinningRight = !spinningRight;
    MirrorBlades();
    // Before the first upgrade no animator call is needed, since RotateComponent picks the trigger
    // from spinningRight at each swing. A lasting spin has to turn at once.
    if (firstUpgradePathLevel > 0) {
        if (Animator* a = animator.Get()) a->ResetTrigger("spin");
        SetSpinFlags();
    }
    return spinningRight;
}

void Melee::SetRotatingDirectionRight(bool value) {
    spinningRight = value;
    // The two reversals cancel out in direction and mirroring, but they refresh the animator flags
    // of an upgraded tower. For the left, an x scale of 1 becomes -1 here, then 1, then -1.
    if (!value) MirrorBlades();
    ChangeRotatingDirection();
    ChangeRotatingDirection();
}

bool Melee::TryChangeMeleeRotationOnSurvival() {
    if (directionCooldownRunning) return false;
    StartRoutine(MeleeRotationChangeCooldown());
    return true;
}

Routine Melee::MeleeRotationChangeCooldown() {
    directionCooldownRunning = true;
    radialClock = 1;
    while (radialClock > 0) {
        co_await NextFrame();
        radialClock -= Time::deltaTime() / kDirectionCooldown;
    }
    directionCooldownRunning = false;
}

void Melee::SetContinousSpinning() {
    StopSearches();
    // A timer left over from the last swing would switch the colliders off and set canSpin again
    // in the middle of the lasting spin.
    StopRoutine(swingTimer);
    canSpin = false;
    SetSpinFlags();
    SetBladesHit(true);
    SetShown(trails, true);
    PlayShotSound();
}

void Melee::UpgradeFirstPath(int level) {
    // The level is the one already reached, so 0 buys the first upgrade. A refused charge returns
    // before the upgrade has changed the tower.
    if (level == 0) {
        if (!ChargeUpgrade(AM::melee_P1U1_cost)) return;
        SetContinousSpinning();
        FinishUpgrade(AM::melee_P1U1_cost, firstUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::melee_P1U2_cost)) return;
        for (const Ref<GameObject>& b : {blade, blade2}) {
            GameObject* o = b.Get();
            if (!o) continue;
            if (Blade* c = o->GetComponent<Blade>()) c->SetCanHitSpecials(true);
            if (SpriteRenderer* r = o->GetComponent<SpriteRenderer>()) r->sprite = shadowBlade;
        }
        if (GameObject* g = ground.Get())
            if (SpriteRenderer* r = g->GetComponent<SpriteRenderer>()) r->sprite = shadowBase;
        FinishUpgrade(AM::melee_P1U2_cost, firstUpgradePathLevel);
    }
}

void Melee::UpgradeSecondPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::melee_P2U1_cost)) return;
        EnableUpgradeSprites({blade2});
        FinishUpgrade(AM::melee_P2U1_cost, secondUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::melee_P2U2_cost)) return;
        EnableUpgradeSprites({u2s1, u2s2});
        FinishUpgrade(AM::melee_P2U2_cost, secondUpgradePathLevel);
    }
}

}  // namespace dw
