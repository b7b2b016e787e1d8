#pragma once
// Hit tests of the interface: which graphic is topmost under a canvas point.

#include "platform/core/math.h"

namespace dw {

class Scene;
class Graphic;
class GameObject;

// The topmost raycast-target graphic under the canvas point (the one drawn last), skipping
// parts clipped away by a RectMask2D and subtrees of canvas groups that let the pointer
// through, or nullptr. Only enabled graphics of active objects under
// enabled root canvases count.
Graphic* RaycastCanvases(const Scene& scene, Vector2 canvasPoint);

}  // namespace dw
