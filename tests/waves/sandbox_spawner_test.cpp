// The sandbox panel's enemy buttons: how a press reads the amount and interval fields, and the
// spawning runs that presses start.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_templates.h"
#include "match/match_fixture.h"
#include "platform/time/clock.h"
#include "platform/ui/input_field.h"
#include "waves/sandbox_enemy_spawner.h"

namespace dw::testing {
namespace {

TEST(SandboxFields, TheAmountTextGivesTheNumberOfEnemies) {
    struct Case {
        const char* text;
        int count;
    };
    const Case cases[] = {
        {"", 1},
        {"0", 1},
        {"5", 5},
        {" 7 ", 7},
        {"+3", 3},
        {"-2", 0},
        {"-0", 1},
        {"abc", 1},
        {"1x", 1},
        {"1.5", 1},
        {"1000", 1000},
        {"1001", 1000},
        {"9999", 1000},
        {"99999999999999999999999", 1000},
        {"-99999999999999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SandboxEnemySpawner::EnemyCount(c.text), c.count) << '"' << c.text << '"';
}

TEST(SandboxFields, TheIntervalTextGivesTheSecondsBetweenEnemies) {
    struct Case {
        const char* text;
        double seconds;
    };
    const Case cases[] = {
        {"", 1},        {"0", 1},      {"0,0", 1},   {"abc", 1},    {"1x", 1},       {"2", 2},
        {"0,5", 0.5},   {"0.5", 0.5},  {"1,5", 1.5}, {",25", 0.25}, {"1,5,3", 1.53}, {"-1", 0},
        {"5000", 3600}, {"1e9", 3600}, {"inf", 1},   {"nan", 1},    {" 3 ", 3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SandboxEnemySpawner::SpawnInterval(c.text), c.seconds)
            << '"' << c.text << '"';
}

class SandboxSpawning : public ::testing::Test {
  protected:
    MatchFixture m{{.sandbox = true}};

    SandboxEnemySpawner& Button(const std::string& kind) {
        for (auto* s : m.ui().enemySpawnMenu->GetComponentsInChildren<SandboxEnemySpawner>(true))
            if (s->enemy && s->enemy->name == kind) return *s;
        ADD_FAILURE() << "no button for " << kind;
        std::abort();
    }
    // One press with these texts in the fields.
    void Press(const std::string& kind, const std::string& amount, const std::string& interval) {
        m.gc().enemyAmountInputField->SetText(amount);
        m.gc().enemySpawnDurationInputField->SetText(interval);
        spawnedAtPress_ = Spawned();
        start_ = m.game.engine().clock().GameTime();
        Button(kind).StartSpawningEnemies();
    }
    int spawnedAtPress_ = 0;
    double start_ = 0;
    int Spawned() { return m.gc().spawnRequests; }
    // Plays `seconds` in physics steps and gives the game time of every spawn since the last
    // press, that press's own first spawn included.
    std::vector<double> SpawnTimesFor(float seconds) {
        std::vector<double> times(static_cast<size_t>(Spawned() - spawnedAtPress_), start_);
        for (int step = 0; step * Clock::kFixedStep < seconds; ++step) {
            int before = Spawned();
            m.Steps(1);
            times.insert(times.end(), static_cast<size_t>(Spawned() - before),
                         m.game.engine().clock().GameTime());
        }
        return times;
    }
    std::map<std::string, int> OnTheRoad() {
        std::map<std::string, int> kinds;
        for (GameObject* o : m.game.scene().FindGameObjectsWithTag("enemy"))
            ++kinds[o->GetComponent<Enemy>()->enemyType];
        return kinds;
    }
};

TEST_F(SandboxSpawning, AnEmptyAmountSpawnsOne) {
    Press("ScarredMummy", "", "1");
    m.Seconds(5);
    EXPECT_EQ(Spawned(), 1);
    EXPECT_EQ(OnTheRoad()["ScarredMummy"], 1);
    EXPECT_FALSE(m.gc().mapRoadDirectionPointer->activeSelf()) << "the road's arrow goes";
}

// A wait ends in the first frame at or after its end, so each gap between two enemies is the
// interval and at most one physics step more.
void ExpectGaps(const std::vector<double>& times, double interval, const std::string& what) {
    for (size_t i = 1; i < times.size(); ++i) {
        double gap = times[i] - times[i - 1];
        EXPECT_GE(gap, interval - 1e-6) << what << ", enemy " << i + 1;
        EXPECT_LE(gap, interval + Clock::kFixedStep + 1e-6) << what << ", enemy " << i + 1;
    }
}

TEST_F(SandboxSpawning, AnIntervalOfZeroOrTextWaitsOneSecond) {
    for (const char* interval : {"0", "abc"}) {
        int before = Spawned();
        Press("Skeleton", "3", interval);
        std::vector<double> times = SpawnTimesFor(5);
        EXPECT_EQ(Spawned() - before, 3) << interval;
        ExpectGaps(times, 1, interval);
    }
}

TEST_F(SandboxSpawning, TenAtHalfASecondTakeFourAndAHalfSeconds) {
    Press("MintMummy", "10", "0,5");
    std::vector<double> times = SpawnTimesFor(8);
    ASSERT_EQ(times.size(), 10u);
    EXPECT_EQ(times.front(), start_) << "the first at the press";
    ExpectGaps(times, 0.5, "0,5");
    EXPECT_NEAR(times.back() - times.front(), 4.5, 9 * Clock::kFixedStep);
    EXPECT_EQ(OnTheRoad()["MintMummy"], 10);
}

TEST_F(SandboxSpawning, ANegativeAmountSpawnsNone) {
    Press("Ibis", "-4", "1");
    m.Seconds(6);
    EXPECT_EQ(Spawned(), 0);
}

TEST_F(SandboxSpawning, AHugeAmountStopsAtAThousand) {
    // The field itself takes four characters; a script or a paste of more is cut to "9999".
    Press("Skeleton", "99999999", "0,01");
    EXPECT_EQ(m.gc().enemyAmountInputField->text(), "9999");
    m.gc().SetGodMode(true);
    m.Seconds(24);
    EXPECT_EQ(Spawned(), SandboxEnemySpawner::kMaxEnemiesPerPress);
}

TEST_F(SandboxSpawning, PressesRunSideBySide) {
    // Mummies at 0, 1 and 2 s; skeletons at 0.5 and 0.9 s; one more mummy at 0.5 s. Looked at
    // between those moments, with room for the frame a wait may end late.
    Press("ScarredMummy", "3", "1");
    m.Seconds(0.5f);
    Press("GoldenSkeleton", "2", "0,4");
    Press("ScarredMummy", "1", "1");  // the same button again: a run of its own
    struct Moment {
        float after;  // seconds since the previous moment
        int mummies, skeletons;
    };
    for (Moment at :
         {Moment{0, 2, 1}, Moment{0.46f, 2, 2}, Moment{0.14f, 3, 2}, Moment{1.1f, 4, 2}}) {
        m.Seconds(at.after);
        auto road = OnTheRoad();
        EXPECT_EQ(road["ScarredMummy"], at.mummies) << "at " << m.game.engine().clock().GameTime();
        EXPECT_EQ(road["GoldenSkeleton"], at.skeletons)
            << "at " << m.game.engine().clock().GameTime();
    }
    m.Seconds(3);
    EXPECT_EQ(Spawned(), 6) << "every run has ended";
}

TEST_F(SandboxSpawning, ClosingThePanelLeavesTheRunsGoing) {
    UI& ui = m.ui();
    ui.ToggleSandboxEnemySpawnMenu();
    m.Settle();
    Press("Sandman", "3", "1");
    ui.ToggleSandboxEnemySpawnMenu();
    m.Seconds(0.6f);
    ASSERT_FALSE(ui.enemySpawnMenu->activeSelf());
    m.Seconds(2);
    EXPECT_EQ(OnTheRoad()["Sandman"], 3);
}

TEST_F(SandboxSpawning, EveryKindHasAButtonThatSpawnsIt) {
    int i = 0;
    for (const auto& kind : enemy_templates::kKinds) {
        std::string type(kind.enemyType);
        Press(type, "1", "1");
        m.Settle();
        EXPECT_EQ(Spawned(), ++i) << type;
        EXPECT_GE(OnTheRoad()[type], 1) << type;
    }
}

}  // namespace
}  // namespace dw::testing
