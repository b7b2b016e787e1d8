#pragma once
// Base of everything drawn in the world (sprites, particle effects, shapes). The scene renderer
// paints the active, enabled renderers of a scene in the order (sortingLayer, sortingOrder,
// creation order), skipping those the camera does not see.

#include "platform/core/component.h"
#include "platform/input/camera.h"
#include "platform/render/painter.h"

namespace dw {

class Renderer : public Component {
  public:
    Renderer() { SetReceivesContacts(false); }
    int sortingLayer = 0;
    int sortingOrder = 0;

    // Seen by the main camera: active and enabled, with bounds that overlap the camera's view.
    // Works the same headless, since it is computed from the camera and the screen size alone.
    bool isVisible() const;
    // The axis-aligned world rectangle that holds what Draw paints.
    virtual Rect worldBounds() const = 0;
    // Paints this renderer through the painter's world calls.
    virtual void Draw(Painter& painter) const = 0;
};

}  // namespace dw
