// The strategy bot on the small test map: it plays through the player's actions, only where the
// game accepts them, wins the first rounds, and replays exactly for a seed.

#include "devtools/strategy_bot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "devtools/tower_commands.h"
#include "match/match_fixture.h"

namespace dw::testing {
namespace {

struct BotRun {
    std::vector<std::string> lines;  // the state lines, as printed
    int placed = 0, upgrades = 0, refused = 0;
    bool done = false;
};

// Plays until `rounds` round-end lines are out (or the bot is done), at most ten minutes of
// frames.
BotRun PlayBot(MatchFixture& match, uint64_t seed, size_t rounds) {
    BotRun run;
    StrategyBot bot(seed);
    bot.output = [&](const std::string& line) { run.lines.push_back(line); };
    for (int frame = 0; frame < 60 * 60 * 10 && run.lines.size() < rounds; ++frame) {
        if (bot.Tick(match.game.engine()) == StrategyBot::Status::Done) {
            run.done = true;
            break;
        }
        match.game.Frame();
    }
    run.placed = bot.towersPlaced();
    run.upgrades = bot.upgradesBought();
    run.refused = bot.refusedPlacements();
    return run;
}

// Distance from a point to the test map's road (its centre line).
float DistanceToRoad(Vector2 p) {
    const MapFile map = TestMapFile("Testmap");
    float best = 1e9f;
    for (size_t i = 1; i < map.roadA.size(); ++i) {
        const Vector2 a = map.roadA[i - 1], b = map.roadA[i];
        const float dx = b.x - a.x, dy = b.y - a.y;
        float t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
        t = std::fmax(0.0f, std::fmin(1.0f, t));
        best = std::fmin(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return best;
}

TEST(StrategyBot, BuysPlacesBesideTheRoadAndHoldsTheFirstRounds) {
    MatchFixture match({.difficulty = "easy"});
    const int startMoney = match.gc().money;
    BotRun run = PlayBot(match, 1, 3);
    ASSERT_EQ(run.lines.size(), 3u) << "three rounds should have ended";
    const nlohmann::json last = nlohmann::json::parse(run.lines.back());
    EXPECT_EQ(last["round"], 3);
    EXPECT_FALSE(last["failed"]);
    EXPECT_GE(last["health"].get<int>(), AttributeManager::easyStartingHealth * 9 / 10)
        << "the first rounds should cost next to no health";
    EXPECT_EQ(run.refused, 0) << "the bot tried a spot the game turned down";
    ASSERT_GE(last["towers"].size(), 2u) << "it should have bought a defence";
    EXPECT_EQ(static_cast<int>(last["towers"].size()), run.placed);
    for (const auto& t : last["towers"]) {
        const Vector2 at{t["x"].get<float>(), t["y"].get<float>()};
        EXPECT_GT(DistanceToRoad(at), 0.4f) << t.dump() << " stands on the road";
    }
    EXPECT_LT(match.gc().money, startMoney + 3 * 400) << "it should spend what it earns";
    EXPECT_FALSE(TowerCommand::TowerInHand(match.game.engine()));
}

// Once wagons are due, the guns on the first stretch of road aim at the strongest enemy, through
// the tower menu's targeting switch; changing modes never keeps the bot from buying.
TEST(StrategyBot, AimsTheFirstGunsAtWagonsOnceTheyAreDue) {
    MatchFixture match({.difficulty = "easy"});
    ASSERT_EQ(match.PlayScript("round 20\n").status, MatchScript::Status::Done);
    match.gc().money = 3000;
    BotRun run = PlayBot(match, 1, 1);
    ASSERT_EQ(run.lines.size(), 1u);
    const nlohmann::json last = nlohmann::json::parse(run.lines.back());
    int strong = 0, first = 0;
    // The heavy guns, and the crossbows on the first stretch, turn to the strongest enemy.
    for (const auto& t : last["towers"]) {
        if (t["targetingMode"] == "Strong") ++strong;
        if (t["type"] == "Crossbow" && t["targetingMode"] == "First") ++first;
    }
    EXPECT_GE(strong, 1) << last["towers"].dump();
    EXPECT_GE(first, 1) << "guns covering the late road keep aiming at the first enemy";
    EXPECT_GE(run.placed, 4);
}

TEST(StrategyBot, ReplaysExactlyForASeed) {
    std::vector<std::string> first, second;
    {
        MatchFixture match({.difficulty = "medium"});
        first = PlayBot(match, 7, 2).lines;
    }
    {
        MatchFixture match({.difficulty = "medium"});
        second = PlayBot(match, 7, 2).lines;
    }
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first, second);
}

TEST(StrategyBot, StopsWithTheStateLineWhenTheMatchIsLost) {
    MatchFixture match({.difficulty = "hard"});
    // Without its starting money and with little health the road wins in the first rounds.
    match.gc().money = 0;
    match.gc().health = 5;
    BotRun run = PlayBot(match, 1, 1000);
    ASSERT_TRUE(run.done) << "the bot should end with the match";
    ASSERT_FALSE(run.lines.empty());
    const nlohmann::json last = nlohmann::json::parse(run.lines.back());
    EXPECT_TRUE(last["failed"]);
    EXPECT_EQ(last["health"], 0);
}

}  // namespace
}  // namespace dw::testing
