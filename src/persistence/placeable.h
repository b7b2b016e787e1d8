#pragma once

#include <array>

#include "persistence/nullable_string.h"

namespace dw {

// One placed iron maiden of a saved match.
struct Placeable {
    std::array<float, 3> position{};  // world x, y, z
    NullableString type = std::string("ironMaiden");

    bool operator==(const Placeable&) const = default;
};

}  // namespace dw
