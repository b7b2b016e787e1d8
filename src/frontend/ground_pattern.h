#pragma once
// The small marks that make a map's ground read as a kind of ground rather than a flat colour:
// flat paving stones and pebbles ("stones"), tufts of grass over darker patches ("grass"), thin
// branching cracks ("cracks"). Every mark is a small convex polygon, laid out once from a seed,
// so the same map always shows the same ground; the "dunes" and "tiles" patterns are drawn by
// MapGround itself and lay no marks here.

#include <cstdint>
#include <vector>

#include "content/map_file.h"
#include "platform/render/painter.h"

namespace dw {

struct GroundMark {
    uint32_t first = 0, count = 0;  // its corners in GroundPattern::points
    Color color;
};

struct GroundPattern {
    std::vector<Vector2> points;
    std::vector<GroundMark> marks;  // in drawing order
};

// Lays out the marks of `theme.pattern` over `area` in the theme's colours; an empty pattern
// for the patterns that lay none.
GroundPattern LayGroundPattern(const MapTheme& theme, uint32_t seed, Rect area);

}  // namespace dw
