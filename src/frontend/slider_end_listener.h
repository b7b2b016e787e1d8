#pragma once
// The main menu's volume sliders as a player and a script move them.

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_handler.h"

namespace dw {

class MainMenu;

// On a volume slider: when the pointer that pressed the slider is released, the menu plays one
// of its effects, so the player hears the volume just chosen.
class SliderEndListener : public Component, public PointerHandler {
  public:
    Ref<MainMenu> mainMenu;

    unsigned handledPointerEvents() const override { return PointerEvents::kUp; }
    void OnPointerUp(const PointerEventData& e) override;
};

// A script's `slide NAME VALUE`: the menu's slider of that field moves to VALUE (0 to 1) as if
// dragged there, and is let go. Empty when done, else why not.
std::string SlideMenuSlider(MainMenu* menu, std::string_view field, float value);

}  // namespace dw
