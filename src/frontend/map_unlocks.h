#pragma once
// What the stored progress opens in the main menu: which maps the won maps unlock, which
// game modes the number of completed maps opens, and the texts that say so.

#include <string>
#include <string_view>
#include <vector>

namespace dw {

// The maps a won map opens, in the order they are appended; none for a name without a rule.
const std::vector<std::string>& MapsOpenedBy(std::string_view wonMap);

// The map that is open from the start.
inline constexpr std::string_view kFirstMapName = "Cheops";

// Survival and sandbox open with the first completed map, challenges with the fourth.
inline constexpr int kMapsForSurvival = 1;
inline constexpr int kMapsForChallenges = 4;
bool SurvivalAndSandboxOpen(int mapsCompleted);
bool ChallengesOpen(int mapsCompleted);
// The text over the locked challenges ("Complete 3 more maps to unlock"); empty once open.
std::string ChallengeLockText(int mapsCompleted);

// Best survival time as minutes:seconds:hundredths ("00:00:00" for none).
std::string SurvivalTimeText(float seconds);

// "Round 12 - Medium Difficulty".
std::string SaveProgressText(int round, std::string_view difficulty);

}  // namespace dw
