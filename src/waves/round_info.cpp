#include "waves/round_info.h"

#include "platform/log.h"
#include "platform/resources.h"
#include "waves/round_script.h"

namespace dw {

void RoundInfo::Load() {
    if (loaded_) return;
    loaded_ = true;
    if (auto text = Resources::LoadText("rounds_info")) {
        lines = SplitLines(*text);
    } else {
        Log("rounds_info.txt: cannot be read in " + Resources::Root().string() +
            "; no hints are shown between rounds");
    }
}

std::string RoundInfo::GetRoundsInfo(int roundNumber) {
    Load();
    // The shipped hints cover every index the game asks for; outside them there is nothing to
    // show rather than a fault.
    if (roundNumber < 0 || roundNumber >= static_cast<int>(lines.size())) return {};
    return lines[roundNumber];
}

}  // namespace dw
