#pragma once
// The main menu's scene, "MainMenu": its title screen, map pages, prompts, journal, options,
// statistics, intro and ending, built on the 1920x1080 reference canvas around MainMenu.

namespace dw {

// Registers the scene "MainMenu".
void RegisterMainMenu();

}  // namespace dw
