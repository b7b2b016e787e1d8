#pragma once
// The base of the controls a player works (button, toggle, slider, text input): whether it
// takes input (`interactable`) and how its target graphic shows its state - normal, highlighted
// (pointer over it), pressed (pressed and still over it) or disabled - either by tinting the
// graphic (ColorTint) or by showing another sprite on it (SpriteSwap, empty sprites keep the
// normal one). A control that is not interactable still catches the pointer through its
// graphic but reacts to nothing. The target graphic defaults to the Graphic on the same object.
// Changes of `interactable` show from the next frame's late update on (or at once through
// SetInteractable).

#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace dw {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::Rgb(245, 245, 245);
    Color pressedColor = Color::Rgb(200, 200, 200);
    Color disabledColor = Color::Rgb(200, 200, 200, 128);
};

struct SpriteState {
    Sprite highlightedSprite, pressedSprite, disabledSprite;
};

class Selectable : public Component, public PointerHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;

    // Interactable, active-and-enabled, and not locked by an enclosing canvas group.
    bool IsInteractable() const;
    void SetInteractable(bool on);
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyState(); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    // Shows the current state on the target graphic.
    void ApplyState();

  private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace dw
