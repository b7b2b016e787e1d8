// The shop's sandstorm button: its cell in the sandstorm's slot, its price and free count, and
// the states it shows: refused between rounds and once the round's storm is used, the survival
// cool-down's clock.

#include <gtest/gtest.h>

#include "match/match_fixture.h"
#include "platform/render/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace dw::testing {
namespace {

// The comparisons are strict, so cells that only share an edge do not overlap: with a at x 0 and
// width 10 and b at x 10, the test 10 < 10 fails.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Frames are compared as canvas bounds, which puts items with different parents into one
// coordinate system.
TEST(SandstormButton, ItsCellSitsInTheStripBesideTheTowersAndShowsThePrice) {
    MatchFixture m({.map = "Oasis"});
    Scene& scene = m.game.scene();
    UI& ui = m.ui();
    ASSERT_TRUE(ui.sandstormButton);
    Rect shop = FrameOf(*scene.Find("Shop")).CanvasBounds();
    Rect autoPlay = FrameOf(*scene.Find("AutoPlayButton")).CanvasBounds();
    Rect cell = FrameOf(*scene.Find("SandstormShopItem")).CanvasBounds();
    EXPECT_GE(cell.x, shop.x);
    EXPECT_LE(cell.x + cell.width, shop.x + shop.width);
    EXPECT_FALSE(Overlap(cell, autoPlay));
    for (const TowerKind& kind : TowerKinds()) {
        GameObject* b = scene.Find(std::string(kind.shopButton));
        if (!b) continue;
        // The button's parent is measured because it is the whole cell, price included, and not
        // just the picture.
        Rect tower = FrameOf(b->transform().parent()->gameObject()).CanvasBounds();
        EXPECT_FALSE(Overlap(cell, tower)) << kind.towerType;
    }
    EXPECT_EQ(m.TextOf(ui.sandstormText), std::to_string(m.gc().sandstormPrice));
    EXPECT_FALSE(ui.freeSandstorms->gameObject().activeSelf());
    m.gc().freeSandstorms = 2;
    // The free count is a plain field, so the texts are refreshed by an explicit call before they
    // are read.
    ui.UpdateTowerPriceTexts();
    EXPECT_EQ(m.TextOf(ui.sandstormText), "Free");
    EXPECT_EQ(m.TextOf(ui.freeSandstorms), "2");
    EXPECT_TRUE(ui.freeSandstorms->gameObject().activeSelf());
}

TEST(SandstormButton, ShowsWhenAStormCannotBeHad) {
    MatchFixture m;
    GameController& gc = m.gc();
    Button& button = *m.ui().sandstormButton;
    m.rounds().parsedLines.assign(100, "P9000");
    m.Settle();
    EXPECT_FALSE(button.interactable) << "between rounds";
    gc.PlayButtonClick();
    m.Settle();
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(gc.outOfSandstormsIndicator->activeSelf());
    // The last free storm taken: the price shows again, red for too little money.
    gc.freeSandstorms = 1;
    // With no money, only the free storm can pay for this purchase. The texts are read straight
    // after it without settling, so BuySandstorm itself has to bring back the price, now red
    // because 0 is less than the price.
    gc.money = 0;
    gc.BuySandstorm();
    EXPECT_EQ(m.TextOf(m.ui().sandstormText), std::to_string(gc.sandstormPrice));
    EXPECT_EQ(m.ui().sandstormText->color, (Color{1, 0, 0, 1}));
    m.Settle();
    EXPECT_FALSE(button.interactable) << "used this round";
    EXPECT_TRUE(gc.outOfSandstormsIndicator->activeSelf());
}

TEST(SandstormButton, SurvivalsCooldownClockClosesOverTheMinute) {
    MatchFixture m({.survival = true});
    GameController& gc = m.gc();
    // The running survival round is set up through its flags instead of the play button; the money
    // is there to pay for the storm.
    gc.survivalStarted = true;
    gc.roundInProgress = true;
    gc.money = 1000;
    GameObject& clock = *m.game.scene()
                             .Find("SandstormShopItem")
                             ->FindChild("SandstormButton")
                             ->FindChild("SandstormCooldownClock");
    m.Settle();
    EXPECT_FALSE(clock.activeSelf());
    gc.BuySandstorm();
    m.Seconds(15);
    EXPECT_TRUE(clock.activeSelf());
    // After 15 of 60 seconds, 45 / 60 = 0.75 of the clock is left. The tolerance of 0.02 allows
    // about 1.2 seconds of drift.
    EXPECT_NEAR(clock.GetComponent<Image>()->fillAmount, 0.75f, 0.02f);
    EXPECT_FALSE(m.ui().sandstormButton->interactable);
    // 15 + 45.2 = 60.2 seconds, just past the minute, so the clock must be hidden and the button
    // usable again.
    m.Seconds(45.2f);
    EXPECT_FALSE(clock.activeSelf());
    EXPECT_TRUE(m.ui().sandstormButton->interactable);
}

}  // namespace
}  // namespace dw::testing
