#pragma once
// What the match shows about hits and kills, told by the enemies: the listener sits on
// "MainController" (the interface's pop-ups); without one the enemies tell no one.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace dw {

class HitFeedback : public Component {
  public:
    // An enemy at `at` took `damage` (> 0).
    virtual void EnemyHit(Vector3 at, int damage) = 0;
    // An enemy at `at` paid `gold` (> 0) for its death: what all its hits paid, and a death
    // reward paid with the killing blow, told as it is paid.
    virtual void EnemyKilled(Vector3 at, int gold) = 0;
};

}  // namespace dw
