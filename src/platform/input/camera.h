#pragma once
// The world camera: orthographic, `orthographicSize` world units from centre to top (5: the
// picture is 10 units tall), looking at the play plane from its object's position, drawing
// into `rect`, a viewport in fractions of the screen (bands outside it). The conversions use
// screen pixels with the origin at the bottom left and the screen size of Application.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace dw {

struct Rect {
    float x = 0, y = 0, width = 1, height = 1;
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

class Camera : public Component {
  public:
    float orthographicSize = 5.0f;
    Rect rect;  // viewport, in fractions of the screen

    // The first active, enabled camera of the scene, or nullptr.
    static Camera* main();

    // Viewport in screen pixels.
    Rect pixelRect() const;
    // Width over height of the viewport.
    float aspect() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;  // 0..1 inside the picture
};

}  // namespace dw
