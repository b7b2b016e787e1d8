// A round list from a changed resources folder: every fault is reported with its file, line
// and token, and a round that has no script to play still ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/match_fixture.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "waves/round_script.h"

namespace dw::testing {
namespace {

// A list of `count` good rounds, labelled as the shipped ones are.
std::string GoodList(int count) {
    std::string text;
    for (int round = 1; round <= count; ++round) {
        char label[16];
        // Three digits and a colon make the four characters that the list parser drops as a label,
        // so round 12 starts with "012:".
        std::snprintf(label, sizeof label, "%03d:", round);
        text += std::string(label) + "P5 2A10\n";
    }
    return text;
}

TEST(RoundListFaults, NameTheFileTheLineAndTheToken) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> faults;
    };
    // A hundred rounds is a complete list: the "good" case expects no fault from it, while the
    // 40-round list is told that rounds 41 to 100 are missing.
    const std::string full = GoodList(100);
    // Round 12's line, replaced.
    auto with12 = [&](const std::string& line) {
        // Works on a copy, so no case sees another's change. "012:" stands only once in the list,
        // and the replacement stops short of the line feed, so the other rounds keep their line
        // numbers.
        std::string text = full;
        size_t at = text.find("012:");
        text.replace(at, text.find('\n', at) - at, line);
        return text;
    };
    const std::vector<Case> cases = {
        {"good", full, {}},
        {"empty file", "", {"rounds.txt: empty; every round ends at once"}},
        {"empty first line", "\n" + full, {"rounds.txt line 1: empty; every round ends at once"}},
        {"spawn group without duration",
         with12("012:P5 10A"),
         {"rounds.txt line 12: spawn group without a duration: \"10A\""}},
        {"pause without number",
         with12("012:P 2A10"),
         {"rounds.txt line 12: pause without a number: \"P\""}},
        {"carriage return",
         with12("012:2A10 P5\r"),
         {"rounds.txt line 12: pause without a number: \"P5\\r\""}},
        {"doubled space",
         with12("012:2A10  P5"),
         {"rounds.txt line 12: empty token (a leading, trailing or doubled space) at character 6"}},
        {"label only",
         with12("012:"),
         {"rounds.txt line 12: no script after the 4-character label: \"012:\""}},
        {"unknown letter", with12("012:P5 2X10"), {"rounds.txt line 12: 'X' is no enemy letter"}},
        {"lower-case letter", with12("012:2a10"), {"rounds.txt line 12: 'a' is no enemy letter"}},
        {"short list",
         GoodList(40),
         {"rounds.txt: 40 rounds before the first empty line; rounds 41 to 100 have no script"}},
        {"two faults", with12("012:P5 10A") + "bad\n", {"rounds.txt line 12: spawn group", ""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults = CheckRoundList(c.text, "rounds.txt");
        EXPECT_EQ(faults.size(), c.faults.size()) << c.name;
        // A wrong number of faults doesn't stop the test, so the loop is bounded by both lists.
        // Searching backwards from position 0 can match only there, which makes this a starts-with
        // check.
        for (size_t i = 0; i < faults.size() && i < c.faults.size(); ++i)
            EXPECT_EQ(faults[i].rfind(c.faults[i], 0), 0u)
                << c.name << ": wanted \"" << c.faults[i] << "...\", got \"" << faults[i] << "\"";
    }
}

// A match on a resources folder of the test's own, its log lines kept.
class ModdedRounds : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before a test builds its MatchFixture, so what is logged while the match opens is
        // kept too. Each line is copied, as the view may not outlast the call.
        SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture and the root names its temporary folder. Both settings
        // would outlive the test, so they are reset before the members go.
        SetLogSink(nullptr);
        Resources::SetRoot({});
    }
    void UseRoundList(const std::optional<std::string>& text) {
        // With nullopt no rounds.txt is written, which is the missing-file case; an empty string
        // would write an empty file instead. The hints are written either way, so only the list is
        // at fault. Call this before building the MatchFixture, which reads the folder.
        if (text) resources_.Write("rounds.txt", *text);
        resources_.Write("rounds_info.txt", "first hint\n");
        Resources::SetRoot(resources_.Path());
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : log_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::string Log() const {
        std::string all;
        for (const std::string& line : log_) all += line + "\n";
        return all;
    }

    TempDir resources_;
    std::vector<std::string> log_;
};

// Plays one round with the play button; true when it has ended within `seconds`.
bool RoundEnds(MatchFixture& m, float seconds) {
    // A round that never started would also come out as ended, so the expectation after the press
    // is what catches it. The limit is counted in frames at 60 a second: 1.5 seconds allow 90
    // frames.
    m.gc().PlayButtonClick();
    EXPECT_TRUE(m.gc().roundInProgress);
    for (int i = 0; i < static_cast<int>(seconds * 60) && m.gc().roundInProgress; ++i)
        m.game.Frame();
    return !m.gc().roundInProgress;
}

TEST_F(ModdedRounds, AMissingListIsReportedAndItsRoundsEnd) {
    UseRoundList(std::nullopt);
    MatchFixture m;
    EXPECT_TRUE(Logged("rounds.txt: cannot be read in")) << Log();
    EXPECT_TRUE(RoundEnds(m, 1.5f)) << "the first end-of-round check, a second in, ends it";
    EXPECT_TRUE(Logged("round 1 has no script in rounds.txt; it ends at once")) << Log();
    // The controller keeps the number of the round just played, while rounds() already holds the
    // one the next press will start.
    EXPECT_EQ(m.gc().roundNumber, 1);
    EXPECT_EQ(m.rounds().roundNumber, 2);
    EXPECT_TRUE(RoundEnds(m, 1.5f)) << "and so does the next";
}

TEST_F(ModdedRounds, ARoundPastTheEndOfAShortListEnds) {
    UseRoundList(GoodList(3));
    MatchFixture m;
    EXPECT_TRUE(Logged("rounds.txt: 3 rounds before the first empty line")) << Log();
    // Goes straight to the first round without a line, as if the three before it had been played.
    m.rounds().roundNumber = 4;
    EXPECT_TRUE(RoundEnds(m, 1.5f));
    EXPECT_EQ(m.gc().roundNumber, 4);
    EXPECT_EQ(m.rounds().roundNumber, 5);
    EXPECT_EQ(m.gc().spawnRequests, 0);
}

TEST_F(ModdedRounds, AMalformedLineIsReportedOnOpeningAndItsRoundEnds) {
    std::string text = GoodList(100);
    text.replace(0, text.find('\n'), "001:P5 10A");
    UseRoundList(text);
    MatchFixture m;
    EXPECT_TRUE(Logged("rounds.txt line 1: spawn group without a duration: \"10A\"")) << Log();
    EXPECT_TRUE(RoundEnds(m, 1.5f));
    EXPECT_TRUE(
        Logged("round 1 (rounds.txt line 1) is not played: spawn group without a "
               "duration: \"10A\"; it ends at once"))
        << Log();
    // The next round is well formed and plays as written.
    EXPECT_FALSE(RoundEnds(m, 0.4f)) << "its first pause lasts half a second";
}

TEST_F(ModdedRounds, AListBrokenThroughoutIsReportedInAFewLines) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "001:P\n";
    UseRoundList(text);
    MatchFixture m;
    // Five faults get a line each and the rest are only counted: 100 - 5 = 95. Line numbers come
    // from the position in the file, as every label here says 001, and the repeated label adds no
    // fault of its own.
    EXPECT_TRUE(Logged("rounds.txt line 5: pause without a number")) << Log();
    EXPECT_FALSE(Logged("rounds.txt line 6:")) << Log();
    EXPECT_TRUE(Logged("rounds.txt: 95 more faults")) << Log();
}

}  // namespace
}  // namespace dw::testing
