/*
 * Reads the pressed keys once per frame and passes each to the button or shop item it stands for.
 * Update handles the help key first, stops when a screen covers the match, and then tests the
 * remaining keys independently, so several can act in one frame.
 */
#include "ui/match_hotkeys.h"

#include <initializer_list>

#include "match/game_controller.h"
#include "towers/tower_spawner.h"
#include "ui/ui.h"

namespace dw {

namespace {

bool ReachableButton(const Ref<Button>& b) {
    Button* button = b.Get();
    return button && button->gameObject().activeInHierarchy();
}

// The purchase of a shop item, as its button's press starts it.
void BuyFromShopItem(const Ref<GameObject>& item) {
    GameObject* o = item.Get();
    if (!o || !o->activeInHierarchy()) return;
    // Returns after the first spawner, so one press starts at most one purchase.
    for (TowerSpawner* s : o->GetComponentsInChildren<TowerSpawner>(false)) {
        s->SpawnTower();
        return;
    }
}

}  // namespace

// The key help is in this list too, so while it is shown the other keys read here do nothing.
bool MatchHotkeys::MatchCovered() const {
    for (const Ref<GameObject>* screen : std::initializer_list<const Ref<GameObject>*>{
             &ui_.optionsMenu, &ui_.restartMapPrompt, &ui_.winningScreen, &ui_.failMenu,
             &ui_.chestBackround, &ui_.journal, &ui_.sandboxGuide, &keyHelp})
        if (Shown(*screen)) return true;
    return false;
}

void MatchHotkeys::ToggleKeyHelp() {
    SetShown(keyHelp, !KeyHelpShown());
}

bool MatchHotkeys::CloseKeyHelp() {
    if (!KeyHelpShown()) return false;
    SetShown(keyHelp, false);
    return true;
}

void MatchHotkeys::Update() {
    using A = HotkeyAction;
    // Must come before the MatchCovered test: the open help counts as a cover, and its key could
    // not close it otherwise.
    if (bindings.Pressed(A::Help)) {
        ToggleKeyHelp();
        return;
    }
    GameController* gc = ui_.gameController.Get();
    if (!gc || MatchCovered()) return;
    // The play button changes the speed during a round; between rounds this key waits.
    if (bindings.Pressed(A::Speed) && gc->roundInProgress && ui_.PlayButtonReachable())
        ui_.startRoundButton->Press();
    if (ui_.modifyingTower) {
        if (bindings.Pressed(A::Target) && ReachableButton(ui_.targetingModeButton))
            ui_.targetingModeButton->Press();
        if (bindings.Pressed(A::Spin) && ReachableButton(ui_.meleeDirectionButton))
            ui_.meleeDirectionButton->Press();
    }
    // The kind's index selects both the action and the shop button, so both must follow the order
    // of the kind table.
    for (const TowerKind& kind : TowerKinds())
        if (bindings.Pressed(BuyTowerAction(kind.index())))
            BuyFromShopItem(ui_.towerButtons[kind.index()]);
    if (bindings.Pressed(A::BuySandstorm) && ReachableButton(ui_.sandstormButton))
        ui_.sandstormButton->Press();
    if (bindings.Pressed(A::BuyIronMaiden)) BuyFromShopItem(ui_.ironMaidenButton);
}

}  // namespace dw
