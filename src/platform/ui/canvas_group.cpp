/*
 * Walks from an object up to the top of its hierarchy and folds the enabled groups into one fade
 * factor or one yes or no.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace dw {

float CanvasGroup::AlphaAt(const GameObject& object) {
    float a = 1;
    // Each alpha is clamped before it is multiplied, so groups of 0.5 and 2 give 0.5, not 1.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled()) a *= mathf::Clamp01(g->alpha);
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace dw
