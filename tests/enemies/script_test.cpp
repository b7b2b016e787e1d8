// The match-script commands for enemies: spawn, damage and the enemy list of the state line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devtools/match_script.h"
#include "enemy_match.h"

namespace dw::testing {
namespace {

// Runs enemy commands through a match script inside a live match and checks the JSON state lines
// that come out. RunScript parses the text, collects what the script prints through its output
// callback, then alternates a script tick with a game frame until the script stops running. A
// parse failure is reported and yields an empty list. The tests read the returned states in the
// order of the script's state commands.
std::vector<nlohmann::json> RunScript(EnemyMatch& m, const std::string& text,
                                      std::string* error = nullptr) {
    std::string why;
    auto script = MatchScript::Parse(text, &why);
    EXPECT_TRUE(script) << why;
    std::vector<nlohmann::json> states;
    if (!script) return states;
    script->output = [&](const std::string& line) {
        states.push_back(nlohmann::json::parse(line));
    };
    MatchScript::Status status = MatchScript::Status::Running;
    // The cap of 3600 frames ends the loop for a script that stays Running, so the test fails on
    // its states instead of hanging.
    for (int i = 0; i < 60 * 60 && status == MatchScript::Status::Running; ++i) {
        status = script->Tick(m.game.engine());
        m.game.Frame();
    }
    if (error) *error = script->error();
    return states;
}

TEST(Script, SpawnDamageAndTheEnemyList) {
    EnemyMatch m;
    auto states =
        RunScript(m, "spawn MummyWagon\nwait 1\nstate\ndamage 0 119\nstate\ndamage 0 1\nstate\n");
    ASSERT_EQ(states.size(), 3u);
    ASSERT_EQ(states[0]["enemyList"].size(), 1u);
    const auto& wagon = states[0]["enemyList"][0];
    EXPECT_EQ(wagon["type"], "MummyWagon");
    EXPECT_EQ(wagon["health"], 120);
    EXPECT_NEAR(wagon["x"].get<double>(), -9.5 + 0.78, 0.02);
    EXPECT_EQ(wagon["y"], 0);
    EXPECT_NEAR(wagon["distance"].get<double>(), 0.78, 0.02);
    // 120 health less 119 leaves 1, so the next damage of 1 is exactly the blow that kills the
    // wagon.
    EXPECT_EQ(states[1]["enemyList"][0]["health"], 1);
    ASSERT_EQ(states[2]["enemyList"].size(), 6u) << "the passengers burst out";
    for (const auto& e : states[2]["enemyList"]) EXPECT_EQ(e["type"], "ArmoredMummy");
    EXPECT_EQ(states[2]["enemies"], 6);
}

TEST(Script, BadEnemyCommands) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"spawn", "'spawn' takes an enemy kind"}, Case{"damage 1", "'damage' takes"},
                   Case{"damage x 3", "'damage' takes"}, Case{"damage 0 2.5", "'damage' takes"},
                   Case{"damage -1 3", "'damage' takes"}, Case{"damage 0 3 4", "'damage' takes"},
                   Case{"spawn Pharaoh", "'spawn' takes an enemy kind"}}) {
        std::string error;
        EXPECT_FALSE(MatchScript::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
    EnemyMatch m;
    std::string error;
    auto states = RunScript(m, "state\ndamage 0 5\nstate\n", &error);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_TRUE(states[0]["enemyList"].empty());
    EXPECT_EQ(error, "line 2: no enemy at index 0");
}

}  // namespace
}  // namespace dw::testing
