#pragma once
// The rectangle of an interface object, laid out inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle: equal anchors pin the object to a point,
// differing ones stretch it with the parent. `sizeDelta` is the size beyond what the anchors
// span, `pivot` (fractions of the own rectangle) is the point placed `anchoredPosition` away
// from the anchor point (the anchors' box interpolated by the pivot), and the point the object
// turns and scales about. The object's Transform adds to this: its local position (x, y) is an
// extra offset in canvas units (animations move interface objects this way), its local rotation
// about z and its local scale apply about the pivot, and both carry over to the children.
//
// The parent rectangle is that of the nearest ancestor with a RectTransform, or the whole
// reference canvas for an object directly under a root Canvas (a root Canvas always covers the
// whole canvas, whatever its own fields say).

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/input/camera.h"
#include "platform/ui/canvas_space.h"

namespace dw {

// A 2D affine map: p -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The inverse; a degenerate map (zero scale) inverts to one that sends everything to a
    // point far away, so nothing is hit.
    Affine2 Inverse() const;
    // Lengths of the images of the unit x and y vectors; turn of the x axis in degrees.
    Vector2 Scale() const;
    float RotationDegrees() const;
    bool AxisAligned() const { return b == 0 && c == 0; }
};

// Where a rectangle lies: its own rectangle in local units (origin at the pivot) and the map
// from local units to the canvas.
struct RectFrame {
    Affine2 toCanvas;
    Rect local{0, 0, kCanvasWidth, kCanvasHeight};

    // Axis-aligned bounds on the canvas.
    Rect CanvasBounds() const;
    // The own rectangle scaled (but not turned) on the canvas with its pivot where the pivot
    // lies, plus the turn: what a painter needs to draw a picture into it.
    Rect ScaledRect(Vector2 pivot) const;
    bool Contains(Vector2 canvasPoint) const;
};

class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // Own rectangle in local units, origin at the pivot (x, y is its lower left corner).
    Rect rect() const;
    // Rectangle on the reference canvas after the parents (axis-aligned bounds when turned).
    Rect WorldRect() const;
    RectFrame Frame() const;
    // Canvas point in local units of this rectangle (origin at the pivot).
    Vector2 CanvasToLocal(Vector2 canvasPoint) const;
    bool ContainsCanvasPoint(Vector2 canvasPoint) const { return Frame().Contains(canvasPoint); }

    // Corners relative to the anchors: lower left minus the lower anchor corner, upper right
    // minus the upper one. Setting one keeps the other corner in place.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Tells the scene that this rectangle moved (Scene::MarkInterfaceLayoutChanged). The
    // setters and shorthands here say it themselves; code that writes the fields directly
    // while the interface is shown calls it.
    void LayoutChanged();

    // Shorthands for building layouts.
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
    // Stretches over the parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Pins to one point of the parent with a size and an offset of the pivot from it.
    void Place(Vector2 anchor, Vector2 size, Vector2 position = {}, Vector2 pivotAt = {0.5f, 0.5f});
};

// The frame an object draws into: its own RectTransform's, the nearest ancestor's when it has
// none, the whole canvas when nothing above has one.
RectFrame FrameOf(const GameObject& object);

}  // namespace dw
