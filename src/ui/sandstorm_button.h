#pragma once
// The shop's sandstorm button shows whether a storm can be started now: it takes presses only
// while the match would start one (during a round, once per round outside survival, outside
// the survival cool-down) and looks disabled otherwise. During the survival cool-down its clock
// closes over the minute, as the button's animator plays its "Cooldown" state. Brought up to
// date at the end of every frame, for the presses of the next.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace dw {

class Animator;
class Button;
class GameController;
class Image;

class SandstormButton : public Component {
  public:
    Ref<GameController> gameController;
    Ref<Button> button;
    // The animator whose "Cooldown" state (a clip as long as the cool-down) the trigger
    // "ActivateCooldown" starts, and the clock that shows the part of it still to run.
    Ref<Animator> cooldownAnimator;
    Ref<Image> cooldownClock;
    float cooldownSeconds = 60;

    void LateUpdate() override;
};

}  // namespace dw
