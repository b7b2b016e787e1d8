/*
 * Checks the JSON form of save records and the command-line tool that converts between it and the
 * binary save format. Records go through Dump and Parse and are then compared as encoded bytes,
 * which also catches changes that float comparison hides. The tool is called in-process with
 * string streams and a temporary folder, and judged by its status, its two streams and the files
 * it leaves. The expected results come from the same encoder and dumper, so the layout of the JSON
 * text is pinned separately by a literal.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "persistence/record_codec.h"
#include "persistence/save_json.h"
#include "persistence/save_tool.h"
#include "save_samples.h"
#include "testkit/temp_dir.h"

namespace dw {
namespace {

// Picks the encoder by which alternative the variant holds, giving both kinds of content one
// comparable form. Bytes are compared because a NaN is unequal to itself as a float, while its
// encoding can still match. An empty map list that came back as Stats would go through the other
// encoder.
std::string Encode(const SaveContent& content) {
    if (const auto* maps = std::get_if<MapDataList>(&content))
        return RecordCodec::EncodeMaps(*maps);
    return RecordCodec::EncodeStats(std::get<Stats>(content));
}

TEST(SaveJson, RoundTripsEveryValueBitForBit) {
    for (const SaveContent& content :
         {SaveContent(testing::SampleMaps()), SaveContent(MapDataList{}),
          SaveContent(testing::SampleStats())}) {
        const std::string json = SaveJson::Dump(content);
        const SaveJson::ParseResult back = SaveJson::Parse(json);
        // Must be an ASSERT: the next line dereferences the content, which is empty after a failed
        // parse.
        ASSERT_TRUE(back.content) << back.error << "\n" << json;
        EXPECT_EQ(Encode(*back.content), Encode(content)) << json;
    }
}

TEST(SaveJson, FloatsReadBackToTheSameFloat) {
    // Every float whose bits step through the whole range, positive and negative.
    for (uint64_t bits = 0; bits < (uint64_t{1} << 32); bits += 0x3fffb1) {
        float f;
        // The loop counter has 64 bits so that it can pass 2^32 and end; a 32-bit one would wrap
        // around. The step is 4194225, just under 2^22, which gives 1025 patterns, about two for
        // each exponent. NaNs of both signs are among them, as their exponent also spans 2^23
        // patterns.
        const uint32_t b = static_cast<uint32_t>(bits);
        std::memcpy(&f, &b, 4);
        auto m = std::make_shared<MapData>("x");
        m->SetSurvivalHighScore(f);
        const SaveJson::ParseResult back = SaveJson::Parse(SaveJson::Dump(MapDataList{m}));
        ASSERT_TRUE(back.content) << back.error;
        const float g = std::get<MapDataList>(*back.content)[0]->GetSurvivalHighScore();
        uint32_t gb;
        // The comparison is on bits, since NaN != NaN would fail a correct result and -0.0f ==
        // 0.0f would pass a wrong one.
        std::memcpy(&gb, &g, 4);
        EXPECT_EQ(gb, b);
    }
}

TEST(SaveJson, WritesMembersUnderTheirNamesInStreamOrder) {
    auto m = std::make_shared<MapData>("Giza", true, false, "easy", 12, std::nullopt);
    // The ids go in as 9, -1 and are expected as -1, 9, so the output order is ascending and not
    // the order of the calls.
    m->SetChallengeWon(9);
    m->SetChallengeWon(-1);
    // 0.1f must be written as 0.1 and not as the longer decimal value of the nearest float.
    m->SetSurvivalHighScore(0.1f);
    // JSON has no number for infinity, so it is expected as a quoted string.
    m->SetSurvivalScore(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(SaveJson::Dump(MapDataList{m}),
              "[\n"
              "  {\n"
              "    \"mapName\": \"Giza\",\n"
              "    \"mapWon\": true,\n"
              "    \"mapFinished\": false,\n"
              "    \"currentDifficulty\": \"easy\",\n"
              "    \"difficultyWon\": \"easy\",\n"
              "    \"highScore\": 12,\n"
              "    \"survivalTime\": 0.1,\n"
              "    \"saveSurvivalTime\": \"-Infinity\",\n"
              "    \"mapProgressData\": null,\n"
              "    \"wonChallengeIds\": [\n"
              "      -1,\n"
              "      9\n"
              "    ]\n"
              "  }\n"
              "]\n");
    // Eight different values show which member each position ends up under.
    EXPECT_EQ(SaveJson::Dump(Stats{1, 2, 3, 4, 5, 6, 7, 8}),
              "{\n  \"enemiesKilled\": 1,\n  \"damageDealt\": 2,\n  \"totalMoneyEarned\": 3,\n"
              "  \"totalMoneySpent\": 4,\n  \"mapsCompleted\": 5,\n  \"timesFailed\": 6,\n"
              "  \"sandstormsUsed\": 7,\n  \"ironMaidensUsed\": 8\n}\n");
}

TEST(SaveJson, SaysWhatIsWrongWithBadJson) {
    const std::string good = SaveJson::Dump(testing::SampleMaps());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        // Edits a fresh copy of the good text, and just the first match, so the cases below hit
        // record 0 and, for tower members, tower 0. If the text is not found, the EXPECT names it
        // and replace then throws on the npos position.
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // Each entry pairs a bad text with the message it must cause, including the path to the faulty
    // value. 2147483648 is one above the largest int32, and 3.4028236e38 is far enough past the
    // largest float to round to infinity. An inserted list element becomes index 0. The last case
    // has both a wrong rotation and an unknown member, and expects the unknown member to be
    // reported.
    const std::pair<std::string, const char*> cases[] = {
        {"{", "not JSON"},
        {"\"text\"", "the file: expected an array of map records"},
        {"[1]", "[0]: expected an object"},
        {replaced("\"mapWon\": true", "\"mapWon\": 1"), "[0].mapWon: expected true or false"},
        {replaced("\"mapWon\": true", "\"mapWin\": true"), "[0]: unknown member \"mapWin\""},
        {replaced("\"mapWon\": true,", ""), "[0]: member \"mapWon\" is missing"},
        {replaced("\"highScore\": 98765", "\"highScore\": 2147483648"),
         "[0].highScore: out of the Int32 range"},
        {replaced("\"highScore\": 98765", "\"highScore\": 1.5"),
         "[0].highScore: expected an integer"},
        {replaced("\"survivalTime\": 512.75", "\"survivalTime\": 3.4028236e38"),
         "[0].survivalTime: out of the Single range"},
        {replaced("\"survivalTime\": 512.75", "\"survivalTime\": \"NaN:zz\""),
         "[0].survivalTime: expected a number"},
        {replaced("\"killCount\": 0", "\"killCount\": null"),
         "[0].mapProgressData.towersData[0].killCount: expected an integer"},
        {replaced("\"towerType\": \"Dual Blaster\"", "\"towerType\": 3"),
         "[0].mapProgressData.towersData[0].towerType: expected a string or null"},
        {replaced("\"wonChallengeIds\": [", "\"wonChallengeIds\": [\"a\","),
         "[0].wonChallengeIds[0]: expected an integer"},
        {replaced("\"rotation\": [", "\"rotation\": [\"x\","),
         "[0].mapProgressData.towersData[0].rotation[0]: expected a number"},
        {replaced("\"rotation\": [", "\"rotation\": 1, \"r\": ["),
         "[0].mapProgressData.towersData[0]: unknown member \"r\""},
    };
    for (const auto& [json, error] : cases) {
        const SaveJson::ParseResult r = SaveJson::Parse(json);
        EXPECT_FALSE(r.content) << error;
        // Looks for the message as a part of the error, so the parser may add text around it.
        EXPECT_NE(r.error.find(error), std::string::npos) << "error was \"" << r.error << "\"";
    }
}

class SaveToolTest : public ::testing::Test {
  protected:
    int Run(std::vector<std::string> args) {
        // Both streams are emptied first, so after a call they hold the output of that call alone.
        // A test that still needs earlier output has to save it before the next Run.
        out.str("");
        err.str("");
        return RunSaveTool(args, out, err);
    }
    std::string Path(const char* name) const { return (dir.Path() / name).string(); }

    dw::testing::TempDir dir;
    std::ostringstream out, err;
};

TEST_F(SaveToolTest, DumpsAndBuildsFiles) {
    const std::string maps = RecordCodec::EncodeMaps(testing::SampleMaps());
    dir.Write("mapsData.data", maps);
    ASSERT_EQ(Run({"dump", Path("mapsData.data")}), 0) << err.str();
    EXPECT_EQ(out.str(), SaveJson::Dump(testing::SampleMaps()));
    // Saves the dump before the next Run empties the stream; this file is also the input of the
    // build step.
    dir.Write("maps.json", out.str());
    ASSERT_EQ(Run({"build", Path("maps.json"), Path("rebuilt.data")}), 0) << err.str();
    EXPECT_NE(out.str().find("wrote a maps file of 5 records"), std::string::npos) << out.str();
    // Binary mode keeps the bytes exact for the comparison with the original encoding, which
    // closes the circle from save file to JSON and back.
    std::ifstream in(dir.Path() / "rebuilt.data", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), maps);

    MapDataList one = testing::SampleMaps();
    one.resize(1);
    dir.Write("one.json", SaveJson::Dump(one));
    ASSERT_EQ(Run({"build", Path("one.json"), Path("one.data")}), 0) << err.str();
    // The newline in the expected text matters: without it, "1 record" would also match "1
    // records".
    EXPECT_NE(out.str().find("wrote a maps file of 1 record\n"), std::string::npos) << out.str();
}

TEST_F(SaveToolTest, RefusesBadInputAndNeverLeavesAPartialFile) {
    const std::string maps = RecordCodec::EncodeMaps(testing::SampleMaps());
    // The first 100 bytes of a good file, so the data begins correctly and then breaks off.
    dir.Write("damaged.data", maps.substr(0, 100));
    dir.Write("bad.json", "[{\"mapName\": \"Giza\"}]");
    // Stands in the place the failing builds are told to write to, so a truncated or replaced file
    // can be detected afterwards.
    dir.Write("target.data", "the old file");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* error;
    };
    // Status 1 means that a well-formed command failed on its files, 2 that the command itself was
    // wrong: a missing output path, no arguments or an unknown verb. The JSON file given to dump
    // counts as a damaged save.
    const Case cases[] = {
        {{"dump", Path("damaged.data")}, 1, "damaged save file: byte 9"},
        {{"dump", Path("missing.data")}, 1, "cannot read"},
        {{"dump", Path("bad.json")}, 1, "damaged save file"},
        {{"build", Path("bad.json"), Path("target.data")}, 1, "[0]: member \"mapWon\" is missing"},
        {{"build", Path("missing.json"), Path("target.data")}, 1, "cannot read"},
        {{"build", Path("bad.json")}, 2, "usage"},
        {{}, 2, "usage"},
        {{"load", "x"}, 2, "usage"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.status) << c.error;
        EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
        // A failed run leaves standard output empty, so a redirected dump does not pick up error
        // text.
        EXPECT_TRUE(out.str().empty());
    }
    // One look after the loop covers both build cases aimed at this file, since nothing in between
    // writes the old text back.
    std::ifstream in(dir.Path() / "target.data", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old file");
}

}  // namespace
}  // namespace dw
