// The challenge tables of the map files and the shared names: what loads, what is refused with
// its field, and that the shipped tables and names load.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "content/challenge_table.h"
#include "content/map_file.h"
#include "platform/resources.h"
#include "testkit/temp_dir.h"

namespace dw {
namespace {

using nlohmann::json;

// One entry that loads as it stands. Only `reverse` is a parameter, because its right value
// depends on the entry's place in the table; the tests change the other members afterwards.
json GoodChallenge(bool reverse) {
    return {{"money", 500},       {"wave", "10A50 P20 2C40"},
            {"sandstorm", -1},    {"ironMaiden", 2},
            {"ironMaidenDmg", 0}, {"autoStart", 0},
            {"reverse", reverse}, {"crossbow", 0},
            {"quarry", -1},       {"melee", 2},
            {"slingshot", -1},    {"flamethrower", -1},
            {"catapult", -1},     {"camp", -1},
            {"dualBlaster", -1},  {"warship", -1},
            {"minigun", -1}};
}

// The loader wants exactly kChallengeCount entries with `reverse` set on kReversedChallengeId
// alone, so the table is built by id and not as copies of one entry.
json GoodTable() {
    json table = json::array();
    for (size_t id = 0; id < kChallengeCount; ++id)
        table.push_back(GoodChallenge(static_cast<int>(id) == kReversedChallengeId));
    return table;
}

// The map around the table loads without it, as AMapWithoutATableOffersNone shows, so a refusal in
// these tests comes from the table.
json MapWith(const json& table) {
    json map = {{"name", "T"},
                {"roadA", {{-9.5, 0}, {6, 0}, {6, 6}}},
                {"arrow", {{"position", {-8, 0.5}}}}};
    map["challenges"] = table;
    return map;
}

TEST(ChallengeTable, ReadsEveryMember) {
    json table = GoodTable();
    // These values differ from those of GoodChallenge, and entry 3 differs from its neighbours, so
    // a member left at the common value or taken from another entry shows up below.
    table[3]["money"] = 0;
    table[3]["wave"] = "P10 3H90";
    table[3]["sandstorm"] = 2;
    table[3]["ironMaidenDmg"] = 40;
    table[3]["autoStart"] = 2.5;
    table[3]["camp"] = 1;
    std::string error;
    auto parsed = ParseMapFile(MapWith(table).dump(), &error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_EQ(parsed->challenges.size(), kChallengeCount);
    const Challenge& c = parsed->challenges[3];
    EXPECT_EQ(c.money, 0);
    EXPECT_EQ(c.wave, "P10 3H90");
    EXPECT_EQ(c.sandstorm, 2);
    EXPECT_EQ(c.ironMaiden, 2);
    EXPECT_EQ(c.ironMaidenDmg, 40);
    // A fraction is kept here, whereas money of 10.5 is refused as not whole.
    EXPECT_FLOAT_EQ(c.autoStart, 2.5f);
    EXPECT_FALSE(c.reverse);
    EXPECT_EQ(c.crossbow, 0);
    EXPECT_EQ(c.melee, 2);
    EXPECT_EQ(c.camp, 1);
    // Tower looks the count up by tower kind and must agree with the member of the same name, here
    // camp with 1.
    EXPECT_EQ(c.Tower(TowerKindId::Camp), 1);
    EXPECT_EQ(c.minigun, -1);
    EXPECT_TRUE(parsed->challenges[kReversedChallengeId].reverse);
    // ParseMapFile sees only the map's own text; the names are joined in when LoadMapFile loads
    // the map.
    EXPECT_TRUE(c.name.empty()) << "the names come from challenges.json";
}

TEST(ChallengeTable, AMapWithoutATableOffersNone) {
    json map = MapWith(GoodTable());
    // Leaving the key out is allowed and gives an empty list; a table that is present must be
    // complete.
    map.erase("challenges");
    std::string error;
    auto parsed = ParseMapFile(map.dump(), &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(parsed->challenges.empty());
}

// Each fault is refused when the file loads, and the message names the field.
TEST(ChallengeTable, RefusesFaultsNamingTheField) {
    struct Case {
        const char* name;
        // Gets the whole table rather than one entry, so that a row can also change its length or
        // replace it by something that is no list.
        std::function<void(json&)> spoil;
        const char* error;
    };
    // Each row spoils one thing in a table that otherwise loads, so the message can only be about
    // that. Several rows sit right beside a limit: -2 where -1 is the least, 5001 enemies where
    // 5000 are allowed, seven entries instead of eight. 1e12 is a whole number that no 32-bit int
    // holds, and it must still be reported as out of range. "10a50" decodes as a round script and
    // fails only because a small letter names no enemy.
    const Case cases[] = {
        {"missing member", [](json& t) { t[3].erase("crossbow"); },
         "challenges[3].crossbow: missing"},
        {"missing wave", [](json& t) { t[0].erase("wave"); }, "challenges[0].wave: missing"},
        {"unknown member", [](json& t) { t[2]["crosbow"] = 0; },
         "challenges[2].crosbow: not a member of a challenge"},
        {"negative money", [](json& t) { t[1]["money"] = -5; },
         "challenges[1].money: must be between 0 and 1000000"},
        {"money not whole", [](json& t) { t[1]["money"] = 10.5; },
         "challenges[1].money: must be a whole number"},
        {"money a text", [](json& t) { t[1]["money"] = "500"; },
         "challenges[1].money: expected a number"},
        {"free count below -1", [](json& t) { t[4]["melee"] = -2; },
         "challenges[4].melee: must be between -1 and 100"},
        {"free count huge", [](json& t) { t[4]["ironMaiden"] = 1e12; },
         "challenges[4].ironMaiden: must be between -1 and 100"},
        {"auto start negative", [](json& t) { t[5]["autoStart"] = -1; },
         "challenges[5].autoStart: must be between 0 and 3600"},
        {"damage negative", [](json& t) { t[5]["ironMaidenDmg"] = -3; },
         "challenges[5].ironMaidenDmg: must be between 0"},
        {"reverse not a flag", [](json& t) { t[7]["reverse"] = 1; },
         "challenges[7].reverse: expected true or false"},
        {"reverse on another id", [](json& t) { t[2]["reverse"] = true; },
         "challenges[2].reverse: must be true for challenge 7 and false for every other"},
        {"challenge 7 not reversed", [](json& t) { t[7]["reverse"] = false; },
         "challenges[7].reverse: must be true for challenge 7"},
        {"wave without a duration", [](json& t) { t[3]["wave"] = "10A50 3C"; },
         "challenges[3].wave: spawn group without a duration: \"3C\""},
        {"wave with a doubled space", [](json& t) { t[3]["wave"] = "10A50  3C40"; },
         "challenges[3].wave: empty token"},
        {"empty wave", [](json& t) { t[3]["wave"] = ""; }, "challenges[3].wave: empty script"},
        {"wave of no enemy", [](json& t) { t[3]["wave"] = "10a50"; },
         "challenges[3].wave: 'a' is no enemy letter"},
        {"wave of too many enemies", [](json& t) { t[3]["wave"] = "5001A50"; },
         "challenges[3].wave: more than 5000 enemies"},
        {"wave not a text", [](json& t) { t[3]["wave"] = 7; },
         "challenges[3].wave: expected a round script"},
        {"seven challenges", [](json& t) { t.erase(t.size() - 1); },
         "challenges: 7 entries, want exactly 8"},
        {"entry not an object", [](json& t) { t[6] = 3; }, "challenges[6]: expected an object"},
        {"not a list", [](json& t) { t = json::object(); }, "challenges: expected a list"},
    };
    for (const Case& c : cases) {
        // Built anew for each row; otherwise the faults would pile up and an earlier one could be
        // reported in place of the row's own.
        json table = GoodTable();
        c.spoil(table);
        std::string error;
        auto parsed = ParseMapFile(MapWith(table).dump(), &error);
        EXPECT_FALSE(parsed) << c.name << " loaded";
        // Searched for anywhere in the message, so a row may give only part of it: the one for
        // ironMaidenDmg leaves the upper limit open.
        EXPECT_NE(error.find(c.error), std::string::npos)
            << c.name << ": wanted \"" << c.error << "\", got \"" << error << "\"";
    }
}

// Goes through LoadMapFile, which takes the map and the shared names from the resource root. A
// fault in either file refuses the map, and the message must say which of the two is to blame.
TEST(ChallengeTable, LoadingNamesTheFileAndGivesTheNames) {
    testing::TempDir resources;
    json texts = json::array();
    for (size_t id = 0; id < kChallengeCount; ++id)
        texts.push_back({{"name", "C" + std::to_string(id)}, {"description", "about it"}});
    resources.Write("challenges.json", texts.dump());
    resources.Write("maps/Good.json", MapWith(GoodTable()).dump());
    // A copy, so Good.json and the table behind it stay as they are while entry 3 of this one is
    // spoiled.
    json bad = GoodTable();
    bad[3]["money"] = -1;
    resources.Write("maps/Bad.json", MapWith(bad).dump());
    // From here on resources are looked up in the temporary directory, so the files must be
    // written under the same relative names as the shipped ones.
    Resources::SetRoot(resources.Path());

    std::string error;
    auto good = LoadMapFile("Good", &error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->challenges[5].name, "C5");
    EXPECT_EQ(good->challenges[5].description, "about it");
    EXPECT_FALSE(LoadMapFile("Bad", &error));
    // The file name is put in front of the message that ParseMapFile gives for the same fault.
    EXPECT_NE(error.find("maps/Bad.json: challenges[3].money: must be"), std::string::npos)
        << error;

    // Good.json is unchanged and loaded a moment ago, so this refusal comes from the names alone.
    // It also requires that challenges.json is read again at each load and not kept from the
    // first.
    texts[2].erase("name");
    resources.Write("challenges.json", texts.dump());
    EXPECT_FALSE(LoadMapFile("Good", &error));
    EXPECT_NE(error.find("challenges.json: [2].name: missing"), std::string::npos) << error;
    // The root is shared state that outlasts this test, so it must not go on pointing at the
    // temporary directory: the shipped tests below load their files without setting a root.
    Resources::SetRoot({});
}

// Two separate refusals: a list that is sound in itself but has one entry instead of eight, and
// text that is not JSON at all.
TEST(ChallengeTexts, RefusesAListOfAnotherLength) {
    std::string error;
    EXPECT_FALSE(ParseChallengeTexts(R"([{"name": "A", "description": ""}])", &error));
    EXPECT_NE(error.find("1 entries, want exactly 8"), std::string::npos) << error;
    EXPECT_FALSE(ParseChallengeTexts("{", &error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

// Reads the real resources, so an edit to the shipped names or to the Cheops map can fail this
// test without any change in code.
TEST(ShippedChallenges, NamesLoadAndEveryTableOfAMapLoadsWithThem) {
    std::string error;
    auto texts = LoadChallengeTexts(&error);
    ASSERT_TRUE(texts) << error;
    // A name belongs to a challenge by its position in the list. Checking the first and the last
    // catches a reordered file; entry 7 has to be the reversed one, as the tables demand.
    EXPECT_EQ((*texts)[0].name, "Bolts Only");
    EXPECT_EQ((*texts)[7].name, "The Road Reversed");
    auto cheops = LoadMapFile("Cheops", &error);
    ASSERT_TRUE(cheops) << error;
    ASSERT_EQ(cheops->challenges.size(), kChallengeCount);
    // Compared with the list loaded separately above, so the text of entry 3 must have gone to
    // challenge 3 and not to a neighbour.
    EXPECT_EQ(cheops->challenges[3].name, (*texts)[3].name);
    EXPECT_FALSE(cheops->challenges[3].description.empty());
}

}  // namespace
}  // namespace dw
