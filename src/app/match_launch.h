#pragma once
// Opening a map from the command line: the choices the main menu would hand over, and the
// headless run of a match script.

#include "app/command_line.h"

namespace dw {
class Engine;
}

namespace dw::app {

// Before the map loads: the surviving progress handler with the chosen mode (no challenge),
// the balance table's difficulty, and the seed of the game's randomness.
void PrepareMapLaunch(Engine& engine, const CommandLine& cl);

// Runs the script against the map on a simulated clock of 1/60 s per frame, without a window
// or sound, as fast as the machine allows. Exit status: 0 done, 1 the script failed, 2 it
// could not be read.
int RunHeadlessScript(const CommandLine& cl);

}  // namespace dw::app
