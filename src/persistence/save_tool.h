#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace dw {

// The save-file tool of the command line, for players and modders:
//   dunewatch save dump FILE          prints a maps or statistics file as JSON (see SaveJson)
//   dunewatch save build JSON FILE    writes a maps or statistics file from such JSON
// Both check their input as the game does and say what is wrong with a bad file; build
// replaces FILE atomically, so it never leaves a partial file. Exit status 0 on success, 1 for
// a bad or unreadable input or a failed write, 2 for a wrong command line.
//
// Takes main()'s own arguments: argv[1] is "save", the tool's words follow.
int RunSaveTool(int argc, char** argv);

// The same with the words after "save", printing to the given streams.
int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace dw
