#pragma once
// Painting of the interface canvases of a scene, above the world, in sibling order.

namespace dw {
class Scene;
class Painter;
void PaintCanvases(Scene& scene, Painter& painter);
}  // namespace dw
