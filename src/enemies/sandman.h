#pragma once
// The Sandman: a quick sand spirit that only some hitters can touch and that cannot burn. Every
// sound it makes, hit or death, is one of its own death sounds.

#include "enemies/enemy.h"

namespace dw {

class Sandman : public Enemy {
  public:
    ClipList deathSounds;

    void Awake() override;
    void PlaySound(const ClipList& clips) override;
};

}  // namespace dw
