/*
 * Polls the match each frame and brings a button and a cool-down clock in line with it.
 */
#include "ui/sandstorm_button.h"

#include <algorithm>

#include "match/game_controller.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace dw {

void SandstormButton::LateUpdate() {
    GameController* gc = gameController.Get();
    if (!gc) return;
    if (Button* b = button.Get(); b && b->interactable != gc->SandstormAvailable())
        b->SetInteractable(!b->interactable);
    Image* clock = cooldownClock.Get();
    if (!clock) return;
    Animator* a = cooldownAnimator.Get();
    // Both must agree, so the clock stays hidden until the animator has entered the state.
    bool cooling = gc->sandstormCooldown && a && a->currentState() == "Cooldown";
    // A state time of 15 out of 60 leaves 0.75 of the clock filled.
    float left = cooling ? 1 - a->stateTime() / cooldownSeconds : 0;
    clock->fillAmount = std::clamp(left, 0.0f, 1.0f);
    if (clock->gameObject().activeSelf() != cooling) clock->gameObject().SetActive(cooling);
}

}  // namespace dw
