/*
 * Answers the menu's questions about progress from its arguments alone: a fixed table gives the
 * maps a win opens, thresholds decide the modes, and the text functions format what is shown.
 * Nothing is stored here, so calls can come in any order.
 */
#include "frontend/map_unlocks.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace dw {

// The returned reference points into static data and stays valid. std::less<> lets find take the
// string_view without building a string first.
const std::vector<std::string>& MapsOpenedBy(std::string_view wonMap) {
    static const std::map<std::string, std::vector<std::string>, std::less<>> kRules = {
        {"Cheops", {"Kanefer", "Khafra", "Sahara"}},
        {"Kanefer", {"Oasis"}},
        {"Khafra", {"Oasis", "Thinis"}},
        {"Sahara", {"Thinis"}},
        {"Oasis", {"Promenade"}},
        {"Thinis", {"Promenade"}},
        {"Promenade", {"Stead Osiris", "Memphis"}},
        {"Stead Osiris", {"Paradise"}},
        {"Memphis", {"Nekhen"}},
        {"Paradise", {"Giza", "Covertion", "Rustic Reach"}},
        {"Nekhen", {"Giza", "Covertion", "Rustic Reach"}},
        {"Covertion", {"Nathifa"}},
        {"Rustic Reach", {"Village"}},
        {"Giza", {"Sinecosine", "Ominous Tomb", "Avaris"}},
        {"Sinecosine", {"Maze"}},
        {"Ominous Tomb", {"Genesis"}},
        {"Maze", {"Treasury"}},
        {"Genesis", {"Treasury"}},
        {"Avaris", {"Treasury"}},
    };
    static const std::vector<std::string> kNone;
    auto it = kRules.find(wonMap);
    return it == kRules.end() ? kNone : it->second;
}

bool SurvivalAndSandboxOpen(int mapsCompleted) {
    return mapsCompleted >= kMapsForSurvival;
}

bool ChallengesOpen(int mapsCompleted) {
    return mapsCompleted >= kMapsForChallenges;
}

std::string ChallengeLockText(int mapsCompleted) {
    if (ChallengesOpen(mapsCompleted)) return "";
    // A negative count is taken as 0, so the text never asks for more than 4 maps; one completed
    // map leaves 3.
    const int left = kMapsForChallenges - (mapsCompleted < 0 ? 0 : mapsCompleted);
    if (left == 1) return "Complete 1 more map to unlock";
    return "Complete " + std::to_string(left) + " more maps to unlock";
}

std::string SurvivalTimeText(float seconds) {
    // Minutes, seconds and hundredths, as the match's survival clock shows them; no time, a time
    // below zero or not a number reads as none.
    const long long total = std::isfinite(seconds) && seconds > 0
                                ? std::llround(static_cast<double>(seconds) * 1000.0)
                                : 0;
    char out[32];
    // Hundredths are cut, not rounded: 59.999 seconds shows 00:59:99. Minutes wrap at 60, so a
    // full hour reads 00:00:00 again.
    std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", (total / 60000) % 60,
                  (total / 1000) % 60, (total % 1000) / 10);
    return out;
}

std::string SaveProgressText(int round, std::string_view difficulty) {
    std::string d(difficulty);
    // Only a plain a to z first letter is raised; an empty difficulty is left alone.
    if (!d.empty() && d[0] >= 'a' && d[0] <= 'z') d[0] = static_cast<char>(d[0] - 'a' + 'A');
    return "Round " + std::to_string(round) + " - " + d + " Difficulty";
}

}  // namespace dw
