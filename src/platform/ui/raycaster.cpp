/*
 * Finds the graphic drawn last under a canvas point in two ways that have to agree.
 * RaycastCanvases recurses through the object tree on each call. CanvasRaycaster flattens that
 * tree into targets_, in drawing order, and gates_, a parent-linked list of groups and masks, then
 * searches the targets backwards. A change of scene, structure number, root canvases or sorting
 * orders triggers a rebuild; flags and rectangles are read during the query.
 */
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
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled() && !g->blocksRaycasts)
            return;
    // Once set, the flag stays set for the whole subtree, because a nested mask can only narrow
    // the area. It is passed by value, so siblings are unaffected.
    if (!clippedAway) {
        for (const auto& c : o.components()) {
            if (auto* m = dynamic_cast<RectMask2D*>(c.get())) {
                if (m->enabled()) clippedAway = !FrameOf(o).CanvasBounds().Contains(p);
                break;
            }
        }
    }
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

Graphic* CanvasRaycaster::Raycast(const Scene& scene, Vector2 p) {
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder(scene);
    // The size comparison comes first so that the loop below can index sortingOrders_ without
    // running past its end.
    bool same = &scene == scene_ && scene.interfaceStructure() == structure_ &&
                canvases == canvases_ && canvases.size() == sortingOrders_.size();
    for (size_t i = 0; same && i < canvases.size(); ++i)
        same = canvases[i]->sortingOrder == sortingOrders_[i];
    if (!same) Rebuild(scene, std::move(canvases));
    // Topmost first: the first hit from the end is the one drawn last.
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->enabled() || !g->raycastTarget) continue;
        if (Passes(it->gate, p) && g->frame().Contains(p)) return g;
    }
    return nullptr;
}

bool CanvasRaycaster::Passes(int gate, Vector2 p) const {
    // Climbs from the innermost gate to the root; one blocking ancestor is enough to reject the
    // target.
    for (int i = gate; i >= 0; i = gates_[i].parent) {
        const Gate& g = gates_[i];
        for (const CanvasGroup* group : g.groups)
            if (group->enabled() && !group->blocksRaycasts) return false;
        if (g.mask && g.mask->enabled() && !FrameOf(*g.object).CanvasBounds().Contains(p))
            return false;
    }
    return true;
}

void CanvasRaycaster::Rebuild(const Scene& scene, std::vector<Canvas*> canvases) {
    scene_ = &scene;
    structure_ = scene.interfaceStructure();
    canvases_ = std::move(canvases);
    sortingOrders_.clear();
    gates_.clear();
    targets_.clear();
    for (Canvas* c : canvases_) {
        sortingOrders_.push_back(c->sortingOrder);
        Collect(c->gameObject(), -1);
    }
}

void CanvasRaycaster::Collect(const GameObject& o, int gate) {
    if (!o.activeSelf() || o.pendingDestroy()) return;
    std::vector<CanvasGroup*> groups = o.GetComponents<CanvasGroup>();
    RectMask2D* mask = o.GetComponent<RectMask2D>();
    if (!groups.empty() || mask) {
        // Disabled groups and masks are recorded too, since Passes checks their flags later. With
        // a mask on A and a group on its child B, A gets gate 0 and B gate 1 with parent 0.
        // Updating gate before the graphics are collected makes an object's own graphics obey its
        // group and mask, as in Walk.
        gates_.push_back({&o, std::move(groups), mask, gate});
        gate = static_cast<int>(gates_.size()) - 1;
    }
    for (const auto& c : o.components())
        if (auto* g = ComponentCast<Graphic>(c.get())) targets_.push_back({g, gate});
    for (Transform* child : o.transform().children()) Collect(child->gameObject(), gate);
}

}  // namespace dw
