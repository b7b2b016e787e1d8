#pragma once
// Clips the drawing of its object's subtree to the object's rectangle (the viewport of a
// scroll view), and keeps the pointer from reaching the parts of the subtree outside it. Nested
// masks intersect. A turned rectangle clips to its axis-aligned bounds.

#include "platform/core/component.h"

namespace dw {

class RectMask2D : public Component {};

}  // namespace dw
