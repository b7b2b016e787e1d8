/*
 * Keeps one on/off flag and mirrors it on the check graphic and the target image.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/image.h"

namespace dw {

void Toggle::Awake() {
    Selectable::Awake();
    ShowState();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // The flag and the look change before the event, so a listener reading isOn() gets the new
    // state.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
    if (auto* img = dynamic_cast<Image*>(targetGraphic.Get())) {
        const Sprite& s = isOn_ ? onSprite : offSprite;
        if (!s.empty()) img->sprite = s;
    }
}

void Toggle::OnPointerClick(const PointerEventData& e) {
    if (e.button == 0 && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace dw
