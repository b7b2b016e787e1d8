#pragma once
// The numbers a player decides by: a tower's damage per hit, fire rate and range, for a kind
// at given upgrade levels (from the balance table, as the tower kinds set them) or for a placed
// tower as they are in force (camp effects included). A kind without such a number (a camp
// deals no damage, a melee tower has no fire rate, a quarry none of the three) leaves it empty.

#include <optional>
#include <string>
#include <vector>

#include "data/tower_kinds.h"

namespace dw {

class Tower;

struct TowerStats {
    std::optional<int> damage;
    std::optional<float> fireRate;  // shots per second
    std::optional<float> range;     // world units
};

// The kind's own numbers with `level1` upgrades on its first path and `level2` on its second.
TowerStats KindStats(TowerKindId kind, int level1, int level2);
// The tower's numbers in force: the fire rate and range it has now, the damage of its levels.
TowerStats LiveStats(const Tower& tower);

// A number as the interface writes it: at most three significant digits, no trailing zeros
// ("1.9", "0.225", "2.19", "10").
std::string FormatStat(float value);
// The numbers on one line, "Damage 1 · 0.78/s · Range 1.9" (missing ones left out).
std::string StatsLine(const TowerStats& stats);
// What the next upgrade of `path` (1 or 2) changes for the tower, "Range 1.9 → 2.75", one entry
// per number that changes, in force (a camp's factors kept); empty when it changes none of the
// three or the path is complete.
std::vector<std::string> UpgradeChanges(const Tower& tower, int path);
// The same for a kind at given levels, from the balance table alone.
std::vector<std::string> UpgradeChanges(TowerKindId kind, int level1, int level2, int path);

}  // namespace dw
