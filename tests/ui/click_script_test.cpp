// The match script's `click NAME` and the screens in its state line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devtools/match_script.h"
#include "match/match_fixture.h"

namespace dw::testing {
namespace {

// Each test builds a match, passes a script text to Play and judges the status, error and parsed
// state lines collected in this struct. Play ticks the script and then advances the match one
// frame at a time, so a script step acts on the running game. The name test needs no match,
// because bad button names are already refused by Parse.
struct ScriptRun {
    std::vector<nlohmann::json> states;
    MatchScript::Status status = MatchScript::Status::Running;
    std::string error;
};

// Runs the script on the match until it ends (at most ten minutes of frames).
ScriptRun Play(MatchFixture& m, const std::string& text) {
    std::string why;
    auto script = MatchScript::Parse(text, &why);
    EXPECT_TRUE(script) << why;
    ScriptRun run;
    // A script that does not parse returns with status Running and no states, so a caller's check
    // of the final status fails too.
    if (!script) return run;
    script->output = [&](const std::string& line) {
        // Output is taken to be one JSON document per line; other text makes parse throw and ends
        // the test.
        run.states.push_back(nlohmann::json::parse(line));
    };
    // 60 * 600 is 36000 frames, ten minutes at 60 frames a second. A script still unfinished then
    // keeps status Running, which no caller accepts.
    for (int frame = 0; frame < 60 * 600 && run.status == MatchScript::Status::Running; ++frame) {
        run.status = script->Tick(m.game.engine());
        m.game.Frame();
    }
    run.error = script->error();
    return run;
}

TEST(ClickScript, NamesMustBeButtonFieldsOfTheInterface) {
    std::string error;
    EXPECT_FALSE(MatchScript::Parse("click\n", &error));
    EXPECT_FALSE(MatchScript::Parse("click OptionsButton\n", &error))
        << "the field, not the object";
    // Checked before the next Parse, because the calls share one error string.
    EXPECT_NE(error.find("line 1: 'click' takes"), std::string::npos) << error;
    EXPECT_FALSE(MatchScript::Parse("click upgradeMenu\n", &error)) << "a panel is no button";
    EXPECT_TRUE(MatchScript::Parse(
        "click optionsButton\nclick startRoundButton\nclick sellButton\n", &error))
        << error;
}

TEST(ClickScript, ThePointerOpensAndClosesThePauseMenuAndStartsARound) {
    MatchFixture m;
    ScriptRun run = Play(m,
                         "click optionsButton\nstate\nclick closeOptionsButton\nstate\n"
                         "click startRoundButton\nstate\n");
    ASSERT_EQ(run.status, MatchScript::Status::Done) << run.error;
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_EQ(run.states[0]["optionsMenu"], true);
    EXPECT_EQ(run.states[0]["speed"], 0) << "a campaign pause stops the game";
    EXPECT_EQ(run.states[1]["optionsMenu"], false);
    EXPECT_EQ(run.states[1]["speed"], 1);
    EXPECT_EQ(run.states[2]["roundInProgress"], true);
    EXPECT_EQ(run.states[2]["winningScreen"], false);
    EXPECT_EQ(run.states[2]["failMenu"], false);
    EXPECT_EQ(run.states[2]["scoreText"], "");
}

TEST(ClickScript, AHiddenButtonCannotBeClicked) {
    MatchFixture m;
    ScriptRun run = Play(m, "state\nclick freePlayButton\nstate\n");
    EXPECT_EQ(run.status, MatchScript::Status::Failed);
    EXPECT_EQ(run.error, "line 2: \"freePlayButton\" is not shown");
    EXPECT_EQ(run.states.size(), 1u) << "nothing after the failing line runs";
}

TEST(ClickScript, TheDefeatScreenShowsTheScoreAndItsRestartButtonReloadsTheMap) {
    MatchFixture m;
    // Dealt before Play, so the script's first tick already meets a lost match.
    m.gc().DealDamage(1000);  // a defeat in round 0
    ScriptRun run = Play(m, "waitreal 3\nstate\nclick failRestart\nwaitreal 0.1\nstate\n");
    ASSERT_EQ(run.status, MatchScript::Status::Done) << run.error;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["failMenu"], true);
    std::string score = run.states[0]["scoreText"];
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(score.rfind("Score:\n", 0), 0u) << score;
    // "Score:\n" is 7 characters long, so a greater size means something follows the line break.
    EXPECT_GT(score.size(), 7u) << "the count has ended on the match's score";
    EXPECT_EQ(run.states[1]["failMenu"], false) << "a fresh match";
    EXPECT_EQ(run.states[1]["failed"], false);
}

}  // namespace
}  // namespace dw::testing
