/*
 * Turns a circle collider's fields into the shape the physics world builds, and tells it when the
 * radius was edited.
 */
#include "platform/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace dw {

void CircleCollider2D::ComputeShape(Vector2 scale, ColliderShape& out) const {
    out.kind = ColliderShape::kCircle;
    out.center = ScaledOffset(scale);
    out.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

bool CircleCollider2D::KeepShapeFields() {
    return Keep(keptRadius_, radius);
}

}  // namespace dw
