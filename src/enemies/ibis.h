#pragma once
// The Ibis: a bird that only some hitters can reach; it pays the full damage of every hit.

#include "enemies/enemy.h"

namespace dw {

class Ibis : public Enemy {
  public:
    ClipList hits;

    void Awake() override;
    bool DamageEnemy(int damage) override;
};

}  // namespace dw
