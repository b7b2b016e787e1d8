/*
 * Finds the root canvases of one scene in drawing order. Construction and destruction maintain a
 * shared list of canvases, which the usual lookup filters by scene, activity and nesting and then
 * sorts. A scene in full-scan mode walks its own objects instead.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <tuple>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace dw {

namespace {
// Every canvas in existence, of any scene (engines may be nested in tests).
std::vector<Canvas*>& AllCanvases() {
    static std::vector<Canvas*> all;
    return all;
}

void SortForDrawing(std::vector<Canvas*>& canvases) {
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        // The shared list is in construction order of the components, so ties need the object
        // serials: with equal sortingOrder, object 3 is drawn before object 7 even if its canvas
        // was added later.
        return std::tuple(a->sortingOrder, a->gameObject().serial(), a->serial()) <
               std::tuple(b->sortingOrder, b->gameObject().serial(), b->serial());
    });
}
}  // namespace

Canvas::Canvas() {
    MarkInterfaceRoot();
    AllCanvases().push_back(this);
}

Canvas::~Canvas() {
    auto& all = AllCanvases();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas on an ancestor counts too, so switching off the outer canvas does not turn
    // a nested one into a root.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const Scene& scene) {
    if (scene.fullScanFrames()) return RootCanvasesByScan(scene);
    std::vector<Canvas*> out;
    for (Canvas* c : AllCanvases()) {
        // A canvas is listed from its constructor on, so this test comes before gameObject() is
        // used.
        if (!c->attached()) continue;
        GameObject& o = c->gameObject();
        if (&o.scene() != &scene || o.pendingDestroy() || !c->isActiveAndEnabled()) continue;
        if (!c->isRootCanvas()) continue;
        out.push_back(c);
    }
    SortForDrawing(out);
    return out;
}

std::vector<Canvas*> Canvas::RootCanvasesByScan(const Scene& scene) {
    std::vector<Canvas*> out;
    for (const auto& o : scene.objects()) {
        if (o->pendingDestroy() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get());
                canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas())
                out.push_back(canvas);
    }
    // Stable, so canvases with equal sortingOrder keep the order of the scan.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

}  // namespace dw
