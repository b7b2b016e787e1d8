/*
 * Holds the shape checks and the world membership that the collider kinds share. Enabling a
 * collider registers it with the engine's physics world; disabling, destroying or freeing it takes
 * it out through one common path. While it is registered, the world computes its shape, compares
 * that bitwise with the last one built, and validates it before handing it to Box2D.
 */
#include "platform/physics/collider_2d.h"

#include <bit>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace dw {

namespace {

uint64_t gNextSerial = 1;

// Unlike ==, this tells 0 from -0, which at worst costs a needless rebuild.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool SameBits(Vector2 a, Vector2 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Box2D merges polygon points closer than half its linear slop (0.005); keep clear of that so
// the polygon it builds is the one that was validated.
constexpr float kMinPointDistance = 0.005f;
constexpr float kMinArea = 1e-6f;

bool ValidPolygon(const Vector2* v, int n, std::string& why) {
    for (int i = 0; i < n; ++i)
        if (!Finite(v[i])) {
            why = "a point is not a finite number";
            return false;
        }
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if ((v[i] - v[j]).Magnitude() < kMinPointDistance) {
                why = "two points coincide";
                return false;
            }
    // Shoelace sum, twice the signed area: (0,0), (1,0), (1,1), (0,1) give 2, and the reverse
    // order gives -2. Its sign lets either winding pass the convexity test.
    float area2 = 0;
    for (int i = 0; i < n; ++i) area2 += Cross(v[i], v[(i + 1) % n]);
    if (std::fabs(area2) * 0.5f < kMinArea) {
        why = "the outline has no area";
        return false;
    }
    float sign = area2 > 0 ? 1.0f : -1.0f;
    // Convex and simple: every point lies on the inner side of (or on) every edge.
    for (int i = 0; i < n; ++i) {
        Vector2 a = v[i], e = v[(i + 1) % n] - a;
        for (int j = 0; j < n; ++j) {
            Vector2 d = v[j] - a;
            // Scaled by both lengths, so the slack is the same small angle at any polygon size and
            // points in line with an edge pass despite rounding.
            float tolerance = 1e-5f * e.Magnitude() * d.Magnitude();
            if (sign * Cross(e, d) < -tolerance) {
                why = "the outline is not convex";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool ColliderShape::SameAs(const ColliderShape& o) const {
    if (kind != o.kind || count != o.count) return false;
    if (!SameBits(center, o.center) || !SameBits(radius, o.radius) ||
        !SameBits(halfSize, o.halfSize) || !SameBits(angleRad, o.angleRad))
        return false;
    // Slots past `count` are compared too, so ComputeShape must leave unused ones the same each
    // time.
    for (int i = 0; i < kMaxVertices; ++i)
        if (!SameBits(vertices[i], o.vertices[i])) return false;
    return true;
}

bool ColliderShape::Valid(std::string& why) const {
    switch (kind) {
        case kCircle:
            if (!Finite(center) || !std::isfinite(radius) || radius <= 0) {
                why = "the radius must be a positive number";
                return false;
            }
            return true;
        case kBox:
            if (!Finite(center) || !Finite(halfSize) || !std::isfinite(angleRad) ||
                halfSize.x <= 0 || halfSize.y <= 0) {
                why = "the size must be positive on both axes";
                return false;
            }
            return true;
        case kPolygon:
            // Checked first, because `count` may exceed the array and ValidPolygon reads that many
            // entries.
            if (count < 3 || count > kMaxVertices) {
                why = "a polygon needs 3 to 8 points, this one has " + std::to_string(count);
                return false;
            }
            return ValidPolygon(vertices, count, why);
    }
    why = "unknown shape";
    return false;
}

Collider2D::Collider2D() : serial_(gNextSerial++) {
    // Contact dispatch skips this component while the flag is off.
    SetReceivesContacts(false);
}

Collider2D::~Collider2D() {
    // The world keeps raw pointers to its colliders, so none may be freed while registered. After
    // an earlier OnDisable or OnDestroy this does nothing, as removal clears `world_`.
    Leave();
}

void Collider2D::OnEnable() {
    // A repeated enable must not list the collider twice in the world.
    if (!world_) gameObject().scene().engine().physics().Add(*this);
}

void Collider2D::OnDisable() {
    Leave();
}

void Collider2D::OnDestroy() {
    Leave();
}

void Collider2D::Leave() {
    if (world_) world_->Remove(*this);
}

bool Collider2D::Keep(float& kept, float now) {
    if (SameBits(kept, now)) return false;
    kept = now;
    return true;
}

bool Collider2D::Keep(Vector2& kept, Vector2 now) {
    if (SameBits(kept, now)) return false;
    kept = now;
    return true;
}

void Collider2D::SetContactGroups(uint16_t category, uint16_t mask) {
    if (category == category_ && mask == mask_) return;
    category_ = category;
    mask_ = mask;
    // The shape is placed again with the new groups; contacts that still meet carry on.
    needsBuild_ = true;
}

bool Collider2D::OverlapPoint(Vector2 world) const {
    // The world syncs before it answers, which may rebuild this collider's shape, hence the cast.
    return world_ && world_->TestPoint(const_cast<Collider2D&>(*this), world);
}

Bounds Collider2D::bounds() const {
    if (world_) return world_->BoundsOf(const_cast<Collider2D&>(*this));
    return {gameObject().transform().TransformPoint(offset), {}};
}

GameObject* Collider2D::attachedBodyObject() const {
    return world_ ? &gameObject() : nullptr;
}

}  // namespace dw
