#pragma once
// Trigger physics of the scene on Box2D's broad phase and overlap test, owned by the Engine.
//
// Each collider in the world is a Box2D shape at its object's world placement, a leaf in the
// dynamic tree of its contact groups. Before every step the placements of moved objects are
// taken in and shapes whose fields or scale changed are rebuilt; the step then finds the pairs
// whose boxes came to overlap and tests every pair one of whose sides moved or changed with
// b2TestOverlap, as Box2D does for sensors (its answer is found from bounding circles, distances
// and separating axes wherever those settle it by a wide margin). The begin/end reports are
// queued (also whenever a collider leaves the world) and delivered afterwards by
// DispatchContacts, in a stable order:
//   exits, then enters (both by the pair's collider creation order), then stays of the pairs that
//   were already touching before this step, in the order they began.
// Each side of a pair gets Exit only if it got Enter. Enter and Stay pass only between colliders
// that are in the world on live, active objects; an object or collider being destroyed neither
// gets nor causes any further event, nor does a component being destroyed hear one. Handlers may
// destroy or deactivate objects and switch colliders off at will: such changes reach the world at
// once and show as exits in the next dispatch. Colliders of one object never meet each other.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/bounds.h"

namespace dw {

class Collider2D;

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: takes in the objects' placements, tests the pairs, queues contacts. Nothing
    // is integrated, so `dt` changes nothing.
    void Step(float dt);
    // Delivers the contact events of the last step to the components of both objects.
    void DispatchContacts();

    // Brings the shapes up to date with their objects (done by Step and by queries).
    void SyncTransforms();

    // Queries; `out` is cleared and filled in collider creation order.
    void OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& out);
    void OverlapPoint(Vector2 point, std::vector<Collider2D*>& out);

    // Introspection for tests and tools.
    size_t bodyCount() const;
    size_t colliderCount() const;      // colliders registered (enabled on active objects)
    size_t touchingPairCount() const;  // pairs known to be touching after the last dispatch

  private:
    friend class Collider2D;
    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    bool TestPoint(Collider2D& c, Vector2 point);
    Bounds BoundsOf(Collider2D& c);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace dw
