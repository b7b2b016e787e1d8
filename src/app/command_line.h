#pragma once
// The game's command line.

#include <string>
#include <vector>

namespace dw::app {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool fullscreen = false;  // --windowed and --fullscreen: the last one given wins
    bool editor = false;
    bool software = false;
    std::string dataDir;
    std::string resourcesDir;
    std::string screenshot;
    std::string scene;
    int width = 1280, height = 720;
    bool sizeGiven = false;
};

// Reads the arguments after the program name. False with `error` set for an unknown argument,
// a missing value or a malformed size.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

// The text of --help.
std::string Usage();

}  // namespace dw::app
