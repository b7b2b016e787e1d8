#pragma once
// Acts on a whole subtree of the interface at once: `alpha` fades everything below (nested
// groups multiply), `interactable` false makes every control below act as disabled, and
// `blocksRaycasts` false lets the pointer pass through the subtree (to what lies behind it, or
// to the world). Panels fade in and out and lock their controls this way.

#include "platform/core/component.h"

namespace dw {

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alphas of the enabled groups on the object and its ancestors.
    static float AlphaAt(const GameObject& object);
    // False when an enabled group on the object or an ancestor is not interactable.
    static bool InteractableAt(const GameObject& object);
};

}  // namespace dw
