/*
 * Fires slime balls from the projectile pool and applies the slingshot's upgrades.
 * Tower::FixedUpdate calls Shoot, which sets up each ball from the current path levels, so an
 * upgrade counts from the next shot and leaves balls in flight alone. The first path changes rate,
 * ball speed and range; the second changes the poison and slime values the ball carries.
 */
#include "towers/slingshot.h"

#include "data/attribute_manager.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "towers/projectile.h"
#include "towers/projectile_pools.h"

namespace dw {

namespace {
using AM = AttributeManager;
constexpr float kBallLifetime = 1.5f;
}  // namespace

void Slingshot::Awake() {
    towerPrice = AM::slingshotBasePrice;
    fireRate = saveFireRate = AM::slingshotFirerate;
    // Must be set before Tower::Awake, which copies `radius` into `saveRadius`.
    radius = AM::slingshotBaseRange;
    Tower::Awake();
    slingshotChild = gameObject().FindChild("Slingshot");
    if (GameObject* c = slingshotChild.Get()) animator = c->GetComponent<Animator>();
}

void Slingshot::Shoot() {
    if (Animator* a = animator.Get()) a->SetTrigger("shoot");
    PlayShotSound();
    if (!slingshotProjectile) return;
    // The template's name doubles as the pool tag. The ball comes out already active, so its
    // attributes are written at once, within this call.
    Projectile* p =
        SpawnProjectile(slingshotProjectile->name, transform().position(), transform().rotation());
    if (!p) return;
    if (SpriteRenderer* r = p->spriteRenderer.Get())
        r->sprite = secondUpgradePathLevel > 0 ? poisonBallSprite : slimeBallSprite;
    p->projectileLifeTime = kBallLifetime;
    p->damage = AM::slingshotBaseDamage;
    p->speed = firstUpgradePathLevel > 0 ? AM::slingshot_P1U1_projectile_speed
                                         : AM::slingshotProjectileBaseSpeed;
    p->canHitDarkSandman = true;
    p->destroyable = false;
    p->slime = true;
    // Poison kills are credited to the tower on the object they came from, hence `origin`; balls
    // without poison are not given one here.
    if (secondUpgradePathLevel == 1) {
        p->origin = gameObject();
        p->poisonous = true;
        p->poisonDamagePerSecond = AM::slingshot_P2U1_poison_damagePerSecond;
        p->poisonDuration = AM::slingshot_P2U1_poison_ticks;
    }
    // Level 2 skips the block above, so the poison is set again here: the same damage per second
    // with its own tick count, plus the extra slowdown.
    if (secondUpgradePathLevel >= 2) {
        p->origin = gameObject();
        p->extraSlowdown = AM::slingshot_P2U2_extra_slowdown;
        p->extraSlowDownDuration = AM::slingshot_P2U2_extra_slowdown_duration;
        p->poisonous = true;
        p->poisonDamagePerSecond = AM::slingshot_P2U1_poison_damagePerSecond;
        p->poisonDuration = AM::slingshot_P2U2_poison_ticks;
    }
}

void Slingshot::UpgradeFirstPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::slingshot_P1U1_cost)) return;
        fireRate = saveFireRate = AM::slingshot_P1U1_firerate;
        RefreshCampEffects();
        EnableUpgradeSprites({u1s1});
        FinishUpgrade(AM::slingshot_P1U1_cost, firstUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::slingshot_P1U2_cost)) return;
        SetRange(AM::slingshot_P1U2_range);
        // SetRange leaves `saveRadius` alone, so the new range is stored here as well, before the
        // camp effects are refreshed.
        saveRadius = AM::slingshot_P1U2_range;
        RefreshCampEffects();
        EnableUpgradeSprites({u1s2});
        FinishUpgrade(AM::slingshot_P1U2_cost, firstUpgradePathLevel);
    }
}

void Slingshot::UpgradeSecondPath(int level) {
    if (level == 0) {
        if (!ChargeUpgrade(AM::slingshot_P2U1_cost)) return;
        // Only the picture changes here; the poison itself comes from Shoot, which tests the level
        // that FinishUpgrade raises.
        if (SpriteRenderer* r = middleCircle.Get()) r->sprite = poisonCircle;
        FinishUpgrade(AM::slingshot_P2U1_cost, secondUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::slingshot_P2U2_cost)) return;
        if (SpriteRenderer* r = upperWoodBar.Get()) r->sprite = upgradedUpperWoodBar;
        FinishUpgrade(AM::slingshot_P2U2_cost, secondUpgradePathLevel);
    }
}

}  // namespace dw
