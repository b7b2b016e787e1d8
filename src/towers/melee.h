#pragma once
// The melee tower: spinning blades instead of projectiles. While an enemy is in its range it
// swings: the blades turn once (the trigger "spin" to the right, "spinBackwards" to the left)
// with their colliders on for 0.5 s, then it rests `meleeSwingCooldown` s. It keeps the "First"
// search (its menu has no targeting switch), is passed over by the dark sandman rule, and takes
// no camp effects. Upgrades: spinning without pause (the flags "spinning" and
// "spinningBackwards"; the search stops for good), then blades that hit the Sandman kinds; a
// second blade, then triple damage against the large kinds.
//
// The direction changes between rounds, or in survival at any time but at most once in 10 s of
// game time (`radialClock` runs from 1 down to 0 meanwhile).

#include "platform/physics/box_collider_2d.h"
#include "platform/render/painter.h"
#include "platform/time/routine.h"
#include "towers/tower.h"

namespace dw {

class SpriteRenderer;

class Melee : public Tower {
  public:
    static constexpr float kSwingSeconds = 0.5f;
    static constexpr float kDirectionCooldown = 10;

    Ref<GameObject> blade, blade2;
    Ref<BoxCollider2D> blade1Collider, blade2Collider;
    Ref<GameObject> centerObject;
    Ref<GameObject> ground;
    Ref<GameObject> u2s1, u2s2;
    Sprite shadowBase, shadowBlade;
    bool spinningRight = true;
    bool canSpin = true;
    RoutineHandle swingTimer;
    bool directionCooldownRunning = false;
    // Share of the survival direction-change cooldown still to run, 1 down to 0; the tower menu
    // shows it as a clock.
    float radialClock = 0.0f;
    // The motion trails shown while the blades spin without pause.
    Ref<GameObject> trails;

    void Awake() override;
    // Starts a swing instead of turning: only when placed and ready (the speed is ignored).
    void RotateComponent(float speed) override;
    void UpgradeFirstPath(int level) override;
    void UpgradeSecondPath(int level) override;

    bool GetRotationDirection() const { return spinningRight; }
    // The direction of a resumed tower; the blades are mirrored once for the left.
    void SetRotatingDirectionRight(bool value);
    // Reverses the direction and returns the new one (true: right).
    bool ChangeRotatingDirection();
    // In survival: false while the cooldown runs; otherwise starts it and gives true.
    bool TryChangeMeleeRotationOnSurvival();
    void MirrorBlades();
    void SetContinousSpinning();
    Routine MeleeTimer();
    Routine MeleeRotationChangeCooldown();

  private:
    void SetBladesHit(bool on);
    void SetSpinFlags();
};

}  // namespace dw
