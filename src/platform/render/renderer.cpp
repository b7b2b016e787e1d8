/*
 * Decides visibility, computing the world bounds only for renderers that are active and enabled.
 */
#include "platform/render/renderer.h"

#include "platform/render/renderer_visibility.h"

namespace dw {

bool Renderer::isVisible() const {
    return isActiveAndEnabled() && SeenByCamera(worldBounds(), Camera::main());
}

}  // namespace dw
