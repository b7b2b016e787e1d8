#pragma once
// Hit tests of the interface: which graphic is topmost under a canvas point.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace dw {

class Scene;
class Graphic;
class GameObject;
class Canvas;
class CanvasGroup;
class RectMask2D;

// The topmost raycast-target graphic under the canvas point (the one drawn last), skipping
// parts clipped away by a RectMask2D and subtrees of canvas groups that let the pointer
// through, or nullptr. Only enabled graphics of active objects under
// enabled root canvases count. Walks every canvas tree.
Graphic* RaycastCanvases(const Scene& scene, Vector2 canvasPoint);

// The same answer from a kept list: the graphics of the root canvases in drawing order with
// the groups and masks above each, rebuilt only when the scene's interface structure changed
// (or the canvases did). Fields such as raycastTarget, blocksRaycasts, enabled flags and every
// rectangle are read at each raycast.
class CanvasRaycaster {
  public:
    Graphic* Raycast(const Scene& scene, Vector2 canvasPoint);

  private:
    // Groups and the mask of one object on the way down to graphics, with the gate above it.
    struct Gate {
        const GameObject* object = nullptr;
        std::vector<CanvasGroup*> groups;
        RectMask2D* mask = nullptr;
        int parent = -1;
    };
    struct Target {
        Graphic* graphic;
        int gate;  // innermost gate on its way, -1 for none
    };
    void Rebuild(const Scene& scene, std::vector<Canvas*> canvases);
    void Collect(const GameObject& o, int gate);
    bool Passes(int gate, Vector2 p) const;

    const Scene* scene_ = nullptr;
    uint64_t structure_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<int> sortingOrders_;
    std::vector<Gate> gates_;
    std::vector<Target> targets_;  // drawing order
};

}  // namespace dw
