#pragma once
// The tower menu of the selected tower (its name, kills or quarry earnings, targeting mode,
// selling, the melee tower's spinning direction, the two upgrade paths with their price texts)
// and the shop's price texts and colours.
//
// It works on the controls and state of its `UI`, which owns them (they are the interface's own
// fields, the ones scripts click and the scene builder fills) and keeps the operations of the
// menu as its own, passing each on to this class. Every operation does nothing without a
// selected tower where it needs one.

#include <string>
#include <string_view>

namespace dw {

class GameObject;
class UI;

class TowerMenu {
  public:
    explicit TowerMenu(UI& ui) : ui_(ui) {}
    TowerMenu(const TowerMenu&) = delete;
    TowerMenu& operator=(const TowerMenu&) = delete;

    void SetTowerToModify(GameObject* tower);
    void OpenUpgradeMenu(bool showTargetingSwitch, bool showEnterAnimation);
    void ShowMeleeUpgradeMenu(bool showEnterAnimation);
    void PrepareUpgradeMenu();
    void UpdateMeleeMenu();
    void CloseUpgradeMenu();
    void HideUpgradeMenu();
    void UpdateKillCount(int killCount);
    void UpdateQuarryMoneyAmount(int money);
    void UpdateTargetingModeButtonText();
    void ChangeTargetingMode();
    int GetTowerSellingPrice() const;
    void UpdateSellingPrice();
    void SellTower();
    void ChangeMeleeDirection();
    void UpdateMeleeDirection();
    void UpdateBuyMenuTitle(std::string_view towerType);

    void UpdateUpgradePriceText();
    void UpdateUpgradePath1Elements(int upgradeCost, const std::string& upgradeNameText,
                                    const std::string& upgradeDescription);
    void UpdateUpgradePath2Elements(int upgradeCost, const std::string& upgradeNameText,
                                    const std::string& upgradeDescription);
    void FirstPathFullyUpgraded();
    void SecondPathFullyUpgraded();
    void UpgradeTowerFirstPath();
    void UpgradeTowerSecondPath();
    void UpdateTowerPriceTexts();
    void UpdatePriceTextColors(int money);

    // The menu's two places: along the bottom of the screen or along its top, each given as the
    // canvas y of the menu's lower edge (its animator has "Open"/"Close" for the bottom place and
    // "OpenTop"/"CloseTop" for the top one). The menu opens where it hides less of the selected
    // tower and its reach; the bottom place wins a tie.
    void SetPlaces(float bottomY, float topY) {
        bottomY_ = bottomY;
        topY_ = topY;
        hasTopPlace_ = true;
    }
    bool onTop() const { return onTop_; }
    // Whether the menu belongs at the top for the selected tower.
    bool TopPlaceFits() const;

  private:
    UI& ui_;
    float bottomY_ = 0, topY_ = 0;
    bool hasTopPlace_ = false;
    bool onTop_ = false;
};

}  // namespace dw
