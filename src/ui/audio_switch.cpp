/*
 * Keeps the stored sound settings in step with the switches and sliders, and hands each caller the
 * volume to play at.
 */
#include "ui/audio_switch.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace dw {

float SwitchAudio(bool on, Button* toggle, const Sprite& onIcon, const Sprite& offIcon,
                  const IntSetting& muted, const FloatSetting& volume, float neverStored) {
    if (toggle)
        if (auto* image = toggle->gameObject().GetComponent<Image>())
            image->sprite = on ? onIcon : offIcon;
    muted.Set(on ? 0 : 1);
    return on ? volume.Get(neverStored) : 0.0f;
}

std::optional<float> MoveVolumeSlider(Slider* slider, bool byStartUp,
                                      const std::function<void()>& switchOn,
                                      const FloatSetting& volume) {
    if (!slider) return std::nullopt;
    // Runs before the new value is stored, so whatever it reads from `volume` is still the old
    // one; the returned value is current.
    if (!byStartUp) switchOn();
    volume.Set(slider->value());
    return slider->value();
}

}  // namespace dw
