#pragma once
// One shot of a tower: arrow, stone, slime ball, rock, spike or fireball. A shooter takes it
// from the pool already placed and turned and sets its attributes for the shot; it then flies
// along its own x axis at `speed` and is removed at the end of its lifetime, on leaving the
// screen, on touching a building, when a damaging hit spends it, after a slime hit, or when a
// catapult stone meets an enemy beyond its hit limit. Removal returns a pooled projectile to
// its pool (which resets it) and destroys an extra one.
//
// A hit on an enemy runs, in order: the kind filters (Sandman, Dark Sandman, Ibis), the hit
// limit, the deity factors, the fireball's explosion, stun, fire, the spent flag, poison, slime
// (instead of damage), and the damage itself, where a lethal hit deals only the health left and
// credits the shooting tower with the kill.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/painter.h"

namespace dw {

class Animator;
class AudioClip;
class Camera;
class Collider2D;
class Enemy;
class GameController;
class SpriteRenderer;

class Projectile : public Component {
  public:
    int damage = 1;
    int hitCount = 0;
    int hitLimit;  // catapultHitLimit
    float speed = 20;
    float projectileLifeTime = 2.5f;
    float extraSlowdown = 1;
    bool destroyable = true;
    bool slime = false;
    bool hit = false;
    bool canHitSandman = true;
    bool canHitDarkSandman = false;
    bool canHitIbis = false;
    bool spike = false;
    bool poisonous = false;
    bool stunnable = false;
    int poisonDamagePerSecond = 0;
    int poisonDuration = 0;
    int extraSlowDownDuration = 0;
    bool flammable = false;
    bool fireball = false;
    bool catapult = false;
    bool minigun = false;
    Ref<Animator> fireballAnimator;
    Ref<GameObject> origin;
    Ref<GameObject> collidedEnemy;
    Sprite fireSpikeSprite;
    Ref<SpriteRenderer> spriteRenderer;
    std::shared_ptr<const AudioClip> explosionSound;
    Sprite fireballSprite;
    bool projectileInPool = true;
    int flameDps;
    int flameDur;
    Ref<GameController> gameController;
    // Played when a hit deals damage (template data; may be none).
    std::shared_ptr<const AudioClip> hitSound;

    Projectile();

    void Awake() override;
    void OnEnable() override;
    // Flight, lifetime and leaving the screen.
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    void SetDamage(int value) { damage = value; }
    void SetSpeed(float value) { speed = value; }
    void SetSlime(bool value) { slime = value; }
    void SetFireball(bool value) { fireball = value; }
    void SetExtraSlowdown(float value) { extraSlowdown = value; }
    void SetExtraSlowdownDuration(int value) { extraSlowDownDuration = value; }
    void SetStunnable(bool value) { stunnable = value; }
    void SetPoisonous(int damagePerSecond, int duration);
    void SetSandmanHittable(bool value) { canHitSandman = value; }
    void SetDarkSandmanHittable(bool value) { canHitDarkSandman = value; }
    void SetIbisHittable(bool value) { canHitIbis = value; }
    void SetLifetime(float value) { projectileLifeTime = value; }
    void SetDestroyable(bool value) { destroyable = value; }
    void SetSpike(bool value) { spike = value; }
    // Also shows the burning-spike picture, whatever the value.
    void SetFlammable(bool value);
    void SetHitLimit(int value) { hitLimit = value; }
    void SetCatapult(bool value) { catapult = value; }
    void SetMinigun(bool value) { minigun = value; }
    void SetOrigin(GameObject* value) { origin = value; }
    void SetProjectileInPool(bool value) { projectileInPool = value; }

    // The defaults a projectile has when it leaves its pool; the pool calls this when the
    // projectile returns.
    void ResetProjectileAttributes();
    // The fireball's blast: damage and fire to the enemies around it (not the sand spirits or
    // the Ibis). It credits no kill. Called once by the explosion animation.
    void SetEnemiesOnFireFromExplosion();
    // Seconds flown since the launch.
    float Age() const { return age_; }

    // Removal: back to the pool, or destroyed when extra. Nothing for an inactive projectile.
    void Destroy();

  private:
    // The kind filter: a Sandman, a Dark Sandman or an Ibis only when this projectile may hit
    // that kind; every other kind always.
    bool MayHit(const Enemy& enemy) const;
    void PoisonAction(Enemy& enemy);
    void FlameAction(Enemy& enemy);
    void StunAction(Enemy& enemy);
    void SlimeAction(Enemy& enemy);
    void FireballAction();
    void DecreaseHealth(Enemy& enemy);
    void ApplyDeityDamageValues(Enemy& enemy);
    void DestroyOutOfMapProjectile() { Destroy(); }

    void Play(const std::shared_ptr<const AudioClip>& clip) const;

    float age_ = 0;
    Ref<GameController> match_;  // for the sound player
    Ref<Camera> camera_;
};

}  // namespace dw
