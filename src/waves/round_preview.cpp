/*
 * Totals the enemies a round script will spawn, one entry per kind, using the same parser and
 * letter table as the round itself. For example, "5A20 P10 3B10 2A5" gives ScarredMummy 7 and
 * MintMummy 3.
 */
#include "waves/round_preview.h"

#include <climits>
#include <optional>

#include "waves/round_script.h"

namespace dw {

std::vector<RoundPreviewEntry> PreviewRoundScript(std::string_view script) {
    std::vector<RoundPreviewEntry> entries;
    std::optional<std::vector<RoundStep>> steps = ParseRoundScript(script);
    if (!steps) return entries;
    for (const RoundStep& step : *steps) {
        if (step.kind != RoundStep::Spawn || step.count <= 0) continue;
        std::string_view type = EnemyNameForLetter(step.letter);
        if (type.empty()) continue;
        // The entry is looked up again for each step, because adding one may move the vector's
        // storage.
        RoundPreviewEntry* entry = nullptr;
        for (RoundPreviewEntry& e : entries)
            if (e.enemyType == type) entry = &e;
        if (!entry) entry = &entries.emplace_back(RoundPreviewEntry{std::string(type), 0});
        // A changed resource may hold absurd counts; the total saturates rather than wraps.
        entry->count = step.count > INT_MAX - entry->count ? INT_MAX : entry->count + step.count;
    }
    return entries;
}

}  // namespace dw
