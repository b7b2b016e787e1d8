// The next round told from its script: kinds in the order they first come, counts summed over
// repeated groups, pauses and empty groups left out.

#include <climits>

#include <gtest/gtest.h>

#include "waves/round_preview.h"

namespace dw {
namespace {

TEST(RoundPreview, KindsAndCountsOfAScript) {
    using E = RoundPreviewEntry;
    struct Case {
        const char* script;
        std::vector<E> expected;
    };
    const Case cases[] = {
        {"8A200", {{"ScarredMummy", 8}}},
        {"10A50 P20 3B7", {{"ScarredMummy", 10}, {"MintMummy", 3}}},
        // A kind that comes back is counted once, where it first came.
        {"5D30 P10 2H40 P10 7D30", {{"Skeleton", 12}, {"StoneMan", 2}}},
        {"P40", {}},
        // Nothing spawns from a count of 0, digits without a letter, a lower-case letter, two
        // letters without a count in between, or a letter of no enemy.
        {"0A10 15 4a20 12AB30 3Z10 1L40", {{"MummyKing", 1}}},
        {"1L40 P80 40M200 P40 1Q40 1L40", {{"MummyKing", 2}, {"UndeadChariot", 40}, {"Anubis", 1}}},
        // A malformed script is not played, so it brings nothing.
        {"10A50  P20", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PreviewRoundScript(c.script), c.expected) << c.script;
}

TEST(RoundPreview, HugeCountsSaturate) {
    auto entries = PreviewRoundScript("2000000000A10 2000000000A10");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].count, INT_MAX);
}

}  // namespace
}  // namespace dw
