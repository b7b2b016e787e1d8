/*
 * Hands out projectiles by pool tag, marking those made for an empty pool as extras, and takes
 * spent ones back with their attributes reset.
 */
#include "towers/projectile_pools.h"

#include "platform/core/game_object.h"
#include "towers/projectile.h"
#include "waves/object_pooler.h"

namespace dw {

const Prefab* ProjectileTemplateFor(const ObjectPooler& p, std::string_view t) {
    if (t == "Sticky") return p.slingshotProjectile;
    if (t == "CatapultUpgrade1Stone") return p.catapultBigStone;
    if (t == "rock") return p.minigunProjectile;
    if (t == "Spike") return p.dualBlasterSpike;
    if (t == "Fireball") return p.fireball;
    if (t == "CatapultStone") return p.catapultStone;
    if (t == "CatapultUpgrade2Stone") return p.catapultStunningStone;
    return p.arrow;
}

Projectile* SpawnProjectile(ObjectPooler& pooler, const std::string& tag, Vector3 position,
                            Quaternion rotation) {
    // Counted before the take, which would change the count. With 0 ready the projectile is made
    // from the template and marked as not pooled, so its removal destroys it; with 1 ready it is
    // the pooled one.
    bool extra = pooler.ReadyCount(tag) == 0;
    GameObject* o =
        pooler.TakeFromPool(tag, position, rotation, ProjectileTemplateFor(pooler, tag));
    if (!o) return nullptr;
    Projectile* projectile = o->GetComponent<Projectile>();
    if (projectile && extra) projectile->SetProjectileInPool(false);
    return projectile;
}

Projectile* SpawnProjectile(const std::string& tag, Vector3 position, Quaternion rotation) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    return pooler ? SpawnProjectile(*pooler, tag, position, rotation) : nullptr;
}

bool AddProjectileToPool(ObjectPooler& pooler, Projectile& projectile, const std::string& tag) {
    if (!pooler.ReturnToPool(projectile.gameObject(), tag)) return false;
    // Reached only once the pool has accepted the projectile; with an unknown tag its attributes
    // stay as they were.
    projectile.ResetProjectileAttributes();
    return true;
}

}  // namespace dw
