#pragma once
// What a round script brings, told before it is played: each enemy kind it spawns and how many,
// in the order the kinds first appear. Pauses, groups that spawn nothing (a count of 0, or a
// letter that names no enemy) and malformed scripts add nothing.

#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct RoundPreviewEntry {
    std::string enemyType;  // "ScarredMummy", ...
    int count = 0;          // over every group of the script
    bool operator==(const RoundPreviewEntry&) const = default;
};

std::vector<RoundPreviewEntry> PreviewRoundScript(std::string_view script);

}  // namespace dw
