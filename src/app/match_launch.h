#pragma once
// Opening a map from the command line: the choices the main menu would hand over, and the
// headless run of a match script.

#include <filesystem>
#include <memory>
#include <string>

#include "app/command_line.h"

namespace dw {
class Engine;
}

namespace dw::app {

// Before the map loads: the surviving progress handler with the chosen mode and challenge,
// the balance table's difficulty, and the seed of the game's randomness.
void PrepareMapLaunch(Engine& engine, const CommandLine& cl);

// What opening --map says when the map holds a saved campaign match at another difficulty than
// the one asked for: the saved match is continued (as the menu's continue button would), and
// this one line says so. Empty when there is nothing to say.
std::string SavedMatchNotice(const CommandLine& cl);

// Runs the script against the map on a simulated clock of 1/60 s per frame, without a window
// or sound, as fast as the machine allows; with --screenshot, writes the picture of the last
// frame when the script has ended. Exit status: 0 done, 1 the script failed (or the picture
// could not be written), 2 it could not be read.
int RunHeadlessScript(const CommandLine& cl);

// With --screenshot, draws the match's last frame to that file; false (with a message) when it
// cannot be written. Without --screenshot, true.
bool FinalScreenshot(Engine& engine, const CommandLine& cl);

// --ai --headless without a script: the map played by the automatic player on the simulated
// clock, with the play button pressed again whenever a round has ended (as a tester would),
// until the match is won or lost. Prints the state line of the end (as a script's `state`)
// and, with --screenshot, writes the picture of the last frame. Exit status 0, or 1 when the
// match is still going after four hours of play (or the picture could not be written).
int RunHeadlessAutomaticPlayer(const CommandLine& cl);

// A fresh, empty data folder under the system's temporary folder, made the data folder while
// the object lives and removed with everything in it when it goes.
class TemporaryDataFolder {
  public:
    // Nothing when the folder cannot be made.
    static std::unique_ptr<TemporaryDataFolder> Make();
    ~TemporaryDataFolder();
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

  private:
    TemporaryDataFolder() = default;
    std::filesystem::path path_;
};

// A run without a window (--headless, --screenshot) and without --data-dir plays in a temporary
// data folder, so that it neither reads nor changes the player's progress and settings (a
// map's first match marks the tutorial as played), and the same script and seed print the same
// lines, and draw the same picture, on every run. Nothing for a run in the window. When the folder
// cannot be made, `failed` is set after a message on stderr, and the run must not go on. Call
// before anything uses the data folder; keep the result until the run ends.
std::unique_ptr<TemporaryDataFolder> HeadlessDataFolder(const CommandLine& cl, bool& failed);

// Whether --map names a map of the resources folder that loads, and --challenge (when not -1)
// one of its challenges. 0 when it does; otherwise a message on stderr and the exit status: 2
// for an unknown name (the message lists the maps) or a challenge the map lacks (the message
// names the valid ids), 1 for a map file that cannot be used (the message says what is wrong).
int CheckMap(const std::string& map, int challenge = -1);

}  // namespace dw::app
