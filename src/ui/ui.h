#pragma once
// The in-match interface controller. One per map scene, on "MainController" beside the match
// controller, which hands it a reference to itself at creation. It wires the match's buttons to
// operations and owns the screens: the round-information scroll, the pause menu, the restart
// prompt, the victory and defeat screens, the treasure button and the play button's picture.
// The money, health and round texts are written by the match controller itself.
//
// The scene builder fills the control references; a missing control makes the operations that
// use it do nothing.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "data/tower_kinds.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/animator.h"
#include "platform/render/painter.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/match_hotkeys.h"
#include "ui/tower_menu.h"

namespace dw {

class GameController;
class PlaceTower;
class LoadingScreen;
class Melee;
class AudioClip;
class AudioSource;

class UI : public Component {
  public:
    // State.
    Ref<GameController> gameController;
    Ref<GameObject> modifyingTower;
    int targetingMode = 0;
    bool hideUpgradeMenu = false;
    bool infoScrollIsVisible = false;
    bool musicOn = true;
    bool soundsOn = true;
    bool initiatingSounds = false;
    bool showRoundInfo = true;
    int savedTimeScale = 1;
    bool hideEnemySpawnMenu = true;
    float tempScore = 0;
    float increment = 0;
    Ref<LoadingScreen> loadingScreen;

    // Controls (scene content).
    Ref<Button> startRoundButton, treasureButton, exitButton, freePlayButton, optionsButton,
        closeOptionsButton, optionsMenuBackround, failRestart, winningScreenRestartButton,
        failMainMenu, pauseReturnToMainMenu, restartLevel, restartMapNo, restartMapBack,
        restartMapIgnore, restartMapYes, closeInfoScrollButton, sandboxEnemySpawnMenuButton,
        sandboxGodModeButton, sandboxNextRoundButton, sandboxPreviousRoundButton, autoPlayButton,
        toggleRoundInfoButton, closeChestButton, addTreasuresButton, sandboxGuideButton,
        sandstormButton, enableDebugMenu, journalButton, closeTutorialButton;
    Ref<GameObject> upgradeMenu, winningScreen, failMenu, failBackround, optionsMenu,
        restartMapPrompt, journal, journalBackBackground, chestBackround, chest, sandboxGuide,
        challengeCompleteText, challengeFailedText, ankh1, ankh2, winScreenOrnaments, goldenSkulls,
        greySkulls, easyHeads, mediumHeads, hardHeads, enemySpawnMenu;
    Ref<Animator> infoScrollAnimator, enemySpawnMenuAnimator;
    Ref<Text> debugButtonText;
    Sprite sandboxEnemySpawnMenuButtonSprite, sandboxTowerSpawnMenuButtonSprite;
    // The first match's tutorial: the text for pointer and keyboard, and the one for touch.
    Ref<GameObject> tutPcText, tutMobileText;
    Ref<AudioSource> musicController;
    Ref<Button> musicToggleButton, soundToggleButton;
    Ref<Slider> musicVolumeSlider, soundVolumeSlider;
    Sprite musicIcon, muteMusicIcon, soundIcon, muteSoundIcon;
    Ref<Text> infoScrollText, mapText, difficultyText, winningScreenDifficultyText,
        winningScreenScoreText, losingScreenHeaderText, losingScreenDifficultyText,
        losingScreenScoreText, losingScreenBestTimeText, buyMenuText, treasuresAmountText,
        treasureAmountText;
    Sprite startRoundButtonSprite, speedup1xButtonSprite, speedup2xButtonSprite,
        speedup3xButtonSprite, autoPlayButtonOn, autoPlayButtonOff, roundInfoButtonOn,
        roundInfoButtonOff;

    void Awake() override;
    void Start() override;

    void AssignGameController(GameController* controller);

    // Round information. A hint that arrives while the tutorial is up waits for it to close, so
    // that the two never open at once.
    void DisplayRoundInfo(const std::string& roundInfo);
    void CloseInfoScroll();
    void ToggleRoundInfo();

    // HUD and texts.
    void SetPlayButtonSprite(int image);
    void SetTreasureButtonVisible(bool visible);
    void SetExitTreasureButtonVisible(bool value);
    void SetAddTreasuresButtonVisible(bool value);
    void UpdateWinnigScreenText(const std::string& text);
    void UpdateLosingScreenText(const std::string& text);
    void UpdateWinningScreenDifficultyIndicators(const std::string& difficulty);
    void UpdateMenuTexts(const std::string& mapName, const std::string& difficulty);
    void UpdateBuyMenuTitle(const PlaceTower* tower);
    void UpdateTreasureAmountIndicator();
    void UpdateTreasureAmountText();
    void ToggleAutoPlay();

    // Pause, restart, leaving.
    void PauseMenu();
    void CloseOptions();
    bool IsPauseMenuDisplayed() const;
    // The loading screen's picture covers the match: the match's keys wait.
    bool LoadingScreenShown() const;
    void RestartLevelPrompt();
    void CancelRestartMap();
    void RestartFromLevel();
    void RestartLevel();
    void ReturnToMainMenu();

    // Panels.
    void OpenJournal();
    void CloseJournal();
    void OpenChest();
    void CloseChest();
    void ToggleSandboxEnemySpawnMenu();
    void HideEnemySpawnMenu();
    void ToggleDebugMenu();
    // Hides the tutorial overlay (the match controller's tutorialObject), then shows the hint
    // held back meanwhile unless a round has started since.
    void CloseTutorial();

    // End screens.
    void Win();
    void Fail();
    void UpdateScoreText();
    void SetEndingScreenScoreTexts(const std::string& score);
    void SetEndingScreenScoreTexts(float score);
    Routine PlayScoreRisingAnimation();

    // The tower menu and the shop; the operations are the tower menu's (ui/tower_menu.h).
    Ref<Melee> activeMelee;
    Ref<Button> sellButton, firstUpgradeButton, secondUpgradeButton, targetingModeButton,
        meleeDirectionButton;
    Ref<Text> towerNameText, killCountText, targetingModeText, targetingText, sellButtonText,
        firstUpgradeButtonText, firstUpgradeNameText, firstUpgradeDescriptionText,
        secondUpgradeButtonText, secondUpgradeNameText, secondUpgradeDescriptionText;
    Ref<GameObject> upgradeAnkh1, upgradeAnkh2, meleeBetweenRoundsText, meleeOptions,
        meleeRightArrow, meleeLeftArrow;
    Ref<Image> radialClock;
    Ref<Animator> upgradeMenuAnimator;
    // Played on the match's sound player when a tower is sold, an upgrade bought or refused.
    std::shared_ptr<const AudioClip> sellSound, upgradeSound, invalidSound;
    // Shop items: the price text and the free-count text of each tower kind (by the kind
    // table's `id`, also under their own names), of the sandstorm and of the iron maiden.
    std::array<Ref<Text>, kTowerKindCount> towerPriceTexts, towerFreeTexts;
#define DW_SHOP_TEXTS(kind, price, freeCount)                                   \
    Ref<Text>& price = towerPriceTexts[static_cast<size_t>(TowerKindId::kind)]; \
    Ref<Text>& freeCount = towerFreeTexts[static_cast<size_t>(TowerKindId::kind)];
    DW_SHOP_TEXTS(Crossbow, crossbowPriceText, freeCrossbows)
    DW_SHOP_TEXTS(Melee, meleePriceText, freeMelees)
    DW_SHOP_TEXTS(Catapult, catapultPriceText, freeCatapults)
    DW_SHOP_TEXTS(Warship, warshipPriceText, freeWarships)
    DW_SHOP_TEXTS(Minigun, minigunPriceText, freeMiniguns)
    DW_SHOP_TEXTS(DualBlaster, dualBlasterPriceText, freeDualBlasters)
    DW_SHOP_TEXTS(Slingshot, slingshotPriceText, freeSlingshots)
    DW_SHOP_TEXTS(Quarry, quarryPriceText, freeQuarries)
    DW_SHOP_TEXTS(Flamethrower, flamethrowerPriceText, freeFlamethrowers)
    DW_SHOP_TEXTS(Camp, campPriceText, freeCamps)
#undef DW_SHOP_TEXTS
    Ref<Text> sandstormText, ironMaidenText, freeSandstorms, freeIronMaidens;
    // The shop item of each tower kind, by the kind table's `id` (crossbowButton, ...), and the
    // sandstorm's: a challenge shows or hides each whole.
    std::array<Ref<GameObject>, kTowerKindCount> towerButtons;
    Ref<GameObject> sandstormShopItem;
    // The iron maiden's shop item: its button, price and free count (a challenge shows or hides
    // it whole).
    Ref<GameObject> ironMaidenButton;
    TowerMenu towerMenu{*this};
    // The keyboard: the bindings, the key help overlay and the keys beyond the few below.
    MatchHotkeys hotkeys{*this};
    // The pause menu's button that opens the key help, and the help's own closing button.
    Ref<Button> keyHelpButton, closeKeyHelpButton;
    // The selected tower's numbers in force, and what each upgrade changes ("Range 1.9 → 2.75").
    Ref<Text> towerStatsText, firstUpgradeChangeText, secondUpgradeChangeText;
    // The play button during a round while the game stands still.
    Sprite pausedButtonSprite;

    // Space presses the play button while no screen covers it; the keys "1" and "2" press the
    // selected tower's upgrade buttons. None of them while a text field has the keyboard.
    void Update() override;
    bool PlayButtonReachable() const;

    void SetTowerToModify(GameObject* tower) {
        towerMenu.SetTowerToModify(tower);
    }
    void OpenUpgradeMenu(bool showTargetingSwitch, bool showEnterAnimation) {
        towerMenu.OpenUpgradeMenu(showTargetingSwitch, showEnterAnimation);
    }
    void ShowMeleeUpgradeMenu(bool showEnterAnimation) {
        towerMenu.ShowMeleeUpgradeMenu(showEnterAnimation);
    }
    void PrepareUpgradeMenu() {
        towerMenu.PrepareUpgradeMenu();
    }
    void UpdateMeleeMenu() {
        towerMenu.UpdateMeleeMenu();
    }
    // Closes the menu: it slides away and is hidden 0.5 s later, unless a tower was selected
    // meanwhile.
    void CloseUpgradeMenu() {
        towerMenu.CloseUpgradeMenu();
    }
    void HideUpgradeMenu() {
        towerMenu.HideUpgradeMenu();
    }
    bool UpgradeMenuIsHidden() const {
        return hideUpgradeMenu;
    }
    GameObject* GetCurrentTower() const {
        return modifyingTower.Get();
    }
    void UpdateKillCount(int killCount) {
        towerMenu.UpdateKillCount(killCount);
    }
    void UpdateQuarryMoneyAmount(int money) {
        towerMenu.UpdateQuarryMoneyAmount(money);
    }
    void UpdateTargetingModeButtonText() {
        towerMenu.UpdateTargetingModeButtonText();
    }
    void ChangeTargetingMode() {
        towerMenu.ChangeTargetingMode();
    }
    // The selected tower's price x sellingMoneyMultiplier, cut toward zero (0 without one).
    int GetTowerSellingPrice() const {
        return towerMenu.GetTowerSellingPrice();
    }
    void UpdateSellingPrice() {
        towerMenu.UpdateSellingPrice();
    }
    // Pays the selling price, withdraws the tower from the camps and destroys it.
    void SellTower() {
        towerMenu.SellTower();
    }
    void ChangeMeleeDirection() {
        towerMenu.ChangeMeleeDirection();
    }
    void UpdateMeleeDirection() {
        towerMenu.UpdateMeleeDirection();
    }
    // The shop title: "Towers" without a tower, else the tower's kind.
    void UpdateBuyMenuTitle(std::string_view towerType) {
        towerMenu.UpdateBuyMenuTitle(towerType);
    }

    // Upgrade menu and price texts.
    void UpdateUpgradePriceText() {
        towerMenu.UpdateUpgradePriceText();
    }
    void UpdateUpgradePath1Elements(int upgradeCost, const std::string& upgradeNameText,
                                    const std::string& upgradeDescription) {
        towerMenu.UpdateUpgradePath1Elements(upgradeCost, upgradeNameText, upgradeDescription);
    }
    void UpdateUpgradePath2Elements(int upgradeCost, const std::string& upgradeNameText,
                                    const std::string& upgradeDescription) {
        towerMenu.UpdateUpgradePath2Elements(upgradeCost, upgradeNameText, upgradeDescription);
    }
    void FirstPathFullyUpgraded() {
        towerMenu.FirstPathFullyUpgraded();
    }
    void SecondPathFullyUpgraded() {
        towerMenu.SecondPathFullyUpgraded();
    }
    void UpgradeTowerFirstPath() {
        towerMenu.UpgradeTowerFirstPath();
    }
    void UpgradeTowerSecondPath() {
        towerMenu.UpgradeTowerSecondPath();
    }
    void UpdateTowerPriceTexts() {
        towerMenu.UpdateTowerPriceTexts();
    }
    void UpdatePriceTextColors(int money) {
        towerMenu.UpdatePriceTextColors(money);
    }

    // Music and sound options, kept in the stored settings.
    void SetMusic(bool value);
    void SetSounds(bool value);
    void ToggleMusic() {
        SetMusic(!musicOn);
    }
    void ToggleSounds() {
        SetSounds(!soundsOn);
    }
    void ChangeMusicVolume();
    void ChangeSoundVolume();
    bool GetMusic() const {
        return musicOn;
    }
    bool GetSounds() const {
        return soundsOn;
    }
    void SetSoundEffectVolume(float volume);

  private:
    static void SetShown(const Ref<GameObject>& o, bool shown) {
        dw::SetShown(o, shown);
    }
    static bool Shown(const Ref<GameObject>& o) {
        return dw::Shown(o);
    }
    static void SetShown(const Ref<Button>& b, bool shown) {
        if (Button* g = b.Get()) g->gameObject().SetActive(shown);
    }
    static void SetText(const Ref<Text>& t, std::string text) {
        if (Text* g = t.Get()) g->text = std::move(text);
    }
    // A hint asked for while the tutorial is up, shown once the tutorial is closed.
    std::string heldRoundInfo_;
};

}  // namespace dw
