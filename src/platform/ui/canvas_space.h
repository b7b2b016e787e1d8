#pragma once
// The interface is laid out on a 1920x1080 reference canvas (origin bottom left, y up) that is
// scaled uniformly to the window so that its height fills the window ("match height"); the
// canvas is centred horizontally, so a wider window shows bands beside it and a narrower one
// cuts its sides. The screen size is Application's.

#include "platform/core/math.h"
#include "platform/input/camera.h"

namespace dw {

inline constexpr float kCanvasWidth = 1920.0f;
inline constexpr float kCanvasHeight = 1080.0f;

// Screen pixels per canvas unit.
float CanvasScale();
Vector2 ScreenToCanvas(Vector2 screen);
Vector2 CanvasToScreen(Vector2 canvas);
// Where the whole reference canvas lies on the screen, in pixels.
Rect CanvasRectOnScreen();

}  // namespace dw
