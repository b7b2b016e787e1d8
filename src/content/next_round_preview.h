#pragma once
// The next round, told between rounds: a small panel beside the shop listing each enemy kind
// the next round's script spawns, with its picture and how many. In a challenge it tells the
// challenge's own wave; survival and sandbox have no next round to tell, and nothing is told
// during a round, after a defeat, or after the victory until free play begins.
//
// The panel is rebuilt only when the round it would tell changes, from slots made once with the
// scene; a round of more kinds than slots shows the first ones.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "waves/round_preview.h"

namespace dw {

class GameController;
class RoundController;

class NextRoundPreview : public Component {
  public:
    struct Slot {
        Ref<GameObject> root;
        Ref<Image> picture;
        Ref<Text> count;
    };
    Ref<GameController> gameController;
    Ref<RoundController> roundController;
    // Shown while there is a round to tell; sized to its entries.
    Ref<GameObject> panel;
    std::vector<Slot> slots;
    // Slots per column, the size of one slot and the room above the first row (the title).
    int rows = 5;
    float slotWidth = 136, slotHeight = 52, top = 50, margin = 10;

    void LateUpdate() override;

    // The script the panel would tell now; none while nothing is to be told.
    const std::string* ScriptToTell() const;
    const std::vector<RoundPreviewEntry>& Entries() const { return entries_; }

  private:
    void Show(const std::string* script);
    std::string shownScript_;
    bool telling_ = false;
    bool built_ = false;
    std::vector<RoundPreviewEntry> entries_;
};

// Builds the panel on the match's interface canvas, beside the shop below the pause button.
NextRoundPreview& BuildNextRoundPreview(GameObject& hud, GameController& gc,
                                        RoundController& rounds);

}  // namespace dw
