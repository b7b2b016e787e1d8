#pragma once
// The "MainMenu" scene until the full main menu exists: the game's title, a choice of
// difficulty, a button per shipped map that starts a campaign match there, and Quit.

namespace dw {

// Registers the scene under "MainMenu" unless a scene of that name is registered already.
void RegisterMapListMenu();

}  // namespace dw
