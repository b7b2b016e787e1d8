/*
 * Holds the save codec against stored sample files in both directions: encoded samples must equal
 * the files' bytes, and decoded files must give the samples' values. A decode result carries
 * either content, which is a map list or statistics, or an error with a flag for a wrong root.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "persistence/record_codec.h"
#include "save_samples.h"

namespace dw {
namespace {

// Files written by Mono's BinaryFormatter from the C# classes of tests/interop, with the same
// values as save_samples.h (tests/interop/SaveInterop.cs writes them; scripts/interop checks
// that they still come out so).
std::string MonoFile(const std::string& name) {
    const std::string path = std::string(DW_RESOURCE_DIR) + "/../tests/persistence/data/" + name;
    // Binary mode keeps the platform from translating line ends, which would spoil the byte
    // comparison.
    std::ifstream in(path, std::ios::binary);
    // A missing file fails the test here, but the function still returns, with an empty string.
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(MonoFiles, OurWriterMatchesMonoByteForByteOnSimpleFiles) {
    EXPECT_EQ(RecordCodec::EncodeMaps({}), MonoFile("mono_maps_empty.data"));
    EXPECT_EQ(RecordCodec::EncodeStats(testing::SampleStats()), MonoFile("mono_stats.data"));
}

TEST(MonoFiles, LoadToTheValuesMonoWrote) {
    const SaveDecodeResult r = RecordCodec::Decode(MonoFile("mono_maps_several.data"));
    ASSERT_TRUE(r.content) << r.error;
    const MapDataList& maps = std::get<MapDataList>(*r.content);
    const MapDataList expected = testing::SampleMaps();
    ASSERT_EQ(maps.size(), expected.size());
    for (size_t i = 0; i < maps.size(); ++i) {
        // Records are compared through their encoded bytes, one at a time, so that a failure names
        // its index. The size check above keeps both lists in range.
        EXPECT_EQ(RecordCodec::EncodeMaps({maps[i]}), RecordCodec::EncodeMaps({expected[i]})) << i;
    }
    const SaveDecodeResult stats = RecordCodec::Decode(MonoFile("mono_stats.data"));
    ASSERT_TRUE(stats.content) << stats.error;
    EXPECT_EQ(std::get<Stats>(*stats.content), testing::SampleStats());
}

TEST(MonoFiles, LoadShapesOnlyDotNetMakes) {
    const SaveDecodeResult r = RecordCodec::Decode(MonoFile("mono_maps_dotnet_shapes.data"));
    ASSERT_TRUE(r.content) << r.error;
    const MapDataList& maps = std::get<MapDataList>(*r.content);
    ASSERT_EQ(maps.size(), 12u);
    EXPECT_EQ(maps[0]->GetMapName(), "Karnak");
    EXPECT_EQ(maps[0]->GetChallengesWon(), std::set<int32_t>{});  // emptied after use
    const MapData& abu = *maps[1];
    EXPECT_EQ(abu.GetMapName(), "Abu Simbel");
    EXPECT_EQ(abu.GetDifficultyWon(), "Abu Simbel");  // one string instance, shared
    EXPECT_EQ(abu.GetChallengesWon()->size(), 40u);
    // The set is ordered, so its first element is the smallest id.
    EXPECT_EQ(*abu.GetChallengesWon()->begin(), -100);
    ASSERT_TRUE(abu.GetMapProgressData()->towersData);
    EXPECT_EQ(abu.GetMapProgressData()->towersData->size(), 3u);
    // The same text as the map name and the won difficulty: each reference to the shared string
    // must resolve to its full value.
    EXPECT_EQ(abu.GetMapProgressData()->towersData->at(0)->towerType, "Abu Simbel");
    EXPECT_EQ(abu.GetMapProgressData()->ironMaidens->size(), 5u);
    EXPECT_EQ(maps[11]->GetMapName(), "filler 19");

    const SaveDecodeResult wrong = RecordCodec::Decode(MonoFile("mono_wrong_root.data"));
    EXPECT_FALSE(wrong.content);
    EXPECT_TRUE(wrong.wrongRoot) << wrong.error;
}

}  // namespace
}  // namespace dw
