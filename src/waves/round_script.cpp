/*
 * Turns round-list text into steps the round routine can play. SplitLines cuts the text,
 * ParseRoundList drops each line's label, and ParseRoundScript splits one script at spaces and
 * passes each token to ParseToken. CheckRoundList runs the same path to describe faults for the
 * log, and RoundScriptDuration adds up the waits. The functions share no changing state; a failed
 * parse comes back as an empty optional, with a message if the caller passed an error string.
 */
#include "waves/round_script.h"

#include <charconv>
#include <string>
#include <system_error>
#include <utility>

namespace dw {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A run of decimal digits as an int; nothing when empty, when it holds anything but digits or
// when it does not fit.
std::optional<int> ParseDigits(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    // from_chars alone would accept a leading minus sign, so "-5" is turned away here.
    for (char c : digits) {
        if (!IsDigit(c)) return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// A token as a message shows it: in quotes, with control characters written as escapes (a
// carriage return left by a CRLF file shows as \r).
std::string Quoted(std::string_view token) {
    static const char* const kHex = "0123456789abcdef";
    std::string out = "\"";
    for (char c : token) {
        // Where char is signed, bytes of non-ASCII text are negative and would pass the test for
        // being below 0x20; as unsigned they are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void SetError(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
}

// The token must not be empty, since front() is undefined on an empty view; ParseRoundScript
// rejects empty tokens first.
std::optional<RoundStep> ParseToken(std::string_view token, std::string* error) {
    RoundStep step;
    if (token.front() == 'P') {
        const std::optional<int> n = ParseDigits(token.substr(1));
        if (!n) {
            SetError(error, "pause without a number: " + Quoted(token));
            return std::nullopt;
        }
        step.kind = RoundStep::Pause;
        // The number is in tenths of a second: P25 pauses for 2.5 seconds.
        step.seconds = static_cast<float>(*n) / 10.0f;
        return step;
    }

    step.kind = RoundStep::Spawn;
    std::string digits;
    // Digits before a letter are the count, those after the last letter the duration: 12A30 gives
    // count 12, letter A and 30. A missing or overflowing count becomes 0. Other characters are
    // skipped, so a trailing carriage return passes here, while after a pause number it fails in
    // ParseDigits.
    for (char c : token) {
        if (IsDigit(c)) {
            digits.push_back(c);
        } else if (IsLetter(c)) {
            step.letter = c;
            step.count = ParseDigits(digits).value_or(0);
            digits.clear();
        }
    }
    const std::optional<int> d = ParseDigits(digits);
    if (!d) {
        SetError(error, "spawn group without a duration: " + Quoted(token));
        return std::nullopt;
    }
    // The duration covers the whole group: 12A30 is 3 seconds over 12 enemies, a delay of 0.25. A
    // count of 0 must not reach the division.
    if (step.count > 0) {
        step.delay = static_cast<float>(*d) / 10.0f / static_cast<float>(step.count);
    }
    return step;
}

}  // namespace

std::optional<std::vector<RoundStep>> ParseRoundScript(std::string_view script,
                                                       std::string* error) {
    std::vector<RoundStep> steps;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = script.find(' ', start);
        const std::string_view token = script.substr(
            start, space == std::string_view::npos ? std::string_view::npos : space - start);
        if (token.empty()) {
            // With two spaces after P10, the empty token starts at index 4 and is reported as
            // character 5.
            SetError(error, script.empty() ? std::string("empty script")
                                           : "empty token (a leading, trailing or doubled "
                                             "space) at character " +
                                                 std::to_string(start + 1) + " of the script");
            return std::nullopt;
        }
        std::optional<RoundStep> step = ParseToken(token, error);
        if (!step) return std::nullopt;
        steps.push_back(*step);
        // The loop must end before start is moved, as npos + 1 wraps to 0 and would read the
        // script from its beginning again.
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return steps;
}

// Only these capitals match; P is absent because it opens a pause token. EnemyTemplateFor compares
// against the same spellings, so a name changed only here would get the StoneMan template there.
std::string_view EnemyNameForLetter(char letter) {
    switch (letter) {
        case 'A':
            return "ScarredMummy";
        case 'B':
            return "MintMummy";
        case 'C':
            return "ArmoredMummy";
        case 'D':
            return "Skeleton";
        case 'E':
            return "GoldenSkeleton";
        case 'F':
            return "MummyWagon";
        case 'G':
            return "SkeletonWagon";
        case 'H':
            return "StoneMan";
        case 'I':
            return "Sandman";
        case 'J':
            return "DarkSandman";
        case 'K':
            return "Ibis";
        case 'L':
            return "MummyKing";
        case 'M':
            return "UndeadChariot";
        case 'Q':
            return "Anubis";
        case 'R':
            return "Khnum";
        case 'S':
            return "Sobek";
        default:
            return {};
    }
}

// There is always at least one line: empty text gives one empty line, and a final line feed adds
// an empty last line. Carriage returns stay in the lines.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, feed - start));
        start = feed + 1;
    }
}

std::vector<std::string> ParseRoundList(std::string_view text) {
    constexpr std::size_t kLabelLength = 4;
    std::vector<std::string> scripts;
    for (const std::string& line : SplitLines(text)) {
        // The empty line that follows a final line feed ends the list here too.
        if (line.empty()) break;
        // A line of at most 4 characters keeps its place as an empty script, so later rounds hold
        // their numbers.
        scripts.push_back(line.size() > kLabelLength ? line.substr(kLabelLength) : std::string());
    }
    return scripts;
}

std::vector<std::string> CheckRoundList(std::string_view text, std::string_view fileName) {
    constexpr std::size_t kLabelLength = 4;
    const std::string file(fileName);
    std::vector<std::string> faults;
    const std::vector<std::string> scripts = ParseRoundList(text);
    if (scripts.empty()) {
        faults.push_back(file + (text.empty() ? ": empty" : " line 1: empty") +
                         "; every round ends at once");
        return faults;
    }
    // ParseRoundList adds one script per line up to the first empty one, so lines[i] is the source
    // of scripts[i].
    const std::vector<std::string> lines = SplitLines(text);
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        const std::string where = file + " line " + std::to_string(i + 1) + ": ";
        if (lines[i].size() <= kLabelLength) {
            faults.push_back(where + "no script after the 4-character label: " + Quoted(lines[i]));
            continue;
        }
        std::string error;
        const std::optional<std::vector<RoundStep>> steps = ParseRoundScript(scripts[i], &error);
        if (!steps) {
            faults.push_back(where + error);
            continue;
        }
        for (const RoundStep& step : *steps) {
            if (step.kind == RoundStep::Spawn && step.count > 0 &&
                EnemyNameForLetter(step.letter).empty()) {
                faults.push_back(where + "'" + std::string(1, step.letter) +
                                 "' is no enemy letter (A to M, Q, R, S), so it spawns nothing");
                break;
            }
        }
    }
    if (scripts.size() < kRoundListLength)
        faults.push_back(file + ": " + std::to_string(scripts.size()) +
                         " rounds before the first empty line; rounds " +
                         std::to_string(scripts.size() + 1) + " to " +
                         std::to_string(kRoundListLength) + " have no script and end at once");
    return faults;
}

std::optional<float> RoundScriptDuration(std::string_view script) {
    const std::optional<std::vector<RoundStep>> steps = ParseRoundScript(script);
    if (!steps) return std::nullopt;
    double total = 0.0;
    for (const RoundStep& step : *steps) {
        // Count times delay gives back the group's duration, 12 times 0.25 for 12A30. A group with
        // count 0 adds nothing, just as ParseRound spends no time on it. Storm waits are not
        // included.
        total += step.kind == RoundStep::Pause ? step.seconds
                                               : static_cast<double>(step.count) * step.delay;
    }
    return static_cast<float>(total);
}

}  // namespace dw
