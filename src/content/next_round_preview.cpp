/*
 * Keeps a panel in step with the round script that comes next. LateUpdate asks ScriptToTell for
 * the script and compares it with what was last shown; only a difference reaches Show, which turns
 * the script into entries and fills, places or hides the slots. BuildNextRoundPreview supplies the
 * controllers, the panel and the slots, since the component makes none of them itself.
 */
#include "content/next_round_preview.h"

#include <algorithm>

#include "content/enemy_prefabs.h"
#include "content/hud_layout.h"
#include "content/ui_kit.h"
#include "match/game_controller.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "waves/round_controller.h"

namespace dw {

// The pointer leads into a controller's own data, so use it at once and do not keep it.
const std::string* NextRoundPreview::ScriptToTell() const {
    const GameController* gc = gameController.Get();
    if (!gc || gc->survival || gc->sandbox || gc->failed || gc->roundInProgress) return nullptr;
    if (gc->won && !gc->freeplay) return nullptr;
    if (gc->challengeActivated) return &gc->challengeRound;
    const RoundController* rounds = roundController.Get();
    if (!rounds || rounds->isSpawningEnemies) return nullptr;
    // Rounds count from 1 and the lines from 0: roundNumber 3 reads parsedLines[2]. Round 0, or
    // one past the last line, gives none.
    int index = rounds->roundNumber - 1;
    if (index < 0 || index >= static_cast<int>(rounds->parsedLines.size())) return nullptr;
    return &rounds->parsedLines[static_cast<size_t>(index)];
}

void NextRoundPreview::LateUpdate() {
    const std::string* script = ScriptToTell();
    // built_ forces the first pass through even with nothing to tell, and telling_ keeps an empty
    // script apart from none, as both leave shownScript_ empty.
    if (built_ && (script != nullptr) == telling_ && (!script || *script == shownScript_)) return;
    built_ = true;
    telling_ = script != nullptr;
    shownScript_ = script ? *script : std::string();
    Show(script);
}

void NextRoundPreview::Show(const std::string* script) {
    entries_ = script ? PreviewRoundScript(*script) : std::vector<RoundPreviewEntry>{};
    GameObject* p = panel.Get();
    if (!p) return;
    if (entries_.empty()) {
        p->SetActive(false);
        return;
    }
    size_t shown = std::min(entries_.size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        if (GameObject* root = s.root.Get()) root->SetActive(i < shown);
        if (i >= shown) continue;
        if (Image* img = s.picture.Get()) img->sprite = EnemyPicture(entries_[i].enemyType);
        if (Text* t = s.count.Get()) t->text = "\u00d7" + std::to_string(entries_[i].count);
        if (RectTransform* r = s.root ? s.root->GetComponent<RectTransform>() : nullptr) {
            // Slots fill downwards first: with 5 rows, slot 7 goes to column 1, row 2, at x 10 +
            // 136 = 146 and y -50 - 104 = -154. rows is a divisor, so it must be above zero.
            int column = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
            r->anchoredPosition = {margin + column * slotWidth, -top - row * slotHeight};
        }
    }
    // Rounded up: 7 entries in 5 rows need (7 + 4) / 5 = 2 columns, which makes the panel 292 wide
    // and 320 high. A single column would give only 156, less than the 200-wide title, hence the
    // minimum.
    int columns = static_cast<int>((shown + rows - 1) / rows);
    int usedRows = static_cast<int>(std::min<size_t>(shown, static_cast<size_t>(rows)));
    if (RectTransform* r = p->GetComponent<RectTransform>())
        r->sizeDelta = {std::max(2 * margin + columns * slotWidth, 200.0f),
                        top + usedRows * slotHeight + margin};
    p->SetActive(true);
}

NextRoundPreview& BuildNextRoundPreview(GameObject& hud, GameController& gc,
                                        RoundController& rounds) {
    GameObject& holder = kit::Group(hud, "NextRoundPreview", {1, 1}, {10, 10},
                                    {-(1920 - hud::kShopLeft) - 14, -200});
    // The component sits on the holder and not on the panel, so hiding the panel does not switch
    // off the code that shows it again.
    auto& preview = holder.AddComponent<NextRoundPreview>();
    preview.gameController = gc;
    preview.roundController = rounds;
    GameObject& panel =
        kit::Panel(holder, "Panel", {1, 1}, {200, 100}, {}, {"ui/panel"}, kit::kParchment);
    kit::Label(panel, "Title", "Next round", 26, {0.5f, 1}, {200, 40}, {0, -8},
               TextAlign::MiddleCenter, kit::kInk, true);
    constexpr int kSlots = 10;
    for (int i = 0; i < kSlots; ++i) {
        GameObject& slot = kit::Group(panel, "Entry" + std::to_string(i), {0, 1},
                                      {preview.slotWidth, preview.slotHeight});
        NextRoundPreview::Slot s;
        s.root = slot;
        s.picture = kit::Picture(slot, "Picture", {}, {0, 0.5f}, {46, 46}, {4, 0});
        s.count = kit::Label(slot, "Count", "", 26, {0, 0.5f}, {82, 46}, {52, 0},
                             TextAlign::MiddleLeft, kit::kInk, true);
        // The search for graphics below passes true because these slots are inactive by then.
        slot.SetActive(false);
        preview.slots.push_back(s);
    }
    // It only tells: presses go through to the map and the towers under it.
    for (Graphic* g : panel.GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
    panel.SetActive(false);
    preview.panel = panel;
    return preview;
}

}  // namespace dw
