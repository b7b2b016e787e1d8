#pragma once
// The templates of the built tower kinds (crossbow, slingshot, catapult, flamethrower), their
// projectiles and the projectile pools of a map scene.
//
// A tower template is named like its kind's class ("Crossbow", ...) and tagged "placing"; its
// root carries the base picture, the tower's collider, the placement component with the kind
// string, the kind's tower component switched off and the camp-effect handler. Children: the
// range circles "range" (normal colour) and "invalidRange" (red), 5 world units across at
// scale 1, the direction indicator, the turning top with one picture per upgrade, and the
// kind's spawn points and flame. Projectile templates are named like their pools ("Arrow",
// "Sticky", "CatapultStone", "CatapultUpgrade1Stone", "CatapultUpgrade2Stone", "Fireball").

#include <string_view>
#include <vector>

namespace dw {

class ObjectPooler;
struct Prefab;

// The template of a tower kind ("Crossbow", "Slingshot", "Catapult", "Flamethrower"), or
// nullptr for a kind that is not built.
const Prefab* TowerPrefab(std::string_view towerType);
// The kinds that have a template, in the kind table's order.
const std::vector<std::string_view>& BuiltTowerKinds();
// A projectile template by its pool tag, or nullptr.
const Prefab* ProjectilePrefab(std::string_view tag);

// Adds the projectile pools to the scene's pooler and gives it the templates for extras.
// `poolSize` >= 0 gives every pool that size (benchmarks and tests).
void AddProjectilePools(ObjectPooler& pooler, int poolSize = -1);

}  // namespace dw
