#pragma once
// The match script's `click NAME`: the button held in the field NAME of the match interface
// (`startRoundButton`, `optionsButton`, `sellButton`, ...) or of the main menu (`startButton`,
// `cheopsButton`, `hardButton`, `challenge3Button`, ...), pressed and released through the
// input as a pointer would: the mouse goes to the middle of the button and is pressed for one
// frame, released the next. Whatever lies on top of the button at that point takes the press,
// as it would from a player.

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/ref.h"

namespace dw {

class Engine;
class Button;

class ClickCommand {
  public:
    enum class Step { Wait, Done, Failed };

    // Whether NAME is a button field of the interface.
    static bool Known(const std::string& name);
    // The button of that field in the running match, or nullptr.
    static Button* Find(Engine& engine, const std::string& name);

    explicit ClickCommand(std::string name) : name_(std::move(name)) {}
    // Plays this frame's part (input for the coming engine step). Failed sets `error`.
    Step Tick(Engine& engine, std::string* error);

    // What the screens show, for the state line: whether the victory screen, the defeat screen
    // and the pause menu are shown, and the score text of the end screen shown ("" without one).
    static void AddScreens(Engine& engine, nlohmann::ordered_json& state);

  private:
    std::string name_;
    std::string scene_;  // the scene the press began in
    int phase_ = 0;
    bool sawLoading_ = false;  // the press started a load behind the loading screen
};

}  // namespace dw
