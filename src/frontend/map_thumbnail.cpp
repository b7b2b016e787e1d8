#include "frontend/map_thumbnail.h"

#include <algorithm>

namespace dw {

void MapThumbnail::Configure(const MapFile& map) {
    mapName_ = map.name;
    ground_.Configure(map);
    // Buildings before decorations, each in file order, then a stable sort by drawing order:
    // the same order the match's sprite sorting gives them.
    struct Sorted {
        int order;
        Prop prop;
    };
    std::vector<Sorted> sorted;
    auto add = [&sorted](const std::vector<MapPlaced>& list, int bias) {
        for (const MapPlaced& p : list)
            sorted.push_back(
                {MapPropSortingOrder(p, bias), {{p.sprite}, p.position, p.size, p.rotation}});
    };
    add(map.buildings, 0);
    add(map.decorations, -1);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Sorted& a, const Sorted& b) { return a.order < b.order; });
    props_.clear();
    for (Sorted& s : sorted) props_.push_back(std::move(s.prop));
}

void MapThumbnail::PaintElement(Painter& painter) {
    Rect r = frame().CanvasBounds();
    if (!(r.width > 0) || !(r.height > 0)) return;
    const Color tint = drawColor();
    if (tint.a <= 0) return;
    painter.RectCanvas(r, Multiply(ground_.groundColor(), tint));
    // The play area (left of the shop strip) as large as fits, centred.
    constexpr float kPlayWidth = kPlayRight - kPlayLeft, kPlayHeight = kPlayTop - kPlayBottom;
    float worldHeight = std::max(kPlayHeight, kPlayWidth * r.height / r.width);
    Vector2 center{(kPlayLeft + kPlayRight) / 2, (kPlayBottom + kPlayTop) / 2};
    painter.BeginWorldInCanvas(r, center, worldHeight);
    ground_.Paint(painter, tint, true);
    for (const Prop& p : props_) {
        SpriteDraw d;
        d.sprite = p.sprite;
        d.color = tint;
        d.rotationDegrees = p.rotation;
        painter.SpriteWorld(d, {p.position.x, p.position.y, 0}, p.size);
    }
    painter.EndWorld();
}

}  // namespace dw
