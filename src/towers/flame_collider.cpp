/*
 * Damages and ignites enemies that enter the flame while its object is active. Flamethrower::Shoot
 * activates the object, OnEnable schedules its hiding, and each trigger entry in between is
 * handled as one hit. Without a parent tower the flame does base damage and credits no kill.
 */
#include "towers/flame_collider.h"

#include "data/attribute_manager.h"
#include "enemies/enemy.h"
#include "platform/physics/collider_2d.h"
#include "towers/tower.h"

namespace dw {

namespace {
using AM = AttributeManager;
constexpr int kFlameTicks = 7;
}  // namespace

void FlameCollider::Awake() {
    Transform* up = transform().parent();
    if (!up) return;
    parent = up->gameObject();
    parentTower = up->gameObject().GetComponent<Tower>();
}

void FlameCollider::OnEnable() {
    Invoke(
        "Hide", [this] { gameObject().SetActive(false); }, kBurstSeconds);
}

void FlameCollider::OnTriggerEnter2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    // Holds the last object that entered, whether it was an enemy or not.
    collidedEnemy = o;
    if (!o.CompareTag("enemy")) return;
    Enemy* enemy = o.GetComponent<Enemy>();
    if (!enemy || enemy->IsSpecialKind() || enemy->immuneToFlames) return;
    enemy->fireSource = parent;
    Tower* tower = parentTower.Get();
    int d = tower && tower->secondUpgradePathLevel > 0 ? AM::flamethrower_P2U1_upgraded_flame_damage
                                                       : AM::flamethrowerBaseDamage;
    // The transformed state is tested first, so a transformed Khnum takes double and not fourfold:
    // a damage of 10 becomes 20 for him and 40 for an untransformed Khnum.
    if (enemy->transformed || enemy->enemyType == "Anubis")
        d *= 2;
    else if (enemy->enemyType == "Khnum")
        d *= 4;
    // The kill is judged from the health before the hit, so this has to come before TakeDamage.
    if (enemy->health - d <= 0 && tower) tower->AddKill();
    enemy->SetEnemyOnFire(d, kFlameTicks);
    enemy->TakeDamage(d);
}

}  // namespace dw
