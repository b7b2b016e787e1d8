// Checks the signs on the roads: every shipped map shows where each road comes in and where it
// leaves, on the road and whole inside the visible play area; and the rules that place them,
// on small hand-made roads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "content/map_file.h"
#include "content/road_markers.h"

namespace dw {
namespace {

// Returns the shortest distance from p to the road's centre line. p is projected onto each segment
// and the result is held between the segment's ends. For the segment (0, 0) to (4, 0) and p at (6,
// 3), t is 24 / 16 = 1.5, held to 1, so the distance is measured to (4, 0) and is about 3.6. A
// road with fewer than two points has no segment and yields 1e9, which is far from everything.
float DistanceToRoad(Vector2 p, const std::vector<Vector2>& road) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < road.size(); ++i) {
        const Vector2 ab = road[i + 1] - road[i];
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        const Vector2 ap = p - road[i];
        // Two equal neighbouring points give a length of zero. Taking t as 0 then avoids dividing
        // by zero and measures to the point itself.
        const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0;
        best = std::min(best, (p - (road[i] + ab * t)).Magnitude());
    }
    return best;
}

// Signs may stand exactly on the inset edge, so a small tolerance keeps float rounding from
// pushing them out.
bool InsideMarkerArea(Vector2 p) {
    constexpr float e = 1e-4f;
    return p.x >= kPlayLeft + kRoadMarkerInset - e && p.x <= kPlayRight - kRoadMarkerInset + e &&
           p.y >= kPlayBottom + kRoadMarkerInset - e && p.y <= kPlayTop - kRoadMarkerInset + e;
}

class ShippedMapSigns : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedMapSigns, EveryRoadShowsItsEntryAndExitOnTheRoadInsideTheView) {
    std::string error;
    auto map = LoadMapFile(GetParam(), &error);
    ASSERT_TRUE(map) << error;
    const RoadMarkers signs = FindRoadMarkers(*map);
    // The list holds pointers into the map, which outlives it. An empty roadB is left out because
    // front() and back() are called on each listed road below.
    std::vector<const std::vector<Vector2>*> roads{&map->roadA};
    if (!map->roadB.empty()) roads.push_back(&map->roadB);

    auto onSomeRoad = [&](Vector2 p) {
        // The limit is a quarter of the road's width to either side of the centre line, so a sign
        // near the verge fails. With a width of 1, a sign may be at most 0.25 off.
        for (const auto* road : roads)
            if (DistanceToRoad(p, *road) <= map->roadWidth / 4) return true;
        return false;
    };
    for (const auto* list : {&signs.entries, &signs.exits}) {
        ASSERT_FALSE(list->empty());
        for (const RoadMarker& m : *list) {
            EXPECT_TRUE(InsideMarkerArea(m.position)) << m.position.x << ", " << m.position.y;
            EXPECT_TRUE(onSomeRoad(m.position)) << m.position.x << ", " << m.position.y;
        }
    }
    // Each road's own end and start has a sign near it (two roads may share one).
    for (const auto* road : roads) {
        // Gives the distance from a road end to the nearest sign in the list.
        auto near = [&](const std::vector<RoadMarker>& list, Vector2 end) {
            float best = 1e9f;
            for (const RoadMarker& m : list) best = std::min(best, (m.position - end).Magnitude());
            return best;
        };
        const Vector2 last = road->back(), first = road->front();
        // The allowance grows with how far the end lies beyond 6 across or 4.5 up or down,
        // whichever excess is larger, because the sign has to stay inside the view. An end at
        // (9.8, 1) gives 3.8, so its sign must be nearer than 6.3; an end at (2, -2) gives 0 and
        // leaves 2.5.
        const float reachOut = std::max({0.0f, std::fabs(last.x) - 6, std::fabs(last.y) - 4.5f});
        const float reachIn = std::max({0.0f, std::fabs(first.x) - 6, std::fabs(first.y) - 4.5f});
        EXPECT_LT(near(signs.exits, last), reachOut + 2.5f) << "no sign near the road's end";
        EXPECT_LT(near(signs.entries, first), reachIn + 2.5f) << "no sign near the road's start";
    }
}

// Characters that GoogleTest does not accept in a name are dropped, so "a-b" becomes "ab". Maps
// must still differ in their letters or digits.
std::string MapTestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Resources, ShippedMapSigns, ::testing::ValuesIn(ShippedMapNames()),
                         MapTestName);

struct SignCase {
    const char* name;
    std::vector<Vector2> roadA, roadB;
    std::vector<RoadMarker> entries, exits;
};

// Each expected sign is a position and the direction of travel there in degrees: 0 is right, 90 up
// and -90 down. In the first case the road comes in heading right at height 1, giving angle 0 at
// the left edge, then turns up at x = 0 and gives angle 90 at the top.
TEST(RoadSigns, StandWhereTheRoadCrossesTheInsetEdgeOrAtItsEnd) {
    // The expected edges are computed from the shared constants, so a changed inset moves both
    // sides of the comparison together.
    const float top = kPlayTop - kRoadMarkerInset, left = kPlayLeft + kRoadMarkerInset;
    const float right = kPlayRight - kRoadMarkerInset;
    const SignCase cases[] = {
        {"from off the left edge up off the top",
         {{-9.8f, 1}, {0, 1}, {0, 5.8f}},
         {},
         {{{left, 1}, 0}},
         {{{0, top}, 90}}},
        {"ending inside the view: the sign is at the last point",
         {{-9.8f, 0}, {2, 0}, {2, -2}},
         {},
         {{{left, 0}, 0}},
         {{{2, -2}, -90}}},
        {"one straight segment across the whole view",
         {{-12, 2}, {12, 2}},
         {},
         {{{left, 2}, 0}},
         {{{right, 2}, 0}}},
        {"two roads meeting before a shared end: one exit sign, two entries",
         {{-9.8f, 3}, {3, 3}, {3, -5.8f}},
         {{-2, -5.8f}, {-2, 3}, {3, 3}, {3, -5.8f}},
         {{{left, 3}, 0}, {{-2, kPlayBottom + kRoadMarkerInset}, 90}},
         {{{3, kPlayBottom + kRoadMarkerInset}, -90}}},
        {"a road that leaves the view and comes back: the sign marks its last way out",
         {{-9.8f, 0}, {-3, 0}, {-3, 5.8f}, {-1, 5.8f}, {-1, 0}, {1, 0}, {1, 5.8f}},
         {},
         {{{left, 0}, 0}},
         {{{1, top}, 90}}},
    };
    for (const SignCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapFile map;
        map.roadA = c.roadA;
        map.roadB = c.roadB;
        const RoadMarkers got = FindRoadMarkers(map);
        // Signs are matched by index, so their order counts: roadA's entry comes before roadB's.
        // The size assertion leaves only this lambda, which prevents reading past the end while
        // the remaining cases still run.
        auto same = [](const std::vector<RoadMarker>& want, const std::vector<RoadMarker>& have) {
            ASSERT_EQ(have.size(), want.size());
            for (size_t i = 0; i < want.size(); ++i) {
                EXPECT_NEAR(have[i].position.x, want[i].position.x, 1e-4f) << i;
                EXPECT_NEAR(have[i].position.y, want[i].position.y, 1e-4f) << i;
                EXPECT_NEAR(have[i].angle, want[i].angle, 1e-3f) << i;
            }
        };
        same(c.entries, got.entries);
        same(c.exits, got.exits);
    }
}

TEST(RoadSigns, ARoadThatNeverEntersTheViewHasNone) {
    MapFile map;
    // This road spans the view from side to side but passes above it, so a crossing found from x
    // alone would be wrong.
    map.roadA = {{-12, 7}, {12, 7}};
    const RoadMarkers got = FindRoadMarkers(map);
    EXPECT_TRUE(got.entries.empty());
    EXPECT_TRUE(got.exits.empty());
    map.roadA = {{1, 1}};  // a single point is no road to walk
    EXPECT_TRUE(FindRoadMarkers(map).exits.empty());
}

}  // namespace
}  // namespace dw
