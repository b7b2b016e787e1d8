/*
 * Turns a trigger contact into damage on an enemy, with the tower's Melee component supplying the
 * upgrade level and counting the kills. Awake finds that component at the top of the hierarchy,
 * and contacts and taps then reach it through the reference.
 */
#include "towers/blade.h"

#include <string_view>

#include "data/attribute_manager.h"
#include "enemies/enemy.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"
#include "towers/melee.h"

namespace dw {

namespace {
using AM = AttributeManager;

bool LargeKind(std::string_view t) {
    return t == "UndeadChariot" || t == "StoneMan" || t == "MummyWagon" || t == "SkeletonWagon" ||
           t == "MummyKing";
}
}  // namespace

void Blade::Awake() {
    Transform* t = &transform();
    while (t->parent()) t = t->parent();
    rootParent = t->gameObject();
    meleeComponent = t->gameObject().GetComponent<Melee>();
}

int Blade::DamageAgainst(const Enemy& enemy) const {
    // Without a Melee the blade still deals the base damage.
    const Melee* melee = meleeComponent.Get();
    int damage = melee && melee->secondUpgradePathLevel == 2 && LargeKind(enemy.enemyType)
                     ? AM::melee_P2U2_special_damage
                     : AM::meleeBaseDamage;
    // Only one factor applies, on top of the damage chosen above: a transformed Khnum matches here
    // first and takes double, not fourfold.
    if (enemy.transformed || enemy.enemyType == "Anubis" || enemy.enemyType == "Sobek")
        damage *= 2;
    else if (enemy.enemyType == "Khnum")
        damage *= 4;
    return damage;
}

void Blade::OnTriggerEnter2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    if (!o.CompareTag("enemy")) return;
    Enemy* enemy = o.GetComponent<Enemy>();
    if (!enemy || enemy->IsKind(EnemyKindId::Ibis)) return;
    if (!canHitSpecials && enemy->IsSpecialKind()) return;
    int damage = DamageAgainst(*enemy);
    // The kill is worked out before the hit, while health still holds its old value; damage equal
    // to the health counts.
    if (enemy->health - damage <= 0)
        if (Melee* melee = meleeComponent.Get()) melee->AddKill();
    enemy->TakeDamage(damage);
}

void Blade::OnTapped() {
    if (Melee* melee = meleeComponent.Get()) melee->OnTapped();
}

}  // namespace dw
