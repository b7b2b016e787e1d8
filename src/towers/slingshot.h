#pragma once
// The slingshot: slime balls that slow the enemy they hit and deal no damage. Upgrades: faster
// shooting and balls, then a longer range; poison, then a stronger, longer slime and poison.

#include "platform/core/prefab.h"
#include "platform/render/painter.h"
#include "towers/tower.h"

namespace dw {

class SpriteRenderer;

class Slingshot : public Tower {
  public:
    const Prefab* slingshotProjectile = nullptr;  // "Sticky"
    Ref<GameObject> slingshotChild;
    Ref<SpriteRenderer> upperWoodBar;
    Ref<SpriteRenderer> middleCircle;
    Ref<GameObject> u1s1, u1s2;
    Sprite upgradedUpperWoodBar;
    Sprite poisonCircle;
    // The ball's picture: slime, or poison once the balls poison.
    Sprite slimeBallSprite, poisonBallSprite;

    void Awake() override;
    void Shoot() override;
    void UpgradeFirstPath(int level) override;
    void UpgradeSecondPath(int level) override;
};

}  // namespace dw
