// Contacts follow the exact shapes: a small probe walks a path past one target collider and
// each step must bring exactly the enter, stay or exit its positions imply.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/core/transform.h"

namespace dw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Puts a small circular probe and a target collider in a scene, steps the physics and compares the
// journal of contact events with the expected one. Three tables feed three parameterised suites:
// the first moves the probe past a fixed shape, the second keeps the probe still and alters the
// shape, and the third removes the target after its shape was rebuilt between steps. Table rows
// carry functions that build or alter the target, so one test body serves a whole table. Events
// gather in the fixture's journal, and the tests take them out after stepping, so a later check
// sees just what is new.
struct Waypoint {
    Vector2 probeAt;
    bool touching;
};

struct ShapeCase {
    const char* name;
    // Adds the collider(s) to "Target" (at the origin, unturned, unscaled, a root).
    std::function<void(GameObject& target)> build;
    // Order matters: whether a waypoint expects an enter, a stay or an exit depends on the one
    // before it.
    std::vector<Waypoint> path;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// The near misses in the table are measured against this radius. A circle of radius 0.5 touches
// the probe up to a centre distance of 0.55, hence 0.54 touches and 0.56 does not.
constexpr float kProbeRadius = 0.05f;

const ShapeCase kShapeCases[] = {
    {"Circle",
     [](GameObject& t) { t.AddComponent<CircleCollider2D>().radius = 0.5f; },
     {{{-2, 0}, false},
      {{-0.54f, 0}, true},
      {{0, 0.3f}, true},
      {{0.56f, 0}, false},
      {{0.3f, 0.3f}, true},
      {{3, 3}, false}}},
    {"BoxWithOffsetAndOwnAngle",
     [](GameObject& t) {
         auto& b = t.AddComponent<BoxCollider2D>();
         b.size = {2, 0.2f};
         // The angle turns the box about its own centre and leaves the offset alone, so the bar
         // stays centred on (1, 1) and runs from about (0.29, 0.29) to (1.71, 1.71).
         b.angle = 45;
         b.offset = {1, 1};
     },
     {{{1.5f, 1.5f}, true},
      {{1.8f, 1.0f}, false},  // inside the same box unturned
      {{1.0f, 1.0f}, true},
      {{0.2f, 0.2f}, false},  // past the end of the bar
      {{0.32f, 0.32f}, true},
      {{1.21f, 0.79f}, false}}},
    {"BoxTurnedByItsObject",
     [](GameObject& t) {
         // The 2 by 0.2 bar now stands upright: (0, 0.9) is within its half length of 1, while
         // (0.2, 0) is 0.1 beyond its side, more than the probe's radius.
         t.transform().SetRotation(Quaternion::AngleZ(90));
         t.AddComponent<BoxCollider2D>().size = {2, 0.2f};
     },
     {{{0, 0.9f}, true}, {{0.9f, 0}, false}, {{0, -0.9f}, true}, {{0.2f, 0}, false}}},
    {"PolygonClockwiseTriangle",
     [](GameObject& t) {
         t.AddComponent<PolygonCollider2D>().points = {{0, 0}, {0, 2}, {2, 0}};
     },
     {{{0.5f, 0.5f}, true},
      {{1.2f, 1.2f}, false},  // inside the bounding box, beyond the long side
      {{1.0f, 0.97f}, true},
      {{-0.1f, 1}, false},
      {{-0.03f, 1}, true}}},
    {"PolygonOffsetAndScaledPerAxis",
     [](GameObject& t) {
         t.transform().SetLocalScale({2, 1, 1});
         auto& p = t.AddComponent<PolygonCollider2D>();  // default unit square
         // The object's scale stretches the offset as well as the points: the centre lands at x =
         // 2 and the square covers x from 1 to 3, with y still from -0.5 to 0.5.
         p.offset = {1, 0};
     },
     {{{2.9f, 0}, true}, {{3.1f, 0}, false}, {{2, 0.52f}, true}, {{2, 0.6f}, false}}},
    {"CircleRadiusTakesTheLargerScale",
     [](GameObject& t) {
         // The factor with the larger magnitude counts and its sign is dropped, so the radius is
         // 0.5 * 3 = 1.5 along both axes and the probe touches up to 1.55.
         t.transform().SetLocalScale({1, -3, 1});
         t.AddComponent<CircleCollider2D>().radius = 0.5f;
     },
     {{{1.5f, 0}, true}, {{1.6f, 0}, false}, {{0, -1.54f}, true}, {{0, 1.6f}, false}}},
    {"ChildOfAScaledTurnedParent",
     [](GameObject& t) {
         GameObject& parent = t.scene().CreateObject("Parent");
         parent.transform().SetPosition({5, 0, 0});
         parent.transform().SetRotation(Quaternion::AngleZ(90));
         parent.transform().SetLocalScale({2, 2, 1});
         // Passing false leaves the target's local scale and rotation as they were, so it takes on
         // the parent's doubling and quarter turn. Local (1, 0) becomes (2, 0), turns to (0, 2)
         // and lands at (5, 2).
         t.transform().SetParent(&parent.transform(), false);
         t.transform().SetLocalPosition({1, 0, 0});  // world (5, 2)
         auto& c = t.AddComponent<CircleCollider2D>();
         c.radius = 0.25f;      // 0.5 in the world
         c.offset = {0.5f, 0};  // (0, 1) in the world: centre (5, 3)
     },
     {{{5, 3.5f}, true}, {{5.56f, 3}, false}, {{5, 2.4f}, false}, {{5, 2.47f}, true}}},
};

class ContactShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ContactShapes, EachStepBringsTheMomentThePositionsImply) {
    const ShapeCase& c = GetParam();
    GameObject& target = Object("Target", {0, 0});
    // Must come before the probe gets its circle, because the expected order of events rests on
    // the target's collider being the older one.
    c.build(target);
    GameObject& probe = Object("Probe", {40, 40});
    Circle(probe, kProbeRadius);
    // The probe is still far away, so these steps must be silent; that justifies starting with was
    // = false.
    Steps(2);
    ASSERT_THAT(Take(), IsEmpty());

    bool was = false;
    for (size_t i = 0; i < c.path.size(); ++i) {
        const Waypoint& w = c.path[i];
        probe.transform().SetPosition(w.probeAt);
        Steps(1);
        Journal expected;
        // Null means that nothing may be reported. The Circle row gives nothing, Enter, Stay,
        // Exit, Enter, Exit.
        const char* moment = w.touching ? (was ? "Stay" : "Enter") : (was ? "Exit" : nullptr);
        if (moment) {
            // The target's collider is older, so it hears first.
            expected.push_back(std::string("Target.") + moment + "(Probe)");
            expected.push_back(std::string("Probe.") + moment + "(Target)");
        }
        EXPECT_EQ(Take(), expected)
            << "waypoint " << i << " at (" << w.probeAt.x << ", " << w.probeAt.y << ")";
        // Follows the table and not the observed events, so one failed waypoint does not shift
        // what later ones expect.
        was = w.touching;
    }
}

// The row names become part of the test names, so they must be unique and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ContactShapes, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Shape fields changed at run time take effect at the next step. A change that keeps the pair
// touching goes on as a stay; one that parts them is an exit.
struct ChangeCase {
    const char* name;
    std::function<void(GameObject& target)> build;
    // The three changes run in this order on one target, each starting from the shape the previous
    // one left.
    std::function<void(GameObject& target)> keepTouching;
    std::function<void(GameObject& target)> part;
    std::function<void(GameObject& target)> touchAgain;
};
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

// The probe stays at (0.9, 0) with radius 0.05. In the first row the reach along x is the radius
// plus 0.05: 1.05 touches, 0.95 still does, 0.55 parts and 2.05 touches again.
const ChangeCase kChangeCases[] = {
    {"CircleRadius", [](GameObject& t) { t.AddComponent<CircleCollider2D>().radius = 1; },
     [](GameObject& t) { t.GetComponent<CircleCollider2D>()->radius = 0.9f; },
     [](GameObject& t) { t.GetComponent<CircleCollider2D>()->radius = 0.5f; },
     [](GameObject& t) { t.GetComponent<CircleCollider2D>()->radius = 2; }},
    {"Offset", [](GameObject& t) { t.AddComponent<CircleCollider2D>().radius = 1; },
     [](GameObject& t) {
         t.GetComponent<CircleCollider2D>()->offset = {0.1f, 0};
     },
     [](GameObject& t) {
         // The centre distance grows to 1.9, beyond the combined radii of 1.05.
         t.GetComponent<CircleCollider2D>()->offset = {-1, 0};
     },
     [](GameObject& t) {
         t.GetComponent<CircleCollider2D>()->offset = {0.8f, 0};
     }},
    {"BoxSize",
     [](GameObject& t) {
         t.AddComponent<BoxCollider2D>().size = {2, 2};
     },
     [](GameObject& t) {
         // The right edge moves to x = 0.9, exactly under the probe's centre, so the contact goes
         // on although the box is now thin.
         t.GetComponent<BoxCollider2D>()->size = {1.8f, 0.1f};
     },
     [](GameObject& t) {
         t.GetComponent<BoxCollider2D>()->size = {1, 1};
     },
     [](GameObject& t) {
         t.GetComponent<BoxCollider2D>()->size = {4, 0.1f};
     }},
    {"PolygonPoints",
     [](GameObject& t) {
         t.AddComponent<PolygonCollider2D>().points = {{0, -1}, {1, 0}, {0, 1}};
     },
     [](GameObject& t) {
         // Adds a corner on the far side, so the point count changes while the edges near the
         // probe stay put.
         t.GetComponent<PolygonCollider2D>()->points = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
     },
     [](GameObject& t) {
         t.GetComponent<PolygonCollider2D>()->points = {{0, -1}, {0.5f, 0}, {0, 1}};
     },
     [](GameObject& t) {
         t.GetComponent<PolygonCollider2D>()->points = {{0, -1}, {1.5f, 0}, {0, 1}};
     }},
    {"ObjectScale",
     [](GameObject& t) {
         // This row never writes a collider field after the build; the scale alone has to trigger
         // the new shape.
         t.transform().SetLocalScale({2, 1, 1});
         t.AddComponent<CircleCollider2D>().radius = 0.5f;
     },
     [](GameObject& t) {
         t.transform().SetLocalScale({1.9f, 1, 1});
     },
     [](GameObject& t) {
         t.transform().SetLocalScale({1, 1, 1});
     },
     [](GameObject& t) {
         // Scaling y widens the circle along x too, since the larger factor sets the radius: 0.5 *
         // 4 = 2.
         t.transform().SetLocalScale({1, 4, 1});
     }},
};

class ShapeChanges : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ShapeChanges, TakeEffectAtTheNextStepWithoutBreakingAContactThatGoesOn) {
    const ChangeCase& c = GetParam();
    GameObject& target = Object("Target", {0, 0});
    c.build(target);
    GameObject& probe = Object("Probe", {0.9f, 0});  // inside the target's first shape
    Circle(probe, kProbeRadius);
    Steps(1);
    ASSERT_THAT(Take(), ElementsAre("Target.Enter(Probe)", "Probe.Enter(Target)"));

    c.keepTouching(target);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Target.Stay(Probe)", "Probe.Stay(Target)"))
        << "a rebuilt shape that still touches must not exit and re-enter";
    c.part(target);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Target.Exit(Probe)", "Probe.Exit(Target)"));
    // A further step shows that the exit is reported once and not repeated.
    Steps(1);
    EXPECT_THAT(Take(), IsEmpty());
    c.touchAgain(target);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("Target.Enter(Probe)", "Probe.Enter(Target)"));
}

INSTANTIATE_TEST_SUITE_P(Changes, ShapeChanges, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A shape rebuilt between steps (a query brings it up to date at once) holds its contacts until
// the next step; taking the collider away before then must end them cleanly.
struct HeldCase {
    const char* name;
    std::function<void(Scene&, GameObject& target)> takeAway;
    Journal journal;
};
void PrintTo(const HeldCase& c, std::ostream* os) {
    *os << c.name;
}

// The journals differ by who can still be told. A disabled collider leaves both sides to hear the
// exit, an inactive or destroyed object hears nothing, and the probe gets no exit naming a
// collider that has been destroyed.
const HeldCase kHeldCases[] = {
    {"Disabled",
     [](Scene&, GameObject& t) { t.GetComponent<Collider2D>()->SetEnabled(false); },
     {"Target.Exit(Probe)", "Probe.Exit(Target)"}},
    {"Deactivated", [](Scene&, GameObject& t) { t.SetActive(false); }, {"Probe.Exit(Target)"}},
    {"Destroyed", [](Scene& s, GameObject& t) { s.Destroy(t); }, {}},
    {"ComponentDestroyed",
     [](Scene& s, GameObject& t) { s.Destroy(*t.GetComponent<Collider2D>()); },
     {"Target.Exit(Probe)"}},
};

class HeldRebuild : public PhysicsTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldRebuild, EndsWhenTheColliderGoesBeforeTheNextStep) {
    GameObject& target = Object("Target", {0, 0});
    Circle(target, 1);
    GameObject& probe = Object("Probe", {0.5f, 0});
    Circle(probe, 0.1f);
    Steps(1);
    ASSERT_THAT(Take(), ElementsAre("Target.Enter(Probe)", "Probe.Enter(Target)"));

    // Still overlapping at distance 0.5, so the change itself gives no reason for an exit.
    target.GetComponent<CircleCollider2D>()->radius = 0.9f;
    physics().SyncTransforms();  // rebuilt now, the contact held
    GetParam().takeAway(scene(), target);
    game.Frame(0);  // deferred destroys happen here, before any step
    // More than one step, so a repeated or late exit would show up in the journal.
    Steps(3);
    EXPECT_EQ(Take(), GetParam().journal);
    // Catches a pair that lingers without events, which the empty journal of the Destroyed row
    // could not reveal.
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, HeldRebuild, ::testing::ValuesIn(kHeldCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw::testing
