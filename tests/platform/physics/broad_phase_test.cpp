// The world tests a pair again only when one side moved, turned or changed shape, and finds new
// pairs only where fat boxes meet: these cases move things by less than the boxes' margin, turn
// without moving, and crowd one spot, where a skipped test or a missed pair would show.

#include <cmath>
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

constexpr float kProbeRadius = 0.05f;

TEST_F(PhysicsTest, ACreepingColliderIsTestedAtEveryStep) {
    GameObject& still = Object("Still", {0, 0});
    Circle(still, 0.5f);
    GameObject& creeper = Object("Creeper", {1.055f, 0});
    Circle(creeper, 0.5f);
    Steps(1);
    EXPECT_THAT(Take(), IsEmpty());
    // 0.01 a step, far inside the fat box's margin: apart by 1.055 - 0.01 k, touching under 1.
    for (int step = 1; step <= 12; ++step) {
        creeper.transform().SetPosition({1.055f - 0.01f * static_cast<float>(step), 0, 0});
        Steps(1);
        Journal expected;
        if (step == 6) expected = {"Still.Enter(Creeper)", "Creeper.Enter(Still)"};
        if (step > 6) expected = {"Still.Stay(Creeper)", "Creeper.Stay(Still)"};
        EXPECT_EQ(Take(), expected) << "step " << step;
    }
    for (int step = 1; step <= 12; ++step) {
        creeper.transform().SetPosition({0.935f + 0.01f * static_cast<float>(step), 0, 0});
        Steps(1);
        Journal expected = {"Still.Stay(Creeper)", "Creeper.Stay(Still)"};
        if (step == 7) expected = {"Still.Exit(Creeper)", "Creeper.Exit(Still)"};
        if (step > 7) expected.clear();
        EXPECT_EQ(Take(), expected) << "back, step " << step;
    }
}

TEST_F(PhysicsTest, TurningWithoutMovingSweepsABarOverAProbe) {
    // A bar from the origin to (2, 0), like a tower's flame, turned 10 degrees a step.
    GameObject& bar = Object("Bar", {0, 0});
    Add<BoxCollider2D>(bar, [](BoxCollider2D& b) {
        b.size = {2, 0.1f};
        b.offset = {1, 0};
    });
    GameObject& probe = Object("Probe", {0, 1.5f});  // straight up, at 90 degrees
    Circle(probe, 0.05f);
    Steps(1);
    EXPECT_THAT(Take(), IsEmpty());
    for (int step = 1; step <= 12; ++step) {
        bar.transform().SetRotation(Quaternion::AngleZ(10.0f * static_cast<float>(step)));
        Steps(1);
        Journal expected;
        if (step == 9) expected = {"Bar.Enter(Probe)", "Probe.Enter(Bar)"};
        if (step == 10) expected = {"Bar.Exit(Probe)", "Probe.Exit(Bar)"};
        EXPECT_EQ(Take(), expected) << "at " << 10 * step << " degrees";
    }
}

TEST_F(PhysicsTest, CollidersOfOneObjectNeverMeetEachOther) {
    GameObject& o = Object("Road", {0, 0});
    Circle(o, 1);
    Add<BoxCollider2D>(o);
    Circle(o, 0.5f, {0.5f, 0});
    Steps(2);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

TEST_F(PhysicsTest, ACrowdThatRefusesItselfMeetsWhatAcceptsIt) {
    constexpr int kCrowd = 40;
    constexpr uint16_t kCrowdGroup = 2;
    std::vector<GameObject*> crowd;
    for (int i = 0; i < kCrowd; ++i) {
        GameObject& o = Object("C" + std::to_string(i), {0.001f * static_cast<float>(i), 0});
        Circle(o, 0.3f).SetContactGroups(kCrowdGroup, 0xFFFF & ~kCrowdGroup);
        crowd.push_back(&o);
    }
    Steps(1);
    EXPECT_THAT(Take(), IsEmpty());

    GameObject& probe = Object("Probe", {0, 0.2f});
    Circle(probe, 0.05f);
    Steps(1);
    Journal j = Take();
    Journal expected;
    for (int i = 0; i < kCrowd; ++i) {
        expected.push_back("C" + std::to_string(i) + ".Enter(Probe)");
        expected.push_back("Probe.Enter(C" + std::to_string(i) + ")");
    }
    EXPECT_EQ(j, expected) << "one pair per crowd member, in creation order";
    EXPECT_EQ(physics().touchingPairCount(), static_cast<size_t>(kCrowd));

    // The crowd walks off together; the probe sees each leave once.
    for (GameObject* o : crowd)
        o->transform().SetPosition(o->transform().position() + Vector3{3, 0, 0});
    Steps(1);
    EXPECT_EQ(Take().size(), static_cast<size_t>(2 * kCrowd));
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

// A field that changes a shape, changed after the shape was built: the next step must see it.
struct FieldCase {
    const char* name;
    // Builds the target's collider (on "Target" at the origin, or on its child) touching a
    // probe at (0.9, 0), then changes one field so that they part.
    std::function<void(GameObject&target)> build, part;
};
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

const FieldCase kFieldCases[] = {
    {"CircleRadius", [](GameObject& t) { t.AddComponent<CircleCollider2D>().radius = 1; },
     [](GameObject& t) { t.GetComponent<CircleCollider2D>()->radius = 0.5f; }},
    {"BoxAngle",
     [](GameObject& t) {
         auto& b = t.AddComponent<BoxCollider2D>();
         b.size = {2, 0.2f};
     },
     [](GameObject& t) { t.GetComponent<BoxCollider2D>()->angle = 90; }},
    {"ParentScale",
     [](GameObject& t) {
         GameObject& child = t.CreateChild("Target");  // named so, as the journal names objects
         child.AddComponent<CircleCollider2D>().radius = 1;
     },
     [](GameObject& t) {
         t.transform().SetLocalScale({0.5f, 0.5f, 1});
     }},
    {"PolygonPointCount",
     [](GameObject& t) {
         t.AddComponent<PolygonCollider2D>().points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
     },
     [](GameObject& t) {
         t.GetComponent<PolygonCollider2D>()->points = {{-1, -1}, {0.5f, -1}, {-1, 1}};
     }},
};

class ShapeFields : public PhysicsTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ShapeFields, ChangedAfterTheBuildAreTakenAtTheNextStep) {
    GameObject& target = Object("Target", {0, 0});
    GetParam().build(target);
    GameObject& probe = Object("Probe", {0.9f, 0});
    Circle(probe, kProbeRadius);
    Steps(3);
    Journal j = Take();
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j.back(), "Probe.Stay(Target)");

    GetParam().part(target);
    Steps(1);
    EXPECT_THAT(Take(), ::testing::Contains("Probe.Exit(Target)"));
    Steps(1);
    EXPECT_THAT(Take(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fields, ShapeFields, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw::testing
