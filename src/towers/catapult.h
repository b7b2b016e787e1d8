#pragma once
// The catapult: heavy stones that fly through up to `hitLimit` enemies. Upgrades: range, then
// more range; a bigger catapult (heavier stones that hit more enemies), then stones that stun
// wagons. One of its three bodies shows at a time, by the second path's level.

#include "platform/core/prefab.h"
#include "towers/tower.h"

namespace dw {

class Catapult : public Tower {
  public:
    const Prefab* catapultProjectile = nullptr;    // "CatapultStone"
    const Prefab* catapultU1Projectile = nullptr;  // "CatapultUpgrade1Stone"
    const Prefab* catapultU2Projectile = nullptr;  // "CatapultUpgrade2Stone"
    Ref<GameObject> projectileSpawnPoint;
    Ref<GameObject> catapult, catapult2, catapult3;
    Ref<GameObject> underside;
    Ref<GameObject> u1s1, u2s1, u3s1;

    void Awake() override;
    void FixedUpdate() override { Tower::FixedUpdate(); }
    void Shoot() override;
    void UpgradeFirstPath(int level) override;
    void UpgradeSecondPath(int level) override;
};

}  // namespace dw
