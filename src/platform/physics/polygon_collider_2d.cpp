/*
 * Turns the corner points into scaled shape vertices and detects edits to them against a kept
 * copy.
 */
#include "platform/physics/polygon_collider_2d.h"

namespace dw {

void PolygonCollider2D::ComputeShape(Vector2 scale, ColliderShape& out) const {
    out.kind = ColliderShape::kPolygon;
    // Holds the full number of points, even above kMaxVertices, where the copy below stops.
    out.count = static_cast<int32_t>(points.size());
    Vector2 o = ScaledOffset(scale);
    size_t n =
        points.size() < ColliderShape::kMaxVertices ? points.size() : ColliderShape::kMaxVertices;
    for (size_t i = 0; i < n; ++i)
        out.vertices[i] = {o.x + points[i].x * scale.x, o.y + points[i].y * scale.y};
}

bool PolygonCollider2D::KeepShapeFields() {
    bool changed = keptPoints_.size() != points.size();
    keptPoints_.resize(points.size());
    // Unlike ||, |= still calls Keep for every point after a change is found.
    for (size_t i = 0; i < points.size(); ++i) changed |= Keep(keptPoints_[i], points[i]);
    return changed;
}

}  // namespace dw
