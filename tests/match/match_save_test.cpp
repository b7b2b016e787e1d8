// Saving a campaign match after every round and rebuilding it when the map opens again.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "devtools/match_script.h"
#include "match/match_fixture.h"
#include "persistence/save_load.h"
#include "persistence/tower_data.h"
#include "platform/log.h"
#include "towers/tower.h"
#include "waves/round_info.h"

namespace dw::testing {
namespace {

// Plays one round that spawns nothing ("Z" is no enemy), to its end.
void PlayEmptyRound(MatchFixture& m) {
    // Filling 100 entries gives the same line whatever round is due, so the helper works at round
    // 1 as well as at round 60. The lines are set on each call because m.rounds() looks the
    // controller up in the current scene, and after a Reopen that is the newly loaded one.
    m.rounds().parsedLines.assign(100, "1Z1");
    m.gc().PlayButtonClick();
    // Gives up without a failure after 300 frames, so a round that hangs shows only in what the
    // caller checks afterwards, such as the stored round number.
    for (int i = 0; i < 60 * 5 && m.gc().roundInProgress; ++i) m.game.Frame();
}

// Opens the map again in the same game (and data folder), as leaving and coming back does.
GameController& Reopen(MatchFixture& m, const std::string& map = "Testmap") {
    // Loading by name runs the builder that the fixture registered, so the map must be the one the
    // fixture was made with. A GameController reference taken before this call belongs to the
    // scene being left; go on with the returned one, and copy values to be compared beforehand.
    m.game.engine().LoadScene(map);
    // The fresh scene needs one frame for its Start calls, just as in the fixture's constructor,
    // before its state can be checked.
    m.game.Frame();
    return m.gc();
}

// Reads the save file again on each call instead of asking the running match, so the checks see
// what was really stored. Null means either that no list could be loaded or that the map has no
// record in it.
std::shared_ptr<MapData> StoredRecord(const std::string& map = "Testmap") {
    auto list = SaveLoad::LoadMapData();
    if (!list) return nullptr;
    // The list may hold null entries, which are passed over. The first record of that name is
    // returned, and the shared pointer keeps it alive after the list is gone.
    for (auto& r : *list)
        if (r && r->GetMapName() == map) return r;
    return nullptr;
}

TowerData Crossbow(float x, float y, int p1, int p2) {
    TowerData t;
    t.position = {x, y, 0};
    // A quaternion in x, y, z, w order. A turn of 45 degrees about z uses the half angle, 22.5
    // degrees: its sine 0.3827 is z and its cosine 0.9239 is w.
    t.rotation = {0, 0, 0.38268343f, 0.9238795f};  // 45 degrees
    t.towerType = std::string("Crossbow");
    // The kill count 17, targeting mode 3 and money made 12 all differ, so a save that mixed up
    // two of these fields would be noticed.
    t.killCount = 17;
    t.firstUpgradePathLevel = p1;
    t.secondUpgradePathLevel = p2;
    t.targetingMode = 3;
    t.moneyMade = 12;
    return t;
}

// Goes through the full cycle: change the match, let round ends store it, load the map anew and
// compare the rebuilt match with the values noted before.
TEST(MatchSave, ARoundEndStoresTheMatchAndTheMapResumesAtTheNextRound) {
    MatchFixture m({.difficulty = "hard"});
    GameController& gc = m.gc();
    // These counters and the alternating flag are set by hand, so finding them again after the
    // reload shows that they came from the save and not from a new match.
    gc.freeCatapults = 2;
    gc.treasuresFound = 3;
    gc.alternating = true;
    gc.SpawnTower(Crossbow(-2, 1.5f, 1, 0), {-2, 1.5f, 0});
    // A match starts at round 1 and the snapshot names the round to play next, so seven finished
    // rounds store 1 + 7 = 8. Nothing spawns in them, so the tower's kill count stays at 17 and
    // its money made at 12.
    for (int round = 0; round < 7; ++round) PlayEmptyRound(m);
    // Copied by value now, because gc refers to the controller of the scene that Reopen replaces.
    int money = gc.money, health = gc.health;
    auto record = StoredRecord();
    ASSERT_TRUE(record && record->GetMapProgressData());
    EXPECT_EQ(record->GetMapProgressData()->roundNumber, 8);
    EXPECT_FALSE(record->GetMapWon());

    GameController& again = Reopen(m);
    EXPECT_EQ(again.money, money);
    EXPECT_EQ(again.health, health);
    EXPECT_EQ(again.difficulty, "hard");
    EXPECT_EQ(m.rounds().roundNumber, 8);
    EXPECT_EQ(m.TextOf(again.roundText), "Round 8");
    EXPECT_EQ(again.freeCatapults, 2);
    EXPECT_EQ(again.treasuresFound, 3);
    EXPECT_TRUE(again.alternating);
    std::vector<Tower*> towers = again.GetTowers();
    ASSERT_EQ(towers.size(), 1u);
    Tower* t = towers[0];
    EXPECT_EQ(t->towerType(), "Crossbow");
    EXPECT_EQ(t->firstUpgradePathLevel, 1);
    EXPECT_EQ(t->killCount, 17);
    EXPECT_EQ(t->targetingMode, 3);
    EXPECT_EQ(t->moneyMade, 12);
    EXPECT_NEAR(t->transform().eulerZ(), 45, 0.01);
    // Levels 1 and 0 mean one upgrade bought on the first path and none on the second, so the
    // price is the base price plus that single upgrade cost.
    EXPECT_EQ(t->towerPrice,
              AttributeManager::crossbowBasePrice + AttributeManager::crossbow_P1U1_cost)
        << "the price is rebuilt by replaying the upgrades, without charging";
    EXPECT_TRUE(t->gameObject().CompareTag("tower"));

    // The first hint of a resumed match is that of its round.
    m.game.Advance(0.2f);
    // The hint index is zero-based, one less than the round: round 8 shows entry 7.
    auto* info = m.game.scene().Find("MainController")->GetComponent<RoundInfo>();
    EXPECT_EQ(m.TextOf(m.ui().infoScrollText), info->GetRoundsInfo(7));
}

TEST(MatchSave, TheSelectedTowerIsSavedLikeTheOthers) {
    MatchFixture m;
    m.gc().SpawnTower(Crossbow(-2, 1.5f, 0, 1), {-2, 1.5f, 0});
    m.gc().SpawnTower(Crossbow(2, -1.5f, 0, 0), {2, -1.5f, 0});
    // Gives one of the two towers the tag of a selected tower in place of the usual "tower" tag. A
    // save that gathered towers by the "tower" tag alone would store one, not two.
    m.gc().GetTowers()[0]->gameObject().SetTag("modifying");
    PlayEmptyRound(m);
    auto record = StoredRecord();
    ASSERT_TRUE(record && record->GetMapProgressData() && record->GetMapProgressData()->towersData);
    EXPECT_EQ(record->GetMapProgressData()->towersData->size(), 2u);
}

TEST(MatchSave, ADefeatKeepsTheScoreAndDropsTheMatch) {
    MatchFixture m;
    // The finished round puts a snapshot in the file first, so its absence after the defeat means
    // that the defeat removed it and not that none was ever written.
    PlayEmptyRound(m);
    m.gc().DealDamage(100000);
    auto record = StoredRecord();
    ASSERT_TRUE(record);
    EXPECT_GT(record->GetHighScore(), 0);
    EXPECT_EQ(record->GetMapProgressData(), nullptr);
    GameController& again = Reopen(m);
    EXPECT_FALSE(again.failed);
    EXPECT_EQ(m.rounds().roundNumber, 1) << "nothing to continue";
}

TEST(MatchSave, AWonMapCanBeContinuedInFreePlay) {
    MatchFixture m({.difficulty = "easy"});
    // Jumps straight to the round whose end wins the map at easy, so a single empty round is
    // enough for the victory.
    m.rounds().roundNumber = 60;
    PlayEmptyRound(m);
    ASSERT_TRUE(m.gc().won);
    auto record = StoredRecord();
    ASSERT_TRUE(record && record->GetMapProgressData());
    EXPECT_TRUE(record->GetMapWon());
    EXPECT_EQ(record->GetDifficultyWon(), std::optional<std::string>("easy"));
    GameController& again = Reopen(m);
    EXPECT_EQ(m.rounds().roundNumber, 61);
    // The flag on the controller belongs to the running match and starts out false again, while
    // the stored record keeps the map marked as won.
    EXPECT_FALSE(again.won);
    // Plays round 61, the first one beyond the victory, after which the snapshot must name 62.
    PlayEmptyRound(m);
    EXPECT_FALSE(again.won) << "free play never wins again";
    EXPECT_EQ(StoredRecord()->GetMapProgressData()->roundNumber, 62);
}

TEST(MatchSave, ARoundZeroSnapshotResumesAtRoundOne) {
    MatchFixture m({.beforeLoad = [] {
        // The snapshot is written by hand because playing does not produce it: the end of round 1
        // already stores 2. It has to be in the data folder before the map loads, hence
        // beforeLoad.
        MapProgressData p;
        p.health = 77;
        p.money = 999;
        p.roundNumber = 0;
        p.difficulty = std::string("medium");
        SaveLoad::SaveMapData(
            {std::make_shared<MapData>("Testmap", false, false, std::string("medium"), 100, p)});
    }});
    EXPECT_EQ(m.gc().health, 77);
    EXPECT_EQ(m.gc().money, 999);
    EXPECT_EQ(m.rounds().roundNumber, 1) << "round 0 resumes at round 1";
    EXPECT_EQ(m.TextOf(m.gc().roundText), "Round 0") << "and shows 0 until the round starts";
}

// Collects the log lines written while it lives.
class LogLines {
  public:
    LogLines() {
        // Each line is copied into a string, since the view need not stay valid after the call.
        // The sink holds a pointer to this object, so the object must stay where it is while the
        // sink is set.
        SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // Clears the sink and does not put an earlier one back, so two collectors must not overlap in
    // time.
    ~LogLines() { SetLogSink(nullptr); }
    // The lines that contain every one of the fragments.
    std::vector<std::string> With(std::initializer_list<std::string_view> fragments) const {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            // A line counts when it holds all the fragments, in whatever order. With no fragments
            // the flag stays true and every line is returned.
            bool all = true;
            for (std::string_view f : fragments) all = all && line.find(f) != std::string::npos;
            if (all) out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> lines;
};

// Records that decode cleanly but make no sense. Each must start a playable match: a snapshot
// whose own numbers fail gives a new match, a tower or iron maiden that fails is left out, and
// either way one log line names the map and the field, and the map keeps its other data.
TEST(MatchSave, HostileRecordsStartAPlayableMatch) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        // Receives a valid snapshot and breaks one thing in it, so the log line and the outcome
        // can be put down to that one field.
        std::function<void(MapProgressData&)> spoil;
        bool resumed;     // the saved match is used (else a new match starts)
        size_t towers;    // towers rebuilt
        const char* log;  // the field the log line names
    };
    // Needs the first entry to be present, since it follows both the list and the entry's pointer.
    // The null entry case therefore resets the slot itself.
    auto tower = [](MapProgressData& p) -> TowerData& { return *(*p.towersData)[0]; };
    // The snapshot has two towers and the tower cases spoil the first, so one is rebuilt. The iron
    // maiden case leaves both towers intact and expects 2. Where the whole snapshot is refused, no
    // tower is left.
    const std::vector<Case> cases = {
        {"NaN position", [&](auto& p) { tower(p).position[0] = kNaN; }, true, 1, "position"},
        {"infinite rotation", [&](auto& p) { tower(p).rotation[2] = kInf; }, true, 1, "rotation"},
        {"rotation of zero length",
         [&](auto& p) {
             tower(p).rotation = {0, 0, 0, 0};
         },
         true, 1, "rotation"},
        {"short position", [&](auto& p) { tower(p).position = {1}; }, true, 1, "position"},
        {"empty rotation", [&](auto& p) { tower(p).rotation.clear(); }, true, 1, "rotation"},
        {"off the play area",
         [&](auto& p) {
             tower(p).position = {40, 1, 0};
         },
         true, 1, "position"},
        {"unknown kind", [&](auto& p) { tower(p).towerType = "Trebuchet"; }, true, 1, "towerType"},
        {"no kind", [&](auto& p) { tower(p).towerType.reset(); }, true, 1, "towerType"},
        {"upgrade level 3", [&](auto& p) { tower(p).firstUpgradePathLevel = 3; }, true, 1,
         "firstUpgradePathLevel"},
        {"huge upgrade level", [&](auto& p) { tower(p).secondUpgradePathLevel = 2000000000; }, true,
         1, "secondUpgradePathLevel"},
        {"targeting mode 9", [&](auto& p) { tower(p).targetingMode = 9; }, true, 1,
         "targetingMode"},
        {"null tower entry", [&](auto& p) { (*p.towersData)[0].reset(); }, true, 1, "null"},
        {"iron maiden off the map",
         [&](auto& p) {
             p.ironMaidens = RecordList<Placeable>{Placeable{{0, 99, 0}}};
         },
         true, 2, "ironMaidens[0]"},
        {"round -5", [](auto& p) { p.roundNumber = -5; }, false, 0, "roundNumber -5"},
        {"round 101", [](auto& p) { p.roundNumber = 101; }, false, 0, "roundNumber 101"},
        {"negative money", [](auto& p) { p.money = -1; }, false, 0, "money -1"},
        {"no health left", [](auto& p) { p.health = 0; }, false, 0, "health 0"},
        {"negative health lost", [](auto& p) { p.healthLost = -10; }, false, 0, "healthLost"},
        {"unknown difficulty", [](auto& p) { p.difficulty = "nightmare"; }, false, 0, "difficulty"},
        {"negative free counter", [](auto& p) { p.freeCamps = -3; }, false, 0, "freeCamps -3"},
        {"huge treasure count", [](auto& p) { p.treasuresFound = INT32_MAX; }, false, 0,
         "treasuresFound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be created before the fixture, whose constructor loads the map and so brings about
        // the log line looked for below.
        LogLines log;
        MatchFixture m({.beforeLoad = [&] {
            MapProgressData p;
            p.health = 77;
            p.money = 999;
            p.roundNumber = 8;
            // The snapshot says hard while the fixture runs at its default, medium. That makes a
            // refused snapshot recognisable by its starting values.
            p.difficulty = std::string("hard");
            p.towersData =
                RecordList<TowerData>{Crossbow(-2, 1.5f, 1, 0), Crossbow(2, -1.5f, 0, 2)};
            c.spoil(p);
            auto record =
                std::make_shared<MapData>("Testmap", true, false, std::string("hard"), 4321, p);
            // The best survival time and the won challenge, like the high score 4321 above, lie
            // outside the snapshot and must outlast its refusal.
            record->SetSurvivalHighScore(99.5f);
            record->SetChallengeWon(3);
            SaveLoad::SaveMapData({record});
        }});
        GameController& gc = m.gc();
        // Taken before a round is played, so just the lines from loading count. Exactly one is
        // wanted: a silent repair fails the check, and so does a problem reported twice.
        const auto lines = log.With({"Testmap", c.log});
        EXPECT_EQ(lines.size(), 1u) << "one line naming the map and the field";
        if (c.resumed) {
            EXPECT_EQ(gc.money, 999);
            EXPECT_EQ(m.rounds().roundNumber, 8);
            EXPECT_EQ(gc.GetTowers().size(), c.towers);
        } else {
            // Medium comes from the fixture's options, not from the refused snapshot, so nothing
            // of that snapshot may leak into the new match.
            EXPECT_EQ(gc.money, AttributeManager::mediumStartingMoney) << "a new match";
            EXPECT_EQ(gc.health, AttributeManager::mediumStartingHealth);
            EXPECT_EQ(m.rounds().roundNumber, 1);
            EXPECT_TRUE(gc.GetTowers().empty());
        }
        // Asks the handler in memory here; the file itself is read again after the round below.
        auto record = gc.GetProgressHandler()->GetMapsData("Testmap");
        ASSERT_TRUE(record) << "the map's record stays";
        EXPECT_EQ(record->GetHighScore(), 4321);
        EXPECT_TRUE(record->GetMapWon());
        EXPECT_FLOAT_EQ(record->GetSurvivalHighScore(), 99.5f);
        EXPECT_EQ(record->GetChallengesWon()->count(3), 1u);

        // Playable: a round runs to its end and the match saves again.
        const int next = m.rounds().roundNumber;
        PlayEmptyRound(m);
        // PlayEmptyRound returns quietly when its frames run out, so this is the check that
        // catches a round that never ends.
        EXPECT_FALSE(gc.roundInProgress) << "the round ended";
        EXPECT_FALSE(gc.failed);
        ASSERT_TRUE(StoredRecord() && StoredRecord()->GetMapProgressData());
        // A resumed match goes from 8 to 9 and a new one from 1 to 2.
        EXPECT_EQ(StoredRecord()->GetMapProgressData()->roundNumber, next + 1);
    }
}

TEST(MatchSave, TheBestSurvivalTimeAndWonChallengesSurviveCampaignSaves) {
    MatchFixture m({.beforeLoad = [] {
        // The record starts without a snapshot, so the round end has to add one to it and keep the
        // other two values, not write a fresh record over them.
        auto record = std::make_shared<MapData>("Testmap");
        record->SetSurvivalHighScore(321.5f);
        record->SetChallengeWon(4);
        SaveLoad::SaveMapData(MapDataList{record});
    }});
    PlayEmptyRound(m);
    auto record = StoredRecord();
    ASSERT_TRUE(record);
    EXPECT_FLOAT_EQ(record->GetSurvivalHighScore(), 321.5f);
    // The set of won challenges can be absent, so it is checked before it is followed.
    ASSERT_TRUE(record->GetChallengesWon());
    EXPECT_EQ(record->GetChallengesWon()->count(4), 1u);
}

TEST(MatchSave, SurvivalStoresOnlyANewBestTime) {
    MatchFixture m({.survival = true});
    GameController& gc = m.gc();
    // The time is set directly, as the result of a survival match. The first call finds no earlier
    // best and stores 50; the second compares 50 with 50 and must refuse.
    gc.survivalTime = 50;
    EXPECT_TRUE(gc.SaveSurvivalScore());
    EXPECT_FALSE(gc.SaveSurvivalScore()) << "an equal time is not a new best";
    EXPECT_FLOAT_EQ(StoredRecord()->GetSurvivalHighScore(), 50);
    EXPECT_EQ(StoredRecord()->GetMapProgressData(), nullptr) << "survival never stores a match";
    // Even a direct call of the campaign save must leave the record without a snapshot in this
    // mode.
    gc.Save();
    EXPECT_EQ(StoredRecord()->GetMapProgressData(), nullptr);
}

// Place towers by script, play rounds at 3x, leave, come back and continue.
TEST(MatchSave, AScriptedMatchContinuesWhereItWasLeft) {
    MatchFixture m({.difficulty = "medium"});
    // Runs one script to its end on the same match and returns its output lines, so a second
    // script can go on after the map was reopened. It allows far more frames than the fixture's
    // PlayScript, 54,000 against 3,600.
    auto run = [&](const std::string& text) {
        auto script = MatchScript::Parse(text, nullptr);
        std::vector<std::string> out;
        script->output = [&](const std::string& line) { out.push_back(line); };
        MatchScript::Status st = MatchScript::Status::Running;
        for (int i = 0; i < 60 * 900 && st == MatchScript::Status::Running; ++i) {
            st = script->Tick(m.game.engine());
            m.game.Frame();
        }
        // Also fails when the frames run out, because the status is then still Running.
        EXPECT_EQ(st, MatchScript::Status::Done) << script->error();
        return out;
    };
    // Two towers, then two rounds with a wait long enough for each, so the next round in the save
    // is 3.
    auto first =
        run("place Crossbow -6.3 1.0\nplace Crossbow -2.6 -1.2\nplay\nspeed 3\nwait "
            "70\nplay\nspeed 3\nwait 90\nstate\n");
    ASSERT_EQ(first.size(), 1u);
    auto stats = SaveLoad::LoadStats();
    ASSERT_TRUE(stats.has_value()) << "the statistics file is written";
    int money = m.gc().money, health = m.gc().health;
    // The sum of kills does not depend on the order in which the towers are rebuilt.
    int kills = 0;
    for (Tower* t : m.gc().GetTowers()) kills += t->killCount;
    ASSERT_EQ(m.gc().GetTowers().size(), 2u);

    GameController& again = Reopen(m, "Testmap");
    EXPECT_EQ(again.money, money);
    EXPECT_EQ(again.health, health);
    int killsAgain = 0;
    for (Tower* t : again.GetTowers()) killsAgain += t->killCount;
    EXPECT_EQ(killsAgain, kills);
    auto second = run("state\n");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].find("\"nextRound\":3"), std::string::npos) << second[0];
}

}  // namespace
}  // namespace dw::testing
