#pragma once
// The shop button's purchase: takes the button's template in hand under the pointer, once the
// player can afford it or has a free one of its kind. A tower or iron maiden already in hand is
// dropped first, so pressing another shop button replaces it.

#include <string>

#include "data/tower_kinds.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"

namespace dw {

class GameController;
class UI;

class TowerSpawner : public Component {
  public:
    Ref<GameController> gameController;
    // The template this button buys: a tower, or the iron maiden (template name "ironMaiden").
    const Prefab* towerToPlace = nullptr;
    // The kind string of the template's placement component ("Crossbow", ...).
    std::string towerType;

    Ref<UI> ui;

    void Awake() override;

    void SpawnTower();
    // The shop title shows the kind's name (true) or "Towers" (false).
    void SetTowerNameIndicatorActive(bool value);
    void DestroyPlaceableCurrentlyInHand();
    // The match has a free tower of this kind.
    bool GetFreeTowers() const;
    // The kind's base price (0 for an unknown kind).
    int GetTowerPrice() const;
    static int BasePrice(const std::string& towerType);
    const TowerKind* Kind() const { return FindTowerKind(towerType); }
};

}  // namespace dw
