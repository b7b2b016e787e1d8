#pragma once
// The strategy bot's run from the command line (--bot).

#include "app/command_line.h"

namespace dw::app {

// Plays the --map match with the strategy bot on a simulated clock of 1/60 s per frame, without
// a window or sound, as fast as the machine allows, printing its state lines on stdout; with
// --screenshot, writes the picture of the last frame at the end. Exit status: 0 the match was
// played to its end, 1 it was still running at the frame limit (or the picture could not be
// written).
int RunHeadlessBot(const CommandLine& cl);

}  // namespace dw::app
