// The table of tower kinds: names as the game and the scripts write them, one shop slot each.

#include "data/tower_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dw {
namespace {

TEST(TowerKinds, NamesResolveExactlyAndScriptsMayDropTheSpace) {
    struct Case {
        const char* written;
        const char* towerType;  // nullptr: no kind
    };
    for (Case c : {Case{"Crossbow", "Crossbow"}, Case{"Dual Blaster", "Dual Blaster"},
                   Case{"DualBlaster", "Dual Blaster"}, Case{"Warship", "Warship"},
                   Case{"crossbow", nullptr}, Case{"Crossbow(Clone)", nullptr}, Case{"", nullptr},
                   Case{"Sandstorm", nullptr}}) {
        const TowerKind* k = FindTowerKindByScriptName(c.written);
        if (!c.towerType) {
            EXPECT_EQ(k, nullptr) << c.written;
            continue;
        }
        ASSERT_NE(k, nullptr) << c.written;
        EXPECT_EQ(k->towerType, c.towerType);
    }
    // Save files and the game's own code compare the kind string whole.
    EXPECT_FALSE(IsKnownTowerKind("DualBlaster"));
    EXPECT_TRUE(IsKnownTowerKind("Dual Blaster"));
}

TEST(TowerKinds, EveryKindHasItsOwnShopSlotAndButton) {
    std::set<int> slots{kSandstormShopSlot, kIronMaidenShopSlot};
    std::set<std::string> buttons;
    for (const TowerKind& k : TowerKinds()) {
        EXPECT_EQ(&TowerKindOf(k.id), &k);
        EXPECT_GE(k.shopSlot, 0) << k.towerType;
        EXPECT_LT(k.shopSlot, kShopSlots) << k.towerType;
        EXPECT_TRUE(slots.insert(k.shopSlot).second) << k.towerType << " shares a slot";
        EXPECT_TRUE(buttons.insert(std::string(k.shopButton)).second) << k.towerType;
        EXPECT_EQ(std::string(k.shopButton), std::string(k.scriptName) + "Button");
    }
    EXPECT_EQ(slots.size(), static_cast<size_t>(kShopSlots));
}

}  // namespace
}  // namespace dw
