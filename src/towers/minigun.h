#pragma once
// The minigun: a rapid-fire tower throwing small rocks from a spinning barrel set, later two.
// Its barrels spin (the flag "toggleShooting") while it has a target and stop in the physics
// step that finds none. Upgrades: range, then more range with rocks that hit both Sandman kinds;
// faster shooting, then the Grisly Gatling (faster still, two rocks a shot from doubled barrels).

#include "platform/core/prefab.h"
#include "towers/tower.h"

namespace dw {

class Minigun : public Tower {
  public:
    Ref<GameObject> projectileSpawn1;
    Ref<GameObject> projectileSpawn2, projectileSpawn3;
    const Prefab* rockProjectile = nullptr;  // "rock"
    Ref<GameObject> gun;
    Ref<GameObject> barrels;
    Ref<GameObject> front, under;
    Ref<GameObject> u1s1, u2s1, u3s1, u4s1;
    Ref<GameObject> u5s1, u5s2, u5s3, u5s4;
    Ref<Animator> minigunAnimator3, minigunAnimator4;

    void Awake() override;
    void FixedUpdate() override;
    void Shoot() override;
    // One rock from the spawn point, with the tower's rotation.
    void SpawnProjectile(const Ref<GameObject>& spawnLocation);
    void UpgradeFirstPath(int level) override;
    void UpgradeSecondPath(int level) override;

  private:
    void SetShooting(Animator* a, bool value);
};

}  // namespace dw
