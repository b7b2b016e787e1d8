/*
 * Forwards overlap queries to the physics world of the current engine, and finds nothing when
 * there is no current engine.
 */
#include "platform/physics/physics_2d.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace dw::Physics2D {

std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius) {
    std::vector<Collider2D*> out;
    if (Engine::HasCurrent()) Engine::Current().physics().OverlapCircle(center, radius, out);
    return out;
}

std::vector<Collider2D*> OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> out;
    if (Engine::HasCurrent()) Engine::Current().physics().OverlapPoint(point, out);
    return out;
}

Collider2D* OverlapPoint(Vector2 point) {
    std::vector<Collider2D*> all = OverlapPointAll(point);
    // The list is sorted by creation, so the front is the oldest hit.
    return all.empty() ? nullptr : all.front();
}

}  // namespace dw::Physics2D
