#pragma once
// World queries on the current engine's trigger physics. Shapes are brought up to date with
// their objects' placement first, so a query sees objects where they are now. Colliders being
// destroyed (or on objects being destroyed) are never returned. Results are in collider creation
// order.

#include <vector>

#include "platform/core/math.h"

namespace dw {

class Collider2D;

namespace Physics2D {

// Every collider whose shape overlaps the circle (exact shape test, not just bounding boxes).
std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);
// Every collider whose shape contains the point.
std::vector<Collider2D*> OverlapPointAll(Vector2 point);
// The first-created collider containing the point, or nullptr.
Collider2D* OverlapPoint(Vector2 point);

}  // namespace Physics2D
}  // namespace dw
