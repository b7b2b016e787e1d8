#pragma once
// A circular trigger area. Its radius scales with the larger of the object's |x| and |y| scale.

#include "platform/physics/collider_2d.h"

namespace dw {

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

  protected:
    void ComputeShape(Vector2 scale, ColliderShape& out) const override;
    const char* KindName() const override { return "CircleCollider2D"; }
    bool KeepShapeFields() override;

  private:
    float keptRadius_ = 0;
};

}  // namespace dw
