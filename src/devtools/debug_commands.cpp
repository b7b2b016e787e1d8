/*
 * Validates developer commands and carries them out on the running match. Check judges only the
 * name and the argument's text, so it needs no match; Run looks up the controller and the panel
 * afresh on each call. Run must follow a successful Check, since it does not judge the argument
 * again and returns true for a name it does not know.
 */
#include "devtools/debug_commands.h"

#include <charconv>
#include <cmath>

#include "devtools/debug_tools.h"
#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace dw::debug_commands {

namespace {

// The whole string must be a number: "2.5" passes, while "2x" stops short of the end and "20.5" is
// out of range. The finite test turns away "inf" and "nan", which from_chars can parse. `out` may
// be written even when the result is false.
bool ClockSpeedOf(const std::string& s, float& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out) &&
           out >= DebugTools::kMinClockSpeed && out <= DebugTools::kMaxClockSpeed;
}

// Only the form is checked, and empty text passes; "0" and "999" pass too, but
// DebugTools::RoundFromText later reads them as 0, no round.
bool RoundFieldText(const std::string& s) {
    if (s.size() > 3) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

}  // namespace

std::optional<std::string> Check(const std::string& name, const std::string& argument) {
    if (name == "money" || name == "massattack" || name == "debugsave" || name == "debugload")
        return argument.empty() ? "" : "'" + name + "' takes no argument";
    if (name == "clockspeed") {
        float speed = 0;
        return ClockSpeedOf(argument, speed) ? "" : "'clockspeed' takes a number from 0 to 20";
    }
    if (name == "godmode")
        return argument == "on" || argument == "off" ? "" : "'godmode' takes on or off";
    if (name == "roundfield")
        return RoundFieldText(argument) ? ""
                                        : "'roundfield' takes at most three digits, or nothing";
    return std::nullopt;
}

bool Run(Engine& engine, const std::string& name, const std::string& argument, std::string* error) {
    Scene& scene = engine.scene();
    GameObject* main = scene.Find("MainController");
    GameController* gc = main ? main->GetComponent<GameController>() : nullptr;
    if (!gc) {
        *error = "no match is running";
        return false;
    }
    DebugTools* panel = DebugTools::Find(scene);
    if (name == "money") {
        DebugTools::GiveDebugMoney(*gc);
    } else if (name == "massattack") {
        DebugTools::StartMassAttack(*gc);
    } else if (name == "debugsave") {
        DebugTools::DebugSave(*gc);
    } else if (name == "debugload") {
        DebugTools::DebugLoad(*gc);
    } else if (name == "clockspeed") {
        float speed = 0;
        ClockSpeedOf(argument, speed);
        if (Slider* slider = panel ? panel->slider.Get() : nullptr) {
            // Set silently, so the explicit ChangeTimeScale call is what moves the clock and
            // updates the text.
            slider->SetValueWithoutNotify(speed);
            panel->ChangeTimeScale();
        } else {
            DebugTools::SetClockSpeed(speed);
        }
    } else if (name == "godmode") {
        const bool on = argument == "on";
        if (Toggle* toggle = panel ? panel->toggleGodMode.Get() : nullptr) {
            // The toggle must change first, because ToggleChanged reads the new state from it.
            toggle->SetIsOnWithoutNotify(on);
            panel->ToggleChanged(*toggle);
        } else {
            gc->SetGodMode(on);
        }
    } else if (name == "roundfield") {
        // There is no fallback without the panel, because the field's text is itself where the
        // chosen round is kept.
        InputField* field = panel ? panel->inputField.Get() : nullptr;
        if (!field) {
            *error = "'roundfield' needs the developer panel (--editor)";
            return false;
        }
        field->SetText(argument);
    }
    return true;
}

}  // namespace dw::debug_commands
