// Contact events: their timing, their order, and what handlers may do to the objects involved.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_2d.h"

namespace dw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Mover : public Component {
  public:
    explicit Mover(Vector2 velocity) : velocity_(velocity) {}
    void FixedUpdate() override {
        transform().SetPosition(transform().position() + Vector3(velocity_ * 0.02f));
    }

  private:
    Vector2 velocity_;
};

TEST_F(PhysicsTest, TwoMovingCirclesEnterOnceStayEveryStepAndExitOnce) {
    GameObject& a = Object("A", {-3, 0});
    Circle(a, 0.5f);
    a.AddComponent<Mover>(Vector2{10, 0});
    GameObject& b = Object("B", {3, 0});
    Circle(b, 0.5f);
    b.AddComponent<Mover>(Vector2{-10, 0});
    // They close 0.4 per step: apart by 6 - 0.4 k after step k, touching while under 1.
    for (int step = 1; step <= 20; ++step) {
        Steps(1);
        Journal expected;
        if (step == 13) expected = {"A.Enter(B)", "B.Enter(A)"};
        if (step >= 14 && step <= 17) expected = {"A.Stay(B)", "B.Stay(A)"};
        if (step == 18) expected = {"A.Exit(B)", "B.Exit(A)"};
        EXPECT_EQ(Take(), expected) << "step " << step;
    }
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

TEST_F(PhysicsTest, SeveralCollidersOnOneObjectMakeSeparatePairsInCreationOrder) {
    GameObject& road = Object("Road", {0, 0});
    // Created right to left, so creation order differs from position order.
    Add<CircleCollider2D>(
        road,
        [](CircleCollider2D& c) {
            c.offset = {2, 0};
        },
        "Road/right");
    Add<BoxCollider2D>(road, {}, "Road/mid");
    Add<CircleCollider2D>(
        road,
        [](CircleCollider2D& c) {
            c.offset = {-2, 0};
        },
        "Road/left");
    GameObject& wide = Object("Wide", {1, 0});
    Circle(wide, 0.6f);  // reaches the box and the right circle, not the left one
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Road.Enter(Wide)", "Wide.Enter(Road/right)",
                                    "Road.Enter(Wide)", "Wide.Enter(Road/mid)"));
    EXPECT_EQ(physics().bodyCount(), 2u) << "one body per object, whatever its collider count";

    road.GetComponents<BoxCollider2D>()[0]->SetEnabled(false);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Road.Exit(Wide)", "Wide.Exit(Road/mid)",  //
                                    "Road.Stay(Wide)", "Wide.Stay(Road/right)"));
    wide.transform().SetPosition({-1.6f, 0});
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Road.Exit(Wide)", "Wide.Exit(Road/right)", "Road.Enter(Wide)",
                                    "Wide.Enter(Road/left)"));
}

// Taking a collider out of the world ends its contacts at the next step; the exit goes to each
// side that is still alive and active.
struct OffCase {
    const char* name;
    std::function<void(Scene&, GameObject& target, GameObject& probe)> off;
    std::function<void(GameObject& target, GameObject& probe)> on;  // empty: no way back
    Journal exits;
};
void PrintTo(const OffCase& c, std::ostream* os) {
    *os << c.name;
}

const OffCase kOffCases[] = {
    {"TargetColliderDisabled",
     [](Scene&, GameObject& t, GameObject&) { t.GetComponent<Collider2D>()->SetEnabled(false); },
     [](GameObject& t, GameObject&) { t.GetComponent<Collider2D>()->SetEnabled(true); },
     {"Target.Exit(Probe)", "Probe.Exit(Target)"}},
    {"ProbeColliderDisabled",
     [](Scene&, GameObject&, GameObject& p) { p.GetComponent<Collider2D>()->SetEnabled(false); },
     [](GameObject&, GameObject& p) { p.GetComponent<Collider2D>()->SetEnabled(true); },
     {"Target.Exit(Probe)", "Probe.Exit(Target)"}},
    {"TargetDeactivated",
     [](Scene&, GameObject& t, GameObject&) { t.SetActive(false); },
     [](GameObject& t, GameObject&) { t.SetActive(true); },
     {"Probe.Exit(Target)"}},
    {"ProbeParentDeactivated",
     [](Scene&, GameObject&, GameObject& p) {
         p.transform().parent()->gameObject().SetActive(false);
     },
     [](GameObject&, GameObject& p) { p.transform().parent()->gameObject().SetActive(true); },
     {"Target.Exit(Probe)"}},
    {"TargetDestroyed", [](Scene& s, GameObject& t, GameObject&) { s.Destroy(t); }, {}, {}},
    {"TargetColliderComponentDestroyed",
     [](Scene& s, GameObject& t, GameObject&) { s.Destroy(*t.GetComponent<Collider2D>()); },
     {},
     {"Target.Exit(Probe)"}},
};

class SwitchingOff : public PhysicsTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(SwitchingOff, EndsTheContactWithExitsToTheSidesStillThere) {
    const OffCase& c = GetParam();
    GameObject& target = Object("Target", {0, 0});
    Circle(target, 0.5f);
    GameObject& holder = game.Create("Holder");
    GameObject& probe = Object("Probe", {0.2f, 0});
    probe.transform().SetParent(&holder.transform());
    Circle(probe, 0.5f);
    Steps(2);
    ASSERT_THAT(Take(), ElementsAre("Target.Enter(Probe)", "Probe.Enter(Target)",
                                    "Target.Stay(Probe)", "Probe.Stay(Target)"));

    c.off(scene(), target, probe);
    game.Frame(0);  // a frame without a physics step: deferred destroys happen here
    Steps(3);
    EXPECT_EQ(Take(), c.exits) << "exactly one exit per side still there, then silence";
    EXPECT_EQ(physics().touchingPairCount(), 0u);
    if (!c.on) return;
    c.on(target, probe);
    Steps(2);
    EXPECT_THAT(Take(), ElementsAre("Target.Enter(Probe)", "Probe.Enter(Target)",
                                    "Target.Stay(Probe)", "Probe.Stay(Target)"));
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchingOff, ::testing::ValuesIn(kOffCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A handler (the first probe of one object) destroys or deactivates an object, or switches a
// collider off. Nothing is delivered to an object that is dead or inactive, nothing about a dead
// object, and each side hears an exit only if it heard the enter.
enum class Act {
    kDestroyOther,
    kDestroySelf,
    kDeactivateSelf,
    kDeactivateOther,
    kDisableOwnCollider
};
struct HandlerCase {
    const char* name;
    const char* actor;   // "A" (created first, hears first) or "B"
    const char* moment;  // "Enter" or "Stay"
    Act act;
    Journal journal;  // over four steps
};
void PrintTo(const HandlerCase& c, std::ostream* os) {
    *os << c.name;
}

const HandlerCase kHandlerCases[] = {
    {"FirstDestroysOtherOnEnter", "A", "Enter", Act::kDestroyOther, {"A/1.Enter(B)"}},
    {"SecondDestroysOtherOnEnter",
     "B",
     "Enter",
     Act::kDestroyOther,
     {"A/1.Enter(B)", "A/2.Enter(B)", "B/1.Enter(A)"}},
    {"FirstDestroysItselfOnEnter", "A", "Enter", Act::kDestroySelf, {"A/1.Enter(B)"}},
    {"SecondDestroysItselfOnEnter",
     "B",
     "Enter",
     Act::kDestroySelf,
     {"A/1.Enter(B)", "A/2.Enter(B)", "B/1.Enter(A)"}},
    {"FirstDestroysOtherOnStay",
     "A",
     "Stay",
     Act::kDestroyOther,
     {"A/1.Enter(B)", "A/2.Enter(B)", "B/1.Enter(A)", "B/2.Enter(A)", "A/1.Stay(B)"}},
    {"FirstDeactivatesItselfOnEnter", "A", "Enter", Act::kDeactivateSelf, {"A/1.Enter(B)"}},
    {"SecondDeactivatesItselfOnEnter",
     "B",
     "Enter",
     Act::kDeactivateSelf,
     {"A/1.Enter(B)", "A/2.Enter(B)", "B/1.Enter(A)", "A/1.Exit(B)", "A/2.Exit(B)"}},
    {"FirstDeactivatesOtherOnEnter",
     "A",
     "Enter",
     Act::kDeactivateOther,
     {"A/1.Enter(B)", "A/2.Enter(B)", "A/1.Exit(B)", "A/2.Exit(B)"}},
    {"FirstSwitchesItsColliderOffOnEnter",
     "A",
     "Enter",
     Act::kDisableOwnCollider,
     {"A/1.Enter(B)", "A/2.Enter(B)", "A/1.Exit(B)", "A/2.Exit(B)"}},
};

class HandlerActs : public PhysicsTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerActs, DispatchSurvivesAndSkipsTheDeadAndInactive) {
    const HandlerCase& c = GetParam();
    GameObject& a = Object("A", {0, 0}, "1");
    a.AddComponent<Probe>(&journal, &names, "2");
    Circle(a, 0.5f);
    GameObject& b = Object("B", {0.5f, 0}, "1");
    b.AddComponent<Probe>(&journal, &names, "2");
    Circle(b, 0.5f);
    GameObject& actor = std::string(c.actor) == "A" ? a : b;
    GameObject& other = &actor == &a ? b : a;
    Ref<GameObject> actorRef(actor), otherRef(other);
    bool done = false;
    Probe::Hook hook = [&, act = c.act](Probe& self, Collider2D&) {
        if (done) return;
        done = true;
        switch (act) {
            case Act::kDestroyOther:
                scene().Destroy(*otherRef);
                break;
            case Act::kDestroySelf:
                scene().Destroy(self.gameObject());
                break;
            case Act::kDeactivateSelf:
                self.gameObject().SetActive(false);
                break;
            case Act::kDeactivateOther:
                otherRef->SetActive(false);
                break;
            case Act::kDisableOwnCollider:
                self.gameObject().GetComponent<Collider2D>()->SetEnabled(false);
                break;
        }
    };
    Probe& first = *actor.GetComponent<Probe>();
    (std::string(c.moment) == "Enter" ? first.onEnter : first.onStay) = hook;

    Steps(4);
    EXPECT_EQ(Take(), c.journal);
    bool destroys = c.act == Act::kDestroyOther || c.act == Act::kDestroySelf;
    if (destroys) {
        EXPECT_FALSE(c.act == Act::kDestroyOther ? otherRef : actorRef) << "destroyed by now";
        EXPECT_EQ(physics().bodyCount(), 1u) << "the dead object's body is gone";
        return;
    }
    // Back in the world: the pair starts over for both sides.
    for (GameObject* o : {&a, &b}) {
        o->SetActive(true);
        o->GetComponent<Collider2D>()->SetEnabled(true);
    }
    Steps(1);
    EXPECT_THAT(Take(),
                ElementsAre("A/1.Enter(B)", "A/2.Enter(B)", "B/1.Enter(A)", "B/2.Enter(A)"));
}

INSTANTIATE_TEST_SUITE_P(Acts, HandlerActs, ::testing::ValuesIn(kHandlerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DisabledComponentsHearContactsAndMayEnableThemselves) {
    GameObject& tower = Object("Tower", {0, 0});
    Circle(tower, 1);
    Probe& sleeper = tower.AddDisabledComponent<Probe>(&journal, &names, "off");
    sleeper.onEnter = [](Probe& self, Collider2D&) { self.SetEnabled(true); };
    GameObject& enemy = Object("Enemy", {0.5f, 0});
    Circle(enemy, 0.1f);
    Steps(1);
    EXPECT_THAT(Take(),
                ElementsAre("Tower.Enter(Enemy)", "Tower/off.Enter(Enemy)", "Enemy.Enter(Tower)"));
    EXPECT_TRUE(sleeper.enabled());
}

TEST_F(PhysicsTest, ComponentsBeingDestroyedHearNothingMore) {
    GameObject& tower = Object("Tower", {0, 0}, "1");
    Probe& second = tower.AddComponent<Probe>(&journal, &names, "2");
    Circle(tower, 1);
    GameObject& enemy = Object("Enemy", {0.5f, 0});
    CircleCollider2D& enemyCollider = Circle(enemy, 0.1f);
    Probe& first = *tower.GetComponent<Probe>();
    first.onEnter = [&](Probe&, Collider2D&) { scene().Destroy(second); };
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Tower/1.Enter(Enemy)", "Enemy.Enter(Tower)"));

    first.onStay = [&](Probe&, Collider2D&) { scene().Destroy(enemyCollider); };
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Tower/1.Stay(Enemy)")) << "the enemy's side goes silent";
    EXPECT_THAT(Physics2D::OverlapPointAll({0.5f, 0}),
                ElementsAre(tower.GetComponent<Collider2D>()));
    first.onStay = nullptr;
    Steps(3);
    // Its collider freed, the enemy still hears the end; the tower cannot be told of a gone one.
    EXPECT_THAT(Take(), ElementsAre("Enemy.Exit(Tower)"));
}

// A probe that can say it takes no contact moments, as enemies and renderers do.
class QuietProbe : public Probe {
  public:
    using Probe::Probe;
    void TakeContacts(bool on) { SetReceivesContacts(on); }
};

// Objects whose components take no contact moments are skipped; the count behind that follows
// components that change their mind, are destroyed, or come later.
TEST_F(PhysicsTest, OnlyComponentsThatTakeContactsHearThem) {
    GameObject& tower = game.Create("Tower");
    Circle(tower, 1);
    QuietProbe& quiet = tower.AddComponent<QuietProbe>(&journal, &names, "q");
    quiet.TakeContacts(false);
    GameObject& enemy = Object("Enemy", {0.5f, 0});
    Circle(enemy, 0.1f);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Enemy.Enter(Tower)"));

    quiet.TakeContacts(true);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Tower/q.Stay(Enemy)", "Enemy.Stay(Tower)"));

    scene().Destroy(quiet);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Enemy.Stay(Tower)"));
    EXPECT_EQ(tower.contactReceivers(), 0);
    tower.AddComponent<Probe>(&journal, &names, "late");
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Tower/late.Stay(Enemy)", "Enemy.Stay(Tower)"));
}

TEST_F(PhysicsTest, HandlersCanTearDownEverythingDuringDispatch) {
    // Many pairs begin in one step; the first handler destroys every object, so nothing more
    // may be delivered and nothing may be touched after it is freed.
    std::vector<GameObject*> all;
    for (int i = 0; i < 6; ++i) {
        GameObject& o = Object("O" + std::to_string(i), {0.1f * static_cast<float>(i), 0});
        Circle(o, 1);
        all.push_back(&o);
    }
    all[0]->GetComponent<Probe>()->onEnter = [&](Probe&, Collider2D&) {
        for (GameObject* o : all) scene().Destroy(*o);
    };
    Steps(3);
    EXPECT_THAT(Take(), ElementsAre("O0.Enter(O1)"));
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

}  // namespace
}  // namespace dw::testing
