#pragma once
// The automatic player, made at the start of a match whose controller has `ai` set. Before its
// first frame it makes a thousand attempts to buy a tower: each picks one of `availableTowers`
// uniformly (the game's seeded random source), pays its base price if it can (an attempt it
// cannot afford is skipped; a cheaper one may follow) and drops it at a random spot of the
// rectangle [minX, maxX] x [minY, maxY], both ends included, with no placement rule: towers
// may overlap each other and the road. Then it presses the play button once. It does nothing
// at round ends.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace dw {

class GameController;
class UI;

class AIController : public Component {
  public:
    static constexpr int kAttempts = 1000;

    Ref<GameController> gameController;
    Ref<UI> ui;
    // The tower kinds it buys from, by their kind strings ("Crossbow", "Dual Blaster", ...).
    std::vector<std::string> availableTowers;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;

    void Awake() override;
    void Start() override;

    // Buys one tower of the kind and drops it at a random spot, or does nothing when it cannot
    // be paid.
    void TrySpawnTower(const std::string& tower);
    // The kind's base price; 0 for a string that is no kind.
    static int GetTowerPrice(std::string_view towerType);
    void RoundEnd() {}
};

}  // namespace dw
