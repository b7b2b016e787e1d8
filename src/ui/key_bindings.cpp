/*
 * Turns the text of the key file into one key per action. Load reads the file, or writes a default
 * one when there is none, and passes the text to Apply, which parses it line by line, settles keys
 * claimed twice and only then replaces the bindings. The table kActions ties it together: its row
 * order is the enum's order, so an action's number serves as index into the table, the bindings
 * and Apply's working arrays. The text last reported is kept for the whole process, so repeated
 * loads do not log it again.
 */
#include "ui/key_bindings.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/files.h"

namespace dw {

namespace {

using A = HotkeyAction;
using KC = KeyCode;

// The shop's keys follow its grid, two items to a row, read left to right: Q W / E R / ... for
// the ten towers by their shop slot, A S for the sandstorm and the iron maiden.
constexpr std::array<HotkeyActionInfo, kHotkeyActionCount> kActions{{
    {A::Play, "play", KC::Space, "Start the round / faster"},
    {A::Speed, "speed", KC::F, "Speed 1x, 2x, 3x in a round"},
    {A::Pause, "pause", KC::Escape, "Close, unselect or pause"},
    {A::Help, "help", KC::H, "Show or hide these keys"},
    {A::Sell, "sell", KC::Delete, "Sell the selected tower"},
    {A::UpgradeFirst, "upgrade1", KC::Alpha1, "Buy the first path's upgrade"},
    {A::UpgradeSecond, "upgrade2", KC::Alpha2, "Buy the second path's upgrade"},
    {A::Target, "target", KC::Tab, "Next targeting mode"},
    {A::Spin, "spin", KC::D, "Turn the melee tower's spin"},
    {A::BuyCrossbow, "crossbow", KC::Q, "Crossbow"},
    {A::BuyMelee, "melee", KC::E, "Melee"},
    {A::BuyCatapult, "catapult", KC::Y, "Catapult"},
    {A::BuyMinigun, "minigun", KC::P, "Minigun"},
    {A::BuySlingshot, "slingshot", KC::R, "Slingshot"},
    {A::BuyQuarry, "quarry", KC::W, "Quarry"},
    {A::BuyFlamethrower, "flamethrower", KC::T, "Flamethrower"},
    {A::BuyWarship, "warship", KC::I, "Warship"},
    {A::BuyDualBlaster, "dualblaster", KC::O, "Dual Blaster"},
    {A::BuyCamp, "camp", KC::U, "Camp"},
    {A::BuySandstorm, "sandstorm", KC::A, "Sandstorm"},
    {A::BuyIronMaiden, "ironmaiden", KC::S, "Iron maiden"},
}};

// Checks the two properties other code builds on: row i describes action i, which the indexing by
// action needs, and no default key appears twice, which the conflict loop in Apply needs to end.
constexpr bool ActionsInOrder() {
    for (std::size_t i = 0; i < kActions.size(); ++i)
        if (static_cast<std::size_t>(kActions[i].action) != i) return false;
    for (std::size_t i = 0; i < kActions.size(); ++i)
        for (std::size_t j = i + 1; j < kActions.size(); ++j)
            if (kActions[i].defaultKey == kActions[j].defaultKey) return false;
    return true;
}
// A forgotten row fails here as well: it would be zero-filled and so claim to be Play at the wrong
// index.
static_assert(ActionsInOrder(), "one row per action in order, each with a key of its own");

// When a key has several rows, KeyName returns the first, so the preferred spelling must come
// before the alternatives: "Escape" before "Esc".
struct KeyNameRow {
    KeyCode key;
    std::string_view name;
};
// Keys that can be bound besides the letters, digits and function keys, with other spellings
// accepted when read.
constexpr KeyNameRow kNamedKeys[] = {
    {KC::Space, "Space"},    {KC::Escape, "Escape"},    {KC::Escape, "Esc"},
    {KC::Delete, "Delete"},  {KC::Delete, "Del"},       {KC::Backspace, "Backspace"},
    {KC::Return, "Enter"},   {KC::Return, "Return"},    {KC::Tab, "Tab"},
    {KC::LeftArrow, "Left"}, {KC::RightArrow, "Right"}, {KC::UpArrow, "Up"},
    {KC::DownArrow, "Down"},
};

// Negative when the key lies before `first`, so callers must test both ends of their range.
int KeyOffset(KeyCode key, KeyCode first) {
    return static_cast<int>(key) - static_cast<int>(first);
}

// The sizes are compared first because std::equal reads as many characters from b as a has.
bool SameKeyWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // tolower is undefined for negative values, hence the unsigned characters.
               return std::tolower(x) == std::tolower(y);
           });
}

std::string_view TrimKeyFileText(std::string_view s) {
    // Apply splits at '\n' only, so a file with Windows line ends leaves a '\r' on each line.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The result points into the static table and stays valid; null means the name is unknown.
const HotkeyActionInfo* FindHotkeyAction(std::string_view name) {
    for (const HotkeyActionInfo& a : kActions)
        if (SameKeyWord(a.name, name)) return &a;
    return nullptr;
}

// A text from the file, shortened and with anything unprintable replaced, for the log.
std::string QuotedForKeyLog(std::string_view s) {
    constexpr std::size_t kShown = 24;
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size() && i < kShown; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (s.size() > kShown) out += "...";
    return out + "\"";
}

// The content of the last file whose problems were logged.
std::string& LastReportedKeyFile() {
    static std::string text;
    return text;
}

}  // namespace

const std::array<HotkeyActionInfo, kHotkeyActionCount>& HotkeyActions() {
    return kActions;
}

// The action must be a real one: Count would index one past the table, and nothing checks for it
// here.
const HotkeyActionInfo& HotkeyActionOf(HotkeyAction action) {
    return kActions[static_cast<std::size_t>(action)];
}

// Relies on the shop actions standing in the enum in the order of the kind table. BuyCrossbow is
// 9, so index 7 gives 16, BuyWarship; an index of 10 would already be the sandstorm.
HotkeyAction BuyTowerAction(std::size_t kindIndex) {
    return static_cast<HotkeyAction>(static_cast<std::size_t>(A::BuyCrossbow) + kindIndex);
}

std::string_view KeyName(KeyCode key) {
    static constexpr std::string_view kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                    "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                    "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4",
                                                   "5", "6", "7", "8", "9"};
    static constexpr std::string_view kFunctions[] = {"F1", "F2", "F3", "F4", "F5",
                                                      "F6", "F7", "F8", "F9", "F10"};
    // Each group must have consecutive codes in KeyCode; the offset is then the index, as C has
    // offset 2 in kLetters.
    if (int i = KeyOffset(key, KC::A); i >= 0 && i < 26) return kLetters[i];
    if (int i = KeyOffset(key, KC::Alpha0); i >= 0 && i < 10) return kDigits[i];
    if (int i = KeyOffset(key, KC::F1); i >= 0 && i < 10) return kFunctions[i];
    if (key == KC::F12) return "F12";
    for (const KeyNameRow& row : kNamedKeys)
        if (row.key == key) return row.name;
    return {};
}

// Searches by the names KeyName gives, so whatever is shown can also be read back. The second pass
// finds the alternative spellings: "esc" matches no shown name but has a row of its own.
std::optional<KeyCode> ParseKeyName(std::string_view name) {
    for (int i = 0; i < static_cast<int>(KC::Count); ++i) {
        KeyCode key = static_cast<KeyCode>(i);
        std::string_view shown = KeyName(key);
        // Without the empty test, a line such as "play =" would match the first key that has no
        // name.
        if (!shown.empty() && SameKeyWord(shown, name)) return key;
    }
    for (const KeyNameRow& row : kNamedKeys)
        if (SameKeyWord(row.name, name)) return row.key;
    return std::nullopt;
}

KeyBindings::KeyBindings() {
    for (const HotkeyActionInfo& a : kActions)
        keys_[static_cast<std::size_t>(a.action)] = a.defaultKey;
}

bool KeyBindings::Pressed(HotkeyAction action) const {
    return Input::GetKeyDown(Key(action));
}

// Works on copies and assigns keys_ at the end. The copy starts from the current keys, so an
// object meant to hold defaults plus file must be freshly constructed.
std::vector<std::string> KeyBindings::Apply(std::string_view text) {
    std::vector<std::string> problems;
    std::array<std::string, kHotkeyActionCount> problemOf;
    // The file's key for each action and the line that gave it (0: none, the default holds).
    std::array<int, kHotkeyActionCount> lineOf{};
    std::array<KeyCode, kHotkeyActionCount> wanted = keys_;
    std::string strayLines;
    int strayCount = 0;
    // Counts every such line but keeps the text of the first only, so a file full of rubbish
    // yields one problem.
    auto stray = [&](int line, const std::string& why) {
        if (++strayCount == 1) strayLines = "line " + std::to_string(line) + ": " + why;
    };
    // The first problem of an action wins; later ones are dropped.
    auto complain = [&](std::size_t action, std::string why) {
        if (problemOf[action].empty()) problemOf[action] = std::move(why);
    };

    int lineNumber = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline. Adding 1 to npos would wrap to 0, nothing would be
        // removed and the loop would never end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // Cut before anything else is looked at, so a '=' inside a comment does no harm. Blank and
        // comment lines are still counted, which keeps the reported numbers those an editor shows.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = TrimKeyFileText(line);
        if (line.empty()) continue;
        std::size_t eq = line.find('=');
        // Exactly one '=' is allowed: "play = = P" is refused as a whole.
        if (eq == std::string_view::npos || line.find('=', eq + 1) != std::string_view::npos) {
            stray(lineNumber, QuotedForKeyLog(line) + " is not \"action = key\"");
            continue;
        }
        std::string_view name = TrimKeyFileText(line.substr(0, eq));
        std::string_view keyName = TrimKeyFileText(line.substr(eq + 1));
        const HotkeyActionInfo* action = FindHotkeyAction(name);
        if (!action) {
            stray(lineNumber, "no action is named " + QuotedForKeyLog(name));
            continue;
        }
        std::size_t index = static_cast<std::size_t>(action->action);
        std::optional<KeyCode> key = ParseKeyName(keyName);
        // Tested before the key itself, so a repeated action is reported as repeated even if its
        // second key name is unknown.
        if (lineOf[index] != 0) {
            complain(index, "line " + std::to_string(lineNumber) + ": \"" +
                                std::string(action->name) + "\" is bound again (line " +
                                std::to_string(lineOf[index]) + " holds)");
            continue;
        }
        if (!key) {
            complain(index, "line " + std::to_string(lineNumber) + ": no key is named " +
                                QuotedForKeyLog(keyName) + ", \"" + std::string(action->name) +
                                "\" keeps " + std::string(KeyName(action->defaultKey)));
            continue;
        }
        // The line number is recorded only together with a usable key; from here on, nonzero means
        // the binding came from the file.
        wanted[index] = *key;
        lineOf[index] = lineNumber;
    }

    // A key claimed by two actions stays with the one that has it by default, or else with the
    // earlier line; the other action goes back to its default. Defaults never collide, so each
    // round takes one file binding back and the loop ends.
    for (;;) {
        // The count itself, one past the last action, stands for "no conflict found".
        std::size_t loser = kHotkeyActionCount, winner = kHotkeyActionCount;
        for (std::size_t i = 0; i < kHotkeyActionCount && loser == kHotkeyActionCount; ++i)
            for (std::size_t j = i + 1; j < kHotkeyActionCount; ++j) {
                if (wanted[i] != wanted[j]) continue;
                // Only file bindings can be taken back; of two, the later line gives way.
                bool iFromFile = lineOf[i] != 0, jFromFile = lineOf[j] != 0;
                if (iFromFile && (!jFromFile || lineOf[i] > lineOf[j])) {
                    loser = i;
                    winner = j;
                } else {
                    loser = j;
                    winner = i;
                }
                break;
            }
        if (loser == kHotkeyActionCount) break;
        const HotkeyActionInfo& l = kActions[loser];
        // The message is built before the reset below, since it names the key that was refused.
        complain(loser, "line " + std::to_string(lineOf[loser]) + ": " +
                            std::string(KeyName(wanted[loser])) + " is bound to \"" +
                            std::string(kActions[winner].name) + "\" already, \"" +
                            std::string(l.name) + "\" keeps " + std::string(KeyName(l.defaultKey)));
        // Going back to a default can start a new conflict, so the search begins again. With "play
        // = F" and "speed = Escape", speed loses to pause and returns to F; the next round finds
        // play on F and sends it back to Space.
        wanted[loser] = l.defaultKey;
        lineOf[loser] = 0;
    }
    keys_ = wanted;

    // Problems come out in the order of the actions, not of the lines, with the stray lines last.
    for (const std::string& p : problemOf)
        if (!p.empty()) problems.push_back(p);
    if (strayCount > 0)
        problems.push_back(strayLines + (strayCount > 1
                                             ? " (and " + std::to_string(strayCount - 1) +
                                                   " more lines like it, skipped)"
                                             : " (skipped)"));
    return problems;
}

// Built from the same table and names that Apply reads, so the file parses back to the defaults
// without a problem.
std::string KeyBindings::DefaultFileText() {
    std::string text =
        "# Dunewatch keys: one \"action = key\" per line; '#' starts a comment.\n"
        "# Keys: A to Z, 0 to 9, F1 to F10, F12, Space, Enter, Tab, Backspace, Delete, Escape,\n"
        "# Left, Right, Up, Down. Each key serves one action; delete this file for the defaults.\n";
    for (const HotkeyActionInfo& a : kActions) {
        std::string line = std::string(a.name) + " = " + std::string(KeyName(a.defaultKey));
        // Lines up the comments at column 24, with at least one space before them: "play = Space"
        // has 12 characters and gets 12 blanks.
        line.resize(std::max<std::size_t>(line.size() + 1, 24), ' ');
        text += line + "# " + std::string(a.description) + "\n";
    }
    return text;
}

KeyBindings KeyBindings::Load(const std::filesystem::path& folder) {
    KeyBindings bindings;
    std::filesystem::path path = folder / kKeyFileName;
    // With an error code the filesystem calls report failure through it instead of throwing; a
    // path that cannot be checked counts as missing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // An empty folder would make the path relative to the working directory, so no file is
        // written then. The defaults hold whether or not the write succeeds.
        if (!folder.empty() && std::filesystem::is_directory(folder, ec))
            store::WriteFileAtomic(path, DefaultFileText());
        return bindings;
    }
    std::optional<std::string> text = store::ReadFile(path, kMaxKeyFileBytes);
    std::string& reported = LastReportedKeyFile();
    if (!text) {
        // Stands in for the content that could not be read. It includes the path, so the same
        // failure in another folder is still logged.
        std::string mark = "\x01unreadable:" + path.string();
        if (reported != mark)
            Log("keys: " + path.string() + " is unreadable or larger than " +
                std::to_string(kMaxKeyFileBytes / 1024) + " KiB; the default keys hold");
        reported = mark;
        return bindings;
    }
    std::vector<std::string> problems = bindings.Apply(*text);
    if (!problems.empty() && reported != *text) {
        std::string line = "keys: " + path.string() + ": ";
        for (std::size_t i = 0; i < problems.size(); ++i) line += (i ? "; " : "") + problems[i];
        Log(line);
    }
    // A file without problems leaves the remembered text alone, so going back to the same faulty
    // content later stays silent.
    if (!problems.empty()) reported = *text;
    return bindings;
}

KeyBindings KeyBindings::LoadFromDataFolder() {
    return Load(store::DataFolder());
}

}  // namespace dw
