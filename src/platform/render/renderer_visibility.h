#pragma once
// "Seen by the camera": whether a world rectangle overlaps what a camera shows. Pure geometry
// on the camera's view, so it gives the same answers with or without a window.

#include "platform/input/camera.h"

namespace dw {

// The world rectangle the camera shows: orthographicSize above and below its position and
// orthographicSize x aspect to either side.
Rect CameraWorldView(const Camera& camera);

// True when `worldBounds` overlaps the camera's view (touching edges count). A null camera
// sees nothing.
bool SeenByCamera(const Rect& worldBounds, const Camera* camera);

// The axis-aligned rectangle around a rectangle of `size` whose `pivot` point (fractions of
// the size) is at `position`, turned by `degrees` counter-clockwise about the pivot.
Rect RotatedBounds(Vector2 position, Vector2 size, Vector2 pivot, float degrees);

}  // namespace dw
