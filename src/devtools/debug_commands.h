#pragma once
// The match scripts' developer commands, each the developer panel's own operation
// (devtools/debug_tools.h), through the panel's control when the panel exists (--editor) so
// that the control shows what was done:
//
//   money             the panel's money button: one million, counted as earned
//   massattack        the panel's mass attack
//   clockspeed X      the panel's speed slider: the game clock runs at X (0 to 20, any
//                     fraction), whatever the play button's speed says
//   godmode on|off    the panel's god-mode switch
//   roundfield [N]    types N (or nothing) into the panel's round field, which the next round
//                     start plays when it is a round (1 to 100); needs the panel
//   debugsave         the panel's save button (the survival snapshot in survival)
//   debugload         the panel's load button (the survival replay in survival)

#include <optional>
#include <string>

namespace dw {

class Engine;

namespace debug_commands {

// Nothing for a name that is not one of these commands; otherwise "" when the argument is
// right, else why not.
std::optional<std::string> Check(const std::string& name, const std::string& argument);
// Runs a command that passed Check; false with `error` set when it cannot run now.
bool Run(Engine& engine, const std::string& name, const std::string& argument, std::string* error);

}  // namespace debug_commands
}  // namespace dw
