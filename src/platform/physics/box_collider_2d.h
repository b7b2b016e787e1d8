#pragma once
// A rectangular trigger area of `size` (object units), turned by `angle` degrees about its
// centre relative to the object. Size and offset scale with the object's x and y scale.

#include "platform/physics/collider_2d.h"

namespace dw {

class BoxCollider2D : public Collider2D {
  public:
    Vector2 size{1, 1};
    float angle = 0;  // degrees, counter-clockwise

  protected:
    void ComputeShape(Vector2 scale, ColliderShape& out) const override;
    const char* KindName() const override { return "BoxCollider2D"; }
    bool KeepShapeFields() override;

  private:
    Vector2 keptSize_{};
    float keptAngle_ = 0;
};

}  // namespace dw
