#include "platform/physics/box_collider_2d.h"

#include <cmath>

namespace dw {

void BoxCollider2D::ComputeShape(Vector2 scale, ColliderShape& out) const {
    out.kind = ColliderShape::kBox;
    out.center = ScaledOffset(scale);
    out.halfSize = {size.x * std::fabs(scale.x) * 0.5f, size.y * std::fabs(scale.y) * 0.5f};
    // A mirrored object (one negative scale axis) turns its boxes the other way.
    float a = angle * kDeg2Rad;
    out.angleRad = (scale.x < 0) != (scale.y < 0) ? -a : a;
}

bool BoxCollider2D::KeepShapeFields() {
    // Both fields are kept, whichever changed.
    bool sizeChanged = Keep(keptSize_, size);
    bool angleChanged = Keep(keptAngle_, angle);
    return sizeChanged || angleChanged;
}

}  // namespace dw
