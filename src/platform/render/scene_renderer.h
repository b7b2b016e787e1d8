#pragma once
// Paints the current scene: the whole target in the band colour, then the main camera's
// viewport in the background colour with the world's renderers on it, then the interface
// canvases above everything.

#include <vector>

#include "platform/render/painter.h"

namespace dw {

class Scene;
class Renderer;

class SceneRenderer {
  public:
    Color bandColor = Color::Black();
    Color background = Color::Rgb(58, 46, 34);

    void Render(Scene& scene, Painter& painter);

    // The renderers Render would paint, in drawing order: active and enabled, seen by the main
    // camera, sorted by (sortingLayer, sortingOrder) with ties in creation order.
    std::vector<const Renderer*> DrawList(Scene& scene);

  private:
    std::vector<const Renderer*> list_;
};

}  // namespace dw
