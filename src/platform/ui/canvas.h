#pragma once
// The root of an interface tree. A root canvas covers the whole 1920x1080 reference canvas and
// is drawn above the world; canvases are drawn in ascending sortingOrder (ties in creation
// order of their objects), the objects of one canvas in sibling order, children after their
// parent. A Canvas below another canvas adds nothing: its objects belong to the outer tree.
//
// Every canvas is kept in one list from construction to destruction, so finding the canvases
// of a scene never scans its objects.

#include <vector>

#include "platform/core/component.h"

namespace dw {

class Scene;

class Canvas : public Component {
  public:
    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;

    // No Canvas on any ancestor.
    bool isRootCanvas() const;

    // The enabled root canvases of active objects, in drawing order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene);
    // The same by a scan of every object of the scene (the frame benchmark's full-scan path).
    static std::vector<Canvas*> RootCanvasesByScan(const Scene& scene);
};

}  // namespace dw
