// Match scripts: what is a command, and a scripted match replays exactly.

#include <gtest/gtest.h>

#include <functional>

#include "devtools/match_script.h"
#include "match/match_fixture.h"

namespace dw::testing {
namespace {

TEST(MatchScript, RejectsLinesThatAreNotCommandsAndNamesThem) {
    // The error is a fragment to be found in the message, so the rest of the wording may change
    // without touching the table.
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"play\nfly\n", "line 2: not a command"},
                   Case{"speed 4", "line 1: 'speed' takes"},
                   Case{"speed 1.5", "line 1: 'speed' takes"},
                   Case{"wait", "line 1: 'wait' takes"},
                   Case{"wait -1", "line 1: 'wait' takes"},
                   Case{"# a comment\n\nstate now", "line 3: 'state' takes no"},
                   Case{"screenshot", "line 1: 'screenshot' takes"},
                   Case{"round 0", "line 1: 'round' takes"},
                   Case{"round 101", "line 1: 'round' takes"},
                   Case{"round 2.5", "line 1: 'round' takes"},
                   Case{"wipe all", "line 1: 'wipe' takes no"},
                   Case{"play\nspawn Dragon", "line 2: 'spawn' takes an enemy kind"},
                   Case{"spawn scarredmummy", "line 1: 'spawn' takes an enemy kind"},
                   Case{"damage 0 -5", "line 1: 'damage' deals from 0 to 1000000"},
                   Case{"damage 0 1000001", "line 1: 'damage' deals from 0"},
                   Case{"damage 0 1e300", "line 1: 'damage' deals from 0"},
                   Case{"wait 86401", "line 1: 'wait' waits at most a day"},
                   Case{"waitreal 1e12", "line 1: 'waitreal' waits at most a day"},
                   Case{"key f11", "line 1: 'key' takes"},
                   Case{"hover 7", "line 1: 'hover' takes"},
                   Case{"hover 7 1e9", "line 1: 'hover' takes"},
                   Case{"reopen now", "line 1: 'reopen' takes no"},
                   Case{"waitround 5", "line 1: 'waitround' takes no"}}) {
        std::string error;
        EXPECT_FALSE(MatchScript::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave " << error;
    }
    std::string error;
    EXPECT_TRUE(
        MatchScript::Parse("# comment\nplay\nspeed 3\nwait 2.5\nwaitreal 1\nstate\nquit\n", &error))
        << error;
    // The accepted side of the limits rejected above: damage of 0 and 1000000, and a wait of 86400
    // seconds. Key names may be in either case, while an enemy kind must match exactly, as the
    // refused "scarredmummy" shows.
    EXPECT_TRUE(MatchScript::Parse(
        "spawn Anubis\ndamage 0 0\ndamage 0 1000000\nwait 86400\nkey Escape\nkey SPACE\n"
        "reopen\n",
        &error))
        << error;
}

std::vector<std::string> RunScript(const std::string& text, MatchScript::Status* last = nullptr,
                                   std::function<bool(const std::string&)> screenshot = {}) {
    // Each call gets a match of its own, so nothing carries over from one script to the next.
    MatchFixture m;
    auto script = MatchScript::Parse(text, nullptr);
    std::vector<std::string> out;
    script->output = [&](const std::string& line) { out.push_back(line); };
    script->screenshot = std::move(screenshot);
    MatchScript::Status status = MatchScript::Status::Running;
    // Stops after 36,000 frames at the latest. The status handed back is then still Running and no
    // error line is added.
    for (int frame = 0; frame < 60 * 600 && status == MatchScript::Status::Running; ++frame) {
        status = script->Tick(m.game.engine());
        // The frame follows the tick, so what a command sets off is carried on by the game before
        // the script is asked again.
        m.game.Frame();
    }
    if (last) *last = status;
    // A failure becomes the last output line, which lets callers read it with out.back() and
    // compare it like other output.
    if (status == MatchScript::Status::Failed) out.push_back("error: " + script->error());
    return out;
}

TEST(MatchScript, PlaysRoundsAndReplaysExactly) {
    const std::string text = "play\nspeed 3\nwait 30\nstate\nwait 60\nstate\n";
    auto first = RunScript(text);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0].find("\"round\":1"), std::string::npos) << first[0];
    EXPECT_NE(first[1].find("\"roundInProgress\":false"), std::string::npos) << first[1];
    // Compares all state lines of two separate matches, so a result that hung on chance or on
    // leftovers of the first run would show here.
    EXPECT_EQ(RunScript(text), first) << "the same script gives the same output";
}

TEST(MatchScript, WaitingAtSpeedZeroIsAnError) {
    // Both ways of waiting on the match are covered: a span of game time, and the end of a round
    // that has already started. Neither can come about while the game stands still, so the script
    // must fail and not run on until the frame limit.
    for (const char* text : {"speed 0\nwait 1\n", "play\nspeed 0\nwaitround\n"}) {
        MatchScript::Status status;
        auto out = RunScript(text, &status);
        EXPECT_EQ(status, MatchScript::Status::Failed) << text;
        ASSERT_FALSE(out.empty()) << text;
        EXPECT_NE(out.back().find("at game speed 0 would never end"), std::string::npos)
            << out.back();
    }
}

// The quick way to the end of a map: choose round 60, start it, end it early and clear the road.
TEST(MatchScript, ReachesVictoryThroughTheLastRound) {
    auto out = RunScript(
        "round 60\nplay\nwait 3\nendround\nwipe\nwait 2\nstate\nclick freePlayButton\n"
        "state\n");
    // One state comes before the click and one after it, so the checks can tell the victory itself
    // from the closing of its screen. If the script fails, its error is the last line and is shown
    // here.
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

TEST(MatchScript, AScreenshotThatCannotBeWrittenIsAnErrorOfItsLine) {
    MatchScript::Status status;
    // The callback reports failure by returning false and touches no file, so the outcome does not
    // depend on the disk of the machine.
    auto out = RunScript("wait 1\nscreenshot /no/such/folder/x.png\nstate\n", &status,
                         [](const std::string&) { return false; });
    EXPECT_EQ(status, MatchScript::Status::Failed);
    ASSERT_EQ(out.size(), 1u) << "nothing after the failed line runs";
    EXPECT_EQ(out[0], "error: line 2: could not write /no/such/folder/x.png");
}

// The keys as a player's script may spell them: Escape opens the pause menu.
TEST(MatchScript, KeyNamesIgnoreCase) {
    // The first press opens the menu and the second, spelled differently, closes it. Both
    // spellings have to work for the states to read true and then false.
    auto out = RunScript("key ESCAPE\nwaitreal 0.1\nstate\nkey escape\nwaitreal 0.1\nstate\n");
    ASSERT_EQ(out.size(), 2u) << (out.empty() ? "" : out.back());
    EXPECT_NE(out[0].find("\"optionsMenu\":true"), std::string::npos) << out[0];
    EXPECT_NE(out[1].find("\"optionsMenu\":false"), std::string::npos) << out[1];
}

// The value read back from a state line.
std::string Field(const std::string& state, const std::string& name) {
    // The quotes and the colon are part of the search, so "round" does not match "roundInProgress"
    // or "nextRound".
    size_t at = state.find("\"" + name + "\":");
    if (at == std::string::npos) return "<none>";
    // Skips the name, its two quotes and the colon. For "speed" that is 5 + 3 = 8 characters,
    // which lands on the first character of the value.
    at += name.size() + 3;
    // The value ends at the next comma or closing brace and is returned as raw text, which suits
    // the numbers and booleans compared here. A text value would keep its quotes and be cut at a
    // comma inside it.
    return state.substr(at, state.find_first_of(",}", at) - at);
}

// Waiting for the round's end returns once the round has ended, or once the match is lost in it.
TEST(MatchScript, WaitroundEndsWithTheRoundOrTheMatch) {
    for (bool lose : {false, true}) {
        MatchFixture m;
        m.rounds().parsedLines.assign(100, "3A10");
        // With 1 health left and no towers on the map, the first loss of health ends the match
        // during the round.
        if (lose) m.gc().health = 1;
        auto script = MatchScript::Parse("play\nspeed 3\nwaitround\nstate\n", nullptr);
        std::vector<std::string> out;
        script->output = [&](const std::string& line) { out.push_back(line); };
        MatchScript::Status status = MatchScript::Status::Running;
        for (int frame = 0; frame < 60 * 300 && status == MatchScript::Status::Running; ++frame) {
            status = script->Tick(m.game.engine());
            m.game.Frame();
        }
        // Losing the match is not a script error: the wait ends and the state line still runs, so
        // both passes must finish as Done.
        ASSERT_EQ(status, MatchScript::Status::Done) << lose << ": " << script->error();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(Field(out[0], "failed"), lose ? "true" : "false") << out[0];
        if (!lose) {
            EXPECT_EQ(Field(out[0], "roundInProgress"), "false") << out[0];
        }
    }
}

// A match reopened after a round continues from its save; one reopened mid-round continues from
// the last round end.
TEST(MatchScript, ReopenResumesTheMatchSavedAtTheLastRoundEnd) {
    MatchFixture m;
    m.rounds().parsedLines.assign(100, "1A10");
    // Three states come out: after round 1, after reopening between rounds, and after reopening
    // one second into round 2.
    auto script = MatchScript::Parse(
        "play\nspeed 3\nwaitround\nstate\nreopen\nstate\nplay\nwait 1\nreopen\nstate\n", nullptr);
    std::vector<std::string> out;
    script->output = [&](const std::string& line) { out.push_back(line); };
    MatchScript::Status status = MatchScript::Status::Running;
    for (int frame = 0; frame < 60 * 120 && status == MatchScript::Status::Running; ++frame) {
        status = script->Tick(m.game.engine());
        m.game.Frame();
    }
    ASSERT_EQ(status, MatchScript::Status::Done) << script->error();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(Field(out[0], "roundInProgress"), "false") << out[0];
    // Both reopened matches must equal the state at the end of round 1, so the second one shows
    // that the unfinished round 2 left no trace in the save.
    for (const std::string& resumed : {out[1], out[2]}) {
        EXPECT_EQ(Field(resumed, "nextRound"), "2") << resumed;
        EXPECT_EQ(Field(resumed, "money"), Field(out[0], "money")) << resumed;
        EXPECT_EQ(Field(resumed, "health"), Field(out[0], "health")) << resumed;
        // The speed of 3 set before round 1 is not part of what is resumed.
        EXPECT_EQ(Field(resumed, "speed"), "1") << resumed;
        EXPECT_EQ(Field(resumed, "roundInProgress"), "false") << resumed;
    }
}

}  // namespace
}  // namespace dw::testing
