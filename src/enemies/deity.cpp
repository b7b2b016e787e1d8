/*
 * Runs a deity through two forms that share one health pool. Damage starts a timed routine that
 * swaps the visible object, speed and collision box, and the reset undoes all three for the next
 * life. The divine box is saved at creation because the swap overwrites it.
 */
#include "enemies/deity.h"

#include "data/attribute_manager.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/particle_system.h"

namespace dw {

namespace {
using AM = AttributeManager;

}  // namespace

void Deity::Awake() {
    Enemy::Awake();
    SetKindValues(deityHealth, deitySpeed);
    if (BoxCollider2D* box = boxCollider.Get()) {
        saveColliderOffsetX_ = box->offset.x;
        saveColliderOffsetY_ = box->offset.y;
        saveColliderSizeX_ = box->size.x;
        saveColliderSizeY_ = box->size.y;
    }
}

void Deity::Start() {
    if (!ignoreNodeInitiation && !nodes.empty()) GetNextNodePos();
}

void Deity::OnEnable() {
    growling = StartRoutine(InitiateGrowling(1.8f, 0.33f, &deityGrowls));
}

void Deity::SetBox(float offsetX, float offsetY, float sizeX, float sizeY) {
    if (BoxCollider2D* box = boxCollider.Get()) {
        box->offset = {offsetX, offsetY};
        box->size = {sizeX, sizeY};
    }
}

bool Deity::DamageEnemy(int damage) {
    if (hit) return false;
    hit = true;
    if (!transformed) PlaySound(deityHits);
    health -= damage;
    // Integer division sets the threshold: a full health of 25 turns at 12 or less.
    if (IsOnMap() && !transformed && saveHealth / 2 >= health) StartRoutine(TransformToSpirit());
    if (health <= 0 && !died) {
        died = true;
        PlaySound(deathSounds);
        // Paid before the return, so that ReturnToPool finds the reward in its total and reports
        // it with the kill.
        GiveMoney(deathReward);
        ReturnToPool(enemyType);
    }
    hit = false;
    return true;
}

Routine Deity::TransformToSpirit() {
    StopRoutine(growling);
    if (transformationSound) PlaySound({transformationSound});
    // Set before the wait, so hits during the 0.32 seconds cannot start a second change.
    transformed = true;
    if (ParticleSystem* effect = poof.Get()) effect->Play();
    co_await WaitSeconds(0.32f);
    speed = saveSpeed = AM::spiritSpeed;
    // A slowdown still running is rebuilt on the spirit's speed, and its timer later restores the
    // new saveSpeed.
    if (enemyIsSlowedDown)
        speed = AM::spiritSpeed * AM::deitySlimeSlowDownMultiplier * xtraSlowdown;
    SetShown(deity, false);
    SetShown(spirit, true);
    SetBox(colliderOffsetX, colliderOffsetY, colliderSizeX, colliderSizeY);
}

void Deity::ResetEnemyAttributes() {
    Enemy::ResetEnemyAttributes();
    transformed = false;
    // The base reset copied saveSpeed, which may still hold the spirit's speed.
    speed = saveSpeed = deitySpeed;
    SetShown(deity, true);
    SetShown(spirit, false);
    SetBox(saveColliderOffsetX_, saveColliderOffsetY_, saveColliderSizeX_, saveColliderSizeY_);
}

}  // namespace dw
