#pragma once
// The hit area of the flamethrower's flame, a child of the tower shown for 0.1 s at each burst.
// Every enemy it touches in that time (but the sand spirits, the Ibis and enemies immune to
// flames) takes the flame's damage at once and is set on fire for seven ticks of it, with the
// flamethrower as the fire's source; damage that kills is credited to the flamethrower.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace dw {

class Collider2D;
class Tower;

class FlameCollider : public Component {
  public:
    static constexpr float kBurstSeconds = 0.1f;

    Ref<GameObject> parent;
    Ref<GameObject> collidedEnemy;
    Ref<Tower> parentTower;

    void Awake() override;
    // Each burst: the flame hides itself again after kBurstSeconds.
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace dw
