#pragma once
// A trigger area attached to an object: the base of the circle, box and polygon colliders.
//
// Every collider is a sensor: it never pushes anything, it only reports contacts
// (OnTriggerEnter2D / Stay / Exit on every component of both objects) and answers overlap
// queries. A collider is in the physics world while it is enabled and its object is active in
// the hierarchy; switching it off or deactivating the object ends its contacts. Its shape
// follows the object's world placement (position, rotation about z, lossy scale x/y); the
// shape fields (offset, radius, size, points) may be changed at any time and take effect at
// the next physics step or query.

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/bounds.h"

namespace dw {

class PhysicsWorld;
struct PhysicsBody;

// A collider's shape in its body's frame, with the object's scale applied. Plain data, so the
// physics world can tell by comparison whether a shape must be rebuilt.
struct ColliderShape {
    enum Kind : int32_t { kCircle, kBox, kPolygon };
    static constexpr int kMaxVertices = 8;

    Kind kind = kCircle;
    Vector2 center{};    // circle and box
    float radius = 0;    // circle
    Vector2 halfSize{};  // box
    float angleRad = 0;  // box, its own rotation in the body's frame
    int32_t count = 0;   // polygon: number of points given (may exceed kMaxVertices)
    Vector2 vertices[kMaxVertices]{};

    // Bitwise field equality, so that a NaN field does not read as a change every step.
    bool SameAs(const ColliderShape& o) const;
    // Whether Box2D can use the shape; otherwise `why` says what is wrong with it.
    bool Valid(std::string& why) const;
};

class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    // Offset of the shape from the object's origin, in the object's local units.
    Vector2 offset{};
    // Kept for game code that reads it; every collider is a trigger whatever its value.
    bool isTrigger = true;

    // Whether the world point lies inside the shape. False while the collider is off or its
    // shape is invalid.
    bool OverlapPoint(Vector2 world) const;
    // World-space bounding box of the shape; an empty box at the offset point while the
    // collider has no shape in the world.
    Bounds bounds() const;
    // The object whose physics body carries this collider (its own object), or nullptr while
    // the collider is not in the world.
    GameObject* attachedBodyObject() const;
    // Order of creation, used to order contacts and query results stably.
    uint64_t creationOrder() const { return serial_; }
    // Whether a shape currently stands for this collider in the physics world.
    bool inWorld() const { return proxy_ != nullptr; }

    // Contact groups, as Box2D's category and mask bits: the collider belongs to the groups set
    // in `category` and meets a collider only when each one's mask holds a group of the other.
    // Pairs that do not meet never make a contact (no enter, stay or exit on either side);
    // overlap queries still see every collider. By default a collider is in group 1 and meets
    // every group. A change takes effect at the next step or query: contacts of pairs that no
    // longer meet end then, and pairs that now meet and overlap begin.
    void SetContactGroups(uint16_t category, uint16_t mask);
    uint16_t contactCategory() const { return category_; }
    uint16_t contactMask() const { return mask_; }

    // Subclasses overriding these must call the base versions.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // The shape in the body's frame for the object's world scale `scale`.
    virtual void ComputeShape(Vector2 scale, ColliderShape& out) const = 0;
    // Offset scaled per axis, as every shape places its centre.
    Vector2 ScaledOffset(Vector2 scale) const { return {offset.x * scale.x, offset.y * scale.y}; }
    // Short kind name for log lines.
    virtual const char* KindName() const = 0;
    // Compares the subclass's own shape fields (radius, size, points...) with the copies kept
    // at the last call, keeps the new values and tells whether any changed. The world rebuilds
    // a shape only when these, the offset or the object's scale changed.
    virtual bool KeepShapeFields() = 0;
    // Helpers for KeepShapeFields: bitwise, so that a NaN field does not read as a change.
    static bool Keep(float& kept, float now);
    static bool Keep(Vector2& kept, Vector2 now);

  private:
    friend class PhysicsWorld;
    void Leave();
    // Keeps every shape field, whichever changed.
    bool TakeShapeFields() {
        bool offsetChanged = Keep(keptOffset_, offset);
        bool shapeChanged = KeepShapeFields();
        return offsetChanged || shapeChanged;
    }

    uint64_t serial_;
    PhysicsWorld* world_ = nullptr;  // set while registered with the world
    PhysicsBody* body_ = nullptr;
    void* proxy_ = nullptr;  // the world's record of the shape, opaque outside the world
    bool needsBuild_ = false;
    uint16_t category_ = 1;
    uint16_t mask_ = 0xFFFF;
    ColliderShape built_;  // the shape last built (or rejected)
    Vector2 keptOffset_{};
    size_t index_ = 0;  // position in the world's collider list
};

}  // namespace dw
