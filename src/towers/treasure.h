#pragma once
// The treasure chest, on the chest panel (the object named "chest"). Each roll takes one treasure
// and `treasureRollPrice` gold; item pictures flicker through the chest for a few seconds, then
// one prize is drawn and given: a free tower, a free sandstorm or iron maiden, or gold. The match
// is saved the moment the prize is given (4.1 s into the roll), so leaving the map during the rest
// of the roll loses nothing. While a roll runs the roll, exit and add-treasures buttons are hidden
// and the chest cannot be closed. All waits are in game time: a roll lasts 7.4 s.
//
// A roll without a treasure or without the money changes nothing and says why in the title.

#include <array>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"
#include "platform/render/painter.h"
#include "platform/time/routine.h"

namespace dw {

class Animator;
class AudioClip;
class Button;
class GameController;
class Text;
class UI;

class Treasure : public Component {
  public:
    // Templates of a flickering item and of the item that shows the prize; each carries an
    // Image whose picture the chest sets.
    const Prefab* chestItem = nullptr;
    const Prefab* stoppingChestItem = nullptr;
    // The prize title; hidden except at the end of a roll (and to say why a roll was refused).
    Ref<GameObject> itemName;
    Ref<Button> rollTreasure;
    Ref<Text> itemTitle;
    Ref<GameController> gameController;
    Ref<UI> ui;
    Ref<GameObject> spawnedItem;
    // The chest's animation; the trigger "play" opens it.
    Ref<Animator> treasureChestAnimator;
    std::shared_ptr<const AudioClip> treasureItemSound;
    Sprite crossbow, melee, slingshot, catapult, quarry, flamethrower, boat, minigun, dualBlaster,
        camp, coins, moreCoins, ironMaiden, sandstorm;
    // The flickering pictures: crossbow, melee, slingshot, catapult, quarry, flamethrower, boat,
    // minigun, dual blaster, coins, more coins, iron maiden.
    std::array<Sprite, 12> spriteCollection;

    // Builds the collection and finds the match on "MainController".
    void Start() override;
    // Binds RollTreasure to the roll button; the panel's builder calls it once, so that the
    // button works from the moment the panel is made.
    void BindRollButton();
    void RollTreasure();
    // One flickering item in the chest, gone after 1 s.
    void SpawnItem();
    Routine ItemSpawner();
    Routine DespawnItem(Ref<GameObject> item);
    Routine GiveRandomItem();

    // The prize of a draw from 1 to 1000: applied to the match, its picture and title returned.
    struct Prize {
        Sprite picture;
        std::string title;
    };
    Prize GivePrize(int draw);

    // What a refused roll says.
    static constexpr const char* kNoTreasureText = "No treasure to open";
    static constexpr const char* kNoMoneyText = "Not enough money";

  private:
    GameObject* Chest();
    void FindMatch();
    void ShowTitle(const std::string& text, bool shown);
};

}  // namespace dw
