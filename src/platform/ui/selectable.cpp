/*
 * Two flags, pointer inside and pointer down, feed currentSelectionState, which works the state
 * out afresh on each call instead of storing it. Each pointer handler changes its flag and then
 * calls ApplyState to write the look onto the target graphic. The late update does the same, so a
 * lock by an enclosing canvas group shows without any notification.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace dw {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    ApplyState();
}

void Selectable::OnDisable() {
    // Cleared so that a control switched off while held does not come back looking pressed when
    // OnEnable applies the state.
    pointerInside_ = pointerDown_ = false;
    // A switched-off control shows its plain look.
    if (Graphic* g = targetGraphic.Get()) {
        g->tint = Color::White();
        if (auto* img = dynamic_cast<Image*>(g)) img->overrideSprite = {};
    }
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::SetInteractable(bool on) {
    interactable = on;
    ApplyState();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // Checked before the pointer flags, so a control locked while held shows as disabled, not
    // pressed.
    if (!interactable || !CanvasGroup::InteractableAt(gameObject()))
        return SelectionState::Disabled;
    // Needs both flags: sliding off a held control gives Normal, sliding back on gives Pressed
    // again.
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    SelectionState s = currentSelectionState();
    auto* img = dynamic_cast<Image*>(g);
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            const Color* c = &colors.normalColor;
            if (s == SelectionState::Highlighted) c = &colors.highlightedColor;
            if (s == SelectionState::Pressed) c = &colors.pressedColor;
            if (s == SelectionState::Disabled) c = &colors.disabledColor;
            g->tint = *c;
            break;
        }
        case Transition::SpriteSwap: {
            if (!img) break;
            // Stays empty for Normal, which clears the override left by an earlier state.
            Sprite swap;
            if (s == SelectionState::Highlighted) swap = spriteState.highlightedSprite;
            if (s == SelectionState::Pressed) swap = spriteState.pressedSprite;
            if (s == SelectionState::Disabled) swap = spriteState.disabledSprite;
            img->overrideSprite = swap;
            break;
        }
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    ApplyState();
}

}  // namespace dw
