#pragma once
// The music and sound switches of the options panels, shared by the main menu and the match.

#include <functional>
#include <optional>

#include "persistence/setting_keys.h"
#include "platform/render/painter.h"

namespace dw {

class Button;
class Slider;

// Records a switch in the stored settings (`muted` 0 when on, 1 when off), shows the matching
// icon on the switch's button (when there is one), and returns the volume its player is to play
// at: 0 when off, else the stored `volume`, or `neverStored` while none is stored.
float SwitchAudio(bool on, Button* toggle, const Sprite& onIcon, const Sprite& offIcon,
                  const IntSetting& muted, const FloatSetting& volume, float neverStored);

// A volume slider moved. Unless the start-up set it (`byStartUp`), the move switches its sound
// back on (`switchOn`). The value is stored in `volume` and returned; none without a slider.
std::optional<float> MoveVolumeSlider(Slider* slider, bool byStartUp,
                                      const std::function<void()>& switchOn,
                                      const FloatSetting& volume);

}  // namespace dw
