#pragma once
// Paints the ground of a map under its world (MapGround). Buildings and decorations are
// sprites of their own, drawn above.

#include "content/map_file.h"
#include "frontend/map_ground.h"
#include "platform/render/renderer.h"

namespace dw {

class MapRenderer : public Renderer {
  public:
    void Configure(const MapFile& map) { ground_.Configure(map); }

    Rect worldBounds() const override { return MapGround::bounds(); }
    void Draw(Painter& painter) const override { ground_.Paint(painter); }

  private:
    MapGround ground_;
};

}  // namespace dw
