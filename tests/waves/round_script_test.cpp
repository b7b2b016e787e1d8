#include "waves/round_script.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace dw {
namespace {

RoundStep Pause(float seconds) {
    RoundStep step;
    step.kind = RoundStep::Pause;
    step.seconds = seconds;
    return step;
}

RoundStep Spawn(char letter, int count, float delay) {
    RoundStep step;
    step.kind = RoundStep::Spawn;
    step.letter = letter;
    step.count = count;
    step.delay = delay;
    return step;
}

std::string Describe(const RoundStep& step) {
    if (step.kind == RoundStep::Pause) return "pause " + std::to_string(step.seconds);
    return "spawn " + std::to_string(step.count) + " x '" + std::string(1, step.letter) +
           "' every " + std::to_string(step.delay);
}

struct ScriptCase {
    const char* script;
    std::vector<RoundStep> steps;
};

// Floats are compared exactly: the delay must come out of the same single-precision
// operations, in the same order, as the round routine's waits.
TEST(RoundScriptTest, DecodesTokensAsTheRoundRoutineReadsThem) {
    const std::vector<ScriptCase> cases = {
        {"P20", {Pause(2.0f)}},
        {"P0", {Pause(0.0f)}},
        {"P7", {Pause(7.0f / 10.0f)}},
        {"10A50", {Spawn('A', 10, 0.5f)}},
        {"3B7", {Spawn('B', 3, 7.0f / 10.0f / 3.0f)}},
        {"1S4", {Spawn('S', 1, 0.4f)}},
        // (9 / 10) / 3 rounds to just below 0.3f; 9 / 30 or 0.9 / 3 in double would not
        {"3A9", {Spawn('A', 3, 0.299999982f)}},
        // count 0, or no letter at all: spawns nothing and does not wait
        {"0A10", {Spawn('A', 0, 0.0f)}},
        {"50", {Spawn('a', 0, 0.0f)}},
        // the last letter wins, with the digits read since the letter before it
        {"12AB30", {Spawn('B', 0, 0.0f)}},
        {"1A2B30", {Spawn('B', 2, 1.5f)}},
        // other characters are skipped, wherever they stand
        {"10A5-0", {Spawn('A', 10, 0.5f)}},
        {"x4*C8", {Spawn('C', 4, 0.8f / 4.0f)}},
        // a lower-case letter is a letter (it names no enemy)
        {"5a10", {Spawn('a', 5, 0.2f)}},
        // a count too large for an int reads as 0
        {"99999999999A10", {Spawn('A', 0, 0.0f)}},
        {"10A50 P20 3B7", {Spawn('A', 10, 0.5f), Pause(2.0f), Spawn('B', 3, 7.0f / 10.0f / 3.0f)}},
        // a carriage return inside a spawn group is just another skipped character
        {"4C8\r", {Spawn('C', 4, 0.8f / 4.0f)}},
    };
    for (const ScriptCase& c : cases) {
        std::string error;
        const auto steps = ParseRoundScript(c.script, &error);
        ASSERT_TRUE(steps.has_value()) << '"' << c.script << "\": " << error;
        ASSERT_EQ(steps->size(), c.steps.size()) << c.script;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const RoundStep& got = (*steps)[i];
            const RoundStep& want = c.steps[i];
            const std::string where = std::string("\"") + c.script + "\" step " +
                                      std::to_string(i) + ": got " + Describe(got) + ", want " +
                                      Describe(want);
            EXPECT_EQ(got.kind, want.kind) << where;
            if (want.kind == RoundStep::Pause) {
                EXPECT_EQ(got.seconds, want.seconds) << where;
            } else {
                EXPECT_EQ(got.letter, want.letter) << where;
                EXPECT_EQ(got.count, want.count) << where;
                EXPECT_EQ(got.delay, want.delay) << where;
            }
        }
    }
}

TEST(RoundScriptTest, RejectsMalformedScripts) {
    const std::vector<std::string_view> malformed = {
        "",                           // no token at all
        " 10A50",                     // leading space
        "10A50 ",                     // trailing space
        "10A50  P20",                 // double space
        "P",                          // pause without a number
        "P2x",                        // pause number that does not parse
        "P-5",                        // nor a signed one
        "P99999999999",               // nor one too large
        "P20\r",                      // a carriage return left by a CRLF file
        "10A",                        // spawn group without a duration
        "A",                          // nor with one letter only
        "5A-",                        // skipped characters are no duration
        "10A99999999999",             // a duration too large
        "10A50 P20 3B",               // the fault may stand in any token
        std::string_view("1A\0", 3),  // NUL is skipped and is no duration
    };
    for (std::string_view script : malformed) {
        std::string error;
        EXPECT_FALSE(ParseRoundScript(script, &error).has_value())
            << "accepted \"" << std::string(script) << '"';
        EXPECT_FALSE(error.empty()) << "no message for \"" << std::string(script) << '"';
    }
    EXPECT_FALSE(ParseRoundScript("P").has_value()) << "the error text is optional";
}

TEST(RoundScriptTest, LettersNameTheEnemyKinds) {
    const std::vector<std::pair<char, std::string_view>> cases = {
        {'A', "ScarredMummy"},
        {'B', "MintMummy"},
        {'C', "ArmoredMummy"},
        {'D', "Skeleton"},
        {'E', "GoldenSkeleton"},
        {'F', "MummyWagon"},
        {'G', "SkeletonWagon"},
        {'H', "StoneMan"},
        {'I', "Sandman"},
        {'J', "DarkSandman"},
        {'K', "Ibis"},
        {'L', "MummyKing"},
        {'M', "UndeadChariot"},
        {'Q', "Anubis"},
        {'R', "Khnum"},
        {'S', "Sobek"},
        // outside the table: the empty name, which spawns nothing
        {'N', ""},
        {'O', ""},
        {'P', ""},
        {'T', ""},
        {'Z', ""},
        {'a', ""},
        {'l', ""},
        {'s', ""},
        {'0', ""},
        {' ', ""},
        {'@', ""},
        {'[', ""},
        {'\0', ""},
        {static_cast<char>(0xC1), ""},
    };
    for (const auto& [letter, name] : cases) {
        EXPECT_EQ(EnemyNameForLetter(letter), name) << "letter code " << int(letter);
    }
}

TEST(RoundScriptTest, SplitLinesKeepsEveryLine) {
    EXPECT_EQ(SplitLines("a\nb\n"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), (std::vector<std::string>{""}));
    EXPECT_EQ(SplitLines("\n"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(SplitLines("a\r\nb"), (std::vector<std::string>{"a\r", "b"}));
}

TEST(RoundScriptTest, RoundListStopsAtTheFirstEmptyLineAndDropsLabels) {
    struct ListCase {
        std::string_view text;
        std::vector<std::string> scripts;
    };
    const std::vector<ListCase> cases = {
        {"001:8A200\n002:P10 3B7\n", {"8A200", "P10 3B7"}},
        {"001:8A200\n002:P10 3B7", {"8A200", "P10 3B7"}},
        // nothing after the first empty line counts
        {"001:8A200\n\n003:1H40\n", {"8A200"}},
        {"\n001:8A200\n", {}},
        {"", {}},
        // the label is any 4 characters, a space included
        {"r01 10A50\nR0021A10\n", {"10A50", "1A10"}},
        // a line of only a label, or shorter, leaves an empty (malformed) script
        {"001:\nab\n", {"", ""}},
        // a carriage return stays part of the script
        {"001:P20\r\n", {"P20\r"}},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(ParseRoundList(c.text), c.scripts) << '"' << std::string(c.text) << '"';
    }
}

TEST(RoundScriptTest, DurationSumsPausesAndSpawnWaits) {
    const auto duration = RoundScriptDuration("10A50 P20 3B7 0C90 50");
    ASSERT_TRUE(duration.has_value());
    EXPECT_NEAR(*duration, 5.0f + 2.0f + 0.7f, 1e-5f);
    EXPECT_FALSE(RoundScriptDuration("10A50 P").has_value());
}

}  // namespace
}  // namespace dw
