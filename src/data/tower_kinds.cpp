/*
 * Keeps one constant row per tower kind, with prices and ranges taken from AttributeManager, and
 * finds rows by id or by string. Lookup by id indexes the array directly and so depends on the
 * compile-time check of the row order, while string lookups scan the rows and give nullptr when
 * none matches. Callers get references or pointers into the same table, which lasts as long as the
 * program.
 */
#include "data/tower_kinds.h"

#include "data/attribute_manager.h"

namespace dw {

namespace {
using AM = AttributeManager;
using K = TowerKindId;

// Shop slots run by price, cheapest first, two to a row.
constexpr std::array<TowerKind, kTowerKindCount> kKinds{{
    {K::Crossbow, "Crossbow", "Crossbow", AM::crossbowBasePrice, AM::crossbowBaseRange, false, true,
     true, false, true, true, "CrossbowButton", "towers/icon_crossbow", 0, true, false},
    {K::Melee, "Melee", "Melee", AM::meleeBasePrice, AM::meleeBaseRange, false, false, false, false,
     false, true, "MeleeButton", "towers/icon_melee", 2, true, true},
    {K::Catapult, "Catapult", "Catapult", AM::catapultBasePrice, AM::catapultBaseRange, false, true,
     true, true, false, true, "CatapultButton", "towers/icon_catapult", 5, false, false},
    {K::Minigun, "Minigun", "Minigun", AM::minigunBasePrice, AM::minigunBaseRange, false, true,
     true, false, false, true, "MinigunButton", "towers/icon_minigun", 9, false, false},
    {K::Slingshot, "Slingshot", "Slingshot", AM::slingshotBasePrice, AM::slingshotBaseRange, false,
     true, true, true, false, true, "SlingshotButton", "towers/icon_slingshot", 3, false, false},
    {K::Quarry, "Quarry", "Quarry", AM::quarryBasePrice, 0, false, false, false, false, false,
     false, "QuarryButton", "towers/icon_quarry", 1, false, true},
    {K::Flamethrower, "Flamethrower", "Flamethrower", AM::flamethrowerBasePrice,
     AM::flamethrowerBaseRange, false, true, true, false, false, true, "FlamethrowerButton",
     "towers/icon_flamethrower", 4, false, false},
    {K::Warship, "Warship", "Warship", AM::warshipBasePrice, AM::warshipBaseRange, true, true, true,
     false, true, true, "WarshipButton", "towers/icon_warship", 7, false, false},
    {K::DualBlaster, "Dual Blaster", "DualBlaster", AM::dualBlasterBasePrice,
     AM::dualBlasterBaseRange, false, true, true, false, true, true, "DualBlasterButton",
     "towers/icon_dual_blaster", 8, false, false},
    {K::Camp, "Camp", "Camp", AM::campBasePrice, AM::campBaseRange, false, false, false, false,
     false, false, "CampButton", "towers/icon_camp", 6, true, false},
}};

// Compares the index() of each row with its position, so a row inserted or moved out of order
// stops the build instead of making TowerKindOf return another kind's row.
constexpr bool InIdOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i].index() != i) return false;
    return true;
}
static_assert(InIdOrder(), "the rows follow TowerKindId");
}  // namespace

const std::array<TowerKind, kTowerKindCount>& TowerKinds() {
    return kKinds;
}

// The id is not range-checked here, so it must convert to an index below kTowerKindCount.
const TowerKind& TowerKindOf(TowerKindId id) {
    return kKinds[static_cast<std::size_t>(id)];
}

// The comparison is exact, including case and spaces, so only one of the spellings "Dual Blaster"
// and "DualBlaster" matches.
const TowerKind* FindTowerKind(std::string_view towerType) {
    for (const TowerKind& k : kKinds)
        if (k.towerType == towerType) return &k;
    return nullptr;
}

// Accepts either string of a row, so "DualBlaster" and "Dual Blaster" both lead to the same kind;
// in the other rows the two strings are equal.
const TowerKind* FindTowerKindByScriptName(std::string_view name) {
    for (const TowerKind& k : kKinds)
        if (k.scriptName == name || k.towerType == name) return &k;
    return nullptr;
}

// Goes by towerType alone, so a script name that differs from it counts as unknown.
bool IsKnownTowerKind(std::string_view towerType) {
    return FindTowerKind(towerType) != nullptr;
}

}  // namespace dw
