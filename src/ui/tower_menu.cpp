// The interface's tower menu (name, kills, targeting mode, selling, the two upgrade paths) and
// the shop's price texts.

#include <cmath>
#include <optional>
#include <string>

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "towers/camp.h"
#include "towers/camp_effect_handler.h"
#include "towers/melee.h"
#include "towers/place_tower.h"
#include "towers/tower.h"
#include "ui/ui.h"

namespace dw {

namespace {
using AM = AttributeManager;

struct UpgradeText {
    int cost;
    const std::string& name;
    const std::string& description;
};

#define DW_UPGRADE(prefix, p, u)                                        \
    UpgradeText {                                                       \
        AM::prefix##_P##p##U##u##_cost, AM::prefix##_P##p##U##u##_name, \
            AM::prefix##_P##p##U##u##_description                       \
    }
#define DW_KIND(type, prefix)                                                                    \
    if (towerType == type) {                                                                     \
        if (path == 1) return number == 1 ? DW_UPGRADE(prefix, 1, 1) : DW_UPGRADE(prefix, 1, 2); \
        return number == 1 ? DW_UPGRADE(prefix, 2, 1) : DW_UPGRADE(prefix, 2, 2);                \
    }

// The balance texts of upgrade `number` (1 or 2) of `path` (1 or 2) of a kind; false for a
// string that is no kind.
std::optional<UpgradeText> FindUpgrade(const std::string& towerType, int path, int number) {
    DW_KIND("Crossbow", crossbow)
    DW_KIND("Melee", melee)
    DW_KIND("Catapult", catapult)
    DW_KIND("Minigun", minigun)
    DW_KIND("Flamethrower", flamethrower)
    DW_KIND("Quarry", quarry)
    DW_KIND("Dual Blaster", dualBlaster)
    DW_KIND("Warship", warship)
    DW_KIND("Slingshot", slingshot)
    DW_KIND("Camp", camp)
    return std::nullopt;
}
#undef DW_KIND
#undef DW_UPGRADE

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

struct ShopItem {
    Ref<Text> UI::*priceText;
    Ref<Text> UI::*freeText;
    int price;
    int GameController::*freeCount;
};
}  // namespace

// --- Selection and the menu --------------------------------------------------------------------

void UI::Update() {
    if (Melee* m = activeMelee.Get(); m && m->isActiveAndEnabled())
        if (Image* clock = radialClock.Get()) clock->fillAmount = m->radialClock;
    // Typing into a field owns the keyboard.
    EventSystem* events = EventSystem::current();
    if (events && events->focusedInputField()) return;
    if (Input::GetKeyDown(KeyCode::Space) && PlayButtonReachable()) startRoundButton->Press();
    if (!modifyingTower) return;
    if (Input::GetKeyDown(KeyCode::Alpha1) && firstUpgradeButton) firstUpgradeButton->Press();
    if (Input::GetKeyDown(KeyCode::Alpha2) && secondUpgradeButton) secondUpgradeButton->Press();
}

bool UI::PlayButtonReachable() const {
    Button* play = startRoundButton.Get();
    if (!play || !play->gameObject().activeInHierarchy()) return false;
    // A screen over the match hides the button from the pointer, so from the key as well.
    for (const Ref<GameObject>* screen :
         {&optionsMenu, &restartMapPrompt, &winningScreen, &failMenu})
        if (Shown(*screen)) return false;
    return true;
}

void UI::SetTowerToModify(GameObject* tower) {
    modifyingTower = tower;
    activeMelee.Reset();
    PlaceTower* p = tower ? tower->GetComponent<PlaceTower>() : nullptr;
    Write(towerNameText, p ? p->towerType : "");
    if (p && p->towerType == "Melee") activeMelee = tower->GetComponent<Melee>();
}

void UI::OpenUpgradeMenu(bool showTargetingSwitch, bool showEnterAnimation) {
    Show(meleeBetweenRoundsText, false);
    Show(meleeOptions, false);
    if (!showEnterAnimation) Show(upgradeMenu, false);
    Show(targetingModeButton, showTargetingSwitch);
    Show(targetingText, showTargetingSwitch);
    PrepareUpgradeMenu();
}

void UI::ShowMeleeUpgradeMenu(bool showEnterAnimation) {
    if (!modifyingTower) return;
    UpdateMeleeDirection();
    if (!showEnterAnimation) Show(upgradeMenu, false);
    PrepareUpgradeMenu();
    Show(targetingModeButton, false);
    Show(targetingText, false);
    GameController* gc = gameController.Get();
    bool between = !(gc && !gc->survival && gc->roundInProgress);
    Show(meleeBetweenRoundsText, !between);
    Show(meleeOptions, between);
}

void UI::PrepareUpgradeMenu() {
    hideUpgradeMenu = false;
    UpdateSellingPrice();
    bool wasShown = upgradeMenu && upgradeMenu->activeSelf();
    Show(upgradeMenu, true);
    // Showing the menu plays its opening, also over a closing that has not finished.
    if (Animator* a = upgradeMenuAnimator.Get(); a && (!wasShown || a->currentState() == "Close"))
        a->Play("Open");
    Tower* t = modifyingTower ? modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t || t->firstUpgradePathLevel != 2) Show(upgradeAnkh1, false);
    if (!t || t->secondUpgradePathLevel != 2) Show(upgradeAnkh2, false);
}

void UI::UpdateMeleeMenu() {
    PlaceTower* p = modifyingTower ? modifyingTower->GetComponent<PlaceTower>() : nullptr;
    if (!p || p->towerType != "Melee") return;
    activeMelee = modifyingTower->GetComponent<Melee>();
    ShowMeleeUpgradeMenu(true);
}

void UI::CloseUpgradeMenu() {
    hideUpgradeMenu = true;
    modifyingTower.Reset();
    if (Animator* a = upgradeMenuAnimator.Get(); a && a->gameObject().activeInHierarchy())
        a->SetTrigger("Close");
    Invoke(
        "HideUpgradeMenu", [this] { HideUpgradeMenu(); }, 0.5f);
}

void UI::HideUpgradeMenu() {
    if (hideUpgradeMenu) Show(upgradeMenu, false);
}

void UI::UpdateKillCount(int killCount) {
    Write(killCountText, "Kills: " + std::to_string(killCount));
}

void UI::UpdateQuarryMoneyAmount(int money) {
    Write(killCountText, "Money \n earned: " + std::to_string(money));
}

void UI::UpdateTargetingModeButtonText() {
    Tower* t = modifyingTower ? modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t) return;
    targetingMode = t->GetTargetingMode();
    if (const char* name = ModeName(targetingMode)) Write(targetingModeText, name);
}

void UI::ChangeTargetingMode() {
    Tower* t = modifyingTower ? modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t) return;
    CloseInfoScroll();
    int next = t->GetTargetingMode() >= 4 ? 1 : t->GetTargetingMode() + 1;
    t->SetTargetingMode(next);
    UpdateTargetingModeButtonText();
}

int UI::GetTowerSellingPrice() const {
    Tower* t = modifyingTower ? modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t) return 0;
    return static_cast<int>(std::trunc(static_cast<double>(t->towerPrice) *
                                       static_cast<double>(AM::sellingMoneyMultiplier)));
}

void UI::UpdateSellingPrice() {
    Write(sellButtonText, "Sell for " + std::to_string(GetTowerSellingPrice()));
}

void UI::SellTower() {
    GameObject* o = modifyingTower.Get();
    Tower* t = o ? o->GetComponent<Tower>() : nullptr;
    GameController* gc = gameController.Get();
    if (!t || !gc) return;
    CloseInfoScroll();
    gc->GiveMoney(GetTowerSellingPrice(), true);
    // A quarry stops its income here once quarries exist.
    if (t->towerType() == "Camp") {
        if (t->secondUpgradePathLevel > 0) t->DowngradeIronMaidenFromCamp();
        if (t->secondUpgradePathLevel > 1) t->DowngradeHealthFromCamp();
        if (Camp* camp = dynamic_cast<Camp*>(t)) camp->RemoveThisCampFromAllAffectedTowersLists();
    } else if (CampEffectHandler* h = o->GetComponent<CampEffectHandler>()) {
        h->RemoveThisTowerFromAllCampsAffectionLists();
    }
    o->scene().Destroy(*o);
    CloseUpgradeMenu();
}

void UI::ChangeMeleeDirection() {
    Melee* m = activeMelee.Get();
    GameController* gc = gameController.Get();
    if (!m || !gc) return;
    if (gc->survival && !m->TryChangeMeleeRotationOnSurvival()) return;
    bool right = m->ChangeRotatingDirection();
    Show(meleeRightArrow, right);
    Show(meleeLeftArrow, !right);
}

void UI::UpdateMeleeDirection() {
    Melee* m = activeMelee.Get();
    if (!m) return;
    Show(meleeRightArrow, m->spinningRight);
    Show(meleeLeftArrow, !m->spinningRight);
}

void UI::UpdateBuyMenuTitle(std::string_view towerType) {
    Write(buyMenuText, towerType.empty() ? std::string("Towers") : std::string(towerType));
}

// --- Upgrade menu ------------------------------------------------------------------------------

void UI::UpdateUpgradePath1Elements(int upgradeCost, const std::string& upgradeNameText,
                                    const std::string& upgradeDescription) {
    Write(firstUpgradeButtonText,
          upgradeCost == -1 ? "" : "Upgrade for " + std::to_string(upgradeCost));
    Write(firstUpgradeNameText, upgradeNameText);
    Write(firstUpgradeDescriptionText, upgradeDescription);
}

void UI::UpdateUpgradePath2Elements(int upgradeCost, const std::string& upgradeNameText,
                                    const std::string& upgradeDescription) {
    Write(secondUpgradeButtonText,
          upgradeCost == -1 ? "" : "Upgrade for " + std::to_string(upgradeCost));
    Write(secondUpgradeNameText, upgradeNameText);
    Write(secondUpgradeDescriptionText, upgradeDescription);
}

void UI::FirstPathFullyUpgraded() {
    UpdateUpgradePath1Elements(-1, AM::fully_upgraded_name, AM::fully_upgraded_description);
    Show(upgradeAnkh1, true);
}

void UI::SecondPathFullyUpgraded() {
    UpdateUpgradePath2Elements(-1, AM::fully_upgraded_name, AM::fully_upgraded_description);
    Show(upgradeAnkh2, true);
}

void UI::UpdateUpgradePriceText() {
    Write(firstUpgradeButtonText, "Upgrade ");
    Tower* t = modifyingTower ? modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t) return;
    const std::string& type = t->towerType();
    if (type.empty() || !FindUpgrade(type, 1, 1)) return;
    int level1 = t->firstUpgradePathLevel, level2 = t->secondUpgradePathLevel;
    if (level1 == 2) {
        FirstPathFullyUpgraded();
    } else if (level1 == 0 || level1 == 1) {
        UpgradeText u = *FindUpgrade(type, 1, level1 + 1);
        UpdateUpgradePath1Elements(u.cost, u.name, u.description);
    }
    GameController* gc = gameController.Get();
    if ((type == "Camp" || type == "Quarry") && gc && gc->survival) {
        UpdateUpgradePath2Elements(-1, AM::unupgradeable_title, AM::unupgradeable_description);
    } else if (level2 == 2) {
        SecondPathFullyUpgraded();
    } else if (level2 == 0 || level2 == 1) {
        UpgradeText u = *FindUpgrade(type, 2, level2 + 1);
        UpdateUpgradePath2Elements(u.cost, u.name, u.description);
    }
}

void UI::UpgradeTowerFirstPath() {
    Tower* t = modifyingTower ? modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t) return;
    CloseInfoScroll();
    t->UpgradeFirstPath(t->firstUpgradePathLevel);
    UpdateUpgradePriceText();
}

void UI::UpgradeTowerSecondPath() {
    Tower* t = modifyingTower ? modifyingTower->GetComponent<Tower>() : nullptr;
    if (!t) return;
    CloseInfoScroll();
    t->UpgradeSecondPath(t->secondUpgradePathLevel);
    UpdateUpgradePriceText();
}

// --- Shop --------------------------------------------------------------------------------------

namespace {
// The shop items in the order they are updated; the sandstorm's price is the match's.
const ShopItem kShop[] = {
    {&UI::crossbowPriceText, &UI::freeCrossbows, AM::crossbowBasePrice,
     &GameController::freeCrossbows},
    {&UI::meleePriceText, &UI::freeMelees, AM::meleeBasePrice, &GameController::freeMelees},
    {&UI::catapultPriceText, &UI::freeCatapults, AM::catapultBasePrice,
     &GameController::freeCatapults},
    {&UI::warshipPriceText, &UI::freeWarships, AM::warshipBasePrice, &GameController::freeWarships},
    {&UI::minigunPriceText, &UI::freeMiniguns, AM::minigunBasePrice, &GameController::freeMiniguns},
    {&UI::dualBlasterPriceText, &UI::freeDualBlasters, AM::dualBlasterBasePrice,
     &GameController::freeDualBlasters},
    {&UI::slingshotPriceText, &UI::freeSlingshots, AM::slingshotBasePrice,
     &GameController::freeSlingshots},
    {&UI::quarryPriceText, &UI::freeQuarries, AM::quarryBasePrice, &GameController::freeQuarries},
    {&UI::flamethrowerPriceText, &UI::freeFlamethrowers, AM::flamethrowerBasePrice,
     &GameController::freeFlamethrowers},
    {&UI::campPriceText, &UI::freeCamps, AM::campBasePrice, &GameController::freeCamps},
    {&UI::sandstormText, &UI::freeSandstorms, -1, &GameController::freeSandstorms},
    {&UI::ironMaidenText, &UI::freeIronMaidens, AM::ironmaidenBasePrice,
     &GameController::freeIronMaidens},
};
}  // namespace

void UI::UpdateTowerPriceTexts() {
    GameController* gc = gameController.Get();
    if (!gc) return;
    for (const ShopItem& item : kShop) {
        int count = gc->*item.freeCount;
        int price = item.price < 0 ? gc->sandstormPrice : item.price;
        if (count < 1) {
            Write(this->*item.priceText, std::to_string(price));
            Show(this->*item.freeText, false);
        } else {
            Write(this->*item.priceText, "Free");
            Write(this->*item.freeText, std::to_string(count));
            Show(this->*item.freeText, true);
        }
    }
}

void UI::UpdatePriceTextColors(int money) {
    GameController* gc = gameController.Get();
    if (!gc) return;
    for (const ShopItem& item : kShop) {
        int price = item.price < 0 ? gc->sandstormPrice : item.price;
        bool unaffordable = money < price && gc->*item.freeCount <= 0;
        if (Text* t = (this->*item.priceText).Get())
            t->color = unaffordable ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
    }
}

}  // namespace dw
