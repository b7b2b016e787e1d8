#pragma once
// A picture on a world object: drawn at the object's position, rotation and scale. `size` is
// the picture's size in world units at scale 1; `pivot` is the point of the picture (fractions
// of its size) that sits on the object's position and about which it turns. A flip, or a
// negative scale, mirrors the picture about the pivot.

#include "platform/render/renderer.h"

namespace dw {

class SpriteRenderer : public Renderer {
  public:
    Sprite sprite;
    Color color;
    bool flipX = false, flipY = false;
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};

    Rect worldBounds() const override;
    void Draw(Painter& painter) const override;
};

}  // namespace dw
