/*
 * Looks up the rectangle component of the graphic's object on each call.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"

namespace dw {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

}  // namespace dw
