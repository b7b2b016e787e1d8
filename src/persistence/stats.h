#pragma once

#include <cstdint>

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

}  // namespace dw
