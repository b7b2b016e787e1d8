#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

// One token of a round script, decoded.
//
// A pause waits `seconds`. A spawn group spawns `count` enemies of `letter`, waiting `delay`
// seconds after each spawn, the last one included; a group with `count` 0 spawns nothing and
// does not wait (its `delay` is then 0).
struct RoundStep {
    enum Kind { Pause, Spawn } kind = Pause;
    float seconds = 0.0f;  // pause only: n / 10
    char letter = 'a';     // spawn only: the last letter of the token, 'a' when it has none
    int count = 0;         // spawn only: the digits read before that letter
    float delay = 0.0f;    // spawn only: (d / 10) / count in single precision
};

// Decodes a whole round script: tokens separated by single spaces, run left to right.
//
// "P<n>" pauses n / 10 s. Any other token is a spawn group read character by character: a digit
// joins the digit string; a letter (either case) becomes the group's letter, takes the digit
// string read so far as the count (0 when empty or too large) and empties it; anything else is
// skipped. The digits left at the end are the duration d in tenths of a second.
//
// Returns nothing, and describes the fault in `error` when given, for a malformed script: an
// empty script or token (leading, trailing or doubled space), a pause whose number is missing or
// is not a plain decimal integer, or a spawn group without trailing duration digits (or with
// more than an int holds). The round routine's behaviour on such scripts is not defined, so the
// shipped lists are checked with this before they are played.
std::optional<std::vector<RoundStep>> ParseRoundScript(std::string_view script,
                                                       std::string* error = nullptr);

// The enemy kind a round-script letter spawns ("ScarredMummy" for 'A' ... "Sobek" for 'S'), or
// the empty name for any other character, lower case included (that spawns nothing).
std::string_view EnemyNameForLetter(char letter);

// The round scripts of a round list: the text split at line feeds, read up to the first empty
// line (or the end), each line with its first 4 characters (a label) dropped. Entry k - 1 is the
// script of round k. A line shorter than the label yields an empty script, which
// ParseRoundScript rejects. Carriage returns are not stripped.
std::vector<std::string> ParseRoundList(std::string_view text);

// A round list holds one script for every round that can be started.
inline constexpr std::size_t kRoundListLength = 100;

// The faults of a round list text, one message each, naming the file, the line and the token:
// "rounds.txt line 12: spawn group without a duration: "10A"". Reported are an empty list, a
// line with nothing after its label, a malformed script, a group of a letter that names no
// enemy (it would spawn nothing), and fewer scripts than kRoundListLength. Nothing for a good
// list. A malformed line is reported by its first fault only.
std::vector<std::string> CheckRoundList(std::string_view text, std::string_view fileName);

// The text split at every line feed, empty lines included: "a\nb\n" gives "a", "b", "".
std::vector<std::string> SplitLines(std::string_view text);

// Total game time a script takes with no sandstorm: the sum of its pauses and of every spawn
// group's count x delay. Nothing for a malformed script.
std::optional<float> RoundScriptDuration(std::string_view script);

}  // namespace dw
