#pragma once
// What match scripts see and do of the loading screen and the intro: the `state` line's
// "loading" while the loading picture shows, the buttons `continueButton` (the waiting loading
// screen) and `skipButton` (the intro's or the ending's skip), and the intro a script skips at
// its start unless it clicks `skipButton` somewhere, so menu scripts begin on the title screen.

#include <nlohmann/json.hpp>
#include <string>

namespace dw {

class Button;
class Engine;

namespace story_commands {

// Whether NAME is one of the buttons here.
bool Known(const std::string& name);
// The button of that name while it can be pressed, or nullptr.
Button* Find(Engine& engine, const std::string& name);
// Adds "loading": true while the loading picture shows; nothing otherwise.
void AddState(nlohmann::ordered_json& state);
// The screen is between a press that asked for another scene and that scene's arrival.
bool SceneLoading();
// Skips the intro that the main menu plays at start-up, if one plays.
void SkipPlayingIntro(Engine& engine);

}  // namespace story_commands
}  // namespace dw
