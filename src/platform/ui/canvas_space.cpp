/*
 * Converts between window pixels and canvas units with one scale, taken from the window height,
 * and a horizontal offset that centres the canvas.
 */
#include "platform/ui/canvas_space.h"

#include "platform/application.h"

namespace dw {

float CanvasScale() {
    return static_cast<float>(Application::ScreenHeight()) / kCanvasHeight;
}

namespace {
// Negative when the window cuts the sides: 1440x1080 has scale 1 and offset (1440 - 1920) / 2 =
// -240.
float OffsetX(float scale) {
    return (static_cast<float>(Application::ScreenWidth()) - kCanvasWidth * scale) * 0.5f;
}
}  // namespace

Vector2 ScreenToCanvas(Vector2 screen) {
    float s = CanvasScale();
    return {(screen.x - OffsetX(s)) / s, screen.y / s};
}

Vector2 CanvasToScreen(Vector2 canvas) {
    float s = CanvasScale();
    return {canvas.x * s + OffsetX(s), canvas.y * s};
}

Rect CanvasRectOnScreen() {
    float s = CanvasScale();
    return {OffsetX(s), 0, kCanvasWidth * s, kCanvasHeight * s};
}

}  // namespace dw
