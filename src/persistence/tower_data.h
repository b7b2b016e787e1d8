#pragma once

#include <cstdint>
#include <vector>

#include "persistence/nullable_string.h"

namespace dw {

// One placed tower of a saved match. Members in stream order; the match save fills them from
// a tower and rebuilds the tower from them. The float arrays hold what the file holds: the game
// writes three and four values, a file may hold fewer (a null array reads as empty).
struct TowerData {
    std::vector<float> position{0, 0, 0};     // world x, y, z
    std::vector<float> rotation{0, 0, 0, 1};  // world rotation quaternion x, y, z, w
    NullableString towerType;                 // "Crossbow", "Melee", ...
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
