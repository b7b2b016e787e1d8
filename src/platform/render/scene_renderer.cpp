/*
 * Chooses which world renderers to paint, sorts them, and paints a frame in three layers: the
 * cleared target, the world, then the canvases. DrawList fills list_ and Render walks that same
 * list, so what DrawList returns and what gets painted come from one selection. Without a main
 * camera the world is left out, but the clear and the canvases still happen.
 */
#include "platform/render/scene_renderer.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/input/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/renderer_visibility.h"
#include "platform/ui/canvas_paint.h"

namespace dw {

std::vector<const Renderer*> SceneRenderer::DrawList(Scene& scene) {
    list_.clear();
    const Camera* camera = Camera::main();
    if (!camera) return list_;
    // The view is worked out once here, rather than once per renderer as SeenByCamera would do.
    Rect view = CameraWorldView(*camera);
    auto overlaps = [&view](const Rect& b) {
        return b.x <= view.x + view.width && b.x + b.width >= view.x &&
               b.y <= view.y + view.height && b.y + b.height >= view.y;
    };
    // Objects are kept in creation order; a stable sort keeps that order among equals.
    for (const auto& object : scene.objects()) {
        if (object->pendingDestroy() || !object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            auto* r = dynamic_cast<const Renderer*>(c.get());
            if (r && r->enabled() && overlaps(r->worldBounds())) list_.push_back(r);
        }
    }
    std::stable_sort(list_.begin(), list_.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
    return list_;
}

void SceneRenderer::Render(Scene& scene, Painter& painter) {
    painter.Clear(bandColor);
    if (const Camera* camera = Camera::main()) {
        // Called for its effect on list_; the returned copy is not needed.
        DrawList(scene);
        painter.BeginWorld(*camera, background);
        for (const Renderer* r : list_) r->Draw(painter);
        painter.EndWorld();
    }
    PaintCanvases(scene, painter);
}

}  // namespace dw
