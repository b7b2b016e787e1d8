#pragma once
// Paints the ground of a map: the base colour with its pattern, the water with its shore and
// the roads with their edges. Buildings and decorations are sprites of their own, drawn above.

#include <vector>

#include "content/map_file.h"
#include "platform/render/renderer.h"

namespace dw {

class MapRenderer : public Renderer {
  public:
    // Takes the look and shapes of a map; the pattern is laid out once, from the map's name, so
    // the same map always looks the same.
    void Configure(const MapFile& map);

    Rect worldBounds() const override;
    void Draw(Painter& painter) const override;

  private:
    struct Blob {
        Vector3 center;
        float radius;
        Color color;
    };
    MapTheme theme_;
    float roadWidth_ = 0.8f;
    std::vector<std::vector<Vector2>> roads_, water_;
    std::vector<Blob> blobs_;
};

}  // namespace dw
