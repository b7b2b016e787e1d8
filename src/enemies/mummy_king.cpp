/*
 * Runs the king's curse and healing from one coroutine, which only switches states: FixedUpdate
 * adds the health while isHealing_ is set, and DamageEnemy takes it away. Both tell the health bar
 * the amount by which they change the health, so the two stay in step. ResetEnemyAttributes ends
 * the running cycle and begins a new one only on the map.
 */
#include "enemies/mummy_king.h"

#include "data/attribute_manager.h"
#include "enemies/health_bar.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace dw {

namespace {
using AM = AttributeManager;

}  // namespace

void MummyKing::Awake() {
    Enemy::Awake();
    SetKindValues(AM::mummyKingHealth, AM::mummyKingSpeed);
}

void MummyKing::Start() {
    Enemy::Start();
    if (ParticleSystem* effect = particleSystem.Get()) effect->Pause();
}

void MummyKing::ShowHead(const Sprite& head) {
    if (SpriteRenderer* r = mummyKingHeadSpriteRenderer.Get()) r->sprite = head;
}

void MummyKing::StopHealingEffect() {
    if (ParticleSystem* effect = particleSystem.Get()) {
        effect->Pause();
        effect->Clear();
    }
}

void MummyKing::ResetEnemyAttributes() {
    Enemy::ResetEnemyAttributes();
    // Stopped before the new start, else a reused king could run two curse cycles at once.
    StopRoutine(curseCycle);
    StopRoutine(growling);
    curseCycle = growling = {};
    // Into the pool the king is already inactive, so this starts nothing; spawned, it is active.
    if (IsOnMap()) {
        curseCycle = StartRoutine(MummyKingCurseCycle());
        growling = StartRoutine(InitiateGrowling(2, 0.2f, &growls));
    }
    // A king can die while cursed or healing, so the immunity, effect, head and healing flag are
    // all cleared for its next life.
    SetPurpleCurse(false);
    StopHealingEffect();
    ShowHead(head1);
    if (HealthBar* bar = healthBarComponent.Get()) bar->ResetHealthBar();
    isHealing_ = false;
}

void MummyKing::SetPurpleCurseVisuals(bool value) {
    ShowHead(value ? head2 : head1);
    SetShown(blackCurse, value);
    SetShown(purpleCurse, value);
}

void MummyKing::SetPurpleCurse(bool value) {
    SetPurpleCurseVisuals(value);
    immuneToSlowDown = immuneToFlames = immuneToStorm = immuneToPoison = value;
    if (!value) return;
    // The curse shakes off slowdown, fire and poison; a stun runs on, and the slowed-down flag
    // stays until its timer would have ended.
    StopRoutine(burningRoutine);
    StopRoutine(slowdownRoutine);
    StopRoutine(poisonRoutine);
    ShowFlames(false);
    // With the slowdown routine stopped, the speed has to be put back here.
    speed = saveSpeed;
}

Routine MummyKing::MummyKingCurseCycle() {
    co_await WaitSeconds(AM::mummyKingCurseCooldown);
    for (;;) {
        SetPurpleCurse(true);
        if (curseSound) PlaySound({curseSound});
        co_await WaitSeconds(AM::mummyKingImmunityCurseLength);
        SetPurpleCurse(false);
        co_await WaitSeconds(AM::mummyKingCurseCooldown);
        ShowHead(head3);
        if (ParticleSystem* effect = particleSystem.Get()) effect->Play();
        isHealing_ = true;
        if (healSound) PlaySound({healSound});
        co_await WaitSeconds(AM::mummyKingHealingDuration * 0.4f);
        isHealing_ = false;
        StopHealingEffect();
        ShowHead(head1);
        // The loop opens with the curse and has no wait of its own there, so this is the pause
        // before it.
        co_await WaitSeconds(AM::mummyKingCurseCooldown);
    }
}

void MummyKing::FixedUpdate() {
    Enemy::FixedUpdate();
    if (!isHealing_ || !IsOnMap()) return;
    int heal = 0;
    // The last step is cut to what is missing: 3 below full health heals 3, and at full health
    // `heal` stays 0.
    if (health + 5 <= AM::mummyKingHealth)
        heal = 5;
    else if (health < AM::mummyKingHealth)
        heal = AM::mummyKingHealth - health;
    health += heal;
    if (HealthBar* bar = healthBarComponent.Get()) bar->IncreaseHealthBar(heal);
}

bool MummyKing::DamageEnemy(int damage) {
    if (hit) return false;
    hit = true;
    if (HealthBar* bar = healthBarComponent.Get()) bar->ReduceHealthBar(damage, true);
    health -= damage;
    // `died` keeps the sound, reward and return to the pool to the first lethal hit.
    if (health <= 0 && !died) {
        died = true;
        PlaySound(deathSounds);
        GiveMoney(AM::mummyKingDeathReward);
        ReturnToPool("MummyKing");
    }
    hit = false;
    return true;
}

}  // namespace dw
