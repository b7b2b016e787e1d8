/*
 * Checks the map record on its own, without a file or a handler: what a fresh one answers, what
 * the match constructor derives from its arguments, how difficulty texts rank, and how the
 * optional set of won challenges behaves.
 */
#include <gtest/gtest.h>

#include "persistence/map_data.h"

namespace dw {
namespace {

TEST(MapData, FreshRecordHasNothingSaved) {
    const MapData m("Giza");
    EXPECT_EQ(m.GetMapName(), "Giza");
    EXPECT_FALSE(m.GetMapWon());
    EXPECT_FALSE(m.GetMapFinished());
    EXPECT_FALSE(m.GetCurrentDifficulty());
    EXPECT_FALSE(m.GetDifficultyWon());
    EXPECT_EQ(m.GetHighScore(), 0);
    EXPECT_EQ(m.GetSurvivalHighScore(), 0.0f);
    EXPECT_EQ(m.GetSurvivalScore(), 0.0f);
    EXPECT_EQ(m.GetMapProgressData(), nullptr);
    // The set is present and empty from the start, which differs from the absent set that
    // SetChallengesWon(std::nullopt) leaves.
    EXPECT_EQ(m.GetChallengesWon(), std::set<int32_t>{});
}

TEST(MapData, MatchConstructorSetsWonDifficultyOnlyWhenWonAndNeverANegativeScore) {
    struct Case {
        bool won;
        int32_t score;
        NullableString difficultyWon;
        int32_t storedScore;
    };
    const Case cases[] = {
        {false, 120, std::nullopt, 120},
        {true, 120, "hard", 120},
        {true, -5, "hard", 0},
        {false, 0, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const MapData m("Giza", c.won, true, "hard", c.score, MapProgressData{});
        EXPECT_EQ(m.GetCurrentDifficulty(), "hard");
        EXPECT_EQ(m.GetDifficultyWon(), c.difficultyWon) << "won " << c.won;
        EXPECT_EQ(m.GetHighScore(), c.storedScore) << "score " << c.score;
        EXPECT_TRUE(m.GetMapFinished());
        EXPECT_NE(m.GetMapProgressData(), nullptr);
        EXPECT_EQ(m.GetChallengesWon(), std::set<int32_t>{});
    }
}

TEST(MapData, DifficultyToNumberRanksExactTexts) {
    // Only the exact lower-case texts rank above 0. A capital or a trailing space falls to 0, the
    // same as null, so a rank of 0 does not prove the text was "easy".
    const std::pair<std::optional<std::string_view>, int> cases[] = {
        {"easy", 0}, {"medium", 1}, {"hard", 2},  {std::nullopt, 0},
        {"Hard", 0}, {"HARD", 0},   {"hard ", 0}, {"", 0},
    };
    for (const auto& [difficulty, rank] : cases) {
        EXPECT_EQ(MapData::DifficultyToNumber(difficulty), rank) << difficulty.value_or("null");
    }
}

TEST(MapData, SetChallengeWonKeepsOneEntryPerIdAndMakesTheSet) {
    MapData m("Giza");
    m.SetChallengeWon(3);
    m.SetChallengeWon(3);
    EXPECT_EQ(m.GetChallengesWon(), std::set<int32_t>{3});
    // Takes the set away altogether, so the next call has to create one before it can add 5. The
    // earlier 3 is gone with it.
    m.SetChallengesWon(std::nullopt);
    m.SetChallengeWon(5);
    EXPECT_EQ(m.GetChallengesWon(), std::set<int32_t>{5});
}

}  // namespace
}  // namespace dw
