#pragma once
// The game's command line.

#include <cstdint>
#include <string>
#include <vector>

namespace dw::app {

// The picture sizes --size accepts. Drawing goes through SDL2_gfx, whose coordinates are 16-bit
// and whose polygon filling works in 16.16 fixed point; SDL's software renderer has been seen
// to crash on pictures above about 9000 px high. 8192 stays below that with room to spare and
// is still larger than any display (8K is 7680x4320).
inline constexpr int kMinPictureSide = 16;
inline constexpr int kMaxPictureSide = 8192;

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
    // With --map: the challenge of that id (always at "hard"); -1 for none. Whether the map has
    // it is known only once its file is loaded.
    int challenge = -1;
    // A match script, run in the frame loop; with --headless on a simulated clock, no window.
    std::string script;
    bool headless = false;  // also set by --screenshot together with --script or --bot
    // Maps are played by the automatic player; with --headless and no script, to the end.
    bool ai = false;
    // The strategy bot plays the --map match instead of a player or a script, its rounds at
    // `botSpeed`.
    bool bot = false;
    int botSpeed = 3;
    uint64_t seed = 1;
    bool seedGiven = false;
};

// Reads the arguments after the program name. False with `error` set for an unknown argument,
// a missing value or a malformed size.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

// The text of --help.
std::string Usage();

}  // namespace dw::app
