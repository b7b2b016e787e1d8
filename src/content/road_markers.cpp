/*
 * Works out where a map's roads enter and leave the visible play area and puts sign sprites there.
 * FindRoadMarkers asks EdgeOfRoad for one entry and one exit per road; that walks the segments
 * from the matching end and clips each against the inset area until one touches it. AddDistinct
 * then drops a sign that nearly coincides with one already listed. AddRoadMarkers turns the result
 * into scene objects, one per entry and two per exit, scaled by the road's width.
 */
#include "content/road_markers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "content/layers.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"

namespace dw {

namespace {

struct MarkerArea {
    float left, right, bottom, top;
};

constexpr MarkerArea kMarkerArea{kPlayLeft + kRoadMarkerInset, kPlayRight - kRoadMarkerInset,
                                 kPlayBottom + kRoadMarkerInset, kPlayTop - kRoadMarkerInset};

// The part [t0, t1] of the segment a + t (b - a), 0 <= t <= 1, that lies inside the area, or
// nothing when it misses the area.
std::optional<std::pair<float, float>> ClipToMarkerArea(Vector2 a, Vector2 b) {
    float t0 = 0, t1 = 1;
    const Vector2 d = b - a;
    // Each call narrows [t0, t1] by one edge. A negative p means the segment is entering, so t
    // raises t0; a positive p means it is leaving, so t lowers t1. With a left edge at 0, a.x = -2
    // and d.x = 4, p = -4 and q = -2 give t0 = 0.5.
    auto side = [&](float p, float q) {  // keeps p t <= q
        if (p == 0) return q >= 0;
        const float t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!side(-d.x, a.x - kMarkerArea.left) || !side(d.x, kMarkerArea.right - a.x) ||
        !side(-d.y, a.y - kMarkerArea.bottom) || !side(d.y, kMarkerArea.top - a.y))
        return std::nullopt;
    return std::pair{t0, t1};
}

float HeadingDegrees(Vector2 a, Vector2 b) {
    return std::atan2(b.y - a.y, b.x - a.x) * 180.0f / std::numbers::pi_v<float>;
}

// The first point of the road inside the area, walking it forwards (its entry) or backwards
// (its exit).
std::optional<RoadMarker> EdgeOfRoad(const std::vector<Vector2>& road, bool exit) {
    // An empty road needs the guard: size() - 1 is unsigned and would wrap to a huge count.
    const size_t segments = road.size() < 2 ? 0 : road.size() - 1;
    for (size_t k = 0; k < segments; ++k) {
        const size_t i = exit ? segments - 1 - k : k;
        const Vector2 a = road[i], b = road[i + 1];
        // Repeated points have no direction; the heading would come out as 0 whichever way the
        // road runs.
        if (a.x == b.x && a.y == b.y) continue;
        if (auto part = ClipToMarkerArea(a, b)) {
            const float t = exit ? part->second : part->first;
            // The heading runs from a to b even when the search goes backwards, so exit signs
            // point out of the picture.
            return RoadMarker{a + (b - a) * t, HeadingDegrees(a, b)};
        }
    }
    return std::nullopt;
}

void AddDistinct(std::vector<RoadMarker>& list, std::optional<RoadMarker> m) {
    if (!m) return;
    for (const RoadMarker& o : list) {
        // Squared distances avoid a root. The earlier sign wins with its own angle, so the first
        // road's sign stands for both.
        const Vector2 d = o.position - m->position;
        if (d.x * d.x + d.y * d.y < 0.3f * 0.3f) return;
    }
    list.push_back(*m);
}

SpriteRenderer& RoadSign(Scene& scene, const std::string& name, const char* sprite,
                         Vector2 position, float angle, float size, int order) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(position);
    o.transform().SetRotation(Quaternion::AngleZ(angle));
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = {sprite};
    sr.size = {size, size};
    sr.sortingLayer = layers::kGround;
    sr.sortingOrder = order;
    return sr;
}

}  // namespace

RoadMarkers FindRoadMarkers(const MapFile& map) {
    RoadMarkers markers;
    for (const std::vector<Vector2>* road : {&map.roadA, &map.roadB}) {
        AddDistinct(markers.entries, EdgeOfRoad(*road, false));
        AddDistinct(markers.exits, EdgeOfRoad(*road, true));
    }
    return markers;
}

void AddRoadMarkers(Scene& scene, const MapFile& map) {
    // Sizes follow the road's width; the chevrons lie ahead of the sign's centre and the upright
    // skull behind it, so both stay inside the picture at the edge.
    const float w = map.roadWidth;
    const RoadMarkers markers = FindRoadMarkers(map);
    for (size_t i = 0; i < markers.entries.size(); ++i) {
        const RoadMarker& m = markers.entries[i];
        RoadSign(scene, "roadEntry" + std::to_string(i), "maps/road_entry_arrows", m.position,
                 m.angle, 0.7f * w, 1);
    }
    for (size_t i = 0; i < markers.exits.size(); ++i) {
        const RoadMarker& m = markers.exits[i];
        const float rad = m.angle * std::numbers::pi_v<float> / 180.0f;
        const Vector2 ahead{std::cos(rad), std::sin(rad)};
        RoadSign(scene, "roadExit" + std::to_string(i), "maps/road_exit_arrows",
                 m.position + ahead * (0.12f * w), m.angle, 0.75f * w, 1);
        // The skull keeps angle 0 to stay upright, and overlaps the chevrons, so it takes the
        // higher sorting order.
        RoadSign(scene, "roadExitSign" + std::to_string(i), "maps/road_exit_skull",
                 m.position - ahead * (0.34f * w), 0, 0.7f * w, 2);
    }
}

}  // namespace dw
