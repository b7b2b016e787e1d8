#pragma once
// The projectile side of the scene's pools. A projectile pool's tag is the name of its template
// ("Arrow", "Sticky", "CatapultStone", "CatapultUpgrade1Stone", "CatapultUpgrade2Stone", "rock",
// "Spike", "Fireball"), because shooters ask by the template they hold; an empty pool makes an
// extra projectile that is destroyed when it is spent.

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/prefab.h"

namespace dw {

class ObjectPooler;
class Projectile;

// A projectile of the pool `tag`, already at the position and rotation when it becomes
// active; an extra when the pool is empty; nullptr when no pool has that tag.
Projectile* SpawnProjectile(ObjectPooler& pooler, const std::string& tag, Vector3 position,
                            Quaternion rotation);
// The same on the scene's pooler; nullptr when there is none.
Projectile* SpawnProjectile(const std::string& tag, Vector3 position, Quaternion rotation);
// Back to the end of its pool, deactivated and reset; false when no pool has that tag.
bool AddProjectileToPool(ObjectPooler& pooler, Projectile& projectile, const std::string& tag);
// The template an extra projectile of that type is made from (the arrow for any other name).
const Prefab* ProjectileTemplateFor(const ObjectPooler& pooler, std::string_view projectileType);

}  // namespace dw
