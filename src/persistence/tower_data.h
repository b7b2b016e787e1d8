#pragma once

#include <array>
#include <cstdint>

#include "persistence/nullable_string.h"

namespace dw {

// One placed tower of a saved match. Members in stream order; the match save fills them from
// a tower and rebuilds the tower from them.
struct TowerData {
    std::array<float, 3> position{};            // world x, y, z
    std::array<float, 4> rotation{0, 0, 0, 1};  // world rotation quaternion x, y, z, w
    NullableString towerType;                   // "Crossbow", "Melee", ...
    int32_t killCount = 0;
    int32_t firstUpgradePathLevel = 0;
    int32_t secondUpgradePathLevel = 0;
    int32_t targetingMode = 0;
    int32_t moneyMade = 0;
    bool free = false;
    bool meleeRotatingRight = true;  // a melee tower's spinning direction; true for the others

    bool operator==(const TowerData&) const = default;
};

}  // namespace dw
