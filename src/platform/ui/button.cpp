/*
 * Keeps the down and up events paired: a primary press on an interactable button sets held_, and
 * whichever comes first, the release or the disabling, clears it and raises up once.
 */
#include "platform/ui/button.h"

namespace dw {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnDisable() {
    Selectable::OnDisable();
    if (!held_) return;
    held_ = false;
    onPointerUp.Invoke();
}

void Button::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != 0 || !IsInteractable()) return;
    held_ = true;
    onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (!held_) return;
    // Cleared before the event, so a listener that disables the button does not raise it twice.
    held_ = false;
    onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData& e) {
    if (e.button == 0) Press();
}

}  // namespace dw
