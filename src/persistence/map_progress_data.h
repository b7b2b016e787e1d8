#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "persistence/nullable_string.h"
#include "persistence/placeable.h"
#include "persistence/tower_data.h"

namespace dw {

// A list member of a record as the file holds it: an entry may be null.
template <class T>
using RecordList = std::vector<std::optional<T>>;

// A snapshot of a campaign match between rounds: the numbers of the match, its placed towers
// and its placed iron maidens. Members in stream order.
struct MapProgressData {
    int32_t health = 0;
    int32_t healthLost = 0;
    int32_t money = 0;
    int32_t roundNumber = 0;  // the next round to play
    NullableString difficulty;
    int32_t freeCrossbows = 0;
    int32_t freeCatapults = 0;
    int32_t freeMelees = 0;
    int32_t freeQuarries = 0;
    int32_t freeFlamethrowers = 0;
    int32_t freeMiniguns = 0;
    int32_t freeSlingshots = 0;
    int32_t freeWarships = 0;
    int32_t freeDualBlasters = 0;
    int32_t freeCamps = 0;
    int32_t freeSandstorms = 0;
    int32_t freeIronMaidens = 0;
    int32_t treasuresFound = 0;
    bool alternating = false;  // the next enemy takes the second road
    // One entry per placed tower; an empty list when there are none. A file may hold no list.
    std::optional<RecordList<TowerData>> towersData = RecordList<TowerData>{};
    // Absent, not empty, when no iron maiden is placed.
    std::optional<RecordList<Placeable>> ironMaidens;

    bool operator==(const MapProgressData&) const = default;
};

// The thirteen counters from freeCrossbows to treasuresFound, by member name and in stream
// order: the one list the file codec, the JSON form and the checks walk. `P` is MapProgressData
// or a const one.
template <class P>
auto ProgressCounters(P& p) {
    using Ptr = decltype(&p.freeCrossbows);
    return std::array<std::pair<const char*, Ptr>, 13>{{
        {"freeCrossbows", &p.freeCrossbows},
        {"freeCatapults", &p.freeCatapults},
        {"freeMelees", &p.freeMelees},
        {"freeQuarries", &p.freeQuarries},
        {"freeFlamethrowers", &p.freeFlamethrowers},
        {"freeMiniguns", &p.freeMiniguns},
        {"freeSlingshots", &p.freeSlingshots},
        {"freeWarships", &p.freeWarships},
        {"freeDualBlasters", &p.freeDualBlasters},
        {"freeCamps", &p.freeCamps},
        {"freeSandstorms", &p.freeSandstorms},
        {"freeIronMaidens", &p.freeIronMaidens},
        {"treasuresFound", &p.treasuresFound},
    }};
}

}  // namespace dw
