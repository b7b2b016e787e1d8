#pragma once
// A small picture of a map on the interface, painted from the map's own data: its ground,
// water and roads (MapGround, as the match paints them) with its buildings and decorations
// scaled down, in the order the match draws them. The picture shows the play area, centred
// and as large as fits the object's rectangle; the ground colour fills the rest of the
// rectangle and nothing is drawn outside it. The graphic's colour tints the whole picture (a
// locked map's button can grey it out).

#include <string>
#include <vector>

#include "content/map_file.h"
#include "frontend/map_ground.h"
#include "platform/ui/graphic.h"

namespace dw {

class MapThumbnail : public Graphic {
  public:
    void Configure(const MapFile& map);
    const std::string& mapName() const { return mapName_; }

    void PaintElement(Painter& painter) override;

  private:
    struct Prop {
        Sprite sprite;
        Vector2 position, size;
        float rotation = 0;
    };
    std::string mapName_;
    MapGround ground_;
    std::vector<Prop> props_;  // back to front
};

}  // namespace dw
