#pragma once
// Stand-in for the melee tower until it is built: what the tower base calls on it.

#include "towers/tower.h"

namespace dw {

class Melee : public Tower {
  public:
    bool spinningRight = true;
    // Share of the survival direction-change cooldown still to run, 1 down to 0; the tower menu
    // shows it as a clock.
    float radialClock = 0.0f;

    void SetRotatingDirectionRight(bool value) { spinningRight = value; }
    // Reverses the spinning direction and returns the new one (true: right).
    bool ChangeRotatingDirection() {
        spinningRight = !spinningRight;
        return spinningRight;
    }
    // In survival the direction changes only when no cooldown runs; without the tower's
    // cooldown this refuses.
    bool TryChangeMeleeRotationOnSurvival() { return false; }
};

}  // namespace dw
