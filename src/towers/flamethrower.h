#pragma once
// The flamethrower: short bursts of flame that burn what they touch. Unlike the other towers
// its countdown runs down with or without a target, so after a pause it bursts in the first
// physics step that has one; each burst comes 0.05 s after it is decided. Upgrades: longer
// flames, then faster bursts; hotter flames, then two fireball cannons that follow each burst.

#include "platform/core/prefab.h"
#include "towers/tower.h"

namespace dw {

class Flamethrower : public Tower {
  public:
    static constexpr float kBurstDelay = 0.05f;
    static constexpr float kFireballSpeed = 10;

    Ref<GameObject> flame;
    Ref<GameObject> flameCollider;
    const Prefab* fireball = nullptr;  // "Fireball"
    Ref<GameObject> fireBall1Spawn, fireBall2Spawn;
    Ref<GameObject> u1s1, u2s1, u3s1, u4s1;
    // Length of the flame and of its hit area at scale 1; each burst stretches both to reach
    // the range in force.
    float flameLength = 1;

    void Awake() override;
    void FixedUpdate() override;
    // Shows the flame's hit area for one burst and plays the flame.
    void Shoot() override;
    // The two fireballs of the cannons (P2U2).
    virtual void ShootFireBalls();
    void UpgradeFirstPath(int level) override;
    void UpgradeSecondPath(int level) override;
};

}  // namespace dw
