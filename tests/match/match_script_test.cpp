// Match scripts: what is a command, and a scripted match replays exactly.

#include <gtest/gtest.h>

#include "devtools/match_script.h"
#include "match/match_fixture.h"

namespace dw::testing {
namespace {

TEST(MatchScript, RejectsLinesThatAreNotCommandsAndNamesThem) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c :
         {Case{"play\nfly\n", "line 2: not a command"}, Case{"speed 4", "line 1: 'speed' takes"},
          Case{"speed 1.5", "line 1: 'speed' takes"}, Case{"wait", "line 1: 'wait' takes"},
          Case{"wait -1", "line 1: 'wait' takes"},
          Case{"# a comment\n\nstate now", "line 3: 'state' takes no"},
          Case{"screenshot", "line 1: 'screenshot' takes"},
          Case{"round 0", "line 1: 'round' takes"}, Case{"round 101", "line 1: 'round' takes"},
          Case{"round 2.5", "line 1: 'round' takes"},
          Case{"wipe all", "line 1: 'wipe' takes no"}}) {
        std::string error;
        EXPECT_FALSE(MatchScript::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave " << error;
    }
    std::string error;
    EXPECT_TRUE(
        MatchScript::Parse("# comment\nplay\nspeed 3\nwait 2.5\nwaitreal 1\nstate\nquit\n", &error))
        << error;
}

std::vector<std::string> RunScript(const std::string& text, MatchScript::Status* last = nullptr) {
    MatchFixture m;
    auto script = MatchScript::Parse(text, nullptr);
    std::vector<std::string> out;
    script->output = [&](const std::string& line) { out.push_back(line); };
    MatchScript::Status status = MatchScript::Status::Running;
    for (int frame = 0; frame < 60 * 600 && status == MatchScript::Status::Running; ++frame) {
        status = script->Tick(m.game.engine());
        m.game.Frame();
    }
    if (last) *last = status;
    if (status == MatchScript::Status::Failed) out.push_back("error: " + script->error());
    return out;
}

TEST(MatchScript, PlaysRoundsAndReplaysExactly) {
    const std::string text = "play\nspeed 3\nwait 30\nstate\nwait 60\nstate\n";
    auto first = RunScript(text);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0].find("\"round\":1"), std::string::npos) << first[0];
    EXPECT_NE(first[1].find("\"roundInProgress\":false"), std::string::npos) << first[1];
    EXPECT_EQ(RunScript(text), first) << "the same script gives the same output";
}

TEST(MatchScript, WaitingAtSpeedZeroIsAnError) {
    MatchScript::Status status;
    auto out = RunScript("speed 0\nwait 1\n", &status);
    EXPECT_EQ(status, MatchScript::Status::Failed);
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out.back().find("line 2"), std::string::npos) << out.back();
}

// The quick way to the end of a map: choose round 60, start it, end it early and clear the road.
TEST(MatchScript, ReachesVictoryThroughTheLastRound) {
    auto out = RunScript(
        "round 60\nplay\nwait 3\nendround\nwipe\nwait 2\nstate\nclick freePlayButton\n"
        "state\n");
    ASSERT_EQ(out.size(), 2u) << (out.empty() ? "" : out.back());
    EXPECT_NE(out[0].find("\"round\":60"), std::string::npos) << out[0];
    EXPECT_NE(out[0].find("\"won\":true"), std::string::npos) << out[0];
    EXPECT_NE(out[0].find("\"winningScreen\":true"), std::string::npos) << out[0];
    EXPECT_NE(out[0].find("\"enemies\":0"), std::string::npos) << out[0];
    EXPECT_NE(out[1].find("\"winningScreen\":false"), std::string::npos) << out[1];
}

TEST(MatchScript, ChoosingTheRoundDuringARoundIsAnError) {
    MatchScript::Status status;
    auto out = RunScript("play\nwait 1\nround 5\n", &status);
    EXPECT_EQ(status, MatchScript::Status::Failed);
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out.back().find("line 3: 'round' chooses the next round"), std::string::npos)
        << out.back();
}

}  // namespace
}  // namespace dw::testing
