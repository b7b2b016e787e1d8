#pragma once
// Stand-in for the melee tower until it is built: what the tower base calls on it.

#include "towers/tower.h"

namespace dw {

class Melee : public Tower {
  public:
    bool spinningRight = true;
    void SetRotatingDirectionRight(bool value) { spinningRight = value; }
};

}  // namespace dw
