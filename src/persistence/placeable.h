#pragma once

#include <vector>

#include "persistence/nullable_string.h"

namespace dw {

// One placed iron maiden of a saved match; `position` holds what the file holds (see TowerData).
struct Placeable {
    std::vector<float> position{0, 0, 0};  // world x, y, z
    NullableString type = std::string("ironMaiden");

    bool operator==(const Placeable&) const = default;
};

}  // namespace dw
