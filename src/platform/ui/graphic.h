#pragma once
// Something an interface object shows: the base of Image and Text.
//
// `color` is the game's colour of the element; `tint` is a second factor that controls such as
// buttons set to show their state, so that the two never overwrite each other. A graphic with
// `raycastTarget` catches the pointer over its rectangle (even when fully transparent): the
// pointer's events then go to the controls on its object and its ancestors, and a press there
// never reaches the world.

#include "platform/core/component.h"
#include "platform/render/painter.h"
#include "platform/ui/rect_transform.h"

namespace dw {

// Anything painted on the canvas with its object, in sibling order.
class CanvasElement {
  public:
    virtual ~CanvasElement() = default;
    virtual void PaintElement(Painter& painter) = 0;
    // Fade of the enclosing canvas groups, set by the canvas painter around PaintElement.
    float groupAlpha = 1;
};

class Graphic : public Component, public CanvasElement {
  public:
    Color color = Color::White();
    Color tint = Color::White();
    bool raycastTarget = true;

    // color x tint, faded by the enclosing canvas groups while painting.
    Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b,
                color.a * tint.a * groupAlpha};
    }
    RectFrame frame() const { return FrameOf(gameObject()); }
    RectTransform* rectTransform() const;
};

}  // namespace dw
