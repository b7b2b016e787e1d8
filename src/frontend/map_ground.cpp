/*
 * Lays out a map's ground once in Configure and paints it from those results in Paint, which
 * changes nothing. Configure must run first, since the shapes, blobs and prepared stamp drawings
 * all come from it. Paint goes strictly back to front, from base colour through pattern and water
 * to roads, because later layers cover parts of earlier ones.
 */
#include "frontend/map_ground.h"

#include <cmath>
#include <cstdint>

namespace dw {

namespace {
constexpr float kViewLeft = -9.6f, kViewRight = 9.6f, kViewBottom = -5.6f, kViewTop = 5.6f;
}  // namespace

void MapGround::Configure(const MapFile& map) {
    theme_ = map.theme;
    roadWidth_ = map.roadWidth;
    roads_.clear();
    roads_.push_back(map.roadA);
    if (!map.roadB.empty()) roads_.push_back(map.roadB);
    water_ = map.water;
    blobs_.clear();
    uint32_t seed = 2166136261u;
    // FNV-1a over the name's bytes, with the unsigned product wrapping by design. The cast keeps
    // bytes above 127 from being sign-extended, which would give other seeds where char is signed.
    for (char c : map.name) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    GroundPatternRandom rnd(seed | 1u);
    // Dunes are a few wide, soft swells; the other patterns lay small marks of their own.
    pattern_ = LayGroundPattern(theme_, seed, bounds());
    // Each stamp's drawing is made once: a frame then hands the painter what it needs as is.
    stampDraws_.clear();
    // Filled in the order of the stamps, because Paint picks a stamp's drawing by the same index.
    for (const GroundStamp& m : pattern_.stamps) {
        SpriteDraw d;
        d.sprite = *m.sprite;
        d.color = m.color;
        d.rotationDegrees = m.degrees;
        d.flipX = m.mirrored;
        stampDraws_.push_back(std::move(d));
    }
    if (theme_.pattern == "dunes") {
        for (int i = 0; i < 60; ++i) {
            Blob b;
            // Values in braces are evaluated left to right, so x is drawn before y. Reordering the
            // draws would change the look of existing maps.
            b.center = {rnd.Range(kViewLeft, kViewRight), rnd.Range(kViewBottom, kViewTop), 0};
            b.radius = rnd.Range(0.6f, 1.8f);
            b.color = MixGroundColor(theme_.ground, theme_.groundShade, rnd.Range(0.35f, 0.8f));
            blobs_.push_back(b);
        }
    }
}

Rect MapGround::bounds() {
    return {kViewLeft, kViewBottom, kViewRight - kViewLeft, kViewTop - kViewBottom};
}

void MapGround::Paint(Painter& painter, Color tint, bool small) const {
    auto tinted = [&tint](Color c) { return Multiply(c, tint); };
    const Vector2 ground[] = {{kViewLeft, kViewBottom},
                              {kViewRight, kViewBottom},
                              {kViewRight, kViewTop},
                              {kViewLeft, kViewTop}};
    painter.PolygonWorld(ground, 4, tinted(theme_.ground));
    for (const Blob& b : blobs_)
        painter.CircleWorld(b.center, b.radius, tinted(b.color), Color::Clear(), 0);
    for (const GroundPatch& m : pattern_.patches)
        painter.PolygonWorld(pattern_.points.data() + m.first, static_cast<int>(m.count),
                             tinted(m.color));
    // White leaves colours unchanged, so the prepared drawings can be used without copying each
    // one.
    const bool plain = tint == Color::White();
    int fine = 0;
    for (size_t i = 0; i < pattern_.stamps.size(); ++i) {
        const GroundStamp& m = pattern_.stamps[i];
        // The counter moves only for fine stamps of a small picture: numbers 0, 3, 6 are painted,
        // 1, 2, 4, 5 skipped.
        if (small && m.fine && fine++ % 3 != 0) continue;
        const Vector3 at{m.center.x, m.center.y, 0};
        if (plain) {
            painter.SpriteWorld(stampDraws_[i], at, m.size);
        } else {
            SpriteDraw d = stampDraws_[i];
            d.color = tinted(m.color);
            painter.SpriteWorld(d, at, m.size);
        }
    }
    if (theme_.pattern == "tiles") {
        Color line = tinted(MixGroundColor(theme_.ground, theme_.groundShade, 0.8f));
        for (float x = -9.0f; x <= kViewRight; x += 1.2f)
            painter.LineWorld({x, kViewBottom, 0}, {x, kViewTop, 0}, 0.03f, line);
        for (float y = -5.4f; y <= kViewTop; y += 1.2f)
            painter.LineWorld({kViewLeft, y, 0}, {kViewRight, y, 0}, 0.03f, line);
    }

    // The shore: a band of even width around every water polygon, drawn as thick edges with
    // round joints, so pieces that make up one lake share one smooth outline; the water then
    // covers the inner half of the band and the seams between its pieces.
    constexpr float kShore = 0.13f;
    const Color shore = tinted(theme_.waterEdge), water = tinted(theme_.water);
    for (const auto& poly : water_) {
        for (size_t i = 0; i < poly.size(); ++i) {
            // The modulo closes the outline from the last point to the first. At 0.26 wide and
            // centred on the edge, the band shows 0.13 outside the water.
            painter.LineWorld(poly[i], poly[(i + 1) % poly.size()], kShore * 2, shore);
            painter.CircleWorld(poly[i], kShore, shore, Color::Clear(), 0);
        }
    }
    for (const auto& poly : water_)
        painter.PolygonWorld(poly.data(), static_cast<int>(poly.size()), water);

    // Comparing i + 1 avoids size() - 1, which would wrap round on an empty road.
    auto strokeRoad = [&](const std::vector<Vector2>& road, float width, Color color) {
        for (size_t i = 0; i + 1 < road.size(); ++i)
            painter.LineWorld(road[i], road[i + 1], width, color);
        for (Vector2 p : road) painter.CircleWorld(p, width * 0.5f, color, Color::Clear(), 0);
    };
    // Each pass covers both roads before the next begins, so no edge cuts across the other road's
    // surface where they meet. A width of 0.8 gives an edge stroke of 0.94, showing 0.07 on each
    // side.
    for (const auto& road : roads_) strokeRoad(road, roadWidth_ + 0.14f, tinted(theme_.roadEdge));
    for (const auto& road : roads_) strokeRoad(road, roadWidth_, tinted(theme_.road));
    Color rut = tinted(MixGroundColor(theme_.road, theme_.roadEdge, 0.35f));
    for (const auto& road : roads_) strokeRoad(road, roadWidth_ * 0.12f, rut);
}

int MapPropSortingOrder(const MapPlaced& prop, int bias) {
    // At layer 0 and bias 0, y = 1.5 gives -150 and y = -2 gives 200, so the lower prop is in
    // front. A layer's 10000 outweighs any height difference under about 100 units.
    return static_cast<int>(std::lround(-prop.position.y * 100)) + bias + prop.layer * 10000;
}

}  // namespace dw
