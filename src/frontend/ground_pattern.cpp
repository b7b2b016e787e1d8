/*
 * Scatters a map's ground marks by drawing positions, sizes, turns and tints from one seeded
 * generator. LayGroundPattern owns that generator and passes it to the laying function that
 * matches the theme's pattern, which appends to the pattern being built. Each draw advances the
 * shared state, so adding, removing or reordering a single draw changes every mark laid after it
 * for a given seed.
 */
#include "frontend/ground_pattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dw {

GroundPatternRandom::GroundPatternRandom(uint32_t seed) : s_(seed) {}

// The xor-shift steps never turn a non-zero state into zero, while a zero state would stay zero
// for good. The low 24 bits fit a float exactly, and dividing by their largest value makes both 0
// and 1 reachable. From state 1 the steps give 270369, so the result is about 0.016.
float GroundPatternRandom::Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float GroundPatternRandom::Range(float a, float b) {
    return a + (b - a) * Next();
}

// Rounds to the nearest whole number, so the two ends come up half as often as the numbers
// between: Count(2, 5) gives 2 for a draw below 1/6 and 3 from there up to 1/2.
int GroundPatternRandom::Count(int lo, int hi) {
    return lo + static_cast<int>(Next() * static_cast<float>(hi - lo) + 0.5f);
}

Vector2 GroundPatternRandom::In(Rect r) {
    // Braced values are evaluated left to right, so x takes the first draw and y the second.
    return {Range(r.x, r.x + r.width), Range(r.y, r.y + r.height)};
}

// Alpha is mixed like the other channels, and t is not clamped.
Color MixGroundColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

namespace {

const Sprite kSlabSprite{"maps/ground_slab"};
const Sprite kPebbleSprite{"maps/ground_pebble"};
const Sprite kTuftSprite{"maps/ground_tuft"};
const Sprite kCrackSprite{"maps/ground_crack"};
// The slab picture is half again as wide as it is tall; it is always drawn so.
constexpr float kSlabAspect = 1.5f;

Vector2 Turned(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// A roughly round, gently irregular patch (convex: the radius only wavers a little).
void SoftPatch(GroundPattern& out, GroundPatternRandom& rnd, Vector2 c, float r, float squash,
               Color color) {
    constexpr int kCorners = 12;
    const float turn = rnd.Range(0, std::numbers::pi_v<float>);
    // The first corner's index is taken before any corner is added, and the loop below must add
    // exactly kCorners points.
    out.patches.push_back({static_cast<uint32_t>(out.points.size()), kCorners, color});
    for (int i = 0; i < kCorners; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCorners;
        const float rr = r * rnd.Range(0.9f, 1.0f);
        // The squash comes before the turn, so the patch is flattened along its own axis and then
        // rotated as a whole.
        out.points.push_back(c + Turned({std::cos(a) * rr, std::sin(a) * rr * squash}, turn));
    }
}

void LayStones(GroundPattern& out, GroundPatternRandom& rnd, const MapTheme& t, Rect area) {
    // Patches of old paving: a few slabs in a loose running bond.
    for (int k = 0; k < 22; ++k) {
        const Vector2 c = rnd.In(area);
        const float angle = rnd.Range(-0.35f, 0.35f);
        const int slabs = rnd.Count(2, 5);
        for (int i = 0; i < slabs; ++i) {
            // Two slabs to a row, odd rows shifted by 0.22: slab 3 is row 1, column 1, so before
            // the jitter it sits at (0.47, -0.33).
            const int row = i / 2, col = i % 2;
            const float width = rnd.Range(0.34f, 0.48f);
            Vector2 at{(static_cast<float>(col) - 0.5f) * 0.5f + (row % 2 ? 0.22f : 0.0f),
                       static_cast<float>(row) * -0.33f};
            at = at + Vector2{rnd.Range(-0.03f, 0.03f), rnd.Range(-0.02f, 0.02f)};
            // Some slabs worn pale, some darker with age.
            const Color face =
                rnd.Next() < 0.5f
                    ? MixGroundColor(t.ground, Color::White(), rnd.Range(0.18f, 0.35f))
                    : MixGroundColor(t.ground, t.groundShade, rnd.Range(0.5f, 0.95f));
            // The group's angle turns the slab's offset as well as its face; the small extra turn
            // affects the face alone.
            const float turn = angle + rnd.Range(-0.08f, 0.08f);
            out.stamps.push_back({&kSlabSprite,
                                  c + Turned(at, angle),
                                  {width, width / kSlabAspect},
                                  turn * kDegreesPerRadian,
                                  face,
                                  false});
        }
    }
    // Loose pebbles.
    for (int k = 0; k < 60; ++k) {
        const float size = rnd.Range(0.06f, 0.12f);
        const Color color = MixGroundColor(t.groundShade, t.roadEdge, rnd.Range(0.05f, 0.3f));
        out.stamps.push_back(
            {&kPebbleSprite, rnd.In(area), {size, size}, rnd.Range(-40, 40), color});
    }
}

void LayGrass(GroundPattern& out, GroundPatternRandom& rnd, const MapTheme& t, Rect area) {
    const Color green = Color::Rgb(70, 110, 50);
    // Darker, lusher patches under the tufts, wide and low so they read as meadow, not dots.
    for (int k = 0; k < 14; ++k) {
        const Vector2 c = rnd.In(area);
        const Color color = MixGroundColor(t.ground, t.groundShade, rnd.Range(0.3f, 0.55f));
        SoftPatch(out, rnd, c, rnd.Range(0.6f, 1.4f), rnd.Range(0.45f, 0.7f), color);
    }
    // Tufts, standing upright with a little lean, some mirrored.
    for (int k = 0; k < 170; ++k) {
        const float size = rnd.Range(0.16f, 0.27f);
        const Color color = MixGroundColor(t.groundShade, green, rnd.Range(0.35f, 0.7f));
        const bool mirrored = rnd.Next() < 0.5f;
        out.stamps.push_back(
            {&kTuftSprite, rnd.In(area), {size, size}, rnd.Range(-12, 12), color, true, mirrored});
    }
}

void LayCracks(GroundPattern& out, GroundPatternRandom& rnd, const MapTheme& t, Rect area) {
    const Color color = MixGroundColor(t.groundShade, t.roadEdge, 0.55f);
    for (int k = 0; k < 60; ++k) {
        const float size = rnd.Range(0.3f, 0.5f);
        const bool mirrored = rnd.Next() < 0.5f;
        out.stamps.push_back(
            {&kCrackSprite, rnd.In(area), {size, size}, rnd.Range(0, 360), color, true, mirrored});
    }
}

}  // namespace

GroundPattern LayGroundPattern(const MapTheme& theme, uint32_t seed, Rect area) {
    GroundPattern pattern;
    // Setting the lowest bit keeps the seed from being 0; it also means that seeds 4 and 5 lay the
    // same ground.
    GroundPatternRandom rnd(seed | 1u);
    if (theme.pattern == "stones") LayStones(pattern, rnd, theme, area);
    if (theme.pattern == "grass") LayGrass(pattern, rnd, theme, area);
    if (theme.pattern == "cracks") LayCracks(pattern, rnd, theme, area);
    return pattern;
}

}  // namespace dw
