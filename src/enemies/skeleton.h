#pragma once
// The Skeleton (and, through GoldenSkeleton, the golden one): a fast walker that loses its head
// and hands as it is hit (each point of damage hides one part with probability 1/5) and pays
// the full damage of every hit. Its reset shows all three parts again.

#include "enemies/enemy.h"

namespace dw {

class Skeleton : public Enemy {
  public:
    ClipList hits;
    std::shared_ptr<const AudioClip> deathsound;
    Ref<GameObject> headObject, rightHandObject, leftHandObject;

    void Awake() override;
    bool DamageEnemy(int damage) override;
    void ResetEnemyAttributes() override;
};

}  // namespace dw
