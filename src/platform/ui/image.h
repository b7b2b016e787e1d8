#pragma once
// A picture filling its object's rectangle, tinted by its colour. Without a sprite it is a
// plain rectangle of its colour. A Filled image shows only `fillAmount` of the picture:
// horizontally from the left (from the right with fillOrigin), vertically from the bottom (from
// the top with fillOrigin), or radially clockwise from the top. With preserveAspect the picture
// keeps its own proportions, centred in the rectangle.

#include "platform/ui/graphic.h"

namespace dw {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };

    Sprite sprite;
    // Shown instead of `sprite` while not empty (a control's sprite swap sets it).
    Sprite overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillOrigin = false;
    bool preserveAspect = false;

    const Sprite& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
    void SetFillAmount(float amount);

    void PaintElement(Painter& painter) override;
};

// Width over height of a sprite's picture file (an SVG's width and height or view box, a PNG's
// header), 0 when unknown. Read once per sprite and remembered.
float SpriteAspect(const Sprite& sprite);

}  // namespace dw
