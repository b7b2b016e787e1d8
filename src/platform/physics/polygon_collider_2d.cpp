#include "platform/physics/polygon_collider_2d.h"

namespace dw {

void PolygonCollider2D::ComputeShape(Vector2 scale, ColliderShape& out) const {
    out.kind = ColliderShape::kPolygon;
    out.count = static_cast<int32_t>(points.size());
    Vector2 o = ScaledOffset(scale);
    size_t n =
        points.size() < ColliderShape::kMaxVertices ? points.size() : ColliderShape::kMaxVertices;
    for (size_t i = 0; i < n; ++i)
        out.vertices[i] = {o.x + points[i].x * scale.x, o.y + points[i].y * scale.y};
}

}  // namespace dw
