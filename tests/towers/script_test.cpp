// The match script's tower commands: their checks, and a scripted defence played through the
// input that buys, turns, places, selects, upgrades, retargets and sells.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devtools/match_script.h"
#include "tower_match.h"

namespace dw::testing {
namespace {

// Tests the script's tower commands first as text, through Parse, then in a running match. Play
// ticks a parsed script once before each game frame until it leaves Running and collects the JSON
// that `state` prints, so a test reads the match as snapshots taken between commands. Money,
// prices and the selection carry over from one command to the next, which makes the order of the
// script lines part of what is tested.
TEST(TowerScript, RejectsBadTowerCommands) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c :
         {Case{"place Crossbow 1", "'place' takes"}, Case{"place Crossbow x 1", "'place' takes"},
          Case{"place Crossbow 1 2 3 4", "'place' takes"}, Case{"select 1", "'select' takes"},
          Case{"upgrade 3", "'upgrade' takes 1 or 2"}, Case{"target Weakest", "'target' takes"},
          Case{"sell now", "'sell' takes no argument"}}) {
        std::string error;
        EXPECT_FALSE(MatchScript::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave " << error;
    }
    // The accepted side: negative coordinates are numbers too, and the turn in degrees is an
    // optional third one.
    std::string error;
    EXPECT_TRUE(
        MatchScript::Parse("place Crossbow -3 2\nplace Slingshot -1 2 45\nselect -3 2\nupgrade 1\n"
                           "target Strong\nsell\n",
                           &error))
        << error;
}

struct ScriptRun {
    std::vector<nlohmann::json> states;
    MatchScript::Status status = MatchScript::Status::Running;
    std::string error;
};

// The text must parse, since the script is used without a check. If the 60 x 120 frames run out
// first, the status is still Running, so a caller that expects Done fails instead of hanging.
ScriptRun Play(TowerMatch& m, const std::string& text) {
    auto script = MatchScript::Parse(text, nullptr);
    ScriptRun run;
    script->output = [&](const std::string& line) {
        run.states.push_back(nlohmann::json::parse(line));
    };
    for (int frame = 0; frame < 60 * 120 && run.status == MatchScript::Status::Running; ++frame) {
        run.status = script->Tick(m.game.engine());
        m.game.Frame();
    }
    run.error = script->error();
    return run;
}

TEST(TowerScript, BuysPlacesUpgradesRetargetsAndSells) {
    TowerMatch m;
    m.gc().money = 2000;
    ScriptRun run = Play(m,
                         "place Crossbow -3 2 90\n"
                         "place Catapult -3 0.1\n"  // on the road: stays in hand
                         "state\n"
                         "place Slingshot 8 2\n"  // over the shop: the purchase is cancelled
                         "select -3 2\n"
                         "upgrade 2\n"
                         "upgrade 2\n"
                         "target Closest\n"
                         "state\n"
                         "sell\n"
                         "state\n");
    ASSERT_EQ(run.status, MatchScript::Status::Done) << run.error;
    // Asserted, not just expected, because the code below indexes the three snapshots.
    ASSERT_EQ(run.states.size(), 3u);
    const nlohmann::json& placed = run.states[0];
    ASSERT_EQ(placed["towers"].size(), 1u);
    EXPECT_EQ(placed["towers"][0]["type"], "Crossbow");
    EXPECT_NEAR(placed["towers"][0]["x"].get<double>(), -3, 1e-3);
    EXPECT_NEAR(placed["towers"][0]["y"].get<double>(), 2, 1e-3);
    EXPECT_EQ(placed["towers"][0]["price"], 120);
    EXPECT_TRUE(placed["towerInHand"]) << "the catapult on the road";
    // The catapult in hand has cost nothing yet: 2000 - 120 leaves 1880.
    EXPECT_EQ(placed["money"], 2000 - 120);

    const nlohmann::json& upgraded = run.states[1];
    EXPECT_FALSE(upgraded["towerInHand"]) << "the slingshot's purchase replaced and cancelled it";
    ASSERT_EQ(upgraded["towers"].size(), 1u);
    EXPECT_EQ(upgraded["towers"][0]["levels"], nlohmann::json::array({0, 2}));
    EXPECT_EQ(upgraded["towers"][0]["targetingMode"], "Closest");
    // Both upgrades count towards the price, 605 in all, and the sale is worked out from that sum.
    EXPECT_EQ(upgraded["towers"][0]["price"], 120 + 160 + 325);
    EXPECT_TRUE(upgraded["towers"][0]["selected"]);
    EXPECT_EQ(upgraded["money"], 2000 - 120 - 160 - 325);

    const nlohmann::json& sold = run.states[2];
    EXPECT_TRUE(sold["towers"].empty());
    // Six tenths of 605 is 363, so the sale lifts the money from 1395 to 1758.
    EXPECT_EQ(sold["money"], 2000 - 120 - 160 - 325 + 363);
}

// The command is well formed, so it parses; the failure comes while the script runs and names the
// script line.
TEST(TowerScript, CommandsNeedingASelectedTowerFailWithoutOne) {
    TowerMatch m;
    ScriptRun run = Play(m, "upgrade 1\n");
    EXPECT_EQ(run.status, MatchScript::Status::Failed);
    EXPECT_NE(run.error.find("line 1: no tower is selected"), std::string::npos) << run.error;
}

}  // namespace
}  // namespace dw::testing
