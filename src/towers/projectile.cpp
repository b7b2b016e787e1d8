/*
 * Moves a shot along its right axis and decides what each contact does. FixedUpdate ends it by age
 * or once it is out of view, OnTriggerEnter2D filters contacts and hands the enemy to the effect
 * methods, and Destroy gives the object back to its pool where it can. Because objects are reused,
 * state changed in flight, such as damage, has to be put back by ResetProjectileAttributes. A
 * fireball differs: contact only sets off the explosion, and SetEnemiesOnFireFromExplosion does
 * the harm.
 */
#include "towers/projectile.h"

#include <algorithm>
#include <vector>

#include "data/attribute_manager.h"
#include "enemies/enemy.h"
#include "match/game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/animator.h"
#include "platform/render/renderer_visibility.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/clock.h"
#include "towers/projectile_pools.h"
#include "towers/tower.h"
#include "waves/object_pooler.h"

namespace dw {

namespace {
using AM = AttributeManager;

bool IsDeity(const std::string& t) {
    return t == "Anubis" || t == "Khnum" || t == "Sobek";
}
}  // namespace

Projectile::Projectile()
    : hitLimit(AM::catapultHitLimit),
      flameDps(AM::dualBlaster_P2U1_flame_damagePerSecond),
      flameDur(AM::dualBlaster_P2U1_flame_duration) {}

void Projectile::Awake() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
    if (GameObject* main = gameObject().scene().Find("MainController"))
        match_ = main->GetComponent<GameController>();
}

void Projectile::Play(const std::shared_ptr<const AudioClip>& clip) const {
    GameController* gc = match_.Get();
    if (!clip || !gc) return;
    if (AudioSource* player = gc->soundPlayer.Get()) player->PlayOneShot(clip);
}

void Projectile::OnEnable() {
    // Without this, a reused object that had flown its full lifetime would end again in its first
    // step.
    age_ = 0;
}

void Projectile::SetPoisonous(int damagePerSecond, int duration) {
    poisonous = true;
    poisonDamagePerSecond = damagePerSecond;
    poisonDuration = duration;
}

void Projectile::SetFlammable(bool value) {
    flammable = value;
    if (SpriteRenderer* r = spriteRenderer.Get()) r->sprite = fireSpikeSprite;
}

void Projectile::ResetProjectileAttributes() {
    damage = 1;
    hitCount = 0;
    speed = 20;
    projectileLifeTime = 2.5f;
    extraSlowdown = 1;
    destroyable = true;
    slime = false;
    hit = false;
    canHitSandman = true;
    canHitDarkSandman = false;
    canHitIbis = false;
    spike = false;
    poisonous = false;
    stunnable = false;
    extraSlowDownDuration = 0;
    flammable = false;
    origin.Reset();
    collidedEnemy.Reset();
    // The animation and sprite steps read fireball, which is why it is cleared after them.
    if (Animator* a = fireballAnimator.Get()) {
        a->ResetTrigger("Explode");
        if (fireball && a->HasState("Fly")) a->Play("Fly");
    }
    if (fireball)
        if (SpriteRenderer* r = spriteRenderer.Get()) r->sprite = fireballSprite;
    fireball = false;
}

void Projectile::FixedUpdate() {
    float dt = Time::deltaTime();
    age_ += dt;
    if (age_ >= projectileLifeTime) {
        Destroy();
        return;
    }
    // With the values from ResetProjectileAttributes, 20 units a second for 2.5 s, a shot covers
    // at most about 50 units. An exploding fireball has speed 0 and stays put.
    if (speed != 0)
        transform().SetPosition(transform().position() + transform().right() * (speed * dt));
    if (SpriteRenderer* r = spriteRenderer.Get()) {
        if (!camera_) camera_ = Camera::main();
        if (!SeenByCamera(r->worldBounds(), camera_.Get())) DestroyOutOfMapProjectile();
    }
}

void Projectile::Destroy() {
    GameObject& o = gameObject();
    // A projectile that is already inactive or marked for destruction is spent, so a repeated call
    // does nothing.
    if (!o.activeInHierarchy() || o.pendingDestroy()) return;
    if (!projectileInPool) {
        o.scene().Destroy(o);
        return;
    }
    const std::string& name = o.name();
    // The pool's tag is the object's name without its last seven characters: a name of eleven
    // gives a tag of four, and one of seven or fewer an empty tag.
    std::string tag = name.size() > 7 ? name.substr(0, name.size() - 7) : std::string();
    if (ObjectPooler* pooler = ObjectPooler::Instance();
        pooler && AddProjectileToPool(*pooler, *this, tag))
        return;
    // No pool takes it back: it is spent all the same.
    o.scene().Destroy(o);
}

// --- Hits -------------------------------------------------------------------------------------

void Projectile::OnTriggerEnter2D(Collider2D& other) {
    GameObject& self = gameObject();
    if (!self.activeInHierarchy() || self.pendingDestroy()) return;
    GameObject& o = other.gameObject();
    if (o.CompareTag("building")) {
        if (fireball)
            FireballAction();
        else
            Destroy();
        return;
    }
    if (!o.CompareTag("enemy")) return;
    // Other than a catapult shot, a projectile strikes one enemy at a time. After a strike, hit
    // closes a destroyable one until it is reset; one that is not destroyable can strike again
    // once OnTriggerExit2D clears collidedEnemy.
    if (!catapult && (collidedEnemy || hit)) return;
    Enemy* enemy = o.GetComponent<Enemy>();
    if (enemy && !MayHit(*enemy)) return;
    // The limit is tested before counting: with a limit of 3, three contacts of a catapult shot
    // are counted and the fourth destroys it.
    if (hitCount >= hitLimit) {
        Destroy();
        return;
    }
    if (catapult) hitCount += 1;
    if (!enemy) return;
    Collider2D* body = enemy->enemyCollider.Get();
    if (!body || !body->isActiveAndEnabled()) return;
    // A catapult shot passes a count of 1 only once, so its damage is raised at most once however
    // many deities it meets.
    if (hitCount <= 1 && IsDeity(enemy->enemyType)) ApplyDeityDamageValues(*enemy);
    if (fireball) {
        // A fireball flies on through a Sandman even when MayHit allows the hit.
        if (enemy->IsKind(EnemyKindId::Sandman)) return;
        FireballAction();
        return;
    }
    if (stunnable) StunAction(*enemy);
    if (flammable) FlameAction(*enemy);
    // A spike that meets an enemy without health left stays usable, as neither hit nor
    // collidedEnemy is set yet.
    if (spike && enemy->health <= 0) return;
    if (destroyable) hit = true;
    collidedEnemy = o;
    if (poisonous) PoisonAction(*enemy);
    if (slime) {
        SlimeAction(*enemy);
        return;
    }
    DecreaseHealth(*enemy);
}

bool Projectile::MayHit(const Enemy& enemy) const {
    switch (enemy.kind) {
        case EnemyKindId::DarkSandman:
            return canHitDarkSandman;
        case EnemyKindId::Sandman:
            return canHitSandman;
        case EnemyKindId::Ibis:
            return canHitIbis;
        default:
            return true;
    }
}

void Projectile::OnTriggerExit2D(Collider2D& other) {
    if (collidedEnemy == &other.gameObject()) collidedEnemy.Reset();
}

void Projectile::ApplyDeityDamageValues(Enemy& enemy) {
    poisonDamagePerSecond *= 2;
    // A spirit takes double from every hitter, in place of its divine form's factor: the
    // factors are alternatives, never stacked.
    if (enemy.transformed) {
        damage *= 2;
        return;
    }
    const std::string& t = enemy.enemyType;
    if (t == "Anubis") {
        // Starting from 3, a catapult shot or spike ends at 12 and any other projectile at 6.
        damage *= catapult || spike ? 4 : 2;
    } else if (t == "Khnum") {
        // Both lines apply to a fireball, so a damage of 1 becomes 4 and then 8.
        if (fireball) damage *= 4;
        if (!minigun && !catapult) damage *= 2;
    } else if (t == "Sobek") {
        if (!minigun && !fireball) damage *= 2;
    }
}

void Projectile::StunAction(Enemy& enemy) {
    if (enemy.enemyType == "MummyWagon" || enemy.enemyType == "SkeletonWagon")
        enemy.StunEnemy(AM::catapult_P2U2_stun_period);
}

void Projectile::FlameAction(Enemy& enemy) {
    enemy.SetEnemyOnFire(flameDps, flameDur);
    enemy.fireSource = origin;
}

void Projectile::PoisonAction(Enemy& enemy) {
    enemy.poisonSource = origin;
    enemy.SetEnemyOnPoison(poisonDamagePerSecond, poisonDuration);
}

void Projectile::SlimeAction(Enemy& enemy) {
    slime = false;
    enemy.SlimeSlowdown(extraSlowdown, extraSlowDownDuration);
    Destroy();
}

void Projectile::DecreaseHealth(Enemy& enemy) {
    bool took;
    // Damage is capped at the health left: 5 against 3 asks for 3. A kill is credited only if
    // TakeDamage accepts the hit and the firing tower still exists.
    if (enemy.health - damage <= 0) {
        took = enemy.TakeDamage(enemy.health);
        if (took)
            if (GameObject* from = origin.Get())
                if (Tower* tower = from->GetComponent<Tower>()) tower->AddKill();
    } else {
        took = enemy.TakeDamage(damage);
    }
    if (took) Play(hitSound);
    if (took && destroyable) Destroy();
}

// --- Fireball ---------------------------------------------------------------------------------

void Projectile::FireballAction() {
    // Standing still and closed to further enemies, the fireball stays where it struck while its
    // animation plays; its lifetime keeps running.
    speed = 0;
    hit = true;
    if (GameController* gc = gameController.Get(); gc && explosionSound)
        if (AudioSource* player = gc->soundPlayer.Get()) player->PlayOneShot(explosionSound);
    if (Animator* a = fireballAnimator.Get()) a->SetTrigger("Explode");
}

void Projectile::SetEnemiesOnFireFromExplosion() {
    Vector3 here = transform().position();
    // Targets are gathered first and hurt in a second pass, so the harm done to one cannot change
    // which others are chosen.
    std::vector<GameObject*> struck;
    for (Collider2D* c :
         Physics2D::OverlapCircleAll(here.XY(), AM::flamethrower_P2U2_fireball_explosion_radius)) {
        GameObject& o = c->gameObject();
        if (!o.CompareTag("enemy")) continue;
        if (const Enemy* e = o.GetComponent<Enemy>(); e && e->IsSpecialKind()) continue;
        // An enemy with several colliders is struck once.
        if (std::find(struck.begin(), struck.end(), &o) != struck.end()) continue;
        struck.push_back(&o);
    }
    for (GameObject* o : struck) {
        Enemy* enemy = o->GetComponent<Enemy>();
        if (!enemy) continue;
        // The damage still carries the factor of a deity the fireball touched, and it then applies
        // to everyone in the blast.
        enemy->TakeDamage(damage * AM::flamethrower_P2U2_fireball_damage);
        enemy->SetEnemyOnFire(AM::flamethrower_P2U2_fireball_flame_damagePerSecond,
                              AM::flamethrower_P2U2_fireball_flame_duration);
    }
}

}  // namespace dw
