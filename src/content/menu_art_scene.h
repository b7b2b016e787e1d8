#pragma once
// Two sheets of the main menu's art, for looking at it headless and in a window:
//   "menumaps"  every shipped map's thumbnail in a grid with its name;
//   "menuart"   the title screen's backdrop and title with the menu's small pictures.
// Developers open them with --scene NAME (and --screenshot FILE for a picture).

namespace dw {

inline constexpr const char* kMenuMapsSceneName = "menumaps";
inline constexpr const char* kMenuArtSceneName = "menuart";

// The sprites of the menu's art, "menu/<name>"; map_frame is laid over a map's thumbnail
// (its middle is open).
inline constexpr const char* kMenuSprites[] = {
    "title",    "background",      "lock", "pyramid_pointer", "mummy_falling",  "mummy1",
    "mummy2",   "page_arrow_left", "head", "skull_small",     "challenge_mark", "page_arrow_right",
    "map_frame"};

// Registers both scenes; harmless to call more than once.
void RegisterMenuArtScenes();

}  // namespace dw
