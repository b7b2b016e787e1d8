/*
 * Runs the menu of the selected tower and the shop's price texts, reading the match and the tower
 * and writing to controls owned by UI. SetTowerToModify stores the selection in
 * ui_.modifyingTower, and later calls look the tower's components up from it, so it must come
 * before opening the menu. Both ways of opening go through PrepareUpgradeMenu, which picks the
 * place and the animation; CloseUpgradeMenu drops the selection at once and hides the menu half a
 * second later. Upgrading or switching the targeting changes the tower first and then rewrites the
 * texts from its new state.
 */
#include "ui/tower_menu.h"
#include <algorithm>
#include <cmath>
#include <string>

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "towers/camp.h"
#include "towers/camp_effect_handler.h"
#include "towers/melee.h"
#include "towers/place_tower.h"
#include "towers/quarry.h"
#include "towers/tower.h"
#include "ui/tower_numbers.h"
#include "ui/ui.h"

namespace dw {

namespace {
using AM = AttributeManager;

// Names exist for modes 1 to 4; any other gives null, and the caller then leaves the old text
// standing.
const char* ModeName(int mode) {
    switch (mode) {
        case 1:
            return "First";
        case 2:
            return "Last";
        case 3:
            return "Closest";
        case 4:
            return "Strong";
        default:
            return nullptr;
    }
}

// These helpers do nothing on an empty reference, so a scene may leave a control out. The Text and
// Button forms switch the whole object, not just the component.
void Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) g->SetActive(shown);
}
void Show(const Ref<Text>& t, bool shown) {
    if (Text* g = t.Get()) g->gameObject().SetActive(shown);
}
void Show(const Ref<Button>& b, bool shown) {
    if (Button* g = b.Get()) g->gameObject().SetActive(shown);
}
void Write(const Ref<Text>& t, std::string s) {
    if (Text* g = t.Get()) g->text = std::move(s);
}

}  // namespace

// --- Selection and the menu --------------------------------------------------------------------

void TowerMenu::SetTowerToModify(GameObject* tower) {
    ui_.modifyingTower = tower;
    // Emptied first, so that a former melee tower does not linger when another kind is picked: the
    // direction methods work on this field and not on modifyingTower.
    ui_.activeMelee.Reset();
    PlaceTower* p = tower ? tower->GetComponent<PlaceTower>() : nullptr;
    Write(ui_.towerNameText, p ? p->towerType : "");
    if (p && p->towerType == TowerKindOf(TowerKindId::Melee).towerType)
        ui_.activeMelee = tower->GetComponent<Melee>();
}

void TowerMenu::OpenUpgradeMenu(bool showTargetingSwitch, bool showEnterAnimation) {
    // Clears what ShowMeleeUpgradeMenu may have left visible for a melee tower.
    Show(ui_.meleeBetweenRoundsText, false);
    Show(ui_.meleeOptions, false);
    // Hiding the menu first makes PrepareUpgradeMenu find it not shown and play the opening from
    // the start; otherwise a menu already open in the right place stays as it is.
    if (!showEnterAnimation) Show(ui_.upgradeMenu, false);
    Show(ui_.targetingModeButton, showTargetingSwitch);
    Show(ui_.targetingText, showTargetingSwitch);
    PrepareUpgradeMenu();
}

void TowerMenu::ShowMeleeUpgradeMenu(bool showEnterAnimation) {
    if (!ui_.modifyingTower) return;
    UpdateMeleeDirection();
    if (!showEnterAnimation) Show(ui_.upgradeMenu, false);
    PrepareUpgradeMenu();
    Show(ui_.targetingModeButton, false);
    Show(ui_.targetingText, false);
    GameController* gc = ui_.gameController.Get();
    // True between rounds, in survival at any time, and without a controller; the direction
    // options show then, and the note takes their place otherwise.
    bool between = !(gc && !gc->survival && gc->roundInProgress);
    Show(ui_.meleeBetweenRoundsText, !between);
    Show(ui_.meleeOptions, between);
}

void TowerMenu::PrepareUpgradeMenu() {
    // Disarms a hide still pending from CloseUpgradeMenu, which would otherwise take away the menu
    // just opened.
    ui_.hideUpgradeMenu = false;
    UpdateSellingPrice();
    // Read before the menu is activated, since afterwards it could no longer tell a fresh opening
    // from a change of tower.
    bool wasShown = ui_.upgradeMenu && ui_.upgradeMenu->activeSelf();
    Show(ui_.upgradeMenu, true);
    bool top = TopPlaceFits();
    bool moved = top != onTop_;
    onTop_ = top;
    // Showing the menu plays its opening, also over a closing that has not finished, and in its
    // other place when the new tower wants that one.
    if (Animator* a = ui_.upgradeMenuAnimator.Get();
        a &&
        (!wasShown || moved || a->currentState() == "Close" || a->currentState() == "CloseTop"))
        a->Play(top ? "OpenTop" : "Open");
    Tower* t = ui_.modifyingTower ? ui_.modifyingTower->GetComponent<Tower>() : nullptr;
    // This only hides the marks of paths that are not at level 2; FirstPathFullyUpgraded and
    // SecondPathFullyUpgraded show them.
    if (!t || t->firstUpgradePathLevel != 2) Show(ui_.upgradeAnkh1, false);
    if (!t || t->secondUpgradePathLevel != 2) Show(ui_.upgradeAnkh2, false);
}

// Compares how much of the tower's reach the menu would cover at each place, treating the reach as
// a square around the tower. Without a top place, a selected Tower or a menu rectangle the answer
// is the bottom.
bool TowerMenu::TopPlaceFits() const {
    GameObject* menu = ui_.upgradeMenu.Get();
    GameObject* tower = ui_.modifyingTower.Get();
    Tower* t = tower ? tower->GetComponent<Tower>() : nullptr;
    RectTransform* rect = menu ? menu->GetComponent<RectTransform>() : nullptr;
    if (!hasTopPlace_ || !t || !rect) return false;
    // The tower and its reach in canvas units: the world camera shows 10 units over the
    // canvas's 1080, centred on the origin. Towers without a reach keep a tower's width clear.
    constexpr float kUnit = 108, kCentreX = 960, kCentreY = 540, kLeastReach = 0.6f;
    Vector3 p = t->transform().position();
    float reach = std::max(t->radius, kLeastReach) * kUnit;
    // A tower at world (0, -3) lands at canvas (960, 216); with a radius of 2 its reach is 216
    // units and spans y from 0 to 432.
    float x = kCentreX + p.x * kUnit, y = kCentreY + p.y * kUnit;
    float left = rect->anchoredPosition.x, right = left + rect->sizeDelta.x;
    // Only the size and the left edge come from the rectangle; the lower edges come from
    // SetPlaces, so the menu's present vertical position does not matter.
    float height = rect->sizeDelta.y;
    auto hidden = [&](float bottom) {
        float w = std::min(x + reach, right) - std::max(x - reach, left);
        float h = std::min(y + reach, bottom + height) - std::max(y - reach, bottom);
        // Both overlaps must be positive: for rectangles apart on both axes, two negative values
        // would multiply to a positive area.
        return w > 0 && h > 0 ? w * h : 0.0f;
    };
    return hidden(topY_) < hidden(bottomY_);
}

void TowerMenu::UpdateMeleeMenu() {
    PlaceTower* p = ui_.modifyingTower ? ui_.modifyingTower->GetComponent<PlaceTower>() : nullptr;
    if (!p || p->towerType != TowerKindOf(TowerKindId::Melee).towerType) return;
    // Set before the menu is shown, because ShowMeleeUpgradeMenu takes the arrows' direction from
    // it.
    ui_.activeMelee = ui_.modifyingTower->GetComponent<Melee>();
    ShowMeleeUpgradeMenu(true);
}

void TowerMenu::CloseUpgradeMenu() {
    ui_.hideUpgradeMenu = true;
    // The selection goes at once, so upgrade, sell and targeting presses during the closing
    // animation find no tower to act on.
    ui_.modifyingTower.Reset();
    if (Animator* a = ui_.upgradeMenuAnimator.Get(); a && a->gameObject().activeInHierarchy())
        a->SetTrigger("Close");
    // The object stays active for half a second so that the closing can play. HideUpgradeMenu
    // tests the flag again because the menu may have been reopened meanwhile.
    ui_.Invoke(
        "HideUpgradeMenu", [this] { HideUpgradeMenu(); }, 0.5f);
}

void TowerMenu::HideUpgradeMenu() {
    if (ui_.hideUpgradeMenu) Show(ui_.upgradeMenu, false);
}

void TowerMenu::UpdateKillCount(int killCount) {
    Write(ui_.killCountText, "Kills: " + std::to_string(killCount));
}

// Shares killCountText with UpdateKillCount, so whichever is called last is what shows.
void TowerMenu::UpdateQuarryMoneyAmount(int money) {
    Write(ui_.killCountText, "Money \n earned: " + std::to_string(money));
}

void TowerMenu::UpdateTargetingModeButtonText() {
    Tower* t = ui_.modifyingTower ? ui_.modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t) return;
    ui_.targetingMode = t->GetTargetingMode();
    if (const char* name = ModeName(ui_.targetingMode)) Write(ui_.targetingModeText, name);
}

void TowerMenu::ChangeTargetingMode() {
    Tower* t = ui_.modifyingTower ? ui_.modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t) return;
    ui_.CloseInfoScroll();
    // Cycles 1, 2, 3, 4 and back to 1.
    int next = t->GetTargetingMode() >= 4 ? 1 : t->GetTargetingMode() + 1;
    t->SetTargetingMode(next);
    UpdateTargetingModeButtonText();
}

int TowerMenu::GetTowerSellingPrice() const {
    Tower* t = ui_.modifyingTower ? ui_.modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t) return 0;
    // Truncated toward zero: a price of 75 at a multiplier of 0.5 would give 37.
    return static_cast<int>(std::trunc(static_cast<double>(t->towerPrice) *
                                       static_cast<double>(AM::sellingMoneyMultiplier)));
}

void TowerMenu::UpdateSellingPrice() {
    Write(ui_.sellButtonText, "Sell for " + std::to_string(GetTowerSellingPrice()));
}

// Pays, takes the tower out of the lists that refer to it while its components still exist, and
// only then destroys it. Without a tower or a controller nothing happens.
void TowerMenu::SellTower() {
    GameObject* o = ui_.modifyingTower.Get();
    Tower* t = o ? o->GetComponent<Tower>() : nullptr;
    GameController* gc = ui_.gameController.Get();
    if (!t || !gc) return;
    ui_.CloseInfoScroll();
    // The price is worked out from modifyingTower, so this must come before CloseUpgradeMenu
    // clears it.
    gc->GiveMoney(GetTowerSellingPrice(), true);
    if (Quarry* q = dynamic_cast<Quarry*>(t)) gc->RemoveQuarry(q);
    if (t->IsKind(TowerKindId::Camp)) {
        // Each level is undone by itself: a camp at level 1 takes back the iron maiden, one at
        // level 2 the health as well.
        if (t->secondUpgradePathLevel > 0) t->DowngradeIronMaidenFromCamp();
        if (t->secondUpgradePathLevel > 1) t->DowngradeHealthFromCamp();
        if (Camp* camp = dynamic_cast<Camp*>(t)) camp->RemoveThisCampFromAllAffectedTowersLists();
    } else if (CampEffectHandler* h = o->GetComponent<CampEffectHandler>()) {
        // The reverse link: camps that list this tower among those they affect must drop it before
        // it is destroyed.
        h->RemoveThisTowerFromAllCampsAffectionLists();
    }
    o->scene().Destroy(*o);
    CloseUpgradeMenu();
}

void TowerMenu::ChangeMeleeDirection() {
    Melee* m = ui_.activeMelee.Get();
    GameController* gc = ui_.gameController.Get();
    if (!m || !gc) return;
    // Outside survival the direction changes between rounds only (the menu then shows the
    // button); a press that arrives during a round anyway changes nothing.
    if (!gc->survival && gc->roundInProgress) return;
    // In survival the tower itself decides whether it may change; a refusal leaves the arrows as
    // they were.
    if (gc->survival && !m->TryChangeMeleeRotationOnSurvival()) return;
    bool right = m->ChangeRotatingDirection();
    Show(ui_.meleeRightArrow, right);
    Show(ui_.meleeLeftArrow, !right);
}

void TowerMenu::UpdateMeleeDirection() {
    Melee* m = ui_.activeMelee.Get();
    if (!m) return;
    Show(ui_.meleeRightArrow, m->spinningRight);
    Show(ui_.meleeLeftArrow, !m->spinningRight);
}

void TowerMenu::UpdateBuyMenuTitle(std::string_view towerType) {
    Write(ui_.buyMenuText, towerType.empty() ? std::string("Towers") : std::string(towerType));
}

// --- Upgrade menu ------------------------------------------------------------------------------

void TowerMenu::UpdateUpgradePath1Elements(int upgradeCost, const std::string& upgradeNameText,
                                           const std::string& upgradeDescription) {
    // A cost of -1 means there is nothing to buy on this path and blanks the button; 300 reads
    // "Upgrade for 300".
    Write(ui_.firstUpgradeButtonText,
          upgradeCost == -1 ? "" : "Upgrade for " + std::to_string(upgradeCost));
    Write(ui_.firstUpgradeNameText, upgradeNameText);
    Write(ui_.firstUpgradeDescriptionText, upgradeDescription);
}

void TowerMenu::UpdateUpgradePath2Elements(int upgradeCost, const std::string& upgradeNameText,
                                           const std::string& upgradeDescription) {
    Write(ui_.secondUpgradeButtonText,
          upgradeCost == -1 ? "" : "Upgrade for " + std::to_string(upgradeCost));
    Write(ui_.secondUpgradeNameText, upgradeNameText);
    Write(ui_.secondUpgradeDescriptionText, upgradeDescription);
}

void TowerMenu::FirstPathFullyUpgraded() {
    UpdateUpgradePath1Elements(-1, AM::fully_upgraded_name, AM::fully_upgraded_description);
    Show(ui_.upgradeAnkh1, true);
}

void TowerMenu::SecondPathFullyUpgraded() {
    UpdateUpgradePath2Elements(-1, AM::fully_upgraded_name, AM::fully_upgraded_description);
    Show(ui_.upgradeAnkh2, true);
}

// Rewrites both paths from the tower's levels, each showing its next step: a path at level 0
// offers entry 1, at level 1 entry 2, and at level 2 it shows as complete.
void TowerMenu::UpdateUpgradePriceText() {
    Write(ui_.firstUpgradeButtonText, "Upgrade ");
    ShowTowerNumbers(ui_);
    Tower* t = ui_.modifyingTower ? ui_.modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t) return;
    const std::string& type = t->towerType();
    // A kind without a first entry in the upgrade table has no offers to show, so the rest is
    // skipped.
    if (type.empty() || !AM::FindUpgrade(type, 1, 1)) return;
    int level1 = t->firstUpgradePathLevel, level2 = t->secondUpgradePathLevel;
    if (level1 == 2) {
        FirstPathFullyUpgraded();
    } else if (level1 == 0 || level1 == 1) {
        const AM::Upgrade& u = *AM::FindUpgrade(type, 1, level1 + 1);
        UpdateUpgradePath1Elements(u.cost, u.name, u.description);
    }
    GameController* gc = ui_.gameController.Get();
    // Tested ahead of the level, so in survival these two kinds show the second path as closed
    // whatever its level.
    if ((t->IsKind(TowerKindId::Camp) || t->IsKind(TowerKindId::Quarry)) && gc && gc->survival) {
        UpdateUpgradePath2Elements(-1, AM::unupgradeable_title, AM::unupgradeable_description);
    } else if (level2 == 2) {
        SecondPathFullyUpgraded();
    } else if (level2 == 0 || level2 == 1) {
        const AM::Upgrade& u = *AM::FindUpgrade(type, 2, level2 + 1);
        UpdateUpgradePath2Elements(u.cost, u.name, u.description);
    }
}

void TowerMenu::UpgradeTowerFirstPath() {
    Tower* t = ui_.modifyingTower ? ui_.modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t) return;
    ui_.CloseInfoScroll();
    // The level goes in as it stands before the upgrade; the texts are then rewritten from the
    // level that results, so an unchanged level shows the same offer again.
    t->UpgradeFirstPath(t->firstUpgradePathLevel);
    UpdateUpgradePriceText();
}

void TowerMenu::UpgradeTowerSecondPath() {
    Tower* t = ui_.modifyingTower ? ui_.modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t) return;
    ui_.CloseInfoScroll();
    t->UpgradeSecondPath(t->secondUpgradePathLevel);
    UpdateUpgradePriceText();
}

// --- Shop --------------------------------------------------------------------------------------

namespace {
// The two shop items that are no towers, after the ten kinds; a price below 0 is the match's
// sandstorm price.
struct OtherItem {
    // Pointers to members let one constant table name fields of whichever UI and controller
    // ForEachItem is given.
    Ref<Text> UI::*priceText;
    Ref<Text> UI::*freeText;
    int price;
    int GameController::*freeCount;
};
const OtherItem kOtherItems[] = {
    {&UI::sandstormText, &UI::freeSandstorms, -1, &GameController::freeSandstorms},
    {&UI::ironMaidenText, &UI::freeIronMaidens, AM::ironmaidenBasePrice,
     &GameController::freeIronMaidens},
};

// One shop item: its texts, its price and its free count.
struct Item {
    const Ref<Text>& priceText;
    const Ref<Text>& freeText;
    int price;
    int freeCount;
};

// Every shop item: the ten kinds in the table's order, then the sandstorm and the iron maiden.
template <class F>
void ForEachItem(const UI& ui, const GameController& gc, F&& f) {
    // The text arrays are indexed by kind.index(), so they need an entry for every kind in the
    // table.
    for (const TowerKind& kind : TowerKinds())
        f(Item{ui.towerPriceTexts[kind.index()], ui.towerFreeTexts[kind.index()], kind.basePrice,
               gc.FreeTowers(kind)});
    // Price and free count are read from the match on each walk, so a changed sandstorm price
    // shows at the next update.
    for (const OtherItem& o : kOtherItems)
        f(Item{ui.*o.priceText, ui.*o.freeText, o.price < 0 ? gc.sandstormPrice : o.price,
               gc.*o.freeCount});
}
}  // namespace

void TowerMenu::UpdateTowerPriceTexts() {
    GameController* gc = ui_.gameController.Get();
    if (!gc) return;
    ForEachItem(ui_, *gc, [](const Item& item) {
        // At a price of 250, a free count of 0 shows "250" and hides the count, while a count of 2
        // shows "Free" and "2".
        if (item.freeCount < 1) {
            Write(item.priceText, std::to_string(item.price));
            Show(item.freeText, false);
        } else {
            Write(item.priceText, "Free");
            Write(item.freeText, std::to_string(item.freeCount));
            Show(item.freeText, true);
        }
    });
}

void TowerMenu::UpdatePriceTextColors(int money) {
    GameController* gc = ui_.gameController.Get();
    if (!gc) return;
    ForEachItem(ui_, *gc, [money](const Item& item) {
        // Money equal to the price is enough, and an item with a free count stays green even at 0
        // money.
        bool unaffordable = money < item.price && item.freeCount <= 0;
        if (Text* t = item.priceText.Get())
            t->color = unaffordable ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
    });
}

}  // namespace dw
