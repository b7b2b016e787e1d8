#include "frontend/ground_pattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dw {

namespace {

// A generator of the pattern's own, so the ground never depends on the game's random state.
struct GroundPatternRandom {
    uint32_t s;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
    int Count(int lo, int hi) {
        return lo + static_cast<int>(Next() * static_cast<float>(hi - lo) + 0.5f);
    }
};

Color MixGroundColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Vector2 Turned(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

class GroundMarkWriter {
  public:
    explicit GroundMarkWriter(GroundPattern& out) : out_(out) {}

    void Polygon(const Vector2* corners, int count, Color color) {
        GroundMark m{static_cast<uint32_t>(out_.points.size()), static_cast<uint32_t>(count),
                     color};
        out_.points.insert(out_.points.end(), corners, corners + count);
        out_.marks.push_back(m);
    }
    // A straight stroke from a to b, `wa` wide at a and `wb` wide at b.
    void Stroke(Vector2 a, Vector2 b, float wa, float wb, Color color) {
        Vector2 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len <= 0) return;
        const Vector2 n{-d.y / len, d.x / len};
        const Vector2 q[4] = {a + n * (wa / 2), b + n * (wb / 2), b - n * (wb / 2),
                              a - n * (wa / 2)};
        Polygon(q, 4, color);
    }

  private:
    GroundPattern& out_;
};

// A roughly round, gently irregular patch (convex: the radius only wavers a little).
void SoftPatch(GroundMarkWriter& w, GroundPatternRandom& rnd, Vector2 c, float r, float squash,
               Color color) {
    constexpr int kCorners = 12;
    Vector2 ring[kCorners];
    const float turn = rnd.Range(0, std::numbers::pi_v<float>);
    for (int i = 0; i < kCorners; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCorners;
        const float rr = r * rnd.Range(0.9f, 1.0f);
        ring[i] = c + Turned({std::cos(a) * rr, std::sin(a) * rr * squash}, turn);
    }
    w.Polygon(ring, kCorners, color);
}

// A flat, worn slab: a rectangle with cut corners, turned by `angle`.
void Slab(GroundMarkWriter& w, GroundPatternRandom& rnd, Vector2 c, float width, float height,
          float angle, Color face, Color joint) {
    const float hw = width / 2, hh = height / 2;
    const float cut = std::min(hw, hh) * rnd.Range(0.2f, 0.45f);
    const Vector2 local[8] = {{-hw + cut, -hh}, {hw - cut, -hh}, {hw, -hh + cut}, {hw, hh - cut},
                              {hw - cut, hh},   {-hw + cut, hh}, {-hw, hh - cut}, {-hw, -hh + cut}};
    Vector2 edge[8], top[8];
    // The joint: the slab's outline a little larger and set low, like the gap it lies in.
    for (int i = 0; i < 8; ++i) {
        edge[i] = c + Turned(local[i] * 1.0f + Vector2{local[i].x > 0 ? 0.02f : -0.02f,
                                                       local[i].y > 0 ? 0.012f : -0.03f},
                             angle);
        top[i] = c + Turned(local[i], angle);
    }
    w.Polygon(edge, 8, joint);
    w.Polygon(top, 8, face);
}

void LayStones(GroundMarkWriter& w, GroundPatternRandom& rnd, const MapTheme& t, Rect area) {
    const Color joint = MixGroundColor(t.groundShade, t.roadEdge, 0.35f);
    // Patches of old paving: a few slabs in a loose running bond.
    const int clusters = 26;
    for (int k = 0; k < clusters; ++k) {
        const Vector2 c{rnd.Range(area.x, area.x + area.width),
                        rnd.Range(area.y, area.y + area.height)};
        const float angle = rnd.Range(-0.35f, 0.35f);
        const int slabs = rnd.Count(2, 5);
        for (int i = 0; i < slabs; ++i) {
            const int row = i / 2, col = i % 2;
            const float sw = rnd.Range(0.32f, 0.5f), sh = rnd.Range(0.22f, 0.3f);
            Vector2 at{(static_cast<float>(col) - 0.5f) * 0.5f + (row % 2 ? 0.22f : 0.0f),
                       static_cast<float>(row) * -0.33f};
            at = at + Vector2{rnd.Range(-0.03f, 0.03f), rnd.Range(-0.02f, 0.02f)};
            const Color face = MixGroundColor(t.ground, t.groundShade, rnd.Range(0.3f, 0.85f));
            Slab(w, rnd, c + Turned(at, angle), sw, sh, angle + rnd.Range(-0.08f, 0.08f), face,
                 joint);
        }
    }
    // Loose pebbles: small flat stones, each a squashed pentagon with a low side.
    for (int k = 0; k < 60; ++k) {
        const Vector2 c{rnd.Range(area.x, area.x + area.width),
                        rnd.Range(area.y, area.y + area.height)};
        const float r = rnd.Range(0.025f, 0.055f), turn = rnd.Range(0, 6.283f);
        Vector2 ring[5];
        for (int i = 0; i < 5; ++i) {
            const float a = turn + 1.2566f * static_cast<float>(i);
            ring[i] = c + Vector2{std::cos(a) * r * 1.3f, std::sin(a) * r * 0.8f};
        }
        w.Polygon(ring, 5, MixGroundColor(t.groundShade, t.roadEdge, rnd.Range(0.15f, 0.4f)));
    }
}

void LayGrass(GroundMarkWriter& w, GroundPatternRandom& rnd, const MapTheme& t, Rect area) {
    const Color green = Color::Rgb(70, 110, 50);
    // Darker, lusher patches under the tufts, wide and low so they read as meadow, not dots.
    for (int k = 0; k < 14; ++k) {
        const Vector2 c{rnd.Range(area.x, area.x + area.width),
                        rnd.Range(area.y, area.y + area.height)};
        const Color color = MixGroundColor(t.ground, t.groundShade, rnd.Range(0.3f, 0.55f));
        SoftPatch(w, rnd, c, rnd.Range(0.6f, 1.4f), rnd.Range(0.45f, 0.7f), color);
    }
    // Tufts: a fan of three to five blades growing from one point, leaning a little.
    for (int k = 0; k < 200; ++k) {
        const Vector2 base{rnd.Range(area.x, area.x + area.width),
                           rnd.Range(area.y, area.y + area.height)};
        const Color dark = MixGroundColor(t.groundShade, green, rnd.Range(0.3f, 0.65f));
        const Color light = MixGroundColor(dark, t.ground, 0.35f);
        const int blades = rnd.Count(3, 5);
        const float lean = rnd.Range(-0.25f, 0.25f), scale = rnd.Range(0.75f, 1.2f);
        for (int i = 0; i < blades; ++i) {
            const float spread =
                blades > 1 ? (static_cast<float>(i) / static_cast<float>(blades - 1) - 0.5f) : 0;
            const float a =
                std::numbers::pi_v<float> / 2 + lean + spread * 1.3f + rnd.Range(-0.12f, 0.12f);
            const float len = scale * rnd.Range(0.1f, 0.19f) * (1.0f - std::fabs(spread) * 0.5f);
            const Vector2 root = base + Vector2{spread * 0.05f, 0};
            const Vector2 tip = root + Vector2{std::cos(a), std::sin(a)} * len;
            w.Stroke(root, tip, 0.036f * scale, 0.005f, i % 2 ? light : dark);
        }
    }
}

void LayCracks(GroundMarkWriter& w, GroundPatternRandom& rnd, const MapTheme& t, Rect area) {
    const Color color = MixGroundColor(t.groundShade, t.roadEdge, 0.55f);
    auto crack = [&](Vector2 p, float heading, int segments, float width) {
        for (int i = 0; i < segments; ++i) {
            const float len = rnd.Range(0.07f, 0.15f);
            heading += rnd.Range(-0.6f, 0.6f);
            const Vector2 q = p + Vector2{std::cos(heading), std::sin(heading)} * len;
            const float taper = width * (1.0f - static_cast<float>(i + 1) / (segments + 1.0f));
            w.Stroke(p, q, width * (1.0f - static_cast<float>(i) / (segments + 1.0f)), taper,
                     color);
            p = q;
        }
        return p;
    };
    for (int k = 0; k < 60; ++k) {
        const Vector2 start{rnd.Range(area.x, area.x + area.width),
                            rnd.Range(area.y, area.y + area.height)};
        const float heading = rnd.Range(0, 6.283f);
        const Vector2 fork = crack(start, heading, rnd.Count(1, 2), 0.035f);
        crack(fork, heading + 0.7f, rnd.Count(1, 3), 0.026f);
        crack(fork, heading - 0.6f, rnd.Count(1, 2), 0.022f);
    }
}

}  // namespace

GroundPattern LayGroundPattern(const MapTheme& theme, uint32_t seed, Rect area) {
    GroundPattern pattern;
    GroundMarkWriter writer(pattern);
    GroundPatternRandom rnd{seed | 1u};
    if (theme.pattern == "stones") LayStones(writer, rnd, theme, area);
    if (theme.pattern == "grass") LayGrass(writer, rnd, theme, area);
    if (theme.pattern == "cracks") LayCracks(writer, rnd, theme, area);
    return pattern;
}

}  // namespace dw
