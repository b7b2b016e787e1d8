// Overlap queries, collider bounds and point tests, and how colliders enter and leave the world.

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/core/transform.h"
#include "platform/log.h"
#include "platform/physics/physics_2d.h"

namespace dw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Checks that overlap queries and point tests judge the exact shape of a collider where its object
// stands now, and that only enabled colliders on active objects take part. Two tables drive
// parameterised tests: one pairs a shape builder with a query circle and the expected answers, the
// other pairs an unusable outline with words its report must contain. The remaining tests set up
// small scenes through the fixture and change them between queries. Several query without a
// physics step in between, because the answers must not depend on one.
struct QueryCase {
    const char* name;
    std::function<void(GameObject&)> build;  // on an object at the origin
    Vector2 center;
    float radius;
    bool circleHits;
    bool pointInside;  // the centre alone
};
// GoogleTest finds this by argument type and prints the case name in messages instead of dumping
// the struct's bytes.
void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

void Diamond(GameObject& o) {
    auto& b = o.AddComponent<BoxCollider2D>();
    b.angle = 45;  // corners at (+-0.707, 0) and (0, +-0.707)
}
// The point (0.8, 0.8) is 1.131 from the centre, a gap of 0.131 to the rim: radius 0.1 misses,
// 0.15 reaches. (0.7, 0.7) is at 0.99, just inside.
void UnitCircle(GameObject& o) {
    o.AddComponent<CircleCollider2D>().radius = 1;
}
// The long side is the line x + y = 2. From (1.2, 1.2) it is 0.4 / 1.414, about 0.283 away, which
// lies between the two radii tried, 0.2 and 0.3.
void Triangle(GameObject& o) {
    o.AddComponent<PolygonCollider2D>().points = {{0, 0}, {2, 0}, {0, 2}};
}
void Square(GameObject& o) {
    o.AddComponent<BoxCollider2D>();
}

// Each "miss" lies inside the shape's bounding box, so only the exact shape test rejects it.
const QueryCase kQueryCases[] = {
    {"DiamondCornerOfBoundsMiss", Diamond, {0.6f, 0.6f}, 0.1f, false, false},
    {"DiamondInside", Diamond, {0.3f, 0.3f}, 0.1f, true, true},
    {"DiamondEdgeReached", Diamond, {0.6f, 0.6f}, 0.4f, true, false},
    {"CircleCornerOfBoundsMiss", UnitCircle, {0.8f, 0.8f}, 0.1f, false, false},
    {"CircleRimReached", UnitCircle, {0.8f, 0.8f}, 0.15f, true, false},
    {"CircleInside", UnitCircle, {0.7f, 0.7f}, 0.01f, true, true},
    {"TriangleBeyondLongSideMiss", Triangle, {1.2f, 1.2f}, 0.2f, false, false},
    {"TriangleLongSideReached", Triangle, {1.2f, 1.2f}, 0.3f, true, false},
    {"SquareCornerMiss", Square, {0.6f, 0.6f}, 0.1f, false, false},
    {"SquareCornerReached", Square, {0.6f, 0.6f}, 0.15f, true, false},
    {"SquareZeroRadiusInside", Square, {0.4f, -0.4f}, 0, true, true},
};

class OverlapQueries : public PhysicsTest, public ::testing::WithParamInterface<QueryCase> {};

// Asks the same question through the world queries and through the collider itself, so the two
// paths cannot drift apart unnoticed.
TEST_P(OverlapQueries, UseTheExactShape) {
    const QueryCase& c = GetParam();
    GameObject& o = Object("Shape", {0, 0});
    c.build(o);
    // Looked up by the base class, so the test works for whichever shape the case built. A builder
    // must therefore add exactly one collider.
    Collider2D* col = o.GetComponent<Collider2D>();
    std::vector<Collider2D*> none;
    std::vector<Collider2D*> just{col};
    EXPECT_EQ(Physics2D::OverlapCircleAll(c.center, c.radius), c.circleHits ? just : none);
    EXPECT_EQ(Physics2D::OverlapPointAll(c.center), c.pointInside ? just : none);
    EXPECT_EQ(col->OverlapPoint(c.center), c.pointInside);
    // The size is the full width, hence twice the radius. For centre 0.6 and radius 0.1 the box
    // covers 0.5 to 0.7 on each axis, which overlaps the diamond's bounds although the diamond
    // itself is missed. A new case whose boxes do not meet fails here, since it would prove
    // nothing about the exact test.
    Bounds query{c.center, {2 * c.radius, 2 * c.radius, 0}};
    EXPECT_TRUE(col->bounds().Intersects(query)) << "bounding boxes alone would call it a hit";
}

INSTANTIATE_TEST_SUITE_P(Shapes, OverlapQueries, ::testing::ValuesIn(kQueryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, QueryResultsComeInCreationOrderAndSkipWhatIsNotInTheWorld) {
    // Created right to left and re-registered out of order: results still follow creation.
    std::vector<Collider2D*> c;
    // Centres run from x = 1.0 down to 0.6 with radius 1.5, so all five circles cover both the
    // origin and (0.5, 0).
    for (int i = 0; i < 5; ++i) {
        GameObject& o = Object("C" + std::to_string(i), {1.0f - 0.1f * static_cast<float>(i), 0});
        c.push_back(&Circle(o, 1.5f));
    }
    // Leaving and rejoining the world must not move a collider to the back of the results. Order
    // by registration would put c[1] and c[0] last.
    c[1]->SetEnabled(false);
    c[1]->SetEnabled(true);
    c[0]->gameObject().SetActive(false);
    c[0]->gameObject().SetActive(true);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f), c);
    // The single-result query follows the same order, so it returns the earliest created hit.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}), c[0]);

    c[2]->SetEnabled(false);              // off
    c[3]->gameObject().SetActive(false);  // inactive
    // No frame runs between this call and the queries below, so the object must drop out before
    // its actual removal.
    scene().Destroy(c[0]->gameObject());  // being destroyed: gone for queries at once
    EXPECT_THAT(Physics2D::OverlapCircleAll({0, 0}, 0.1f), ElementsAre(c[1], c[4]));
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}), c[1]);
    EXPECT_THAT(Physics2D::OverlapPointAll({5, 5}), IsEmpty());
}

TEST_F(PhysicsTest, QueriesAndBoundsSeeObjectsWhereTheyAreNow) {
    GameObject& o = Object("Box", {0, 0});
    auto& box = Add<BoxCollider2D>(o, [](BoxCollider2D& b) { b.size = {2, 1}; });
    // Lets the world step once with the old pose, so a query answering from that stale pose would
    // be caught below.
    Steps(1);
    o.transform().SetPosition({3, 4});  // no physics step since
    o.transform().SetRotation(Quaternion::AngleZ(90));
    // Tests position and rotation together: upright, the box reaches y = 5, while unturned it
    // would end at 4.5 and miss this point.
    EXPECT_THAT(Physics2D::OverlapPointAll({3, 4.9f}), ElementsAre(&box));
    EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}), IsEmpty());
    Bounds b = box.bounds();
    EXPECT_NEAR(b.center.x, 3, 1e-4);
    EXPECT_NEAR(b.center.y, 4, 1e-4);
    EXPECT_NEAR(b.size.x, 1, 1e-4) << "turned a quarter: the box stands upright";
    EXPECT_NEAR(b.size.y, 2, 1e-4);
}

// Follows the body and collider counts while colliders are switched on and off. A body exists for
// an object as long as at least one of its colliders is in the world.
TEST_F(PhysicsTest, CollidersJoinTheWorldOnlyWhileOnAndActive) {
    GameObject& o = Object("Lake", {2, 0});
    auto& a = Add<CircleCollider2D>(o, [](CircleCollider2D& c) { c.offset = {1, 0}; });
    auto& b = o.AddDisabledComponent<BoxCollider2D>();
    GameObject& hidden = game.Create("Hidden");
    hidden.SetActive(false);
    auto& h = hidden.AddComponent<CircleCollider2D>();
    EXPECT_EQ(physics().bodyCount(), 1u);
    EXPECT_EQ(physics().colliderCount(), 1u);
    EXPECT_EQ(a.attachedBodyObject(), &o);
    EXPECT_EQ(b.attachedBodyObject(), nullptr);
    // This is the centre of the box, so only its being disabled can make the answer false.
    EXPECT_FALSE(b.OverlapPoint({2, 0}));
    Bounds off = b.bounds();
    EXPECT_EQ(off.center, Vector3(2, 0, 0)) << "an empty box at the offset point";
    EXPECT_EQ(off.size, Vector3());

    b.SetEnabled(true);
    hidden.SetActive(true);
    // The circle and the box on Lake share one body; Hidden brings the second.
    EXPECT_EQ(physics().bodyCount(), 2u) << "one body per object";
    EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}), ElementsAre(&h));
    EXPECT_TRUE(b.OverlapPoint({2.4f, 0.4f}));

    a.SetEnabled(false);
    b.SetEnabled(false);
    // The body left over is the one of Hidden, whose collider is still on.
    EXPECT_EQ(physics().bodyCount(), 1u) << "an object without colliders in the world has no body";
    scene().Destroy(hidden);
    game.Frame();
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(physics().colliderCount(), 0u);
}

// An outline the polygon collider must refuse, with a fragment of the message expected for it.
struct BadOutline {
    const char* name;
    std::vector<Vector2> points;
    const char* reason;
};
void PrintTo(const BadOutline& c, std::ostream* os) {
    *os << c.name;
}

// Each outline breaks a different rule. The nine points are convex, so only their number is wrong.
// The pentagram turns the same way at every corner but goes round twice, so comparing turn
// directions alone would accept it; the bow tie turns both ways.
const BadOutline kBadOutlines[] = {
    {"TwoPoints", {{0, 0}, {1, 0}}, "3 to 8 points"},
    {"NinePoints",
     {{1, 0},
      {0.77f, 0.64f},
      {0.17f, 0.98f},
      {-0.5f, 0.87f},
      {-0.94f, 0.34f},
      {-0.94f, -0.34f},
      {-0.5f, -0.87f},
      {0.17f, -0.98f},
      {0.77f, -0.64f}},
     "3 to 8 points"},
    {"Concave", {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}, "not convex"},
    {"CrossedBowTie", {{0, 0}, {3, 2}, {3, 0}, {0, 1}}, "not convex"},
    {"Pentagram",
     {{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}},
     "not convex"},
    {"AllOnOneLine", {{0, 0}, {1, 1}, {2, 2}}, "no area"},
    {"RepeatedPoint", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, "coincide"},
    {"NotANumber", {{0, 0}, {1, 0}, {0, std::nanf("")}}, "finite"},
};

class InvalidPolygons : public PhysicsTest, public ::testing::WithParamInterface<BadOutline> {};

// A refused outline costs one log line and keeps the collider out of the world, yet assigning good
// points later is enough to bring it in.
TEST_P(InvalidPolygons, AreReportedOnceAndMakeNoTriggerUntilCorrected) {
    std::vector<std::string> lines;
    SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    GameObject& lake = Object("Lake", {0, 0});
    auto& poly = lake.AddComponent<PolygonCollider2D>();
    poly.points = GetParam().points;
    GameObject& boat = Object("Boat", {0.3f, 0.3f});
    Circle(boat, 0.1f);
    Steps(3);
    // The sink refers to the local vector, so it is removed before the first ASSERT, which may
    // leave the function early.
    SetLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u) << "reported once, not every step";
    EXPECT_THAT(lines[0], HasSubstr("PolygonCollider2D on 'Lake'"));
    EXPECT_THAT(lines[0], HasSubstr(GetParam().reason));
    EXPECT_FALSE(poly.inWorld());
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_FALSE(poly.OverlapPoint({0.3f, 0.3f}));

    // Only the points change; the collider is not switched off and on. The next step must notice
    // the new outline, and the boat at (0.3, 0.3) is already inside it.
    poly.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Steps(1);
    EXPECT_TRUE(poly.inWorld());
    EXPECT_THAT(Take(), ElementsAre("Lake.Enter(Boat)", "Boat.Enter(Lake)"));
}

INSTANTIATE_TEST_SUITE_P(Outlines, InvalidPolygons, ::testing::ValuesIn(kBadOutlines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw::testing
