#pragma once
// A push button: raises onClick when the player presses it and releases the pointer over it,
// while it is interactable. Buttons that act while held listen to onPointerDown and
// onPointerUp instead: down when the press begins on an interactable button, up when that press
// ends, wherever the pointer is then, or when the button is hidden or disabled during it.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace dw {

class Button : public Selectable {
  public:
    Event<> onClick;
    Event<> onPointerDown, onPointerUp;

    // Raises the click as a press would (keyboard shortcuts); nothing when not interactable.
    void Press();

    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

  private:
    bool held_ = false;  // a press that began while interactable has not ended
};

}  // namespace dw
