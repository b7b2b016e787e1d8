/*
 * Checks the balance table along two routes: reading its static fields directly, and looking up an
 * upgrade by tower kind, path and level. Direct reads are compared by value and type. Lookups are
 * compared by address, which shows that the result refers to the table's own fields. The lookup
 * tests go from one sample per kind, through every kind, path and level, to keys that must be
 * refused. The fields are shared by the whole process, so the test that changes some of them has
 * to put them back.
 */
#include "data/attribute_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dw {
namespace {

// The variant's alternative checks the field's type as well as its value: an `int` field
// declared `float` (or the reverse) fails, and a `double` field does not even compile.
using Value = std::variant<int32_t, float, std::string>;

// One field's current value beside the value it should have, both wrapped in the variant so that
// fields of different types fit in one list.
struct FieldCase {
    const char* field;
    Value actual;
    Value expected;
};

// The label and the value both come from the one name given, so a failure message cannot point at
// the wrong field. An expected value with a comma must keep it inside parentheses, as the
// std::string(...) rows do, since braces do not protect it from the preprocessor.
#define DW_FIELD(name, expected) FieldCase(#name, AttributeManager::name, expected)

// The rows are a sample from each group of fields, not the whole table. Floats are compared
// exactly, without a tolerance, so the literals need their f suffix.
TEST(AttributeManagerTest, FieldsHoldTheirBalanceValuesAndTypes) {
    const std::vector<FieldCase> cases = {
        // prices
        DW_FIELD(crossbowBasePrice, int32_t{120}),
        DW_FIELD(dualBlasterBasePrice, int32_t{1600}),
        DW_FIELD(sandstormMediumPrice, int32_t{135}),
        // rates, speeds and ranges: the nearest 32-bit value to the decimal
        DW_FIELD(minigunFirerate, 6.66f),
        DW_FIELD(dualBlasterFirerate, 0.2f),
        DW_FIELD(crossbowProjectileBaseSpeed, 14.0f),
        DW_FIELD(meleeBaseRange, 1.28f),
        // enemies
        DW_FIELD(stoneManHealth, int32_t{1000}),
        DW_FIELD(stonemanBaseSpeed, 1.07f),
        DW_FIELD(undeadChariotSandstormSlowDownMultiplier, 0.75f),
        DW_FIELD(mummyKingDeathReward, int32_t{1000}),
        DW_FIELD(mummyKingImmunityCurseLength, 6.0f),
        // difficulty set-up and survival
        DW_FIELD(easyStartingMoney, int32_t{440}),
        DW_FIELD(hardRoundStage3WinReward, int32_t{150}),
        DW_FIELD(mediumSandstormDuration, 17.5f),
        DW_FIELD(survivalStartingMoney, int32_t{2500}),
        // general factors and limits
        DW_FIELD(sellingMoneyMultiplier, 0.6f),
        DW_FIELD(slimeBallSlowDownDuration, int32_t{7}),
        // upgrade texts, costs and effects
        DW_FIELD(crossbow_P2U2_name, std::string("Warrior's Crossbow")),
        DW_FIELD(flamethrower_P2U2_description,
                 std::string("Add two savage fireball cannons. On impact, the fireballs explode, "
                             "delivering 4 damage and setting the enemies on fire")),
        DW_FIELD(minigun_P2U2_cost, int32_t{6000}),
        DW_FIELD(flamethorwer_P1U1_range, 2.9f),
        DW_FIELD(slingshot_P2U2_extra_slowdown, 0.8f),
        DW_FIELD(catapult_P2U1_hit_limit, int32_t{7}),
        DW_FIELD(quarry_P2U2_denominator, int32_t{11}),
        DW_FIELD(dualBlaster_P1U2_firerate, 0.225f),
        // fixed interface texts
        DW_FIELD(fully_upgraded_name, std::string("Fully Upgraded")),
        DW_FIELD(fully_upgraded_description, std::string()),
        DW_FIELD(unupgradeable_description, std::string("This upgrade is unavailable in Survival")),
        DW_FIELD(survival_info_scroll_message,
                 std::string("The horde of enemies never ends! Hold on with your defense for as "
                             "long as you can!")),
    };
    for (const FieldCase& c : cases) {
        // Variants are equal only if they hold the same alternative and the same value: an int32_t
        // 7 does not equal 7.0f. A mismatch does not stop the loop, so one run lists every wrong
        // field.
        EXPECT_EQ(c.actual, c.expected) << "field " << c.field;
    }
}

#undef DW_FIELD

// This depends on no earlier test in the process having left these variables changed.
TEST(AttributeManagerTest, RunTimeVariablesStartEmptyAndCanBeChanged) {
    EXPECT_EQ(AttributeManager::difficulty, "");
    EXPECT_FALSE(AttributeManager::logoPlayed);

    AttributeManager::difficulty = "hard";
    AttributeManager::logoPlayed = true;
    EXPECT_EQ(AttributeManager::difficulty, "hard");
    EXPECT_TRUE(AttributeManager::logoPlayed);

    // The starting values are restored because the variables outlive the test.
    AttributeManager::difficulty = "";
    AttributeManager::logoPlayed = false;
}

// One lookup key and what it must yield. The texts are expected as addresses, the cost as a plain
// value.
struct UpgradeCase {
    std::string_view towerType;
    int path;
    int upgrade;
    const std::string* name;  // the field the lookup must refer to, not a copy
    const std::string* description;
    int32_t cost;
};

// One row per tower kind, so that a kind wired to another kind's fields fails.
TEST(AttributeManagerTest, FindUpgradeGivesEachKindsOwnFields) {
    using A = AttributeManager;
    // The rows mix paths and levels so that exchanging the two arguments shows up: the Catapult
    // row asks for path 2, upgrade 1, and a swap would return the P1U2 fields instead.
    const UpgradeCase cases[] = {
        {"Crossbow", 1, 1, &A::crossbow_P1U1_name, &A::crossbow_P1U1_description, 100},
        {"Melee", 2, 2, &A::melee_P2U2_name, &A::melee_P2U2_description, 1500},
        {"Catapult", 2, 1, &A::catapult_P2U1_name, &A::catapult_P2U1_description, 750},
        {"Minigun", 1, 2, &A::minigun_P1U2_name, &A::minigun_P1U2_description, 1300},
        {"Slingshot", 2, 2, &A::slingshot_P2U2_name, &A::slingshot_P2U2_description, 700},
        {"Quarry", 2, 1, &A::quarry_P2U1_name, &A::quarry_P2U1_description, 370},
        {"Flamethrower", 1, 1, &A::flamethrower_P1U1_name, &A::flamethrower_P1U1_description, 300},
        {"Warship", 2, 2, &A::warship_P2U2_name, &A::warship_P2U2_description, 1500},
        {"Dual Blaster", 2, 2, &A::dualBlaster_P2U2_name, &A::dualBlaster_P2U2_description, 1250},
        {"Camp", 1, 2, &A::camp_P1U2_name, &A::camp_P1U2_description, 490},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.towerType << " P" << c.path << "U" << c.upgrade);
        const AttributeManager::Upgrade* found =
            AttributeManager::FindUpgrade(c.towerType, c.path, c.upgrade);
        ASSERT_NE(found, nullptr);
        // Comparing addresses rejects a copy, and also another field that happens to hold the same
        // text. The text itself is printed only to help read a failure.
        EXPECT_EQ(&found->name, c.name) << "name is " << found->name;
        EXPECT_EQ(&found->description, c.description) << "description is " << found->description;
        EXPECT_EQ(found->cost, c.cost);
    }
    // This key has already passed the null check in the loop above, so the result is used
    // directly.
    EXPECT_EQ(AttributeManager::FindUpgrade("Dual Blaster", 2, 2)->name, "FBJ Ammunition");
}

// Ten kinds with two paths of two upgrades make 40 lookups, and each must have its own name field
// and its own description field. A kind added to the game has to be added to this list to be
// covered.
TEST(AttributeManagerTest, FindUpgradeCoversEveryUpgradeOnce) {
    const std::string_view kinds[] = {"Crossbow",     "Melee",  "Catapult",     "Minigun",
                                      "Slingshot",    "Quarry", "Flamethrower", "Warship",
                                      "Dual Blaster", "Camp"};
    std::set<const std::string*> names;
    std::set<const std::string*> descriptions;
    for (std::string_view kind : kinds) {
        for (int path = 1; path <= 2; ++path) {
            for (int upgrade = 1; upgrade <= 2; ++upgrade) {
                SCOPED_TRACE(testing::Message() << kind << " P" << path << "U" << upgrade);
                const AttributeManager::Upgrade* found =
                    AttributeManager::FindUpgrade(kind, path, upgrade);
                ASSERT_NE(found, nullptr);
                EXPECT_FALSE(found->name.empty());
                EXPECT_FALSE(found->description.empty());
                EXPECT_GT(found->cost, 0);
                // The set holds addresses, and insert reports false for one already present. Two
                // upgrades with equal wording in separate fields therefore pass, while two keys
                // wired to one field fail.
                EXPECT_TRUE(names.insert(&found->name).second) << "name used twice";
                EXPECT_TRUE(descriptions.insert(&found->description).second)
                    << "description used twice";
            }
        }
    }
}

// Unknown keys must yield a null pointer. Paths and levels are counted from 1 to 2, so the rows
// try the values just outside on both sides, 0 and 3, and a negative path.
TEST(AttributeManagerTest, FindUpgradeGivesNothingForUnknownKindsAndLevels) {
    const struct {
        std::string_view towerType;
        int path;
        int upgrade;
    } cases[] = {
        {"crossbow", 1, 1},         // kinds are compared exactly
        {"DualBlaster", 1, 1},      // the kind, not the field prefix
        {"Crossbow(Clone)", 1, 1},  // an object's name, not its kind
        {"", 1, 1},
        {"Crossbow", 0, 1},
        {"Crossbow", 3, 1},
        {"Crossbow", 1, 0},
        {"Crossbow", 1, 3},
        {"Camp", -1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AttributeManager::FindUpgrade(c.towerType, c.path, c.upgrade), nullptr)
            << "\"" << c.towerType << "\" P" << c.path << "U" << c.upgrade;
    }
}

}  // namespace
}  // namespace dw
