#pragma once
// The match's keyboard shortcuts: every action a mouse can do in a match has a key, and the
// player may move any of them in the file "keys.txt" of the data folder, one `action = Key`
// per line (`#` starts a comment). The file is read when a match starts; without it the match
// uses the default keys and writes a commented file with them for the player to edit.
//
// The file is outside input: it is read only up to kMaxKeyFileBytes, every line must be exactly
// `name = key` with a known action and a known key name, and each key serves one action. A line
// that breaks a rule leaves its action on the default key; the problems of a file are said in
// the log once (the same file is not reported again in a later match).

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_code.h"

namespace dw {

enum class HotkeyAction : int {
    Play,
    Speed,
    Pause,
    Help,
    Sell,
    UpgradeFirst,
    UpgradeSecond,
    Target,
    Spin,
    // The shop, in the order of the kind table, then the two abilities.
    BuyCrossbow,
    BuyMelee,
    BuyCatapult,
    BuyMinigun,
    BuySlingshot,
    BuyQuarry,
    BuyFlamethrower,
    BuyWarship,
    BuyDualBlaster,
    BuyCamp,
    BuySandstorm,
    BuyIronMaiden,
    Count
};

inline constexpr std::size_t kHotkeyActionCount = static_cast<std::size_t>(HotkeyAction::Count);
inline constexpr std::size_t kMaxKeyFileBytes = 16 * 1024;
inline constexpr std::string_view kKeyFileName = "keys.txt";

struct HotkeyActionInfo {
    HotkeyAction action;
    // The action's name in the bindings file.
    std::string_view name;
    KeyCode defaultKey;
    // What the key does, as the help overlay lists it.
    std::string_view description;
};

// Every action, in the order of `HotkeyAction`.
const std::array<HotkeyActionInfo, kHotkeyActionCount>& HotkeyActions();
const HotkeyActionInfo& HotkeyActionOf(HotkeyAction action);
// The shop action of a tower kind's table index (0 to 9).
HotkeyAction BuyTowerAction(std::size_t kindIndex);

// The key's name as the file and the help write it ("Q", "Space", "F1"); empty for keys that
// cannot be bound.
std::string_view KeyName(KeyCode key);
// The key of a name, in any letter case ("q", "SPACE", "esc"); nothing for unknown names and
// for keys that cannot be bound (F11 and Alt+Enter switch the window, the modifiers).
std::optional<KeyCode> ParseKeyName(std::string_view name);

class KeyBindings {
  public:
    // The default keys.
    KeyBindings();

    KeyCode Key(HotkeyAction action) const { return keys_[static_cast<std::size_t>(action)]; }
    // The key of the action went down this frame.
    bool Pressed(HotkeyAction action) const;

    // Binds the keys of a bindings file's text over the defaults and returns the problems, at
    // most one line per action plus one for lines that name no action.
    std::vector<std::string> Apply(std::string_view text);

    // The bindings of the file in `folder` (the defaults when it is missing, unreadable or too
    // large). A missing file is written with the defaults, commented, when the folder can be
    // written. Problems go to the log, once per distinct file content.
    static KeyBindings Load(const std::filesystem::path& folder);
    // The bindings of the data folder's file.
    static KeyBindings LoadFromDataFolder();

    // The text of a file holding the default keys, with comments for the player.
    static std::string DefaultFileText();

  private:
    std::array<KeyCode, kHotkeyActionCount> keys_{};
};

}  // namespace dw
