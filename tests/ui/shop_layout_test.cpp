// The shop's grid: one cell per built kind in its own slot inside the shop strip, between the
// title and the play button; the slots of the kinds not built yet stay empty.

#include <gtest/gtest.h>

#include <vector>

#include "content/tower_prefabs.h"
#include "data/tower_kinds.h"
#include "match/match_fixture.h"
#include "platform/ui/rect_transform.h"

namespace dw::testing {
namespace {

bool ShopRectsOverlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(ShopLayout, EveryBuiltKindHasItsCellInsideTheStripAndNoneOverlap) {
    MatchFixture m({.map = "Oasis"});  // a water map: the warship's item is shown
    Scene& scene = m.game.scene();
    Rect shop = FrameOf(*scene.Find("Shop")).CanvasBounds();
    Rect title = FrameOf(*scene.Find("BuyMenuText")).CanvasBounds();
    Rect autoPlay = FrameOf(*scene.Find("AutoPlayButton")).CanvasBounds();
    std::vector<Rect> cells;
    for (const TowerKind& kind : TowerKinds()) {
        GameObject* button = scene.Find(std::string(kind.shopButton));
        SCOPED_TRACE(std::string(kind.towerType));
        if (!TowerPrefab(kind.towerType)) {
            EXPECT_EQ(button, nullptr) << "hidden until the kind is built";
            continue;
        }
        ASSERT_NE(button, nullptr);
        // The button's cell: the picture with its price below.
        Rect cell = FrameOf(button->transform().parent()->gameObject()).CanvasBounds();
        EXPECT_GE(cell.x, shop.x);
        EXPECT_LE(cell.x + cell.width, shop.x + shop.width);
        EXPECT_FALSE(ShopRectsOverlap(cell, title)) << "below the title";
        EXPECT_FALSE(ShopRectsOverlap(cell, autoPlay)) << "above the play buttons";
        for (const Rect& other : cells) EXPECT_FALSE(ShopRectsOverlap(cell, other));
        cells.push_back(cell);
        EXPECT_EQ(m.TextOf(m.ui().towerPriceTexts[kind.index()]), std::to_string(kind.basePrice));
    }
    EXPECT_EQ(cells.size(), kTowerKindCount);
}

}  // namespace
}  // namespace dw::testing
