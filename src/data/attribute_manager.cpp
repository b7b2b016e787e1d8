/*
 * Looks up the name, description and cost of a tower upgrade from its tower kind, path and upgrade
 * number. Two macros build the field names of AttributeManager from a prefix and fill a constant
 * table with four upgrades per kind; FindUpgrade scans it for the kind and computes the position
 * of the upgrade within that row.
 */
#include "data/attribute_manager.h"

#include <array>

namespace dw {

namespace {

using Upgrade = AttributeManager::Upgrade;

// The four upgrades of one tower kind in the order P1U1, P1U2, P2U1, P2U2.
struct TowerUpgrades {
    std::string_view towerType;
    std::array<Upgrade, 4> upgrades;
};

// Token pasting ties the table to the field names: crossbow_P1U1 yields crossbow_P1U1_name,
// crossbow_P1U1_description and crossbow_P1U1_cost, so a misspelt or missing field stops the
// build.
#define DW_UPGRADE(prefix)                                                       \
    Upgrade {                                                                    \
        AttributeManager::prefix##_name, AttributeManager::prefix##_description, \
            AttributeManager::prefix##_cost                                      \
    }
#define DW_TOWER(towerType, prefix)                                                          \
    TowerUpgrades {                                                                          \
        towerType, {                                                                         \
            DW_UPGRADE(prefix##_P1U1), DW_UPGRADE(prefix##_P1U2), DW_UPGRADE(prefix##_P2U1), \
                DW_UPGRADE(prefix##_P2U2)                                                    \
        }                                                                                    \
    }

// Built on first use; the references point at the inline texts, which outlive every caller.
const std::array<TowerUpgrades, 10>& AllTowerUpgrades() {
    static const std::array<TowerUpgrades, 10> table{
        DW_TOWER("Crossbow", crossbow),         DW_TOWER("Melee", melee),
        DW_TOWER("Catapult", catapult),         DW_TOWER("Minigun", minigun),
        DW_TOWER("Slingshot", slingshot),       DW_TOWER("Quarry", quarry),
        DW_TOWER("Flamethrower", flamethrower), DW_TOWER("Warship", warship),
        DW_TOWER("Dual Blaster", dualBlaster),  DW_TOWER("Camp", camp),
    };
    return table;
}

#undef DW_TOWER
#undef DW_UPGRADE

}  // namespace

const AttributeManager::Upgrade* AttributeManager::FindUpgrade(std::string_view towerType, int path,
                                                               int upgrade) {
    // Must come before the index arithmetic, which stays within 0 to 3 only for paths and upgrades
    // of 1 or 2.
    if (path < 1 || path > 2 || upgrade < 1 || upgrade > 2) return nullptr;
    for (const TowerUpgrades& tower : AllTowerUpgrades()) {
        if (tower.towerType == towerType) {
            // Path 2, upgrade 1 gives (2 - 1) * 2 + 0 = 2, the P2U1 entry.
            return &tower.upgrades[static_cast<size_t>((path - 1) * 2 + (upgrade - 1))];
        }
    }
    return nullptr;
}

}  // namespace dw
