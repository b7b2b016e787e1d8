#include "platform/ui/button.h"

namespace dw {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& e) {
    if (e.button == 0) Press();
}

}  // namespace dw
