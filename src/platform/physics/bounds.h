#pragma once
// An axis-aligned box in world units (z is 0 on the play plane).

#include "platform/core/math.h"

namespace dw {

struct Bounds {
    Vector3 center{};
    Vector3 size{};

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    // Borders count as inside.
    bool Contains(Vector2 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y;
    }
};

}  // namespace dw
