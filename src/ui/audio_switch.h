#pragma once
// The music and sound switches of the options panels, shared by the main menu and the match.

#include "persistence/setting_keys.h"
#include "platform/render/painter.h"

namespace dw {

class Button;

// Records a switch in the stored settings (`muted` 0 when on, 1 when off), shows the matching
// icon on the switch's button (when there is one), and returns the volume its player is to play
// at: 0 when off, else the stored `volume`, or `neverStored` while none is stored.
float SwitchAudio(bool on, Button* toggle, const Sprite& onIcon, const Sprite& offIcon,
                  const IntSetting& muted, const FloatSetting& volume, float neverStored);

}  // namespace dw
