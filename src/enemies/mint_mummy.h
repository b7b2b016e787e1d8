#pragma once
// The Mint Mummy: a quick, lightly bandaged mummy that pays the full damage of every hit.

#include "enemies/enemy.h"

namespace dw {

class MintMummy : public Enemy {
  public:
    ClipList hits;
    std::shared_ptr<const AudioClip> deathsound;

    void Awake() override;
    bool DamageEnemy(int damage) override;
};

}  // namespace dw
