// The end screens hold what they show without holes, and the victory screen names what its
// difficulty marks stand for.

#include <algorithm>

#include <gtest/gtest.h>

#include "match/match_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace dw::testing {
namespace {

// The largest vertical stretch of the panel that none of its shown children covers.
float LargestGap(GameObject& panel) {
    Rect p = FrameOf(panel).CanvasBounds();
    std::vector<std::pair<float, float>> spans;
    for (Transform* child : panel.transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        Rect r = FrameOf(child->gameObject()).CanvasBounds();
        spans.emplace_back(r.y, r.y + r.height);
    }
    std::sort(spans.begin(), spans.end());
    float gap = 0, covered = p.y;
    for (auto [low, high] : spans) {
        gap = std::max(gap, low - covered);
        covered = std::max(covered, high);
    }
    return std::max(gap, p.y + p.height - covered);
}

TEST(EndScreenLayout, TheDefeatScreenHasNoLargeHole) {
    for (bool survival : {false, true}) {
        SCOPED_TRACE(survival ? "survival" : "campaign");
        MatchFixture m({.survival = survival});
        m.ui().Fail();
        ASSERT_TRUE(Shown(m.ui().failMenu));
        EXPECT_LT(LargestGap(*m.ui().failMenu), 80);
    }
}

TEST(EndScreenLayout, TheVictoryMarksAreNamedAndAreNotTheHealthHeart) {
    MatchFixture m({.difficulty = "medium"});
    m.ui().Win();
    GameObject& row = *m.ui().mediumHeads;
    ASSERT_TRUE(row.activeSelf());
    bool named = false;
    for (Text* t : row.GetComponentsInChildren<Text>(true)) named |= t->text == "Difficulty";
    EXPECT_TRUE(named);
    int marks = 0;
    for (Image* img : row.GetComponentsInChildren<Image>(true)) {
        EXPECT_NE(img->sprite.name, "hud/heart");
        ++marks;
    }
    EXPECT_EQ(marks, 2) << "two marks for medium";
    EXPECT_LT(LargestGap(*m.ui().winningScreen->FindChild("Panel")), 80);
}

}  // namespace
}  // namespace dw::testing
