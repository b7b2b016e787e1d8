#pragma once
// The Stone Man: a slow giant under a health bar that growls now and then. It cannot burn or be
// poisoned, pays nothing per hit and a lump reward at death. Its growling starts once, at its
// first frame, and ends for good when it first goes back to its pool.

#include "enemies/enemy.h"

namespace dw {

class HealthBar;

class StoneMan : public Enemy {
  public:
    Ref<HealthBar> healthBarComponent;
    ClipList hits, growls, deathSounds;
    RoutineHandle growling;

    void Awake() override;
    void Start() override;
    bool DamageEnemy(int damage) override;
    void ResetEnemyAttributes() override;
};

}  // namespace dw
