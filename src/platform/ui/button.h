#pragma once
// A push button: raises onClick when the player presses it and releases the pointer over it,
// while it is interactable.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace dw {

class Button : public Selectable {
  public:
    Event<> onClick;

    // Raises the click as a press would (keyboard shortcuts); nothing when not interactable.
    void Press();

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace dw
