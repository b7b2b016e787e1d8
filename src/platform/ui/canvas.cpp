#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace dw {

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

}  // namespace dw
