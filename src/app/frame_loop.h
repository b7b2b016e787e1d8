#pragma once
// Running the game: in its window until the player quits, or headless for one screenshot.

#include "app/command_line.h"

namespace dw::app {

// Opens the window and runs frames until quit. Exit status: 0, or 1 when the window cannot be
// opened (with a message on stderr).
int RunWindow(const CommandLine& cl);

// Runs the first frames without a window and writes the picture. Exit status 0 or 1.
int RunScreenshot(const CommandLine& cl);

}  // namespace dw::app
