// The shop's twelve price texts: the price or "Free" with the free count, red when the player
// can neither afford nor take the item for free.

#include <gtest/gtest.h>

#include "match/match_fixture.h"

namespace dw::testing {
namespace {

using AM = AttributeManager;

struct Item {
    const char* name;
    Ref<Text> UI::*priceText;
    Ref<Text> UI::*freeText;
    int GameController::*freeCount;
};

const Item kItems[] = {
    {"crossbow", &UI::crossbowPriceText, &UI::freeCrossbows, &GameController::freeCrossbows},
    {"melee", &UI::meleePriceText, &UI::freeMelees, &GameController::freeMelees},
    {"catapult", &UI::catapultPriceText, &UI::freeCatapults, &GameController::freeCatapults},
    {"warship", &UI::warshipPriceText, &UI::freeWarships, &GameController::freeWarships},
    {"minigun", &UI::minigunPriceText, &UI::freeMiniguns, &GameController::freeMiniguns},
    {"dual blaster", &UI::dualBlasterPriceText, &UI::freeDualBlasters,
     &GameController::freeDualBlasters},
    {"slingshot", &UI::slingshotPriceText, &UI::freeSlingshots, &GameController::freeSlingshots},
    {"quarry", &UI::quarryPriceText, &UI::freeQuarries, &GameController::freeQuarries},
    {"flamethrower", &UI::flamethrowerPriceText, &UI::freeFlamethrowers,
     &GameController::freeFlamethrowers},
    {"camp", &UI::campPriceText, &UI::freeCamps, &GameController::freeCamps},
    {"sandstorm", &UI::sandstormText, &UI::freeSandstorms, &GameController::freeSandstorms},
    {"iron maiden", &UI::ironMaidenText, &UI::freeIronMaidens, &GameController::freeIronMaidens},
};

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
        if (!(ui.*item.priceText))
            ui.*item.priceText = spare.CreateChild("price").AddComponent<Text>();
        if (!(ui.*item.freeText))
            ui.*item.freeText = spare.CreateChild("free").AddComponent<Text>();
    }
    gc.sandstormPrice = 777;  // the controller's price, not a balance value
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    for (const Item& item : kItems) {
        int price = PriceOf(item.name, gc);
        Text& priceText = *(ui.*item.priceText);
        Text& freeText = *(ui.*item.freeText);
        struct Case {
            int free;
            int money;
            const char* shown;  // nullptr: the price
            bool affordable;
        };
        for (Case c : {Case{0, price, nullptr, true}, Case{0, price - 1, nullptr, false},
                       Case{2, 0, "Free", true}, Case{1, price - 1, "Free", true},
                       Case{-1, price - 1, nullptr, false}}) {
            gc.*item.freeCount = c.free;
            ui.UpdateTowerPriceTexts();
            ui.UpdatePriceTextColors(c.money);
            std::string where = std::string(item.name) + " free " + std::to_string(c.free) +
                                " money " + std::to_string(c.money);
            EXPECT_EQ(priceText.text, c.shown ? c.shown : std::to_string(price)) << where;
            EXPECT_EQ(freeText.gameObject().activeSelf(), c.free >= 1) << where;
            if (c.free >= 1) {
                EXPECT_EQ(freeText.text, std::to_string(c.free)) << where;
            }
            EXPECT_EQ(priceText.color, c.affordable ? green : red) << where;
        }
        gc.*item.freeCount = 0;
    }
}

}  // namespace
}  // namespace dw::testing
