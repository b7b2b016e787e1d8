#pragma once
// The main menu's options page, its delete-progress confirmation, the tutorial's hints over the
// title screen and the statistics page: layouts on the 1920x1080 reference canvas, wired to the
// MainMenu operations of the same names.

#include "frontend/slider_end_listener.h"

namespace dw {

class GameObject;
class MainMenu;

// The pictures of these pages, "menu/<name>": the music and sound icons on and muted, the
// start-up switch on and off, and the tutorial's arrow.
inline constexpr const char* kOptionsSprites[] = {
    "music_on", "music_off", "sound_on", "sound_off", "toggle_on", "toggle_off", "tut_arrow"};

// The options page "OptionsMenu" (shown by OpenOptions) and, above it, the delete confirmation.
GameObject& BuildOptionsPage(MainMenu& menu, GameObject& canvas);
// The hints the tutorial button shows over the title screen; built last, so they lie on top.
void BuildTutorialHints(MainMenu& menu, GameObject& canvas);
// The statistics laid out inside `page`, a group of 1400x700 interface units.
void BuildStatisticsPage(MainMenu& menu, GameObject& page);

}  // namespace dw
