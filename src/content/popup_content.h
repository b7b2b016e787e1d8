#pragma once
// The match's pop-up layer: its texts under the rest of the interface and its two toggles in
// the pause menu.

#include "platform/core/game_object.h"

namespace dw {

class PopupLayer;

// `main` is the "MainController" object (the enemies find the layer there, so it must be built
// before the enemy pools); `hud` the interface canvas; `optionsMenu` the pause menu.
PopupLayer& BuildPopups(GameObject& main, GameObject& hud, GameObject& optionsMenu);

}  // namespace dw
