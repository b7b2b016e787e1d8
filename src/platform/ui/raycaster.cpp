#include "platform/ui/raycaster.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"

namespace dw {

namespace {

// Walks in drawing order; the last hit found is the topmost.
void Walk(GameObject& o, Vector2 p, bool clippedAway, Graphic*& hit) {
    if (!o.activeSelf() || o.pendingDestroy()) return;
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts) return;
    if (!clippedAway)
        if (auto* m = o.GetComponent<RectMask2D>(); m && m->enabled())
            clippedAway = !FrameOf(o).CanvasBounds().Contains(p);
    if (!clippedAway) {
        for (const auto& c : o.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->enabled() && g->raycastTarget && g->frame().Contains(p)) hit = g;
        }
    }
    for (Transform* child : o.transform().children())
        Walk(child->gameObject(), p, clippedAway, hit);
}

}  // namespace

Graphic* RaycastCanvases(const Scene& scene, Vector2 canvasPoint) {
    Graphic* hit = nullptr;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(scene))
        Walk(canvas->gameObject(), canvasPoint, false, hit);
    return hit;
}

}  // namespace dw
