#pragma once
// One blade of the melee tower. While its collider is on, every enemy it starts to touch takes
// blade damage: 1, or `melee_P2U2_special_damage` against the large kinds once the tower's
// second path is complete; twice that against a spirit, Anubis or Sobek, four times against
// Khnum. Blades never touch an Ibis, and touch the Sandman kinds only with `canHitSpecials`.
// A tap on a blade is a tap on its tower.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace dw {

class Enemy;
class Melee;

class Blade : public Component {
  public:
    Ref<GameObject> rootParent;
    bool canHitSpecials = false;
    Ref<Melee> meleeComponent;

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTapped() override;

    void SetCanHitSpecials(bool value) { canHitSpecials = value; }
    // The damage one touch deals to `enemy`.
    int DamageAgainst(const Enemy& enemy) const;
};

}  // namespace dw
