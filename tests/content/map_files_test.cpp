// Checks every map file shipped in resources/maps: that it loads, that its roads enter and leave
// the picture and stay on the playing field in between, that buildings stand clear of the roads,
// that the two-road and water maps have what their matches need, and that every picture exists.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/challenge_table.h"
#include "content/map_file.h"
#include "match/game_controller.h"
#include "platform/resources.h"
#include "testkit/temp_dir.h"

namespace dw {
namespace {

// What the camera shows: 10 units tall at 16:9. Roads start and end beyond it, the part beyond
// stays within a small margin, and nothing of a road reaches into the shop strip.
constexpr float kOffscreenX = -9.0f, kOffscreenY = 5.3f;
// Applied to the midpoint of a road segment, not to its ends, so an end point may itself lie
// further out than these values.
constexpr float kMarginLeft = -9.6f, kMarginY = 5.6f;
// Enemies on these maps turn gradually towards their next node instead of at once.
constexpr std::string_view kSmoothMaps[] = {"Oasis",   "Sinecosine",   "Sahara",   "Avaris",
                                            "Thinis",  "Genesis",      "Paradise", "Ominous Tomb",
                                            "Kanefer", "Rustic Reach", "Village"};
// Measured between the directions of arrival and departure at a road point: 0 is straight on, 90 a
// right-angled corner, 180 a reversal.
constexpr float kSmoothMaxTurnDegrees = 60;
// Side of the square a warship needs, in world units. It is also how far apart two such squares
// must be, centre to centre along x or y, before they stop overlapping.
constexpr float kWarshipSpot = 1.2f;

// Positive when `b` points counter-clockwise from `a`. The side tests, the winding checks and the
// signed turn angle below all rely on this sign.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Projects `p` onto the line through `a` and `b` and clamps the result to the segment. With a =
// (0, 0), b = (2, 0) and p = (3, 1), t is 6 / 4 = 1.5, clamped to 1, so the distance is measured
// to `b` and is about 1.41. A segment of no length would divide by zero, so it counts as the point
// `a`.
float PointSegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = Dot(ab, ab);
    float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Magnitude();
}

// True when each segment has its ends on different sides of the other's line. Zero counts as "not
// positive", so segments that only touch or lie on one line can give false; SegmentSegmentDistance
// still gets 0 for those from its end point distances.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// When two segments do not cross, their shortest link starts at an end of one of them, so the four
// end-to-segment distances cover every case. Without the crossing test, two segments forming an X
// would be reported as apart.
float SegmentSegmentDistance(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    if (SegmentsCross(a, b, c, d)) return 0;
    return std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d),
                     PointSegmentDistance(c, a, b), PointSegmentDistance(d, a, b)});
}

using Polygon = std::vector<Vector2>;

// A centred box of `size` at `center`, turned by `degrees`, as a counter-clockwise polygon.
Polygon Box(Vector2 center, Vector2 size, float degrees) {
    // A positive angle turns counter-clockwise. A 2 x 2 box turned by 45 degrees has its local
    // corner (1, 1) at (0, 1.41), so it reaches higher than the unturned box.
    float r = degrees * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
    Polygon out;
    // The corners must follow the outline in order, because the other helpers take each pair of
    // neighbours, and the last with the first, as a side.
    for (Vector2 k : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}}) {
        Vector2 local{k.x * size.x / 2, k.y * size.y / 2};
        out.push_back(center + Vector2{local.x * c - local.y * s, local.x * s + local.y * c});
    }
    return out;
}

// Distance from `p` to the nearest side of convex `poly`, positive inside (either winding).
float InsideDepth(Vector2 p, const Polygon& poly) {
    // Twice the signed area; only its sign is used, to tell counter-clockwise (positive) from
    // clockwise, so map files may list polygons either way round.
    float area = 0;
    for (size_t i = 0; i < poly.size(); ++i) area += Cross(poly[i], poly[(i + 1) % poly.size()]);
    float depth = INFINITY;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        // The signed distance to the endless line through this side. The smallest one decides, as
        // a point is inside a convex polygon only if it is on the inner side of every line.
        // Outside, the size is not the true distance: for a 2 x 2 box at the origin, (2, 2) gives
        // -1 although the corner is 1.41 away. Callers therefore compare the result with 0 only.
        float side = Cross(b - a, p - a) / (b - a).Magnitude();
        depth = std::min(depth, area > 0 ? side : -side);
    }
    return depth;
}

// Distance between a segment and a convex polygon; 0 when they touch or overlap.
float SegmentPolygonDistance(Vector2 a, Vector2 b, const Polygon& poly) {
    // A segment wholly inside crosses no side and would otherwise get its distance to the nearest
    // one: about 0.7 instead of 0 for (0.2, 0.1)-(0.3, 0.2) in a 2 x 2 box at the origin.
    if (InsideDepth(a, poly) >= 0 || InsideDepth(b, poly) >= 0) return 0;
    float best = INFINITY;
    // A segment that passes right through, with both ends outside, crosses a side here and yields
    // 0.
    for (size_t i = 0; i < poly.size(); ++i)
        best = std::min(best, SegmentSegmentDistance(a, b, poly[i], poly[(i + 1) % poly.size()]));
    return best;
}

// Whether the interiors of two convex polygons overlap (touching along a side does not count).
bool InteriorsOverlap(const Polygon& p, const Polygon& q) {
    // Separating axis test: two convex polygons are apart exactly when their projections onto the
    // normal of some side do not overlap. The sides of both must be tried, since the separating
    // one may belong to either. A concave polygon could be reported as overlapping where it is
    // not.
    for (const Polygon* side : {&p, &q}) {
        for (size_t i = 0; i < side->size(); ++i) {
            Vector2 e = (*side)[(i + 1) % side->size()] - (*side)[i];
            Vector2 axis{-e.y, e.x};
            auto span = [&](const Polygon& poly) {
                float lo = INFINITY, hi = -INFINITY;
                for (Vector2 v : poly)
                    lo = std::min(lo, Dot(v, axis)), hi = std::max(hi, Dot(v, axis));
                return std::array<float, 2>{lo, hi};
            };
            auto s1 = span(p), s2 = span(q);
            // The axis is not normalised, so projections are stretched by the length of the side.
            // Scaling the slack alike keeps it at 1e-4 world units for every side, and rounding
            // cannot turn a shared edge into an overlap.
            float slack = 1e-4f * axis.Magnitude();
            if (s1[1] <= s2[0] + slack || s2[1] <= s1[0] + slack) return false;
        }
    }
    return true;
}

// The borders count as inside, so a road point may lie exactly on the edge of the field.
bool InPlayArea(Vector2 p) {
    return p.x >= kPlayLeft && p.x <= kPlayRight && p.y >= kPlayBottom && p.y <= kPlayTop;
}
// The right is left out on purpose of this test: a point at x = 10, y = 0 does not count as
// offscreen, so roads have to come and go by the left, the top or the bottom. Half the picture is
// about 8.89 by 5 units, and both limits lie a little beyond that.
bool Offscreen(Vector2 p) {
    return p.x < kOffscreenX || std::fabs(p.y) > kOffscreenY;
}

std::string Describe(Vector2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// The roads of a map with their names, skipping a missing road b.
std::vector<std::pair<std::string, const std::vector<Vector2>*>> Roads(const MapFile& map) {
    // The result points into `map`, so the map must outlive it and its roads must not be replaced
    // meanwhile.
    std::vector<std::pair<std::string, const std::vector<Vector2>*>> roads{{"roadA", &map.roadA}};
    if (!map.roadB.empty()) roads.emplace_back("roadB", &map.roadB);
    return roads;
}

// Measures to the centre line of the nearest road, so callers compare with half the road width.
// The result is infinite when no road has two points.
float DistanceToRoads(Vector2 p, const MapFile& map) {
    float best = INFINITY;
    for (const auto& [name, road] : Roads(map))
        for (size_t i = 0; i + 1 < road->size(); ++i)
            best = std::min(best, PointSegmentDistance(p, (*road)[i], (*road)[i + 1]));
    return best;
}

// The centre of a warship-sized square lying wholly inside one water polygon and clear of every
// land polygon, searched on a fine grid; with `clearOf`, one that does not overlap the square
// there. Nothing when there is no such spot.
std::optional<Vector2> FindWarshipSpot(const MapFile& map,
                                       std::optional<Vector2> clearOf = std::nullopt) {
    // Only centres on this grid are tried, counted from the lower left corner of each water's
    // bounding box, so a spot with less than a step to spare can be missed.
    constexpr float kStep = 0.05f;
    for (const Polygon& water : map.water) {
        float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
        for (Vector2 v : water) {
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
        int columns = static_cast<int>((x1 - x0) / kStep),
            rows = static_cast<int>((y1 - y0) / kStep);
        // Rows go upwards and columns to the right, so the lowest spot wins, and the leftmost of
        // those. Packing the first ship into a corner tends to leave room for the second search,
        // which is given this result as `clearOf`.
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                Vector2 c{x0 + column * kStep, y0 + row * kStep};
                // Two unturned squares of equal side overlap only if their centres are closer than
                // that side in both x and y, so comparing the larger offset is enough. Centres
                // exactly 1.2 apart may sit side by side.
                if (clearOf && std::max(std::fabs(c.x - clearOf->x), std::fabs(c.y - clearOf->y)) <
                                   kWarshipSpot)
                    continue;
                Polygon square = Box(c, {kWarshipSpot, kWarshipSpot}, 0);
                // Checking the four corners suffices because a convex polygon that holds them
                // holds the whole square. It also means a square spread over two adjoining waters
                // is refused.
                if (!std::all_of(square.begin(), square.end(),
                                 [&](Vector2 v) { return InsideDepth(v, water) >= 0; }))
                    continue;
                if (std::none_of(map.land.begin(), map.land.end(), [&](const Polygon& land) {
                        return InteriorsOverlap(square, land);
                    }))
                    return c;
            }
        }
    }
    return std::nullopt;
}

// A point of the coast (the outline of all water together) that no land polygon covers, sampled
// every 0.1 units along the water's sides; nothing when land covers the whole coast, so that a
// warship reaching over the shore always touches land.
std::optional<Vector2> UncoveredCoast(const MapFile& map) {
    for (const Polygon& water : map.water) {
        // The winding is needed to know which side of an edge is outward, since water may be
        // listed either way round.
        float area = 0;
        for (size_t i = 0; i < water.size(); ++i)
            area += Cross(water[i], water[(i + 1) % water.size()]);
        for (size_t i = 0; i < water.size(); ++i) {
            Vector2 a = water[i], b = water[(i + 1) % water.size()], side = b - a;
            // Turns the side a quarter clockwise, which points out of a counter-clockwise polygon,
            // and flips it for a clockwise one. The bottom side (2, 0) of a counter-clockwise
            // square becomes (0, -1), downwards.
            Vector2 outward =
                Vector2{side.y, -side.x} / side.Magnitude() * (area > 0 ? 1.0f : -1.0f);
            // Rounding down makes the real spacing slightly wider at times: a side of 0.25 gets 2
            // steps of 0.125. At least one step keeps both ends of a very short side checked.
            int samples = std::max(1, static_cast<int>(side.Magnitude() / 0.1f));
            for (int k = 0; k <= samples; ++k) {
                Vector2 p = a + side * (static_cast<float>(k) / static_cast<float>(samples));
                // A point just across the side that lies in another water shows that the side is a
                // seam between waters and not a shore.
                Vector2 beyond = p + outward * 0.02f;
                bool inner = std::any_of(
                    map.water.begin(), map.water.end(),
                    [&](const Polygon& other) { return InsideDepth(beyond, other) > 0; });
                if (inner) continue;
                // Covered when land lies all around the point: land polygons may meet right on it.
                bool covered = true;
                // All eight probes, 0.03 away, must be strictly inside some land, though not the
                // same one. Some of them fall on the water side, so land that merely ends at the
                // shoreline is not enough; it has to reach a little into the water.
                for (int d = 0; d < 8 && covered; ++d) {
                    float angle = static_cast<float>(d) * 3.14159265f / 4;
                    Vector2 q = p + Vector2{std::cos(angle), std::sin(angle)} * 0.03f;
                    covered =
                        std::any_of(map.land.begin(), map.land.end(),
                                    [&](const Polygon& land) { return InsideDepth(q, land) > 0; });
                }
                if (!covered) return p;
            }
        }
    }
    return std::nullopt;
}

// Runs every TEST_P below once per map name; each test loads its own copy of the map.
class ShippedMap : public ::testing::TestWithParam<std::string> {
  protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can use `map` without
    // checking that it loaded.
    void SetUp() override {
        std::string error;
        auto loaded = LoadMapFile(GetParam(), &error);
        ASSERT_TRUE(loaded) << error;
        map = std::move(*loaded);
    }
    MapFile map;
};

// The other tests choose their rules by `map.name` (smooth turning, two roads, water), so a wrong
// name would have the map checked against another map's rules.
TEST_P(ShippedMap, IsNamedAfterItsFile) {
    EXPECT_EQ(map.name, GetParam());
}

TEST_P(ShippedMap, RoadsComeInAndGoOutOfThePicture) {
    for (const auto& [name, road] : Roads(map)) {
        SCOPED_TRACE(name);
        // Stops before front() and back() are used on an empty road.
        ASSERT_GE(road->size(), 2u);
        EXPECT_TRUE(Offscreen(road->front())) << "starts in view at " << Describe(road->front());
        EXPECT_TRUE(Offscreen(road->back())) << "ends in view at " << Describe(road->back());
        // Offscreen() accepts any point far enough up or down, whatever its x, so leaving above or
        // below the shop has to be ruled out separately.
        EXPECT_LT(road->back().x, kPlayRight) << "ends in the shop strip";
        for (size_t i = 1; i + 1 < road->size(); ++i)
            EXPECT_TRUE(InPlayArea((*road)[i])) << "point " << i << " " << Describe((*road)[i]);
        for (size_t i = 0; i + 1 < road->size(); ++i) {
            // Inner points are already held to the playing field, so this mainly limits the first
            // and last segments. A start at (-9.5, 0) followed by (0, 0) has its midpoint at x =
            // -4.75 and passes.
            Vector2 mid = ((*road)[i] + (*road)[i + 1]) / 2;
            EXPECT_TRUE(mid.x >= kMarginLeft && mid.x <= kPlayRight && std::fabs(mid.y) <= kMarginY)
                << "segment " << i << " runs far outside, midpoint " << Describe(mid);
        }
    }
}

// Checks both directions: an alternating map without a second road fails, and so does any other
// map that has one.
TEST_P(ShippedMap, TwoRoadsExactlyOnAlternatingMaps) {
    EXPECT_EQ(!map.roadB.empty(), GameController::IsAlternatingMap(map.name));
}

TEST_P(ShippedMap, SmoothMovementRoadsTurnGently) {
    if (std::find(std::begin(kSmoothMaps), std::end(kSmoothMaps), map.name) ==
        std::end(kSmoothMaps))
        GTEST_SKIP() << "enemies turn at once on this map";
    for (const auto& [name, road] : Roads(map)) {
        for (size_t i = 1; i + 1 < road->size(); ++i) {
            // atan2 of cross and dot product gives the signed turn, and left and right count
            // alike. Going from (1, 0) to (1, 1) is 45 degrees and passes; from (1, 0) to (0, 1)
            // is 90 and fails.
            Vector2 in = (*road)[i] - (*road)[i - 1], out = (*road)[i + 1] - (*road)[i];
            float turn = std::fabs(std::atan2(Cross(in, out), Dot(in, out))) * 180.0f / 3.14159265f;
            EXPECT_LE(turn, kSmoothMaxTurnDegrees)
                << name << " point " << i << " " << Describe((*road)[i]);
        }
    }
}

TEST_P(ShippedMap, BuildingsStandClearOfRoadsAndShop) {
    for (const MapPlaced& b : map.buildings) {
        // A building without a hitbox is not held to any distance here.
        if (!b.hitbox) continue;
        SCOPED_TRACE(b.sprite + " at " + Describe(b.position));
        Polygon box = Box(b.position, *b.hitbox, b.rotation);
        for (Vector2 corner : box) EXPECT_LE(corner.x, kPlayRight) << "reaches into the shop strip";
        for (const auto& [name, road] : Roads(map))
            for (size_t i = 0; i + 1 < road->size(); ++i)
                EXPECT_GT(SegmentPolygonDistance((*road)[i], (*road)[i + 1], box),
                          map.roadWidth / 2)
                    << name << " segment " << i;
    }
}

// Only the position counts, not the size of the picture, so a wide decoration may still overhang
// the road.
TEST_P(ShippedMap, DecorationsStayOffTheRoads) {
    for (const MapPlaced& d : map.decorations)
        EXPECT_GT(DistanceToRoads(d.position, map), map.roadWidth / 2)
            << d.sprite << " at " << Describe(d.position);
}

TEST_P(ShippedMap, EveryPictureExists) {
    auto exists = [](const std::string& sprite) {
        auto base = Resources::Root() / "sprites";
        return std::filesystem::exists(base / (sprite + ".svg")) ||
               std::filesystem::exists(base / (sprite + ".png"));
    };
    for (const auto* list : {&map.buildings, &map.decorations})
        for (const MapPlaced& p : *list) EXPECT_TRUE(exists(p.sprite)) << p.sprite;
}

// Also catches the reverse mistake, water drawn on a map the game does not treat as a water map.
TEST_P(ShippedMap, WaterMapsHaveRoomForTwoWarships) {
    if (!GameController::IsWaterMap(map.name)) {
        EXPECT_TRUE(map.water.empty()) << "a land map with water";
        return;
    }
    ASSERT_FALSE(map.water.empty());
    auto first = FindWarshipSpot(map);
    ASSERT_TRUE(first) << "no warship fits in the water without touching land";
    EXPECT_TRUE(FindWarshipSpot(map, *first)) << "room for only one warship";
}

// Every map offers the eight challenges under the shared names; warships only where there is
// water for them.
TEST_P(ShippedMap, OffersTheEightChallenges) {
    // An ASSERT, so that a wrong count is reported once instead of through the entries.
    ASSERT_EQ(map.challenges.size(), kChallengeCount);
    for (size_t id = 0; id < map.challenges.size(); ++id) {
        SCOPED_TRACE("challenge " + std::to_string(id));
        const Challenge& c = map.challenges[id];
        EXPECT_FALSE(c.name.empty());
        // On land maps the warship value must be negative. Water maps are not required to offer
        // one.
        if (!GameController::IsWaterMap(map.name)) {
            EXPECT_LT(c.warship, 0);
        }
    }
}

// Passes trivially for maps without water. The streamed text is evaluated only on failure, so
// `gap` is dereferenced only when it holds a point.
TEST_P(ShippedMap, WaterCoastsAreLand) {
    auto gap = UncoveredCoast(map);
    EXPECT_FALSE(gap) << "no land at the shore near " << Describe(*gap);
}

// gtest allows only letters, digits and underscores in these names, so "Ominous Tomb" becomes
// "Ominous_Tomb". Two maps whose names differ only in such characters would clash.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string out;
    for (char c : info.param) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

INSTANTIATE_TEST_SUITE_P(Resources, ShippedMap, ::testing::ValuesIn(ShippedMapNames()), TestName);

// The suite above makes tests only for the names it is given, so a list that came back short would
// just run fewer of them. These known names guard against that.
TEST(ShippedMaps, IncludeTheFirstMaps) {
    auto names = ShippedMapNames();
    for (const char* name : {"Cheops", "Memphis", "Oasis"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// The checks themselves, on small hand-made shapes.
TEST(MapGeometry, SegmentToTurnedBoxDistance) {
    struct Case {
        Vector2 a, b, center, size;
        float degrees, distance;
    };
    // A 2 x 2 box turned by 45 degrees peaks at about 1.414, so the line at 1.3 clips it and the
    // one at 1.5 passes 0.086 above. The 4 x 1 box turned by 90 degrees is 0.5 wide to each side,
    // leaving 3 - 0.5 = 2.5.
    const Case cases[] = {
        {{-5, 2}, {5, 2}, {0, 0}, {2, 2}, 0, 1.0f},         // passes above
        {{-5, 0}, {5, 0}, {0, 0}, {2, 2}, 0, 0.0f},         // runs through
        {{-5, 1.3f}, {5, 1.3f}, {0, 0}, {2, 2}, 45, 0.0f},  // clips the turned corner
        {{-5, 1.5f}, {5, 1.5f}, {0, 0}, {2, 2}, 45, 1.5f - std::sqrt(2.0f)},
        {{3, -5}, {3, 5}, {0, 0}, {4, 1}, 90, 2.5f},            // a tall box after the turn
        {{0.2f, 0.1f}, {0.3f, 0.2f}, {0, 0}, {2, 2}, 0, 0.0f},  // wholly inside
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SegmentPolygonDistance(c.a, c.b, Box(c.center, c.size, c.degrees)), c.distance,
                    1e-4f)
            << Describe(c.a) << "-" << Describe(c.b) << " rotated " << c.degrees;
}

TEST(MapGeometry, WarshipSpotNeedsWaterClearOfLand) {
    MapFile pond;
    pond.water = {{{0, 0}, {3, 0}, {3, 1.5f}, {0, 1.5f}}};
    auto spot = FindWarshipSpot(pond);
    ASSERT_TRUE(spot);
    // Half a ship, 0.6, must fit between the centre and the shore at x = 0. Two ships need 2.4 of
    // the 3 units.
    EXPECT_GE(spot->x, 0.6f - 1e-4f);
    EXPECT_TRUE(FindWarshipSpot(pond, *spot)) << "3 x 1.5 holds two side by side";

    // Leaves 1.1 units of water on either side, just short of the 1.2 a ship needs.
    pond.land = {
        {{1.1f, -1}, {1.9f, -1}, {1.9f, 2.5f}, {1.1f, 2.5f}}};  // a causeway across the middle
    EXPECT_FALSE(FindWarshipSpot(pond));
    pond.land = {
        {{-1, -1}, {0.9f, -1}, {0.9f, 2.5f}, {-1, 2.5f}}};  // a coast reaching into the water
    spot = FindWarshipSpot(pond);
    ASSERT_TRUE(spot);
    // The coast ends at 0.9, and half a ship more makes 1.5. The remaining 2.1 units are too few
    // for two ships, and 1.5 of height rules out stacking them.
    EXPECT_GE(spot->x, 1.5f - 1e-4f);
    EXPECT_FALSE(FindWarshipSpot(pond, *spot)) << "only one fits beside the coast";

    pond.land = {{{3, 0}, {4, 0}, {4, 1.5f}, {3, 1.5f}}};  // land touching the far shore only
    EXPECT_TRUE(FindWarshipSpot(pond));
}

TEST(MapGeometry, CoastCoverageIgnoresSidesSharedBetweenWaters) {
    MapFile lake;
    lake.water = {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{2, 0}, {4, 0}, {4, 2}, {2, 2}}};
    // Four strips around the lake, each reaching 0.2 into the water, which is more than the 0.03
    // the probes need. Nothing covers the middle of the seam at x = 2.
    lake.land = {{{-1, -1}, {5, -1}, {5, 0.2f}, {-1, 0.2f}},
                 {{-1, 1.8f}, {5, 1.8f}, {5, 3}, {-1, 3}},
                 {{-1, -1}, {0.2f, -1}, {0.2f, 3}, {-1, 3}},
                 {{3.8f, -1}, {5, -1}, {5, 3}, {3.8f, 3}}};
    EXPECT_FALSE(UncoveredCoast(lake)) << "the side at x = 2 lies between two waters";

    // Removes the strip on the right, so the shore at x = 4 lies bare between the upper and lower
    // strips.
    lake.land.pop_back();
    auto gap = UncoveredCoast(lake);
    ASSERT_TRUE(gap);
    EXPECT_NEAR(gap->x, 4, 1e-4f);
}

// A small map that loads, for the table of faults below to spoil one field at a time.
nlohmann::json GoodMap() {
    // RefusesTextsNoMapHolds searches the dumped text for the last road point, [6, 6], and
    // LoadingNamesTheFile stores the map as Bad.json, so changes to either value must be made
    // there too.
    return nlohmann::json::parse(R"({
      "name": "Bad",
      "roadWidth": 0.8,
      "roadA": [[-9.5, 0], [0, 0], [6, 0], [6, 6]],
      "arrow": { "position": [-8, 0.6], "angle": 0 },
      "water": [ [[-3, -4], [-1, -4], [-1, -2]] ],
      "buildings": [ { "sprite": "maps/obelisk", "position": [2, 2], "size": [0.5, 1.2],
                       "hitbox": [0.3, 0.9] } ],
      "hitboxes": [ { "position": [-2, 2], "size": [1, 1], "rotation": 30 } ],
      "decorations": [ { "sprite": "maps/palm", "position": [1, -2], "layer": -1 } ]
    })");
}

// The points are 0.001 apart, so even 2001 of them only run from -9.5 to -7.5. All coordinates
// stay within bounds, and the count alone can be the reason for a refusal.
nlohmann::json Points(size_t count) {
    nlohmann::json road = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i) road.push_back({-9.5 + 0.001 * i, 0});
    return road;
}

nlohmann::json Objects(size_t count) {
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i)
        list.push_back({{"sprite", "maps/palm"}, {"position", {0, 0.001 * i}}});
    return list;
}

// A file that parses as JSON but holds values the game cannot use is refused, and the message
// names the field; values at the bounds still load.
TEST(MapFileBounds, RefusesValuesOutOfBoundsNamingTheField) {
    using nlohmann::json;
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* error;  // "" when the map must still load
    };
    // Limits are tested in pairs where possible, the last value that loads and the first that does
    // not, such as 2000 and 2001 points or 500 and 501 decorations.
    const Case cases[] = {
        {"unchanged", [](json&) {}, ""},
        {"point far right",
         [](json& m) {
             // A braced pair of numbers becomes a JSON array, so this replaces the whole third
             // point; the message then names its x as [2][0].
             m["roadA"][2] = {100.5, 0};
         },
         "roadA[2][0]: must be between -100 and 100"},
        {"point far down",
         [](json& m) {
             m["roadA"][1] = {0, -1e30};
         },
         "roadA[1][1]: must be"},
        {"point at the reach",
         [](json& m) {
             m["roadA"][0] = {-100, 100};
         },
         ""},
        {"road of 2000 points", [](json& m) { m["roadA"] = Points(2000); }, ""},
        {"road of 2001 points", [](json& m) { m["roadA"] = Points(2001); },
         "roadA: 2001 entries, at most 2000"},
        {"second road too long", [](json& m) { m["roadB"] = Points(2001); }, "roadB: 2001"},
        {"500 decorations", [](json& m) { m["decorations"] = Objects(500); }, ""},
        {"501 decorations", [](json& m) { m["decorations"] = Objects(501); },
         "decorations: 501 entries, at most 500"},
        {"501 buildings", [](json& m) { m["buildings"] = Objects(501); }, "buildings: 501"},
        {"501 hitboxes", [](json& m) { m["hitboxes"] = Objects(501); }, "hitboxes: 501"},
        {"501 waters",
         [](json& m) {
             m["water"] = json::array();
             // Each entry is a proper triangle, so only their number is at fault.
             for (int i = 0; i < 501; ++i)
                 m["water"].push_back(json::array({{0, 0}, {1, 0}, {0, 1}}));
         },
         "water: 501"},
        {"polygon of 9 points", [](json& m) { m["land"] = json::array({Points(9)}); },
         "land[0]: 9 entries, at most 8"},
        {"arrow outside",
         [](json& m) {
             m["arrow"]["position"] = {0, 250};
         },
         "arrow.position[1]: must be"},
        {"arrow without position", [](json& m) { m["arrow"].erase("position"); },
         "arrow.position: missing"},
        {"arrow angle huge", [](json& m) { m["arrow"]["angle"] = 1e300; }, "arrow.angle: must be"},
        {"building outside",
         [](json& m) {
             m["buildings"][0]["position"] = {-101, 0};
         },
         "buildings[0].position[0]: must be"},
        {"building size huge",
         [](json& m) {
             m["buildings"][0]["size"] = {1e6, 1};
         },
         "buildings[0].size[0]: must be"},
        {"hitbox of no width",
         [](json& m) {
             // Zero is refused for the pair as a whole, without an index, while the negative
             // height in the next case is refused by its own coordinate.
             m["buildings"][0]["hitbox"] = {0, 1};
         },
         "buildings[0].hitbox: must be positive"},
        {"hitbox negative",
         [](json& m) {
             m["buildings"][0]["hitbox"] = {0.3, -1};
         },
         "buildings[0].hitbox[1]: must be"},
        {"rotation huge", [](json& m) { m["hitboxes"][0]["rotation"] = -1e20; },
         "hitboxes[0].rotation: must be"},
        {"rotation a text", [](json& m) { m["hitboxes"][0]["rotation"] = "30"; },
         "hitboxes[0].rotation: expected a number"},
        {"layer at the bounds", [](json& m) { m["decorations"][0]["layer"] = -32768; }, ""},
        {"layer above 16 bits", [](json& m) { m["decorations"][0]["layer"] = 32768; },
         "decorations[0].layer: must be between -32768 and 32767"},
        {"layer far below", [](json& m) { m["decorations"][0]["layer"] = -1e12; },
         "decorations[0].layer: must be"},
        {"layer not whole", [](json& m) { m["decorations"][0]["layer"] = 1.5; },
         "decorations[0].layer: must be a whole number"},
        {"road width huge", [](json& m) { m["roadWidth"] = 1e40; }, "roadWidth: must be"},
        {"road width thin", [](json& m) { m["roadWidth"] = 0.1; }, "roadWidth: must be"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that one fault cannot hide or cause another.
        json map = GoodMap();
        c.spoil(map);
        std::string error;
        auto parsed = ParseMapFile(map.dump(), &error);
        if (*c.error == '\0') {
            EXPECT_TRUE(parsed) << c.name << ": " << error;
            continue;
        }
        EXPECT_FALSE(parsed) << c.name << " loaded";
        // The table holds only a part of the message, so a case can name just the field and leave
        // the exact limits open.
        EXPECT_NE(error.find(c.error), std::string::npos)
            << c.name << ": wanted \"" << c.error << "\", got \"" << error << "\"";
    }
}

// What JSON can write but a float cannot hold, and files too large to be a map.
TEST(MapFileBounds, RefusesTextsNoMapHolds) {
    std::string good = GoodMap().dump();
    std::string infinite = good;
    // Edited as text because a json value cannot carry this number: it overflows a double, and the
    // library dumps infinity as null.
    infinite.replace(infinite.find("[6,6]"), 5, "[6,1e999]");
    std::string error;
    EXPECT_FALSE(ParseMapFile(infinite, &error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    EXPECT_NE(error.find("1e999"), std::string::npos) << error;

    // Trailing spaces are valid in JSON, so the size alone makes this text fail.
    std::string padded = good + std::string(kMaxMapFileBytes, ' ');
    EXPECT_FALSE(ParseMapFile(padded, &error));
    EXPECT_NE(error.find("larger than 1 MiB"), std::string::npos) << error;
}

// A refusal of a map in the resources folder starts with the file, for a modded folder.
TEST(MapFileBounds, LoadingNamesTheFile) {
    testing::TempDir resources;
    nlohmann::json map = GoodMap();
    map["roadA"][1] = {0, 1000};
    resources.Write("maps/Bad.json", map.dump());
    // The root is shared by the whole process, and other tests look up maps and pictures through
    // it.
    Resources::SetRoot(resources.Path());
    std::string error;
    EXPECT_FALSE(LoadMapFile("Bad", &error));
    EXPECT_NE(error.find("maps/Bad.json: roadA[1][1]: must be between -100 and 100"),
              std::string::npos)
        << error;
    // Must be reached even when a check fails, or later tests would look in the temporary folder;
    // the checks above are therefore EXPECT, which carry on, and not ASSERT.
    Resources::SetRoot({});
}

}  // namespace
}  // namespace dw
