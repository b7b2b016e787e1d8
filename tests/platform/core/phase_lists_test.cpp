// The frame phases run from kept lists: in creation order, whatever order components were
// enabled or activated in, and with components leaving and joining during a phase run exactly
// when they are live as the phase reaches them, never twice. Every case also runs on the
// full-scan path (every component every phase), which must write the same journal.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/recorder.h"
#include "platform/core/scene.h"
#include "testkit/headless_game.h"

namespace dw::testing {
namespace {

// Notes each phase moment it gets; in the phase named by `actIn` it runs `act` once.
class Actor : public Component {
  public:
    Actor(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    std::function<void()> act;
    const char* actIn = "Update";

    void FixedUpdate() override { Moment("FixedUpdate"); }
    void Update() override { Moment("Update"); }
    void LateUpdate() override { Moment("LateUpdate"); }

  private:
    void Moment(const char* phase) {
        journal_->push_back(label_ + ":" + phase);
        if (act && std::string(actIn) == phase) std::exchange(act, nullptr)();
    }
    Journal* journal_;
    std::string label_;
};

// Five objects a..e in creation order, each with one actor, started by a first frame; a spare
// inactive object "hold" to park objects under.
struct Five {
    Journal journal;  // outlives the game: teardown may still write
    HeadlessGame game;
    std::vector<GameObject*> objects;
    std::vector<Actor*> actors;
    GameObject* hold = nullptr;

    explicit Five(bool fullScan) {
        game.scene().SetFullScanFrames(fullScan);
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            GameObject& o = game.Create(name);
            objects.push_back(&o);
            actors.push_back(&o.AddComponent<Actor>(&journal, name));
        }
        hold = &game.Create("hold");
        hold->SetActive(false);
        game.Frame();
        journal.clear();
    }
    GameObject& O(char name) { return *objects[name - 'a']; }
    Actor& A(char name) { return *actors[name - 'a']; }
    // The labels that had `phase` in the journal, in order.
    std::vector<std::string> Ran(const std::string& phase) const {
        std::vector<std::string> out;
        for (const std::string& e : journal)
            if (e.size() > phase.size() && e.substr(e.find(':') + 1) == phase)
                out.push_back(e.substr(0, e.find(':')));
        return out;
    }
};

struct PhaseCase {
    const char* name;
    // Before the measured frame (after all have started).
    std::function<void(Five&)> before;
    // Gives actors the changes they make during the measured frame.
    std::function<void(Five&)> during;
    std::vector<std::string> updates;      // who ran Update in the measured frame
    std::vector<std::string> nextUpdates;  // and in the frame after
};

void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<std::string> kAll{"a", "b", "c", "d", "e"};

const PhaseCase kPhaseCases[] = {
    {"ReEnabledAndReactivatedKeepCreationOrder",
     [](Five& f) {
         f.A('a').SetEnabled(false);
         f.O('c').SetActive(false);
         f.O('c').SetActive(true);
         f.A('a').SetEnabled(true);
         f.O('b').SetActive(false);
         f.game.Frame();
         f.O('b').SetActive(true);
     },
     nullptr, kAll, kAll},
    {"DisabledAheadIsSkipped",
     nullptr,
     [](Five& f) { f.A('a').act = [&f] { f.A('c').SetEnabled(false); }; },
     {"a", "b", "d", "e"},
     {"a", "b", "d", "e"}},
    {"DisabledBehindShiftsNobody",
     nullptr,
     [](Five& f) {
         f.A('c').act = [&f] {
             f.A('a').SetEnabled(false);
             f.A('b').SetEnabled(false);
         };
     },
     kAll,
     {"c", "d", "e"}},
    {"EnabledAheadJoinsAtItsPlace", [](Five& f) { f.A('d').SetEnabled(false); },
     [](Five& f) { f.A('b').act = [&f] { f.A('d').SetEnabled(true); }; }, kAll, kAll},
    {"EnabledBehindWaitsForTheNextFrame",
     [](Five& f) { f.A('a').SetEnabled(false); },
     [](Five& f) { f.A('c').act = [&f] { f.A('a').SetEnabled(true); }; },
     {"b", "c", "d", "e"},
     kAll},
    {"SwitchedOffAndOnAgainRunsOnce", nullptr,
     [](Five& f) {
         f.A('b').act = [&f] {
             f.A('b').SetEnabled(false);
             f.A('b').SetEnabled(true);
             f.A('d').SetEnabled(false);
             f.A('d').SetEnabled(true);
         };
     },
     kAll, kAll},
    {"PooledAheadIsSkippedAndComesBackInOrder",
     nullptr,
     [](Five& f) { f.A('a').act = [&f] { f.O('d').SetActive(false); }; },
     {"a", "b", "c", "e"},
     {"a", "b", "c", "e"}},
    {"ReactivatedFromThePoolAheadRuns", [](Five& f) { f.O('e').SetActive(false); },
     [](Five& f) { f.A('b').act = [&f] { f.O('e').SetActive(true); }; }, kAll, kAll},
    {"ReparentedUnderAnInactiveObjectLeaves",
     nullptr,
     [](Five& f) { f.A('a').act = [&f] { f.O('c').transform().SetParent(&f.hold->transform()); }; },
     {"a", "b", "d", "e"},
     {"a", "b", "d", "e"}},
    {"ReparentedOutOfAnInactiveObjectJoins",
     [](Five& f) { f.O('c').transform().SetParent(&f.hold->transform()); },
     [](Five& f) { f.A('b').act = [&f] { f.O('c').transform().SetParent(nullptr); }; }, kAll, kAll},
    {"ParentDeactivatedTakesItsChildrenOut",
     [](Five& f) {
         f.O('d').transform().SetParent(&f.O('c').transform());
         f.O('e').transform().SetParent(&f.O('c').transform());
     },
     [](Five& f) { f.A('a').act = [&f] { f.O('c').SetActive(false); }; },
     {"a", "b"},
     {"a", "b"}},
    {"DestroyedAheadIsSkipped",
     nullptr,
     [](Five& f) {
         f.A('b').act = [&f] {
             f.game.scene().Destroy(f.O('d'));
             f.game.scene().Destroy(f.O('a'));
         };
     },
     {"a", "b", "c", "e"},
     {"b", "c", "e"}},
    {"DestroyingItselfLetsTheRestRun",
     nullptr,
     [](Five& f) { f.A('c').act = [&f] { f.game.scene().Destroy(f.O('c')); }; },
     kAll,
     {"a", "b", "d", "e"}},
    {"AComponentWhoseDestroyWaitsStillRunsThisFrame",
     nullptr,
     [](Five& f) { f.A('a').act = [&f] { f.game.scene().Destroy(f.A('c')); }; },
     kAll,
     {"a", "b", "d", "e"}},
    {"MadeDuringThePhaseStartsNextFrame",
     nullptr,
     [](Five& f) {
         f.A('b').act = [&f] { f.game.Create("late").AddComponent<Actor>(&f.journal, "late"); };
     },
     kAll,
     {"a", "b", "c", "d", "e", "late"}},
};

class PhaseListTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(PhaseListTest, RunsTheLiveInCreationOrderOnce) {
    const PhaseCase& c = GetParam();
    std::vector<std::string> journals[2];
    for (bool fullScan : {false, true}) {
        Five f(fullScan);
        if (c.before) c.before(f);
        f.journal.clear();
        if (c.during) c.during(f);
        f.game.Frame();
        EXPECT_EQ(f.Ran("Update"), c.updates) << (fullScan ? "full scan" : "lists");
        std::vector<std::string> late = f.Ran("LateUpdate");
        EXPECT_EQ(std::set<std::string>(late.begin(), late.end()).size(), late.size())
            << "a component ran twice in one phase";
        f.journal.clear();
        f.game.Frame();
        EXPECT_EQ(f.Ran("Update"), c.nextUpdates) << (fullScan ? "full scan" : "lists");
        journals[fullScan] = f.journal;
    }
    EXPECT_EQ(journals[0], journals[1]) << "the lists run what the full scan runs";
}

INSTANTIATE_TEST_SUITE_P(Cases, PhaseListTest, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Changes made in the physics step and after the routines reach the later phases at once.
TEST(PhaseLists, ChangesInOnePhaseReachTheNextInTheSameFrame) {
    Five f(false);
    f.A('a').actIn = "FixedUpdate";
    f.A('a').act = [&f] { f.A('b').SetEnabled(false); };
    f.A('c').actIn = "LateUpdate";
    f.A('c').act = [&f] { f.O('e').SetActive(false); };
    f.game.Frame(0.02f);  // one physics step
    EXPECT_EQ(f.Ran("FixedUpdate"), (std::vector<std::string>{"a", "c", "d", "e"}));
    EXPECT_EQ(f.Ran("Update"), (std::vector<std::string>{"a", "c", "d", "e"}));
    EXPECT_EQ(f.Ran("LateUpdate"), (std::vector<std::string>{"a", "c", "d"}));
}

// A class takes part in the phases whose moments it or a base overrides, however declared.
class UpdatesInBase : public Component {
  public:
    explicit UpdatesInBase(int* n) : n_(n) {}
    void Update() override { ++*n_; }

  private:
    int* n_;
};
class InheritsUpdate : public UpdatesInBase {
  public:
    using UpdatesInBase::UpdatesInBase;
};
class PrivateFixedUpdate : public Component {
  public:
    explicit PrivateFixedUpdate(int* n) : n_(n) {}

  private:
    void FixedUpdate() override { ++*n_; }
    int* n_;
};

TEST(PhaseLists, InheritedAndPrivateMomentsRun) {
    HeadlessGame game;
    int updates = 0, steps = 0;
    GameObject& o = game.Create("o");
    o.AddComponent<InheritsUpdate>(&updates);
    o.AddComponent<PrivateFixedUpdate>(&steps);
    game.Frame(0.02f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(steps, 1);
}

// Components found by kind through the type table, also by a second base.
class Tappable {
  public:
    virtual ~Tappable() = default;
    virtual int Id() const = 0;
};
class TappableRecorder : public Recorder, public Tappable {
  public:
    using Recorder::Recorder;
    int Id() const override { return 7; }
};

TEST(PhaseLists, LookupByKindFindsBasesAndInterfaces) {
    Journal j;
    HeadlessGame game;
    GameObject& o = game.Create("o");
    o.AddComponent<Recorder>(&j, "plain");
    auto& both = o.AddComponent<TappableRecorder>(&j, "both");
    for (int twice = 0; twice < 2; ++twice) {  // the second look-up comes from the table
        EXPECT_EQ(o.GetComponents<Recorder>().size(), 2u);
        ASSERT_EQ(o.GetComponents<Tappable>().size(), 1u);
        EXPECT_EQ(o.GetComponent<Tappable>(), static_cast<Tappable*>(&both));
        EXPECT_EQ(o.GetComponent<Tappable>()->Id(), 7);
        EXPECT_EQ(o.GetComponent<TappableRecorder>(), &both);
    }
}

}  // namespace
}  // namespace dw::testing
