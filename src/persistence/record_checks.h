#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "persistence/map_data.h"
#include "persistence/stats.h"

namespace dw {

// Meaning checks on what the save files hold. The reader guarantees a sound structure; these
// functions decide whether the values make sense for the game: floats finite, positions on the
// play area, rounds, money, health and counters within their ranges, kinds and targeting modes
// known. A value outside its range is never clamped into a game: the record that holds it is
// not used, with one log line that names the map and the field.

// The ranges a loaded value must lie in. They are far wider than any real match reaches and
// narrow enough that every sum the game makes with them stays far from the Int32 limits.
namespace record_limits {
inline constexpr int32_t kMaxRound = 100;
inline constexpr int32_t kMaxMoney = 1'000'000'000;
inline constexpr int32_t kMaxHealth = 1'000'000;
inline constexpr int32_t kMaxFreeCount = 10'000;     // each free counter and the treasures found
inline constexpr int32_t kMaxCount = 1'000'000'000;  // a tower's kills
inline constexpr int32_t kMaxUpgradeLevel = 2;
inline constexpr int32_t kFirstTargetingMode = 1;
inline constexpr int32_t kLastTargetingMode = 4;
// The visible world: 10 units tall at 16:9, centred on the origin; z is 0 on the play plane.
inline constexpr float kPlayAreaHalfWidth = 5.0f * 16.0f / 9.0f;
inline constexpr float kPlayAreaHalfHeight = 5.0f;
inline constexpr float kMaxDepth = 10.0f;
inline constexpr float kMaxSeconds = 1e9f;  // survival times
}  // namespace record_limits

// What is wrong with a snapshot's own numbers (round, money, health, health lost, difficulty,
// free counters, treasures), as "<field> <value> ..."; empty when they are sound. Its towers
// and iron maidens are checked one by one.
std::string SnapshotFault(const MapProgressData& snapshot);
// What is wrong with one tower entry (position, rotation, kind, levels, targeting mode, kills,
// money made); empty when it can be rebuilt.
std::string TowerFault(const TowerData& tower);
// What is wrong with one iron maiden entry (position, kind); empty when it is sound.
std::string IronMaidenFault(const Placeable& ironMaiden);

// Makes a maps list read from `fileName` safe for the game, logging one line per change:
// null entries and records without a name leave the list; a saved match whose own numbers
// fail is dropped (the map starts a new match), tower and iron-maiden entries that fail (or
// are null) leave their lists; a negative high score or a survival time that is negative or
// not finite reads as 0. The rest of each record is kept as it is.
void CheckMapRecords(MapDataList& maps, std::string_view fileName);
// The statistics read from `fileName` with every negative counter read as 0 (one log line
// per counter).
Stats CheckStats(const Stats& stats, std::string_view fileName);

// a + b, held at the Int32 limits instead of overflowing.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace dw
