/*
 * Plays a menu effect when a slider is let go, with pointer and script both ending in OnPointerUp.
 */
#include "frontend/slider_end_listener.h"

#include <string>

#include "frontend/main_menu.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"

namespace dw {

void SliderEndListener::OnPointerUp(const PointerEventData&) {
    if (MainMenu* menu = mainMenu.Get()) menu->PlayRandomSoundEffect();
}

std::string SlideMenuSlider(MainMenu* menu, std::string_view field, float value) {
    if (!menu) return "'slide' works in the main menu";
    Slider* slider = menu->FindSlider(field);
    if (!slider || !slider->gameObject().activeInHierarchy() || !slider->IsInteractable())
        return "the slider " + std::string(field) + " is not shown";
    slider->SetValue(value);
    // Comes after SetValue, so the slider already holds its new value when the effect plays; a
    // slider without the listener just moves.
    if (auto* end = slider->gameObject().GetComponent<SliderEndListener>()) end->OnPointerUp({});
    return {};
}

}  // namespace dw
