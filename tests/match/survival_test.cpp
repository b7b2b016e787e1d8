// Survival: the horde's lines on a fixed clock, its income, the clock's text, the record
// countdown and its announcement, the defeat that stops the horde, the developer's stored
// survival match and the survival fields of the match script's state.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/survival_content.h"
#include "match/match_fixture.h"
#include "persistence/map_data.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/render/animator.h"
#include "platform/resources.h"
#include "platform/ui/text.h"
#include "testkit/temp_dir.h"
#include "towers/tower.h"
#include "waves/round_text_helper.h"
#include "waves/survival_spawner.h"

namespace dw::testing {
namespace {

using Line = SurvivalSpawner::SurvivalEnemyProperty;

// Five bare floats in a row are easy to swap, so keep the order in mind: start, interval,
// decrease, floor, stop. MakeLine(30, 5, 0.1f, 1, 0) first spawns at 30 s, then waits 5 s between
// spawns, loses 0.1 s of that wait each second until it is 1 s, and never stops.
Line MakeLine(float start, float interval, float decrease, float floor, float stop) {
    Line l;
    l.enemyName = "ScarredMummy";
    l.spawnerStartingTime = start;
    l.spawnInterval = interval;
    l.spawnerTimeDecrease = decrease;
    l.spawnDurationMinimum = floor;
    l.stopSpawnerTime = stop;
    return l;
}

// A survival match whose horde is only the given lines: no round script, and no harm from the
// enemies that reach the road's end unless the test lets them through.
struct Horde {
    // Must stay declared before spawner: members are initialised in declaration order, and the
    // reference is taken from this match's controller.
    MatchFixture m{{.survival = true}};
    SurvivalSpawner& spawner;
    // The lines are swapped in before play is pressed, so the match never starts with the scene's
    // own ones. An empty list gives a survival match with a running clock and no enemies.
    explicit Horde(std::vector<Line> lines) : spawner(*m.gc().survivalSpawner) {
        spawner.enemyProperties = std::move(lines);
        spawner.roundController = nullptr;
        m.gc().godMode = true;
    }
    float Now() { return static_cast<float>(m.game.engine().clock().GameTime()); }
    // Plays `seconds` of game time frame by frame; the game time of every spawn.
    std::vector<float> Run(float seconds) {
        // A spawn is stamped with the time after the frame in which the request was counted, so
        // two spawns of one frame share a stamp. The loop ends on the first frame at or past the
        // target, so a run can overshoot by up to a frame. That is why the tests allow a frame or
        // two of slack.
        std::vector<float> at;
        const float until = Now() + seconds;
        while (Now() < until) {
            const int before = m.gc().spawnRequests;
            m.Steps(1);
            for (int i = before; i < m.gc().spawnRequests; ++i) at.push_back(Now());
        }
        return at;
    }
};

// One fixed step of the clock, the finest resolution at which a spawn can be timed here.
constexpr float kFrame = Clock::kFixedStep;

TEST(SurvivalSpawner, ALineStartsOnTimeAndItsIntervalShrinksEachSecondToTheFloor) {
    Horde h({MakeLine(30, 5, 0.1f, 1, 0)});
    // A reference into the spawner's own list, not a copy: the spawner shrinks the interval and
    // sets the started flag in place, and the checks below read them live.
    const Line& line = h.spawner.enemyProperties[0];
    const float begun = h.Now();
    h.m.gc().PlayButtonClick();
    // Stops one second short of the start time, so frame overshoot cannot bring the first spawn
    // into this window.
    std::vector<float> at = h.Run(29);
    EXPECT_TRUE(at.empty()) << "nothing before its start time";
    EXPECT_FALSE(line.spawned);
    EXPECT_FLOAT_EQ(line.spawnInterval, 5) << "a line not yet started keeps its interval";
    // Ends at about 30.5 s, which takes in the spawn at 30 s but not the next one, still several
    // seconds away.
    at = h.Run(1.5f);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0] - begun, 30, 2 * kFrame) << "the first spawn at the start time";
    // Each second takes 0.1 s off the interval, which the waiting spawn already obeys: a gap
    // lasts the interval in force when it ends.
    for (int second = 2; second <= 60; ++second) {
        const int before = h.m.gc().spawnRequests;
        h.Run(1);
        // The loop's count runs about half a second ahead of the line's age: second 2 ends near
        // 31.5 s, 1.5 s after the start. Expected is then 5 - 0.2 = 4.8, and the tolerance of 0.1
        // allows for one decrease more or less. From second 40 on the formula gives the floor of
        // 1.
        const float expected = std::max(1.0f, 5 - 0.1f * static_cast<float>(second));
        EXPECT_NEAR(line.spawnInterval, expected, 0.1f + 1e-4f) << second << " s after the start";
        EXPECT_LE(h.m.gc().spawnRequests - before, 1) << "at most one a second at this pace";
    }
    // Going from 5 to 1 takes 40 decreases of 0.1, and the loop has played 59 seconds, so the
    // floor was reached well before this check.
    EXPECT_FLOAT_EQ(line.spawnInterval, 1) << "down to the floor, and no further";
    at = h.Run(10);
    ASSERT_EQ(at.size(), 10u);
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_NEAR(at[i] - at[i - 1], 1, 2 * kFrame) << "gap " << i << " at the floor";
}

TEST(SurvivalSpawner, AStopTimeOfZeroNeverStopsAndOneOf120SpawnsNothingAfter120s) {
    struct Case {
        float stop;
        bool spawnsAfter120;
    };
    for (Case c : {Case{0, true}, Case{120, false}}) {
        // With no decrease the interval stays at 2 s and the expected counts are plain divisions:
        // 200 / 2 = 100 spawns without a stop, 120 / 2 = 60 with one. The checks allow one more or
        // less for the spawns at the edges.
        Horde h({MakeLine(0, 2, 0, 2, c.stop)});
        const float begun = h.Now();
        h.m.gc().PlayButtonClick();
        std::vector<float> at = h.Run(200);
        ASSERT_FALSE(at.empty());
        const float last = at.back() - begun;
        if (c.spawnsAfter120) {
            // With a spawn every 2 s, the last one must fall within the final 2 s of the 200
            // played.
            EXPECT_GT(last, 198 - 2 * kFrame) << "stop time " << c.stop;
            EXPECT_NEAR(static_cast<float>(at.size()), 100, 1) << "stop time " << c.stop;
        } else {
            // A spawn due at exactly 120 s may still come, and its stamp may be a frame late.
            EXPECT_LE(last, 120 + kFrame) << "stop time " << c.stop;
            EXPECT_NEAR(static_cast<float>(at.size()), 60, 1) << "stop time " << c.stop;
        }
    }
}

TEST(SurvivalSpawner, TheDefeatStopsEveryRoutineOfTheHorde) {
    // The second line begins at 5 s, so after the 10 s below both lines are running when the
    // defeat comes.
    Horde h({MakeLine(0, 0.5f, 0.1f, 0.2f, 0), MakeLine(5, 1, 0, 1, 0)});
    h.m.gc().PlayButtonClick();
    h.Run(10);
    const float interval = h.spawner.enemyProperties[0].spawnInterval;
    // Horde switched god mode on, which keeps harm from the match, so it has to go before the
    // damage. Dealing the whole remaining health then brings the defeat.
    h.m.gc().godMode = false;
    h.m.gc().DealDamage(h.m.gc().health);
    ASSERT_TRUE(h.m.gc().failed);
    // Taken after the defeat, so that spawns from before it do not count against the 30 s that
    // follow.
    const int spawned = h.m.gc().spawnRequests;
    const float clock = h.m.gc().survivalTime;
    h.Run(30);
    EXPECT_EQ(h.m.gc().spawnRequests, spawned) << "no line spawns after the defeat";
    EXPECT_FLOAT_EQ(h.spawner.enemyProperties[0].spawnInterval, interval) << "nor shrinks";
    EXPECT_FLOAT_EQ(h.m.gc().survivalTime, clock) << "the clock stands";
}

TEST(SurvivalSpawner, EveryLineNamesAKindAndStartsOnce) {
    std::vector<Line> lines = SurvivalLines();
    ASSERT_FALSE(lines.empty());
    // Play is never pressed in this match, so the request counter moves only through the direct
    // calls below.
    MatchFixture m({.survival = true});
    for (const Line& l : lines) {
        const int before = m.gc().spawnRequests;
        m.gc().SpawnEnemy(l.enemyName);
        EXPECT_EQ(m.gc().spawnRequests, before + 1) << l.enemyName;
        // Both must be above zero: the interval is the wait between two spawns, and the floor is
        // the value it may shrink to.
        EXPECT_GT(l.spawnInterval, 0) << l.enemyName;
        EXPECT_GT(l.spawnDurationMinimum, 0) << l.enemyName;
    }
    // Compares the number of lines only; their contents are not checked against each other.
    EXPECT_EQ(m.gc().survivalSpawner->enemyProperties.size(), lines.size())
        << "the scene's spawner carries the lines";
}

TEST(SurvivalSpawner, TheShippedRoundScriptIsWellFormedAndAMalformedOneIsReported) {
    std::string fault;
    EXPECT_FALSE(SurvivalSpawner::LoadScript(&fault).empty()) << fault;
    EXPECT_TRUE(fault.empty()) << fault;

    // The resource root is shared by the whole process and has to be put back at the end, or later
    // tests would read from the temporary folder. Only EXPECT checks stand between the switch and
    // the restore, since a failing ASSERT would return before it.
    const std::filesystem::path shipped = Resources::Root();
    TempDir dir;
    struct Case {
        const char* text;  // nullptr: no file
        const char* says;
    };
    // Each text breaks one rule: the two spaces in the second case leave an empty token between
    // them, "1A" has no number after its letter, and the Z in "3Z30" is not an enemy letter. Each
    // must give an empty script and a message naming both the file and the problem.
    for (Case c : {Case{nullptr, "cannot be read"}, Case{"P10  1A10\n", "empty token"},
                   Case{"1A\n", "duration"}, Case{"3Z30\n", "no enemy letter"}}) {
        // Clears what the previous case wrote, so that a case without text really finds no file.
        // Removing a file that is not there is no error.
        std::filesystem::remove(dir.Path() / "survivalSpawner.txt");
        if (c.text) {
            // The stream is a temporary, closed and flushed at the end of this statement, so the
            // text is on disk before LoadScript reads it.
            std::ofstream(dir.Path() / "survivalSpawner.txt") << c.text;
        }
        Resources::SetRoot(dir.Path());
        // Emptied for each case, so that a message left by the one before cannot satisfy the
        // checks.
        fault.clear();
        EXPECT_TRUE(SurvivalSpawner::LoadScript(&fault).empty()) << c.says;
        EXPECT_NE(fault.find("survivalSpawner.txt"), std::string::npos) << fault;
        EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
    }
    // Both characters of the line end have to go, or the last token would carry a stray carriage
    // return.
    std::ofstream(dir.Path() / "survivalSpawner.txt") << "P10 2B20\r\n";
    fault.clear();
    EXPECT_EQ(SurvivalSpawner::LoadScript(&fault), "P10 2B20") << "the file's line end is dropped";
    Resources::SetRoot(shipped);
}

// Survival's income: 1 gold a second of game time, faster at a higher game speed; the clock
// runs at the same pace.
TEST(SurvivalMoney, PaysEverySecondOfGameTime) {
    for (int speed : {1, 3}) {
        // Without lines no enemies come, so the gold counted below can only be the income of the
        // clock.
        Horde h({});
        h.m.gc().PlayButtonClick();
        h.m.gc().SetTimeScale(speed);
        const int money = h.m.gc().money;
        // Advance counts real seconds: at speed 3 the 10 s are 30 s of game time and pay 30 times
        // the rate. The extra half frame keeps rounding from leaving the last payment just outside
        // the window.
        h.m.game.Advance(10.0f + 0.5f / 60);
        EXPECT_EQ(h.m.gc().money - money, 10 * speed * AttributeManager::survivalMoneyPerSecond)
            << "speed " << speed;
        EXPECT_NEAR(h.m.gc().survivalTime, 10.0f * speed, 0.1f) << "speed " << speed;
    }
}

TEST(SurvivalClock, ShowsMinutesSecondsAndHundredths) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Hundredths are cut, not rounded: 75.678 shows 67. The value still seems to reach the nearest
    // millisecond first, as 59.9996 becomes a full minute. Hours are dropped, so 3725.5 leaves
    // 125.5 s, shown as 02:05:50, and 3600 shows zero.
    const Case cases[] = {
        {75.678f, "01:15:67"}, {3600, "00:00:00"},    {59.9996f, "01:00:00"}, {3725.5f, "02:05:50"},
        {0, "00:00:00"},       {0.0095f, "00:00:00"}, {0.0105f, "00:00:01"},
    };
    MatchFixture m({.survival = true});
    for (const Case& c : cases)
        EXPECT_EQ(m.gc().GetSurvivalTimerString(c.seconds), c.text) << c.seconds;
}

TEST(SurvivalClock, StandsBeforeTheHordeAndShowsTheTimeOnceItRuns) {
    Horde h({});
    // Five seconds pass without play being pressed, and neither the clock nor its text may move.
    h.m.Seconds(5);
    EXPECT_EQ(h.m.gc().survivalTime, 0);
    EXPECT_EQ(h.m.TextOf(h.m.gc().roundText), "00:00:00");
    h.m.gc().PlayButtonClick();
    h.m.Seconds(75.7f);
    EXPECT_NEAR(h.m.gc().survivalTime, 75.7f, 0.05f);
    // Only minutes and seconds are compared, as the hundredths depend on where the last frame
    // falls.
    EXPECT_EQ(h.m.TextOf(h.m.gc().roundText).substr(0, 6), "01:15:");
}

// The countdown to the best time: the round text's animation starts once, five seconds before
// the record, when there is a record above 5 s; at its end the scroll announces the new best.
TEST(SurvivalRecord, TheCountdownStartsOnceFiveSecondsBeforeTheRecord) {
    struct Case {
        float record;
        bool countsDown;
    };
    // A record of 5 sits on the limit and must not count down, just like having no record at all.
    // Only 100 does, from 95 s on.
    for (Case c : {Case{0, false}, Case{5, false}, Case{100, true}}) {
        Horde h({});
        GameController& gc = h.m.gc();
        gc.survivalTimeRecord = c.record;
        Animator& anim = *gc.roundTextAnimator;
        gc.PlayButtonClick();
        // This run and the next one of 0.2 s put the clock at 94.9 s and then 95.1 s, on either
        // side of the moment 100 - 5 = 95.
        h.m.Seconds(94.9f);
        EXPECT_NE(anim.currentState(), "SurvivalBestTimeCountdown") << c.record;
        EXPECT_FALSE(gc.survivalNewBestTime) << c.record;
        h.m.Seconds(0.2f);
        EXPECT_EQ(anim.currentState() == "SurvivalBestTimeCountdown", c.countsDown) << c.record;
        // The flag rises together with the countdown, five seconds before the record is really
        // passed, and stays down for the records that have no countdown.
        EXPECT_EQ(gc.survivalNewBestTime, c.countsDown) << c.record;
        h.m.Seconds(2);
        // Moves the animator off the countdown state, so that a second start during the next 200
        // s, which carry the clock far past the record, would show.
        anim.Play("Idle");
        h.m.Seconds(200);
        EXPECT_NE(anim.currentState(), "SurvivalBestTimeCountdown")
            << "record " << c.record << ": once per match";
    }
}

TEST(SurvivalRecord, TheCountdownEndsWithTheNewBestTime) {
    Horde h({});
    GameController& gc = h.m.gc();
    gc.survivalTimeRecord = 100;
    auto* helper = gc.roundText->gameObject().GetComponent<RoundTextHelper>();
    ASSERT_NE(helper, nullptr) << "the round text carries the record sounds";
    EXPECT_EQ(helper->gameController.Get(), &gc);
    gc.PlayButtonClick();
    // At 99 s the countdown that began at 95 s is still running, so nothing is announced yet. The
    // next 1.5 s carry the clock past its end at 100 s.
    h.m.Seconds(99);
    EXPECT_NE(h.m.TextOf(h.m.ui().infoScrollText), "New best time!");
    h.m.Seconds(1.5f);
    EXPECT_EQ(h.m.TextOf(h.m.ui().infoScrollText), "New best time!");
}

TEST(SurvivalState, TheScriptStateCarriesTheClockTheRecordAndTheLinesInSurvivalOnly) {
    {
        // After 10 s the first line has run for about 7 s and lost 0.5 s per second, so its
        // interval of 2 is down to the floor of 1. The second starts at 60 s, so it still has its
        // 4 s and is not started.
        Horde h({MakeLine(3, 2, 0.5f, 1, 0), MakeLine(60, 4, 0, 4, 0)});
        // 321.25 has an exact binary form, so it can be compared for equality after passing from
        // float to the state's double.
        h.m.gc().survivalTimeRecord = 321.25f;
        auto run = h.m.PlayScript("play\nwait 10\nstate\n");
        ASSERT_EQ(run.states.size(), 1u) << run.error;
        const nlohmann::json& s = run.states[0];
        EXPECT_NEAR(s["survivalTime"].get<double>(), 10, 0.05);
        EXPECT_EQ(s["survivalRecord"], 321.25);
        ASSERT_EQ(s["survivalLines"].size(), 2u);
        EXPECT_EQ(s["survivalLines"][0]["enemy"], "ScarredMummy");
        EXPECT_EQ(s["survivalLines"][0]["interval"], 1.0);
        EXPECT_EQ(s["survivalLines"][0]["started"], true);
        EXPECT_EQ(s["survivalLines"][1]["interval"], 4.0);
        EXPECT_EQ(s["survivalLines"][1]["started"], false);
    }
    // A match without the survival option leaves the fields out altogether instead of writing them
    // as null or zero.
    MatchFixture campaign;
    auto run = campaign.PlayScript("state\n");
    ASSERT_EQ(run.states.size(), 1u) << run.error;
    EXPECT_FALSE(run.states[0].contains("survivalTime"));
    EXPECT_FALSE(run.states[0].contains("survivalLines"));
}

// The developer's survival snapshot, stored inside the development editor and replayed at 20
// times speed without harm, after which the match stands as it was saved.
TEST(SurvivalSnapshot, SaveAndLoadRoundTripInsideTheEditorOnly) {
    // The editor flag is global to the process. The destructor takes it back even when a failing
    // ASSERT leaves the test early.
    struct EditorOn {
        EditorOn() { Application::SetEditor(true); }
        ~EditorOn() { Application::SetEditor(false); }
    };
    MatchFixture m({.survival = true});
    m.gc().survivalSpawner->enemyProperties = {MakeLine(0, 3, 0, 3, 0)};
    m.gc().survivalSpawner->roundController = nullptr;
    auto run = m.PlayScript("place Crossbow -3 1.5\nplay\nwait 12\n");
    ASSERT_EQ(run.status, MatchScript::Status::Done) << run.error;
    GameController& gc = m.gc();
    gc.SaveSurvival();
    EXPECT_EQ(gc.GetProgressHandler()->GetMapsData("Testmap_survival"), nullptr)
        << "outside the editor nothing is stored";
    // Noted before the save with no frame in between, so these are exactly the values the snapshot
    // must hold.
    const float time = gc.survivalTime;
    const int money = gc.money, health = gc.health;
    {
        // The inner scope ends the editor mode right after the save, because the first replay
        // below has to run outside the editor.
        EditorOn editor;
        gc.SaveSurvival();
    }
    auto record = gc.GetProgressHandler()->GetMapsData("Testmap_survival");
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->GetSurvivalScore(), time);
    ASSERT_NE(record->GetMapProgressData(), nullptr);
    EXPECT_EQ(record->GetMapProgressData()->money, money);

    // The new scene brings its own controller, so gc must not be used past this point. A new
    // reference is fetched once a frame has run.
    m.game.engine().LoadScene("Testmap");
    m.game.Frame();
    GameController& again = m.gc();
    // The fresh scene carries its own horde again, so the single test line has to be put back
    // before the replay.
    again.survivalSpawner->enemyProperties = {MakeLine(0, 3, 0, 3, 0)};
    again.survivalSpawner->roundController = nullptr;
    // With no towers at the start, the one found after the replay begins must come from the
    // snapshot.
    ASSERT_TRUE(again.GetTowers().empty());
    again.StartRoutine(again.LoadSurvival());
    m.game.Frames(5);
    EXPECT_FALSE(again.survivalStarted) << "outside the editor nothing is replayed";
    // Stays in force to the end of the test, as the replay runs over the frames below.
    EditorOn editor;
    again.StartRoutine(again.LoadSurvival());
    m.game.Frame();
    EXPECT_TRUE(again.survivalStarted);
    EXPECT_TRUE(again.godMode);
    EXPECT_EQ(again.GetTimeScale(), 20);
    ASSERT_EQ(again.GetTowers().size(), 1u);
    // 12 s of game time at 20 times speed: well within a second of real frames.
    m.game.Frames(60);
    EXPECT_EQ(again.GetTimeScale(), 1);
    EXPECT_FALSE(again.godMode);
    // The clock may end past the saved time, as one frame covers a lot of game time at 20 times
    // speed. Money and health must match exactly, whatever the replay earned or spent.
    EXPECT_GE(again.survivalTime, time);
    EXPECT_EQ(again.money, money);
    EXPECT_EQ(again.health, health);
    EXPECT_EQ(m.TextOf(again.moneyText), std::to_string(money));
}

}  // namespace
}  // namespace dw::testing
