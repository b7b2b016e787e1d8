#pragma once
// The match script's `sandboxspawn KIND COUNT INTERVAL`: one press of the sandbox panel's
// button for the enemy kind KIND, with COUNT typed into the panel's amount field and INTERVAL
// into its interval field first. Both are texts as a player types them ("1,5", "abc") and
// are read as the fields are read; `""` stands for an empty field. The fields keep the texts.
// The panel need not be open.

#include <string>

namespace dw {

class Engine;

namespace sandbox_spawn_command {

// "" for a well-formed argument, otherwise what is wrong with it (an unknown kind included).
std::string Check(const std::string& argument);
// Presses the button; false with `error` set outside a sandbox match.
bool Run(Engine& engine, const std::string& argument, std::string* error);

}  // namespace sandbox_spawn_command

}  // namespace dw
