// The shop's twelve price texts: the price or "Free" with the free count, red when the player
// can neither afford nor take the item for free.

#include <gtest/gtest.h>

#include "match/match_fixture.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

// Each item's two texts and free counter, reached by the interface's and the controller's own
// field names.
struct Item {
    // Also the key that PriceOf looks up, so the spelling must match there.
    const char* name;
    // Returns a reference to the Ref itself and not to the text, so the test can fill in a missing
    // text as well as read one.
    Ref<Text>& (*priceText)(UI&);
    Ref<Text>& (*freeText)(UI&);
    // A reference again: the test sets the counter through it.
    int& (*freeCount)(GameController&);
};

// Members are passed by name and pasted after "ui." or "gc.", so one word can stand for two
// fields: freeCrossbows becomes the text in UI and the counter in GameController. The lambdas
// capture nothing, which lets them convert to the plain function pointers in Item.
#define DW_ITEM(name, price, freeText, freeCount)                   \
    Item {                                                          \
        name, [](UI& ui) -> Ref<Text>& { return ui.price; },        \
            [](UI& ui) -> Ref<Text>& { return ui.freeText; },       \
            [](GameController& gc) -> int& { return gc.freeCount; } \
    }

const Item kItems[] = {
    DW_ITEM("crossbow", crossbowPriceText, freeCrossbows, freeCrossbows),
    DW_ITEM("melee", meleePriceText, freeMelees, freeMelees),
    DW_ITEM("catapult", catapultPriceText, freeCatapults, freeCatapults),
    DW_ITEM("warship", warshipPriceText, freeWarships, freeWarships),
    DW_ITEM("minigun", minigunPriceText, freeMiniguns, freeMiniguns),
    DW_ITEM("dual blaster", dualBlasterPriceText, freeDualBlasters, freeDualBlasters),
    DW_ITEM("slingshot", slingshotPriceText, freeSlingshots, freeSlingshots),
    DW_ITEM("quarry", quarryPriceText, freeQuarries, freeQuarries),
    DW_ITEM("flamethrower", flamethrowerPriceText, freeFlamethrowers, freeFlamethrowers),
    DW_ITEM("camp", campPriceText, freeCamps, freeCamps),
    DW_ITEM("sandstorm", sandstormText, freeSandstorms, freeSandstorms),
    DW_ITEM("iron maiden", ironMaidenText, freeIronMaidens, freeIronMaidens),
};
#undef DW_ITEM

// The iron maiden is the fall-through: a name without a branch gets its price, so a new row in
// kItems needs its own branch here.
int PriceOf(const std::string& name, const GameController& gc) {
    if (name == "crossbow") return AM::crossbowBasePrice;
    if (name == "melee") return AM::meleeBasePrice;
    if (name == "catapult") return AM::catapultBasePrice;
    if (name == "warship") return AM::warshipBasePrice;
    if (name == "minigun") return AM::minigunBasePrice;
    if (name == "dual blaster") return AM::dualBlasterBasePrice;
    if (name == "slingshot") return AM::slingshotBasePrice;
    if (name == "quarry") return AM::quarryBasePrice;
    if (name == "flamethrower") return AM::flamethrowerBasePrice;
    if (name == "camp") return AM::campBasePrice;
    if (name == "sandstorm") return gc.sandstormPrice;
    return AM::ironmaidenBasePrice;
}

TEST(ShopPrices, EveryItemShowsItsPriceOrFreeAndItsColour) {
    MatchFixture m;
    GameController& gc = m.gc();
    UI& ui = m.ui();
    // Texts of their own for the items this shop does not show, so every row is seen.
    GameObject& spare = m.game.scene().Find("HUD")->CreateChild("SpareTexts");
    for (const Item& item : kItems) {
        // Gaps are filled for the whole table before the first refresh, because the checks below
        // dereference both texts of each row.
        if (!item.priceText(ui))
            item.priceText(ui) = spare.CreateChild("price").AddComponent<Text>();
        if (!item.freeText(ui)) item.freeText(ui) = spare.CreateChild("free").AddComponent<Text>();
    }
    gc.sandstormPrice = 777;  // the controller's price, not a balance value
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    for (const Item& item : kItems) {
        // Read after sandstormPrice is set to 777, since the sandstorm's price comes from the
        // controller and not from a constant.
        int price = PriceOf(item.name, gc);
        Text& priceText = *item.priceText(ui);
        Text& freeText = *item.freeText(ui);
        struct Case {
            int free;
            int money;
            const char* shown;  // nullptr: the price
            bool affordable;
        };
        // For the sandstorm at 777: 777 money is just enough and 776 is not. With a free item the
        // colour is green even at 0 money. A count of -1 is treated as none left, so the price
        // shows in red and the free text stays hidden.
        for (Case c : {Case{0, price, nullptr, true}, Case{0, price - 1, nullptr, false},
                       Case{2, 0, "Free", true}, Case{1, price - 1, "Free", true},
                       Case{-1, price - 1, nullptr, false}}) {
            item.freeCount(gc) = c.free;
            ui.UpdateTowerPriceTexts();
            // Money is handed in as an argument, so gc.money plays no part. The colour depends on
            // the free count too, which is why it is refreshed for each case.
            ui.UpdatePriceTextColors(c.money);
            std::string where = std::string(item.name) + " free " + std::to_string(c.free) +
                                " money " + std::to_string(c.money);
            EXPECT_EQ(priceText.text, c.shown ? c.shown : std::to_string(price)) << where;
            EXPECT_EQ(freeText.gameObject().activeSelf(), c.free >= 1) << where;
            if (c.free >= 1) {
                // The count is compared only while its text is visible; what a hidden text holds
                // does not matter.
                EXPECT_EQ(freeText.text, std::to_string(c.free)) << where;
            }
            EXPECT_EQ(priceText.color, c.affordable ? green : red) << where;
        }
        // The last case leaves the counter at -1; it is cleared so that no item's count carries
        // over into the next item's checks.
        item.freeCount(gc) = 0;
    }
}

}  // namespace
}  // namespace dw::testing
