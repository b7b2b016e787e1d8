/*
 * Loads the hint lines once on waking and writes a randomly chosen one into the text on each
 * enabling.
 */
#include "frontend/hint.h"

#include "platform/random.h"
#include "platform/resources.h"
#include "platform/ui/text.h"

namespace dw {

std::vector<std::string> Hint::SplitHints(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    // Running up to and including the text's length keeps the last piece even when it is empty:
    // "a\n" gives "a" and "", and an empty text gives one empty entry.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.emplace_back(line);
        start = end + 1;
    }
    return out;
}

void Hint::Awake() {
    if (std::optional<std::string> text = Resources::LoadText("hints")) hints = SplitHints(*text);
}

void Hint::OnEnable() {
    if (Text* t = hintText.Get()) {
        // Without any hints (the resource missing) the line stays empty.
        t->text = hints.empty() ? std::string() : "Hint: " + GenerateRandomHint();
    }
}

std::string Hint::GenerateRandomHint() const {
    if (hints.empty()) return {};
    return hints[static_cast<size_t>(Random::Range(0, static_cast<int>(hints.size())))];
}

}  // namespace dw
