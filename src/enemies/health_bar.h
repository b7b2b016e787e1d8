#pragma once
// The health bar above a Stone Man or a Mummy King: a child object of the enemy that keeps
// upright on the screen one unit above it, with a green part whose horizontal scale shows the
// health left. The green part is mirrored (negative x scale) at full health, so that steps of
// 0.041 x damage / full health bring its scale to 0 at zero health.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace dw {

class HealthBar : public Component {
  public:
    HealthBar() { SetReceivesContacts(false); }
    Ref<GameObject> parent;
    Ref<GameObject> greenBar;

    void Awake() override;
    void Update() override;

    // Shortens the bar by `damage` against the Mummy King's full health or the Stone Man's.
    void ReduceHealthBar(int damage, bool isMummyKing);
    // Lengthens the bar by `healingAmount` against the Mummy King's full health.
    void IncreaseHealthBar(int healingAmount);
    // Back to the scale it had at creation (full health).
    void ResetHealthBar();

    Vector3 fullHealthScale() const { return fullHealthScale_; }

  private:
    void AddToScaleX(float amount);
    Vector3 fullHealthScale_{1, 1, 1};
};

}  // namespace dw
