#pragma once
// The signs painted on the roads where they come into the picture and where they leave it: a
// skull with chevrons pointing out at every road's end, turquoise chevrons pointing in at every
// road's start. They lie on the road itself, never beside it, so they take no tower's spot,
// and they stand far enough inside the visible play area to be seen whole even where the road
// runs on past the picture's edge. Roads that share their end (or start) share one sign.

#include <vector>

#include "content/map_file.h"

namespace dw {

class Scene;

struct RoadMarker {
    Vector2 position;
    float angle = 0;  // degrees: the walking direction of the road at the sign
};

struct RoadMarkers {
    std::vector<RoadMarker> entries, exits;
};

// How far inside the visible play area (left of the shop) the sign's centre stays.
inline constexpr float kRoadMarkerInset = 0.45f;

// The signs of a map's roads, from the road points alone.
RoadMarkers FindRoadMarkers(const MapFile& map);

// Creates the signs' objects in a map scene, drawn on the ground under the enemies.
void AddRoadMarkers(Scene& scene, const MapFile& map);

}  // namespace dw
