#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace dw {

// Lifetime counters, kept in the statistics file. In the stream each is the backing field of
// a property: "<enemiesKilled>k__BackingField" and so on, in this order.
struct Stats {
    int32_t enemiesKilled = 0;
    int32_t damageDealt = 0;
    int32_t totalMoneyEarned = 0;
    int32_t totalMoneySpent = 0;
    int32_t mapsCompleted = 0;
    int32_t timesFailed = 0;
    int32_t sandstormsUsed = 0;
    int32_t ironMaidensUsed = 0;

    bool operator==(const Stats&) const = default;
};

// Every counter of `s` (a Stats or a const Stats) by its name, in stream order: the one list
// the file codec, the JSON form and the checks walk.
template <class S>
auto StatsCounters(S& s) {
    using Ptr = decltype(&s.enemiesKilled);
    return std::array<std::pair<const char*, Ptr>, 8>{{
        {"enemiesKilled", &s.enemiesKilled},
        {"damageDealt", &s.damageDealt},
        {"totalMoneyEarned", &s.totalMoneyEarned},
        {"totalMoneySpent", &s.totalMoneySpent},
        {"mapsCompleted", &s.mapsCompleted},
        {"timesFailed", &s.timesFailed},
        {"sandstormsUsed", &s.sandstormsUsed},
        {"ironMaidensUsed", &s.ironMaidensUsed},
    }};
}

}  // namespace dw
