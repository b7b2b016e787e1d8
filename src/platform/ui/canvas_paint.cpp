/*
 * Paints the root canvases by recursing through their objects, each parent before its children.
 * Alpha is passed down by value, so a group fades its own subtree and leaves siblings alone. A
 * mask's clip stays pushed until the whole subtree is painted.
 */
#include "platform/ui/canvas_paint.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"

namespace dw {

namespace {

void PaintObject(GameObject& o, Painter& painter, float alpha) {
    if (!o.activeSelf() || o.pendingDestroy()) return;
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
        if (g->enabled()) alpha *= mathf::Clamp01(g->alpha);
    // Leaving here keeps the clip stack balanced, since nothing has been pushed yet.
    if (alpha <= 0) return;  // faded out: nothing below shows
    bool clip = false;
    if (auto* m = o.GetComponent<RectMask2D>(); m && m->enabled()) {
        painter.PushClip(FrameOf(o).CanvasBounds());
        clip = true;
    }
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (!c->enabled()) continue;
        if (auto* e = ComponentCast<CanvasElement>(c)) {
            // Set only around the call: back at 1, drawColor() gives the unfaded colour to code
            // outside painting.
            e->groupAlpha = alpha;
            e->PaintElement(painter);
            e->groupAlpha = 1;
        }
    }
    // Sibling order is drawing order; a painter call never changes the hierarchy.
    for (Transform* child : o.transform().children())
        PaintObject(child->gameObject(), painter, alpha);
    if (clip) painter.PopClip();
}

}  // namespace

void PaintCanvases(Scene& scene, Painter& painter) {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(scene))
        PaintObject(canvas->gameObject(), painter, 1);
}

}  // namespace dw
