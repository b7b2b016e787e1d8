/*
 * Turns the argument list into a CommandLine in two stages: a loop that reads the options one by
 * one, then checks of how they combine. The checks wait for the loop to end because options may
 * come in any order, so --challenge 2 may stand before its --map. The first problem met fills the
 * error text and returns false, and the output may by then hold values already read. The late
 * stage also changes values, since some options settle the difficulty or headless mode for others.
 */
#include "app/command_line.h"

#include <charconv>

namespace dw::app {

namespace {

// Splits at the first x and needs a whole number within the limits on both sides: 1280x720 gives
// 1280 and 720, while 1280x, 1280x720x2 and 8x8 are refused. The height is not read when the width
// fails, and a refused size may already have overwritten w or h.
bool ParseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    auto num = [](const char* b, const char* e, int& v) {
        auto r = std::from_chars(b, e, v);
        // from_chars stops at the first character it cannot use and still reports success, so the
        // test of r.ptr against e is what refuses a height such as 720p.
        return r.ec == std::errc() && r.ptr == e && v >= kMinPictureSide && v <= kMaxPictureSide;
    };
    const char* d = s.data();
    return num(d, d + x, w) && num(d + x + 1, d + s.size(), h);
}

}  // namespace

// The limits and defaults are written out by hand in this text: 16 to 8192, 1280x720, bot speed 3
// and seed 1 repeat constants and initial values from the header, so a change there needs one here
// too.
std::string Usage() {
    return "Usage: dunewatch [options]\n"
           "       dunewatch save dump FILE | save build JSON FILE\n"
           "\n"
           "Options:\n"
           "  --help              show this text and exit\n"
           "  --version           show the version and exit\n"
           "  --windowed          open in a window (the default)\n"
           "  --fullscreen        open fullscreen on the desktop (F11 or Alt+Enter switch)\n"
           "  --data-dir DIR      keep saves and settings in DIR\n"
           "  --resources DIR     read the game's resources from DIR\n"
           "  --scene NAME        open the scene NAME\n"
           "  --screenshot FILE   draw without a window and save the picture as PNG: the first\n"
           "                      frames, or with --script the last frame when the script ends;\n"
           "                      without --data-dir in a fresh, empty data folder\n"
           "  --size WxH          picture size for --screenshot and window size (1280x720),\n"
           "                      each side 16 to 8192\n"
           "  --software          draw without the graphics card\n"
           "  --editor            turn on the development tools\n"
           "  --map NAME          open the map NAME directly\n"
           "  --difficulty D      with --map: easy, medium or hard (easy; survival is always "
           "hard)\n"
           "  --mode M            with --map: campaign, survival or sandbox (campaign)\n"
           "  --challenge N       with --map: play the map's challenge N (always hard)\n"
           "  --script FILE       run the match script FILE (docs/match-scripts.md) on --map,\n"
           "                      or from the main menu without --map\n"
           "  --bot               with --map: the strategy bot plays the whole match (not with\n"
           "                      --script); with --headless it prints a state line at every\n"
           "                      round end and at the end of the match\n"
           "  --bot-speed N       the game speed the bot plays its rounds at, 1 to 3 (3)\n"
           "  --headless          with --script or --bot: no window or sound, a simulated 1/60 s\n"
           "                      clock, and without --data-dir a fresh, empty data folder\n"
           "  --seed N            seed of the game's randomness (1)\n"
           "  --ai                the automatic player plays the maps: it buys towers at random\n"
           "                      and starts the first round; nothing is saved or counted; with\n"
           "                      --headless --map and no script, the match is played to its end\n";
}

// Nothing in out is reset first, so options that are not given keep what the caller passed in,
// normally the defaults of CommandLine. When an option with a value is repeated, the later value
// replaces the earlier one. --help and --version do not end the reading, so a mistake elsewhere on
// the line still returns false. On success error is left untouched.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so that the loop does
        // not read it as an option. An empty argument counts as missing, which lets the checks
        // after the loop use an empty string to mean that the option was not given.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--windowed") {
            out.fullscreen = false;
            out.fullscreenGiven = true;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
            out.fullscreenGiven = true;
        } else if (a == "--editor") {
            out.editor = true;
        } else if (a == "--software") {
            out.software = true;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--resources") {
            if (!value(out.resourcesDir)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--size") {
            std::string s;
            if (!value(s)) return false;
            if (!ParseSize(s, out.width, out.height)) {
                error = "--size wants WIDTHxHEIGHT, each from " + std::to_string(kMinPictureSide) +
                        " to " + std::to_string(kMaxPictureSide) + ", not " + s;
                return false;
            }
            // The flag is needed because 1280x720 can be typed as well as left at the default;
            // only a typed size replaces the stored size of the window.
            out.sizeGiven = true;
        } else if (a == "--map") {
            if (!value(out.map)) return false;
        } else if (a == "--difficulty") {
            if (!value(out.difficulty)) return false;
            if (out.difficulty != "easy" && out.difficulty != "medium" &&
                out.difficulty != "hard") {
                error = "--difficulty wants easy, medium or hard, not " + out.difficulty;
                return false;
            }
            // Tells a typed easy from the default easy, which the checks on --map and --challenge
            // below could not do from the text alone.
            out.difficultyGiven = true;
        } else if (a == "--mode") {
            if (!value(out.mode)) return false;
            if (out.mode != "campaign" && out.mode != "survival" && out.mode != "sandbox") {
                error = "--mode wants campaign, survival or sandbox, not " + out.mode;
                return false;
            }
        } else if (a == "--challenge") {
            std::string s;
            if (!value(s)) return false;
            auto r = std::from_chars(s.data(), s.data() + s.size(), out.challenge);
            // from_chars accepts a minus sign for an int, so the sign is checked here: -1 has to
            // stay free to mean that no challenge was asked for.
            if (r.ec != std::errc() || r.ptr != s.data() + s.size() || out.challenge < 0) {
                error = "--challenge wants the number of a challenge (0, 1, ...), not " + s;
                return false;
            }
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--bot") {
            out.bot = true;
        } else if (a == "--bot-speed") {
            std::string s;
            if (!value(s)) return false;
            auto r = std::from_chars(s.data(), s.data() + s.size(), out.botSpeed);
            if (r.ec != std::errc() || r.ptr != s.data() + s.size() || out.botSpeed < 1 ||
                out.botSpeed > 3) {
                error = "--bot-speed wants 1, 2 or 3, not " + s;
                return false;
            }
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--ai") {
            out.ai = true;
        } else if (a == "--seed") {
            std::string s;
            if (!value(s)) return false;
            // The seed is unsigned, so from_chars refuses a minus sign, and a number that does not
            // fit in 64 bits comes back as out of range; both end in the error below.
            auto r = std::from_chars(s.data(), s.data() + s.size(), out.seed);
            if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
                error = "--seed wants a whole number, not " + s;
                return false;
            }
            out.seedGiven = true;
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    if (!out.map.empty() && !out.scene.empty()) {
        error = "--map and --scene open different things; give one";
        return false;
    }
    // Mode and challenge are compared with their defaults, while difficulty goes by its flag.
    if ((out.difficultyGiven || out.mode != "campaign" || out.challenge >= 0) && out.map.empty()) {
        error = "--difficulty, --mode and --challenge go with --map";
        return false;
    }
    // A script without a map starts in the main menu.
    if (!out.script.empty() && !out.scene.empty()) {
        error = "--script goes with --map, or alone to start in the main menu";
        return false;
    }
    if (out.challenge >= 0) {
        if (out.mode != "campaign") {
            error = "--challenge is a mode of its own; it does not go with --mode " + out.mode;
            return false;
        }
        // As the main menu starts one: a challenge is always played at "hard".
        if (out.difficultyGiven && out.difficulty != "hard") {
            error = "--challenge is always played at hard, not " + out.difficulty;
            return false;
        }
        // Replaces the default easy when no difficulty was typed; a typed hard stays as it is, and
        // anything else has been refused above.
        out.difficulty = "hard";
    }
    if (out.bot && !out.script.empty()) {
        error = "--bot plays the match itself; it does not go with --script";
        return false;
    }
    if (out.bot && out.map.empty()) {
        error = "--bot goes with --map";
        return false;
    }
    // A screenshot is always drawn without a window; with a script or the bot, the match runs
    // that way.
    if ((!out.script.empty() || out.bot) && !out.screenshot.empty()) out.headless = true;
    // Three kinds of headless run pass: a script, the bot, or the automatic player on a given map.
    // So --headless --ai without --map is refused, while headless mode switched on just above for
    // a screenshot passes, as that needs a script or the bot.
    if (out.headless && out.script.empty() && !out.bot && !(out.ai && !out.map.empty())) {
        error = "--headless goes with --script or --bot, or with --ai and --map";
        return false;
    }
    // As the main menu starts it: a survival match is always played at "hard".
    if (out.mode == "survival") out.difficulty = "hard";
    return true;
}

}  // namespace dw::app
