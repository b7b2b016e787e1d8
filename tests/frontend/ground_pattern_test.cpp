// Checks the marks a map's ground pattern lays: the same seed lays the same ground, every mark
// lies on (or just at the edge of) the ground it was laid over, and every picture a stamp names
// is shipped.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/ground_pattern.h"

namespace dw {
namespace {

TEST(GroundPattern, EachPatternLaysTheSameShippedMarksOverItsAreaForTheSameSeed) {
    const Rect area{-9.6f, -5.6f, 19.2f, 11.2f};
    const Rect near{area.x - 1, area.y - 1, area.width + 2, area.height + 2};
    struct Case {
        const char* pattern;
        bool stamps, patches;
    };
    const Case cases[] = {{"stones", true, false},
                          {"grass", true, true},
                          {"cracks", true, false},
                          {"dunes", false, false},
                          {"tiles", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        MapTheme theme;
        theme.pattern = c.pattern;
        const GroundPattern a = LayGroundPattern(theme, 1234, area);
        const GroundPattern b = LayGroundPattern(theme, 1234, area);
        const GroundPattern other = LayGroundPattern(theme, 99, area);
        EXPECT_EQ(!a.stamps.empty(), c.stamps);
        EXPECT_EQ(!a.patches.empty(), c.patches);
        ASSERT_EQ(a.stamps.size(), b.stamps.size());
        for (size_t i = 0; i < a.stamps.size(); ++i) {
            const GroundStamp& s = a.stamps[i];
            EXPECT_EQ(s.center.x, b.stamps[i].center.x);
            EXPECT_EQ(s.center.y, b.stamps[i].center.y);
            // A paving patch may reach a slab's width past the edge of its area.
            EXPECT_TRUE(near.Contains(s.center)) << s.center.x << ", " << s.center.y;
            EXPECT_GT(s.size.x, 0);
            EXPECT_GT(s.size.y, 0);
            ASSERT_NE(s.sprite, nullptr);
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(DW_RESOURCE_DIR) /
                                                         "sprites" / (s.sprite->name + ".svg")))
                << s.sprite->name;
        }
        for (const GroundPatch& p : a.patches) {
            EXPECT_GE(p.count, 3u);
            EXPECT_LE(p.first + p.count, a.points.size());
        }
        if (!a.stamps.empty()) {
            EXPECT_FALSE(other.stamps[0].center.x == a.stamps[0].center.x &&
                         other.stamps[0].center.y == a.stamps[0].center.y)
                << "another seed lays another ground";
        }
    }
}

}  // namespace
}  // namespace dw
