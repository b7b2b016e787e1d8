/*
 * Tests saving and loading on real files in a temporary folder: the file names, the separate files
 * of editor runs, and what happens to content that is damaged or makes no sense. Two kinds of
 * trouble are kept apart. A file that cannot be decoded is renamed to a numbered .corrupt file and
 * loading gives nothing, while a file that decodes stays in place and has its senseless values
 * left out, with log lines saying so. The fixture supplies the folder and the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>

#include "persistence/progress_handler.h"
#include "persistence/record_codec.h"
#include "persistence/save_load.h"
#include "save_folder.h"
#include "save_samples.h"

namespace dw {
namespace {

using SaveLoadTest = testing::SaveFolderTest;

// Walks through the life of both files: missing, written, read, rewritten and deleted. Missing
// files load as nothing.
TEST_F(SaveLoadTest, WritesAndReadsBothFiles) {
    EXPECT_FALSE(SaveLoad::LoadMapData());
    EXPECT_FALSE(SaveLoad::LoadStats());
    const MapDataList maps = testing::PlayableMaps();
    const Stats stats{1000, 2'000'000'000, 30, 40, 5, 6, 7, 8};
    ASSERT_TRUE(SaveLoad::SaveMapData(maps));
    ASSERT_TRUE(SaveLoad::SaveStats(stats));
    EXPECT_EQ(Files(), (std::vector<std::string>{"mapsData.data", "stats.data"}));
    // The file holds the codec's bytes and nothing else, with no wrapper around them.
    EXPECT_EQ(Read("mapsData.data"), RecordCodec::EncodeMaps(maps));

    const auto back = SaveLoad::LoadMapData();
    ASSERT_TRUE(back);
    EXPECT_EQ(RecordCodec::EncodeMaps(*back), RecordCodec::EncodeMaps(maps));
    EXPECT_EQ(SaveLoad::LoadStats(), stats);

    // A rewrite replaces the file whole and leaves no temporary file behind.
    ASSERT_TRUE(SaveLoad::SaveMapData({}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"mapsData.data", "stats.data"}));
    // A saved empty list is a list of size 0, which is not the same as having no file.
    EXPECT_EQ(SaveLoad::LoadMapData()->size(), 0u);

    SaveLoad::DeleteMapsData();
    SaveLoad::DeleteStats();
    SaveLoad::DeleteMapsData();  // a missing file is no error
    SaveLoad::DeleteStats();
    EXPECT_TRUE(Files().empty());
    // Neither loading nor deleting a missing file is worth a log line.
    EXPECT_TRUE(log.empty());
}

// The editor flag is consulted on each call, so switching it within one run changes which files
// are meant. The player's bytes are remembered first and compared at the end.
TEST_F(SaveLoadTest, EditorRunsUseTheirOwnFilesInTheSameFolder) {
    ASSERT_TRUE(SaveLoad::SaveMapData({std::make_shared<MapData>("Player")}));
    ASSERT_TRUE(SaveLoad::SaveStats(Stats{1}));
    const std::string playerMaps = Read("mapsData.data");
    const std::string playerStats = Read("stats.data");

    Application::SetEditor(true);
    EXPECT_EQ(SaveLoad::GetEditorPathExtension(), "Editor");
    EXPECT_FALSE(SaveLoad::LoadMapData());  // the player's file is not read
    EXPECT_FALSE(SaveLoad::LoadStats());
    ASSERT_TRUE(SaveLoad::SaveMapData({std::make_shared<MapData>("Developer")}));
    ASSERT_TRUE(SaveLoad::SaveStats(Stats{2}));
    EXPECT_EQ(SaveLoad::LoadMapData()->at(0)->GetMapName(), "Developer");
    EXPECT_EQ(Files(), (std::vector<std::string>{"mapsData.data", "mapsDataEditor.data",
                                                 "stats.data", "statsEditor.data"}));
    // Deleting in editor mode takes away the two Editor files and leaves the player's.
    SaveLoad::DeleteMapsData();
    SaveLoad::DeleteStats();
    EXPECT_EQ(Files(), (std::vector<std::string>{"mapsData.data", "stats.data"}));

    Application::SetEditor(false);
    EXPECT_EQ(SaveLoad::GetEditorPathExtension(), "");
    EXPECT_EQ(Read("mapsData.data"), playerMaps);
    EXPECT_EQ(Read("stats.data"), playerStats);
}

// Each case writes a file that cannot be used and checks that it is moved aside unchanged, that
// the reason is logged, and that play can continue with a new file.
TEST_F(SaveLoadTest, KeepsADamagedFileAsideAndGoesOnAsWithNone) {
    const std::string good = RecordCodec::EncodeMaps(testing::SampleMaps());
    struct Case {
        const char* name;
        std::string maps;
        const char* reason;
    };
    // Each reason is a part of the expected log line. The wrong-types case is a sound statistics
    // file under the maps name; the last case appends as many zero bytes as the cap allows to a
    // good file, so the total must exceed it.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "truncated"},
        {"garbled", std::string(300, '\x5a'), "no header"},
        {"empty", "", "truncated"},
        {"wrong types", RecordCodec::EncodeStats(Stats{}), "statistics record"},
        {"over the size cap", good + std::string(SaveLoad::kMaxFileBytes, '\0'),
         "larger than 4 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // SetUp runs once per test and not once per case, so the files and log lines of the
        // previous case have to be cleared here.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            std::filesystem::remove(entry.path());
        }
        dir.Write("mapsData.data", c.maps);
        // With number 1 taken, the damaged file must move on to number 2 instead of replacing the
        // earlier one.
        dir.Write("mapsData.data.corrupt-1", "an earlier one");

        // A new handler for each case, so nothing loaded in the case before is carried over.
        ProgressHandler handler;
        EXPECT_EQ(handler.GetMapsProgressData("Giza"), nullptr);
        EXPECT_FALSE(handler.GetAllMapsData());
        EXPECT_EQ(Files(),
                  (std::vector<std::string>{"mapsData.data.corrupt-1", "mapsData.data.corrupt-2"}));
        EXPECT_EQ(Read("mapsData.data.corrupt-2"), c.maps);  // nothing of the player's is lost
        EXPECT_EQ(Read("mapsData.data.corrupt-1"), "an earlier one");
        EXPECT_TRUE(Logged("mapsData.data is damaged")) << (log.empty() ? "" : log[0]);
        EXPECT_TRUE(Logged(c.reason)) << (log.empty() ? "" : log[0]);
        EXPECT_TRUE(Logged("kept as mapsData.data.corrupt-2"));

        // The game goes on as with no file: the next store makes a new one.
        handler.OverwriteMapSave(std::make_shared<MapData>("Giza"));
        // The first load had moved the damaged file away, so the store creates a fresh one with
        // just the new record.
        ASSERT_TRUE(SaveLoad::LoadMapData());
        EXPECT_EQ(SaveLoad::LoadMapData()->size(), 1u);
    }
}

TEST_F(SaveLoadTest, KeepsADamagedStatisticsFileAside) {
    // The bytes are a valid, empty maps list, so it is the kind of record that is refused here and
    // not the encoding.
    dir.Write("stats.data", RecordCodec::EncodeMaps({}));  // the other file's record
    EXPECT_FALSE(SaveLoad::LoadStats());
    EXPECT_EQ(Files(), std::vector<std::string>{"stats.data.corrupt-1"});
    EXPECT_TRUE(Logged("stats.data is damaged (it holds the maps list"));
    // The second load finds no file and must not produce a corrupt-2.
    EXPECT_FALSE(SaveLoad::LoadStats());  // now simply missing
    EXPECT_EQ(Files(), std::vector<std::string>{"stats.data.corrupt-1"});
}

// A file that decodes is used as far as it makes sense, with a line for each value left out,
// and stays where it is.
TEST_F(SaveLoadTest, UsesWhatMakesSenseOfASoundFileAndLogsTheRest) {
    // The samples hold values that the codec keeps but the game cannot use, so they are saved as
    // they are and judged on loading.
    ASSERT_TRUE(SaveLoad::SaveMapData(testing::SampleMaps()));
    ASSERT_TRUE(SaveLoad::SaveStats(testing::SampleStats()));
    const auto maps = SaveLoad::LoadMapData();
    ASSERT_TRUE(maps);
    ASSERT_EQ(maps->size(), 5u);
    const MapData& giza = *maps->at(0);
    ASSERT_TRUE(giza.GetMapProgressData());
    // The list itself remains and just the unusable towers are dropped from it; the iron maidens
    // of the same match are kept.
    EXPECT_TRUE(giza.GetMapProgressData()->towersData->empty())
        << "targeting mode 0, upgrade level 3 and a missing kind are each left out";
    EXPECT_EQ(giza.GetMapProgressData()->ironMaidens->size(), 2u);
    EXPECT_EQ(giza.GetHighScore(), 98765);
    // The smallest positive float is odd but valid, so it must not be rounded to 0 along with the
    // values below.
    EXPECT_EQ(maps->at(3)->GetSurvivalHighScore(), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(maps->at(3)->GetSurvivalScore(), 0) << "an infinite time reads as 0";
    EXPECT_EQ(maps->at(4)->GetSurvivalHighScore(), 0) << "NaN reads as 0";
    EXPECT_EQ(maps->at(4)->GetSurvivalScore(), 0) << "a negative time reads as 0";
    EXPECT_EQ(maps->at(4)->GetMapProgressData(), nullptr) << "money below 0: a new match";
    EXPECT_EQ(maps->at(4)->GetHighScore(), INT32_MAX) << "the rest of the record is kept";
    // Each line names the map and, for a tower, its index in the file, so index 2 is still
    // reported as 2 after the first two were left out.
    for (const char* line : {"map Giza: towersData[0]: targetingMode 0",
                             "map Giza: towersData[1]: secondUpgradePathLevel 3",
                             "map Giza: towersData[2]: towerType absent", "map Oasis",
                             "map Thebes: the saved match is not used (money -2147483648"}) {
        EXPECT_TRUE(Logged(line)) << line;
    }

    const auto stats = SaveLoad::LoadStats();
    ASSERT_TRUE(stats);
    // Negative counters become 0 one by one; damageDealt keeps its 2,000,000,000.
    EXPECT_EQ(stats->totalMoneySpent, 0);
    EXPECT_EQ(stats->ironMaidensUsed, 0);
    EXPECT_EQ(stats->damageDealt, 2'000'000'000);
    EXPECT_TRUE(Logged("totalMoneySpent -40 is negative"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"mapsData.data", "stats.data"}))
        << "nothing is set aside";
}

}  // namespace
}  // namespace dw
