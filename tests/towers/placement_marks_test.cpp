// A tower in hand tells a refused spot by shape as well as by colour: the cross over the tower
// and the broken rim of the invalid-range circle come and go with the red tint.

#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.h"
#include "tower_match.h"

namespace dw::testing {
namespace {

// Drags a crossbow out of the shop with a simulated pointer and reads the marks the tower in hand
// carries. The first test moves one tower over a row of good and bad spots; the second compares
// the two circles' sprites, turns the tower and then places it. Both find it by its "placing" tag,
// which exists only after the press on the shop button and a frame.
TEST(PlacementMarks, TheCrossIsShownExactlyWhileTheTintIsRed) {
    TowerMatch m(MatchOptions{.map = "Oasis"});  // a water map: the test map's lake at (-2, -3)
    m.PlaceAt("Crossbow", {-5, 2});
    m.PointerTo(m.ScreenOf("CrossbowButton"));
    m.Press();
    m.game.Frame();
    GameObject* o = m.game.scene().FindWithTag("placing");
    ASSERT_TRUE(o) << "the shop gave a tower";
    PlaceTower& p = *o->GetComponent<PlaceTower>();
    ASSERT_TRUE(p.invalidMark) << "the template carries the cross";
    struct Spot {
        Vector2 at;
        bool valid;
        const char* what;
    };
    // The tower at (-5, 2) was placed beforehand for the third spot, 0.2 away from it. Land
    // follows a refused spot twice, so the marks must also disappear again, not merely appear.
    for (Spot s : {Spot{{-3, 0.2f}, false, "the road"}, Spot{{-2, -3}, false, "the lake"},
                   Spot{{-5.2f, 2}, false, "a placed tower"}, Spot{{-3, 2}, true, "free land"},
                   Spot{{7.6f, 1}, false, "the shop edge"}, Spot{{-3, 2.5f}, true, "land again"}}) {
        m.PointerTo(TowerMatch::Screen(s.at));
        m.Steps(4);
        SCOPED_TRACE(s.what);
        EXPECT_EQ(p.validPlacement, s.valid);
        EXPECT_EQ(p.invalidRange->activeSelf(), !s.valid) << "the red circle";
        EXPECT_EQ(p.invalidMark->activeSelf(), !s.valid) << "the cross";
        EXPECT_EQ(p.range->activeSelf(), s.valid) << "the normal circle";
    }
}

TEST(PlacementMarks, TheRefusedRimIsDashedAndTheCrossStaysUprightAndGoesWithThePlacing) {
    TowerMatch m;
    m.PointerTo(m.ScreenOf("CrossbowButton"));
    m.Press();
    m.game.Frame();
    GameObject* o = m.game.scene().FindWithTag("placing");
    ASSERT_TRUE(o);
    PlaceTower& p = *o->GetComponent<PlaceTower>();
    auto art = [](const Ref<GameObject>& g) {
        return g->GetComponent<SpriteRenderer>()->sprite.name;
    };
    EXPECT_NE(art(p.invalidRange), art(p.range)) << "a broken rim, not only another tint";
    m.PointerTo(TowerMatch::Screen({-3, 0.2f}));
    // Without a turn of the tower, the upright check below would also pass for a cross that simply
    // follows its parent's rotation.
    m.game.input().Wheel(0.5f);
    m.Steps(4);
    ASSERT_TRUE(p.invalidMark->activeSelf());
    EXPECT_NEAR(Quaternion::Angle(p.invalidMark->transform().rotation(), Quaternion::Identity()), 0,
                0.01f)
        << "the tower turned, the cross did not";
    m.PointerTo(TowerMatch::Screen({-3, 2}));
    m.Steps(4);
    m.Release();
    // The placing completes a tenth of a second after the release, so 0.2 s leaves room for it.
    m.game.Advance(0.2f);
    ASSERT_TRUE(o->CompareTag("tower")) << "placed";
    EXPECT_FALSE(p.invalidMark->activeSelf());
    EXPECT_FALSE(p.invalidRange->activeSelf());
}

}  // namespace
}  // namespace dw::testing
