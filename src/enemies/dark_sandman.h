#pragma once
// The Dark Sandman: a slow, tough sand spirit; like the Sandman it cannot burn and every sound
// it makes is one of its own death sounds.

#include "enemies/enemy.h"

namespace dw {

class DarkSandman : public Enemy {
  public:
    ClipList deathSounds;

    void Awake() override;
    void PlaySound(const ClipList& clips) override;
};

}  // namespace dw
