#pragma once
// The game's command line.

#include <cstdint>
#include <string>
#include <vector>

namespace dw::app {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool fullscreen = false;       // --windowed and --fullscreen: the last one given wins
    bool fullscreenGiven = false;  // else the window opens as it was last closed
    bool editor = false;
    bool software = false;
    std::string dataDir;
    std::string resourcesDir;
    std::string screenshot;
    std::string scene;
    int width = 1280, height = 720;
    bool sizeGiven = false;
    // Opening a map directly, as the main menu would start it.
    std::string map;
    std::string difficulty = "easy";  // easy, medium, hard ("hard" for survival unless given)
    bool difficultyGiven = false;
    std::string mode = "campaign";  // campaign, survival, sandbox
    // A match script, run in the frame loop; with --headless on a simulated clock, no window.
    std::string script;
    bool headless = false;
    uint64_t seed = 1;
    bool seedGiven = false;
};

// Reads the arguments after the program name. False with `error` set for an unknown argument,
// a missing value or a malformed size.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

// The text of --help.
std::string Usage();

}  // namespace dw::app
