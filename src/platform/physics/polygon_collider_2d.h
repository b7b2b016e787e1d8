#pragma once
// A convex polygonal trigger area given by its corner points in object units (relative to the
// offset, either winding). Three to eight points, convex and with a real area; any other
// outline is reported in the log and makes no trigger area until it is corrected.

#include <vector>

#include "platform/physics/collider_2d.h"

namespace dw {

class PolygonCollider2D : public Collider2D {
  public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  protected:
    void ComputeShape(Vector2 scale, ColliderShape& out) const override;
    const char* KindName() const override { return "PolygonCollider2D"; }
    bool KeepShapeFields() override;

  private:
    std::vector<Vector2> keptPoints_;
};

}  // namespace dw
