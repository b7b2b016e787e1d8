#pragma once
// An on/off switch: a click flips it and raises onValueChanged with the new state. While on,
// `graphic` (a check mark) is shown; the target graphic, when it is an Image and the sprites
// are given, shows onSprite or offSprite.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace dw {

class Toggle : public Selectable {
  public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;
    Sprite onSprite, offSprite;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(const PointerEventData& e) override;

  private:
    void ShowState();
    bool isOn_ = false;
};

}  // namespace dw
