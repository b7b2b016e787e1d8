#pragma once
// The templates of the sixteen enemy kinds and the pools of a map scene.
//
// Every template is named like its kind's `enemyType` and tagged "enemy"; its root carries the
// kind's component, its picture and its collider (sizes and immunities from
// enemies/enemy_templates.h), with children for the flames, the poison and stun marks, the
// breakable parts, the health bar of the Stone Man and the Mummy King, the king's curse and
// healing effects and the deities' two forms. Sounds come from EnemySound and are absent (silent)
// when the enemy sounds were not made.

#include <string_view>

#include "platform/render/painter.h"

namespace dw {

class ObjectPooler;
class Scene;
struct Prefab;

// The template of a kind, or nullptr for a name that is no kind.
const Prefab* EnemyPrefab(std::string_view enemyType);

// The whole picture of a kind, as its template draws it unbroken (buttons and pages show it);
// an empty sprite for a name that is no kind.
Sprite EnemyPicture(std::string_view enemyType);

// Adds the object "ObjectPooler" with one pool per kind (tag = `enemyType`) and the sixteen
// templates for extras. `poolSize` >= 0 gives every pool that size instead of the template's
// (benchmarks and tests that want few or exactly counted objects).
ObjectPooler& AddEnemyPools(Scene& scene, int poolSize = -1);

}  // namespace dw
