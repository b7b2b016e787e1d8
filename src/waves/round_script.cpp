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
    for (char c : digits) {
        if (!IsDigit(c)) return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

void SetError(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
}

std::optional<RoundStep> ParseToken(std::string_view token, std::string* error) {
    RoundStep step;
    if (token.front() == 'P') {
        const std::optional<int> n = ParseDigits(token.substr(1));
        if (!n) {
            SetError(error, "pause without a number: \"" + std::string(token) + "\"");
            return std::nullopt;
        }
        step.kind = RoundStep::Pause;
        step.seconds = static_cast<float>(*n) / 10.0f;
        return step;
    }

    step.kind = RoundStep::Spawn;
    std::string digits;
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
        SetError(error, "spawn group without a duration: \"" + std::string(token) + "\"");
        return std::nullopt;
    }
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
            SetError(error, "empty token at character " + std::to_string(start));
            return std::nullopt;
        }
        std::optional<RoundStep> step = ParseToken(token, error);
        if (!step) return std::nullopt;
        steps.push_back(*step);
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return steps;
}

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
        if (line.empty()) break;
        scripts.push_back(line.size() > kLabelLength ? line.substr(kLabelLength) : std::string());
    }
    return scripts;
}

std::optional<float> RoundScriptDuration(std::string_view script) {
    const std::optional<std::vector<RoundStep>> steps = ParseRoundScript(script);
    if (!steps) return std::nullopt;
    double total = 0.0;
    for (const RoundStep& step : *steps) {
        total += step.kind == RoundStep::Pause ? step.seconds
                                               : static_cast<double>(step.count) * step.delay;
    }
    return static_cast<float>(total);
}

}  // namespace dw
