/*
 * Exercises the handler's list of map records together with the save file behind it. Storing a
 * record merges it with the one of the same name, puts it at the end of the list and writes the
 * file, while deleting clears only the match progress. Lookups by name use the list in memory, but
 * GetMapsProgressData first replaces that list with what the file holds. The fixture supplies the
 * save folder, the listing of its files and the captured log.
 */
#include <gtest/gtest.h>

#include "persistence/progress_handler.h"
#include "persistence/save_load.h"
#include "save_folder.h"
#include "save_samples.h"

namespace dw {
namespace {

using ProgressHandlerTest = testing::SaveFolderTest;

// Keeps the list's order, since the tests check where a record ends up. A record without a name
// shows as "null".
std::vector<std::string> Names(const MapDataList& list) {
    std::vector<std::string> names;
    for (const auto& m : list) names.push_back(m->GetMapName().value_or("null"));
    return names;
}

// The three fields the merge works on. Each case gives them for the stored record, the new one and
// the result.
struct Won {
    bool mapWon;
    NullableString difficultyWon;
    int32_t highScore;
};

TEST_F(ProgressHandlerTest, OverwriteMapSaveMergesWithTheStoredRecord) {
    struct Case {
        const char* name;
        Won stored;
        Won current;
        Won expected;
    };
    // The higher score stays, and a map once won stays won. If the new match was not won, the
    // stored won difficulty is copied, even an absent one. If it was won, the higher rank stays:
    // stored hard (2) against new easy (0) gives hard. When either side has no won difficulty, the
    // new record keeps its own, even if that is absent.
    const Case cases[] = {
        {"higher stored score prevails",
         {false, std::nullopt, 500},
         {false, std::nullopt, 300},
         {false, std::nullopt, 500}},
        {"higher new score prevails",
         {false, std::nullopt, 300},
         {false, std::nullopt, 500},
         {false, std::nullopt, 500}},
        {"won easy over won hard keeps hard",
         {true, "hard", 0},
         {true, "easy", 0},
         {true, "hard", 0}},
        {"won hard over won easy takes hard",
         {true, "easy", 0},
         {true, "hard", 0},
         {true, "hard", 0}},
        {"not won copies the stored won difficulty",
         {true, "medium", 0},
         {false, "easy", 0},
         {true, "medium", 0}},
        {"not won copies an absent stored difficulty",
         {false, std::nullopt, 0},
         {false, "hard", 0},
         {false, std::nullopt, 0}},
        {"won keeps its own when the stored is absent",
         {true, std::nullopt, 0},
         {true, "easy", 0},
         {true, "easy", 0}},
        {"won keeps its absent one over a stored hard",
         {true, "hard", 0},
         {true, std::nullopt, 0},
         {true, std::nullopt, 0}},
        {"a stored win stays won", {true, "easy", 0}, {false, std::nullopt, 0}, {true, "easy", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stored = std::make_shared<MapData>("Giza");
        stored->SetMapWon(c.stored.mapWon);
        stored->SetDiffficultyWon(c.stored.difficultyWon);
        stored->SetHighScore(c.stored.highScore);
        // These two values are set on the stored record only, so the checks below can tell that
        // the merge does not carry them over. A caller who wants to keep them has to bring them
        // along in the record it passes.
        stored->SetSurvivalHighScore(99.0f);
        stored->SetChallengeWon(4);
        auto current = std::make_shared<MapData>("Giza");
        current->SetMapWon(c.current.mapWon);
        current->SetDiffficultyWon(c.current.difficultyWon);
        current->SetHighScore(c.current.highScore);

        ProgressHandler handler;
        // The stored record sits in the middle, so that its removal and the new one's place at the
        // end both show in the order of names.
        handler.SetMapData(MapDataList{std::make_shared<MapData>("Memphis"), stored,
                                       std::make_shared<MapData>("Thebes")});
        handler.OverwriteMapSave(current);

        const MapDataList& list = *handler.GetAllMapsData();
        EXPECT_EQ(Names(list), (std::vector<std::string>{"Memphis", "Thebes", "Giza"}));
        const MapData& merged = *list.back();
        // The list holds the caller's own object, and the merge changes it in place. Whoever keeps
        // the pointer sees the merged values.
        EXPECT_EQ(&merged, current.get());
        EXPECT_EQ(merged.GetMapWon(), c.expected.mapWon);
        EXPECT_EQ(merged.GetDifficultyWon(), c.expected.difficultyWon);
        EXPECT_EQ(merged.GetHighScore(), c.expected.highScore);
        // Everything else is stored as the caller built it.
        EXPECT_EQ(merged.GetSurvivalHighScore(), 0.0f);
        EXPECT_EQ(merged.GetChallengesWon(), std::set<int32_t>{});
        // And the file holds the list.
        const auto file = SaveLoad::LoadMapData();
        ASSERT_TRUE(file);
        EXPECT_EQ(Names(*file), Names(list));
        // Compares by value, as the record read from the file is a different object.
        EXPECT_EQ(*file->back(), merged);
    }
}

TEST_F(ProgressHandlerTest, OverwriteMapSaveLogsTheWonDifficulties) {
    ProgressHandler handler;
    auto stored = std::make_shared<MapData>("Giza", true, true, "hard", 1, std::nullopt);
    handler.SetMapData(MapDataList{stored});
    handler.OverwriteMapSave(
        std::make_shared<MapData>("Giza", true, true, "easy", 1, std::nullopt));
    // Comparing the whole vector also proves that this is the only line logged. The two parts of
    // the text run together without a separator.
    EXPECT_EQ(log, std::vector<std::string>{
                       "map.GetDifficultyWon() hardcurrentMapData.GetDifficultyWon() easy"});
}

TEST_F(ProgressHandlerTest, StoringTheSameRecordAgainMovesItToTheEnd) {
    ProgressHandler handler;
    handler.SetMapData(
        MapDataList{std::make_shared<MapData>("Giza"), std::make_shared<MapData>("Memphis")});
    // The lookup returns the record held by the list, not a copy, so the same object is both the
    // stored and the new one. Storing it must neither duplicate nor lose it, and its survival
    // score stays because it is already on the object.
    const auto giza = handler.GetMapsData("Giza");
    giza->SetSurvivalHighScore(12.5f);
    handler.OverwriteMapSave(giza);
    EXPECT_EQ(Names(*handler.GetAllMapsData()), (std::vector<std::string>{"Memphis", "Giza"}));
    EXPECT_EQ(SaveLoad::LoadMapData()->back()->GetSurvivalHighScore(), 12.5f);
}

TEST_F(ProgressHandlerTest, OverwriteMapSaveWithoutAListStartsOne) {
    ProgressHandler handler;
    // No list was ever set on this handler, so there is nothing to merge with and the record is
    // stored as given.
    handler.OverwriteMapSave(
        std::make_shared<MapData>("Giza", false, false, "easy", 7, std::nullopt));
    ASSERT_TRUE(handler.GetAllMapsData());
    EXPECT_EQ(Names(*handler.GetAllMapsData()), std::vector<std::string>{"Giza"});
    EXPECT_EQ(SaveLoad::LoadMapData()->at(0)->GetHighScore(), 7);
}

TEST_F(ProgressHandlerTest, DeleteMapSaveClearsEveryRecordOfTheName) {
    ProgressHandler handler;
    handler.DeleteMapSave("Giza");  // no list: nothing happens, nothing is written
    EXPECT_TRUE(Files().empty());

    const auto first =
        std::make_shared<MapData>("Giza", false, false, "easy", 1, testing::PlayableProgress(0, 0));
    const auto second =
        std::make_shared<MapData>("Giza", true, false, "hard", 2, testing::PlayableProgress(0, 0));
    const auto other =
        std::make_shared<MapData>("giza", false, false, "easy", 3, testing::PlayableProgress(0, 0));
    // The two matching records stand at either end with a differently spelled name between them,
    // so stopping at the first match or ignoring case would both show.
    handler.SetMapData(MapDataList{first, other, second});
    handler.DeleteMapSave("Giza");
    EXPECT_EQ(first->GetMapProgressData(), nullptr);
    EXPECT_EQ(second->GetMapProgressData(), nullptr);
    EXPECT_NE(other->GetMapProgressData(), nullptr);  // names compare exactly
    // Only the match progress goes; the score and the record itself stay, and the file still has
    // all three entries.
    EXPECT_EQ(first->GetHighScore(), 1);
    const auto file = SaveLoad::LoadMapData();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 3u);
    EXPECT_EQ(file->at(1)->GetMapProgressData() != nullptr, true);
    EXPECT_EQ(file->at(2)->GetMapProgressData(), nullptr);
}

TEST_F(ProgressHandlerTest, LooksRecordsUpByExactNameFirstOneFirst) {
    ProgressHandler handler;
    EXPECT_EQ(handler.GetMapsData("Giza"), nullptr);
    // -1 means that no record has this name. It has to differ from 0, which is the real score of a
    // record that was found, as below.
    EXPECT_EQ(handler.GetMapsHighScore("Giza"), -1);
    const auto first = std::make_shared<MapData>("Giza", false, false, "easy", 0, std::nullopt);
    // The second record of the name has the higher score of 9, yet both lookups must answer from
    // the first.
    handler.SetMapData(MapDataList{
        first, std::make_shared<MapData>("Giza", false, false, "easy", 9, std::nullopt)});
    EXPECT_EQ(handler.GetMapsData("Giza"), first);
    EXPECT_EQ(handler.GetMapsHighScore("Giza"), 0);
    EXPECT_EQ(handler.GetMapsHighScore("GIZA"), -1);
}

TEST_F(ProgressHandlerTest, GetMapsProgressDataReadsTheFileAgain) {
    ProgressHandler handler;
    auto saved = std::make_shared<MapData>("Giza", false, false, "hard", 10,
                                           testing::PlayableProgress(2, 1));
    handler.OverwriteMapSave(saved);
    handler.OverwriteMapSave(std::make_shared<MapData>("Memphis"));
    // Each overwrite above has already written the file, so the reload behind this call finds both
    // records.
    const auto match = handler.GetMapsProgressData("Giza");
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(*match, testing::PlayableProgress(2, 1));
    // The list is a fresh copy from the file: the record looked up earlier is not part of it.
    EXPECT_NE(handler.GetMapsData("Giza"), saved);
    // The record exists but has no match progress, which gives the same null as a missing record.
    EXPECT_EQ(handler.GetMapsProgressData("Memphis"), nullptr);

    // Without a file the handler is left without a list.
    SaveLoad::DeleteMapsData();
    EXPECT_EQ(handler.GetMapsProgressData("Giza"), nullptr);
    EXPECT_FALSE(handler.GetAllMapsData());
    EXPECT_EQ(handler.GetMapsData("Memphis"), nullptr);
    // With no list there is nothing to write: the save reports false and must not leave an empty
    // file behind.
    EXPECT_FALSE(handler.Save());
    EXPECT_TRUE(Files().empty());
}

TEST_F(ProgressHandlerTest, SaveSurvivalDataAppendsWithoutMerging) {
    ProgressHandler handler;
    handler.SaveSurvivalData(std::make_shared<MapData>("Giza_survival"));
    handler.SaveSurvivalData(std::make_shared<MapData>("Giza_survival"));
    // Both records of the same name stay, unlike with OverwriteMapSave. A later lookup by that
    // name gives the first, which is the older one.
    EXPECT_EQ(SaveLoad::LoadMapData()->size(), 2u);
}

}  // namespace
}  // namespace dw
