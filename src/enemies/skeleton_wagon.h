#pragma once
// The Skeleton Wagon: a quick wagon carrying three Skeletons and three Golden Skeletons, which
// burst out where it dies. It pays nothing per hit and a lump reward at death.

#include "enemies/enemy.h"

namespace dw {

class SkeletonWagon : public Enemy {
  public:
    ClipList hits;

    void Awake() override;
    bool DamageEnemy(int damage) override;

  private:
    void SpawnSkeletons();
};

}  // namespace dw
