#pragma once
// The painted ground of a map: the base colour with its pattern, the water with its shore and
// the roads with their edges, all from the map's data. The match paints it under its world
// (MapRenderer) and the main menu paints it small on each map's button (MapThumbnail), so both
// show the same ground from one piece of code.

#include <vector>

#include "content/map_file.h"
#include "frontend/ground_pattern.h"
#include "platform/render/painter.h"

namespace dw {

class MapGround {
  public:
    // Takes the look and shapes of a map; the pattern is laid out once, from the map's name, so
    // the same map always looks the same.
    void Configure(const MapFile& map);

    // The world rectangle the ground covers (somewhat more than the camera's 16:9 view).
    static Rect bounds();
    // Paints the ground through the painter's world calls, every colour multiplied by `tint`.
    // `small` paints only one in three of the pattern's fine details (tufts, pebbles, cracks),
    // for pictures too small to show them one by one.
    void Paint(Painter& painter, Color tint = Color::White(), bool small = false) const;
    Color groundColor() const { return theme_.ground; }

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
    GroundPattern pattern_;
    std::vector<SpriteDraw> stampDraws_;  // one for each of pattern_.stamps
};

// The drawing order of a building or decoration among the props of its map: by its layer, then
// lower on the screen nearer the viewer; `bias` puts decorations just behind buildings at the
// same height.
int MapPropSortingOrder(const MapPlaced& prop, int bias);

// Colour times colour, component by component.
inline Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace dw
