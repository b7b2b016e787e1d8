#pragma once
// The Golden Skeleton: a tougher, faster Skeleton; it breaks and pays the same way.

#include "enemies/skeleton.h"

namespace dw {

class GoldenSkeleton : public Skeleton {
  public:
    void Awake() override;
};

}  // namespace dw
