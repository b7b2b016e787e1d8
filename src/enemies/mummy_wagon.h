#pragma once
// The Mummy Wagon: a slow wagon carrying six Armoured Mummies, which burst out where it dies.
// It pays nothing per hit and a lump reward at death. Its damage form has no guard against a
// second call while one runs (its release calls nothing back on the wagon).

#include "enemies/enemy.h"

namespace dw {

class MummyWagon : public Enemy {
  public:
    ClipList hits;

    void Awake() override;
    bool DamageEnemy(int damage) override;

  private:
    void SpawnMummies();
};

}  // namespace dw
