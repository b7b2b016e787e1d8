#pragma once
// The small marks that make a map's ground read as a kind of ground rather than a flat colour:
// paving slabs and pebbles ("stones"), tufts of grass over darker patches ("grass"), thin
// branching cracks ("cracks"). The details are stamps: small pictures in white and greys,
// tinted, turned and sized here, so that a frame draws each one as a single cached picture; the
// wide patches under them are polygons. Everything is laid out once from a seed, so the same map
// always shows the same ground; the "dunes" and "tiles" patterns are drawn by MapGround itself
// and lay nothing here.

#include <cstdint>
#include <vector>

#include "content/map_file.h"
#include "platform/render/painter.h"

namespace dw {

// The ground's own generator (xorshift), so a map's ground never depends on the game's random
// state: the same seed always lays the same marks.
class GroundPatternRandom {
  public:
    explicit GroundPatternRandom(uint32_t seed);  // any seed but 0
    float Next();                                 // in [0, 1]
    float Range(float a, float b);
    int Count(int lo, int hi);  // lo to hi, both included
    Vector2 In(Rect r);         // a point of r

  private:
    uint32_t s_;
};

// The colour a fraction t of the way from a to b.
Color MixGroundColor(Color a, Color b, float t);

struct GroundPatch {
    uint32_t first = 0, count = 0;  // its corners in GroundPattern::points
    Color color;
};

struct GroundStamp {
    const Sprite* sprite = nullptr;  // one of the pattern's pictures, alive for the program
    Vector2 center, size;
    float degrees = 0;
    Color color;
    bool fine = true;  // a small detail (a tuft, a pebble, a crack) rather than a slab
    bool mirrored = false;
};

struct GroundPattern {
    std::vector<Vector2> points;
    std::vector<GroundPatch> patches;  // drawn first, in order
    std::vector<GroundStamp> stamps;   // then these, in order
};

// Lays out `theme.pattern` over `area` in the theme's colours; an empty pattern for the
// patterns that lay none.
GroundPattern LayGroundPattern(const MapTheme& theme, uint32_t seed, Rect area);

}  // namespace dw
