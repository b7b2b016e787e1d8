// Whether two placed shapes touch is Box2D's b2TestOverlap for the same shapes where their
// objects stand, whatever shortcut the world takes: these cases place pairs of circles, boxes
// and polygons (offset, turned) clearly apart, clearly overlapping and within a hair of touching
// on either side, and compare the world's pair with b2TestOverlap after every step.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace dw::testing {
namespace {

// One side of a pair: how to put the collider on its object, and the same shape for Box2D.
struct OverlapSide {
    std::string name;
    std::function<void(GameObject&)> attach;
    std::function<void(b2CircleShape&, b2PolygonShape&, bool&)> shape;
};

OverlapSide CircleSide(float radius, Vector2 offset) {
    return {"circle",
            [=](GameObject& o) {
                auto& c = o.AddComponent<CircleCollider2D>();
                c.radius = radius;
                c.offset = offset;
            },
            [=](b2CircleShape& circle, b2PolygonShape&, bool& isCircle) {
                isCircle = true;
                circle.m_p.Set(offset.x, offset.y);
                circle.m_radius = radius;
            }};
}

OverlapSide BoxSide(Vector2 size, Vector2 offset, float angleDeg) {
    return {"box",
            [=](GameObject& o) {
                auto& b = o.AddComponent<BoxCollider2D>();
                b.size = size;
                b.offset = offset;
                b.angle = angleDeg;
            },
            [=](b2CircleShape&, b2PolygonShape& polygon, bool& isCircle) {
                isCircle = false;
                polygon.SetAsBox(size.x / 2, size.y / 2, b2Vec2(offset.x, offset.y),
                                 angleDeg * kDeg2Rad);
                polygon.m_radius = 0;
            }};
}

OverlapSide PolygonSide(std::vector<Vector2> points, Vector2 offset) {
    return {"polygon",
            [=](GameObject& o) {
                auto& p = o.AddComponent<PolygonCollider2D>();
                p.points = points;
                p.offset = offset;
            },
            [=](b2CircleShape&, b2PolygonShape& polygon, bool& isCircle) {
                isCircle = false;
                std::vector<b2Vec2> pts;
                for (Vector2 v : points) pts.emplace_back(offset.x + v.x, offset.y + v.y);
                polygon.Set(pts.data(), static_cast<int32>(pts.size()));
                polygon.m_radius = 0;
            }};
}

class OverlapAnswersTest : public PhysicsTest {
  protected:
    // Box2D's answer for the two sides where their objects stand now.
    static bool Box2DAnswer(const OverlapSide& sa, const GameObject& a, const OverlapSide& sb,
                            const GameObject& b) {
        b2CircleShape ca, cb;
        b2PolygonShape pa, pb;
        bool circleA = true, circleB = true;
        sa.shape(ca, pa, circleA);
        sb.shape(cb, pb, circleB);
        auto placement = [](const GameObject& o) {
            b2Transform xf;
            Vector3 p = o.transform().position();
            xf.Set(b2Vec2(p.x, p.y), o.transform().rotation().EulerZ() * kDeg2Rad);
            return xf;
        };
        const b2Shape* shapeA = circleA ? static_cast<const b2Shape*>(&ca) : &pa;
        const b2Shape* shapeB = circleB ? static_cast<const b2Shape*>(&cb) : &pb;
        return b2TestOverlap(shapeA, 0, shapeB, 0, placement(a), placement(b));
    }

    // Places `mover` at `at`, turned by `turn`, steps once and compares with Box2D.
    void Check(const OverlapSide& sa, GameObject& still, const OverlapSide& sb, GameObject& mover,
               Vector2 at, float turn) {
        mover.transform().SetPosition(at);
        mover.transform().SetRotation(Quaternion::AngleZ(turn));
        Steps(1);
        const bool expected = Box2DAnswer(sa, still, sb, mover);
        EXPECT_EQ(physics().touchingPairCount(), expected ? 1u : 0u)
            << sa.name << " against " << sb.name << " at (" << at.x << ", " << at.y << ") turned "
            << turn;
        Take();
        ++checks_;
        touching_ += expected ? 1 : 0;
    }

    // Along a ray from the still shape, the distance where the pair stops touching (by halving,
    // with Box2D's own test).
    static float Boundary(const OverlapSide& sa, const GameObject& still, const OverlapSide& sb,
                          GameObject& mover, Vector2 from, Vector2 direction, float turn) {
        float in = 0, out = 8;
        mover.transform().SetRotation(Quaternion::AngleZ(turn));
        for (int i = 0; i < 60; ++i) {
            float mid = (in + out) / 2;
            mover.transform().SetPosition(from + direction * mid);
            (Box2DAnswer(sa, still, sb, mover) ? in : out) = mid;
        }
        return out;
    }

    int checks_ = 0, touching_ = 0;
};

TEST_F(OverlapAnswersTest, EveryPairOfShapesTouchesExactlyWhenBox2DSaysSo) {
    const std::vector<OverlapSide> sides = {
        CircleSide(0.5f, {0, 0}),
        CircleSide(1.7f, {0.3f, -0.2f}),
        BoxSide({1.0f, 0.4f}, {0, 0}, 0),
        BoxSide({2.5f, 0.3f}, {0.6f, 0.1f}, 35),
        PolygonSide({{0, 0}, {1.2f, 0.1f}, {0.4f, 0.9f}}, {-0.2f, 0.3f}),
        PolygonSide({{-0.5f, -0.3f}, {0.4f, -0.5f}, {0.7f, 0.2f}, {0.1f, 0.6f}, {-0.6f, 0.3f}},
                    {0, 0}),
    };
    // Steps along each ray: on the boundary, a hair to either side, and well to either side.
    const std::vector<float> offsets = {0,      1e-7f, -1e-7f, 1e-6f, -1e-6f, 1e-5f, -1e-5f, 1e-4f,
                                        -1e-4f, 2e-3f, -2e-3f, 0.05f, -0.05f, 0.6f,  -0.3f};
    uint64_t seed = 0x2545f4914f6cdd1dull;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return static_cast<float>(seed >> 40) / static_cast<float>(1u << 24);
    };
    for (size_t i = 0; i < sides.size(); ++i)
        for (size_t j = 0; j < sides.size(); ++j) {
            const Vector2 home{-3.0f + 2.0f * next(), 2.0f - 4.0f * next()};
            GameObject& still = game.Create("Still" + std::to_string(i) + "_" + std::to_string(j));
            still.transform().SetPosition(home);
            still.transform().SetRotation(Quaternion::AngleZ(360 * next()));
            sides[i].attach(still);
            GameObject& mover = game.Create("Mover");
            mover.transform().SetPosition({40, 40});
            sides[j].attach(mover);
            for (int ray = 0; ray < 4; ++ray) {
                const float heading = 6.2831853f * next();
                const Vector2 direction{std::cos(heading), std::sin(heading)};
                const float turn = 360 * next();
                const float edge =
                    Boundary(sides[i], still, sides[j], mover, home, direction, turn);
                for (float d : offsets)
                    Check(sides[i], still, sides[j], mover, home + direction * (edge + d), turn);
            }
            scene().Destroy(still);
            scene().Destroy(mover);
            Steps(1);
            Take();
        }
    // Both answers came up.
    EXPECT_GT(touching_, 0);
    EXPECT_LT(touching_, checks_);
}

}  // namespace
}  // namespace dw::testing
