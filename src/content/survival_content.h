#pragma once
// Survival's scene content: the horde's enemy lines on a "SurvivalSpawner" object (every map
// offers survival), and the round text's record countdown (its animation, the two record sounds
// and the helper that plays them).

#include <vector>

#include "waves/survival_spawner.h"

namespace dw {

class GameController;
class Scene;

// The horde's lines, in order. A horde that visibly grows: the weak kinds come first and fade
// out, new kinds join at set times, the wagons, the Stone Man and the Mummy King late; the
// deities come from the "survivalSpawner" round script.
std::vector<SurvivalSpawner::SurvivalEnemyProperty> SurvivalLines();

// Made after the round text (`gc.roundText`) and the sound player (`gc.soundPlayer`).
void BuildSurvival(Scene& scene, GameController& gc);

}  // namespace dw
