#pragma once
// The hover note of a shop item: while the pointer rests on the item's button, a small panel
// beside the shop names the item and shows its numbers; it hides when the pointer leaves or
// presses (the item is then in hand). One panel serves every item of the shop.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/text.h"

namespace dw {

class ShopTooltip : public Component, public PointerHandler {
  public:
    // The shared panel and its two texts.
    Ref<GameObject> panel;
    Ref<Text> titleText, bodyText;
    // This item's texts and the panel's height on the canvas beside it (its anchored y).
    std::string title, body;
    float panelY = 0;

    unsigned handledPointerEvents() const override {
        return PointerEvents::kEnter | PointerEvents::kExit | PointerEvents::kDown;
    }
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDisable() override;

  private:
    void Hide();
};

}  // namespace dw
