/*
 * Runs a treasure roll as a timed sequence made of a repeating call and chained routines.
 * RollTreasure checks and charges, locks the roll through `treasureIsRolling` on the match, and
 * starts SpawnItem repeating beside ItemSpawner. ItemSpawner ends the flicker, puts the prize item
 * in the chest and starts GiveRandomItem, which applies and saves the prize and finally brings the
 * buttons back and releases the lock. The two routines share `spawnedItem` and the title, so the
 * prize item must be stored before GiveRandomItem starts.
 */
#include "towers/treasure.h"

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/random.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/ui.h"

namespace dw {

namespace {
using AM = AttributeManager;
// Items appear at 0.5, 0.8, 1.1 and so on up to 3.8 s, about twelve in all. Each lasts longer than
// the gap to the next, so three or four overlap.
constexpr float kFirstItem = 0.5f, kItemEvery = 0.3f, kItemShown = 1.0f;
// The title appears 1 s after the prize, at 5.1 s, and is hidden at 7.4 s. kBeforeTitle must stay
// below kPrizeShown, or the title would be shown after GiveRandomItem has hidden it and would stay
// on screen.
constexpr float kFlicker = 4.0f, kBeforePrize = 0.1f, kBeforeTitle = 1.0f, kPrizeShown = 3.3f;
constexpr int kDrawMax = 1000;
constexpr int kSmallGold = 100, kGold = 250, kBigGold = 500;

void SetPicture(GameObject& item, const Sprite& sprite) {
    if (Image* img = item.GetComponent<Image>()) img->sprite = sprite;
}
}  // namespace

GameObject* Treasure::Chest() {
    return gameObject().name() == "chest" ? &gameObject() : gameObject().scene().Find("chest");
}

void Treasure::Start() {
    // The pictures are copied, so the sprite fields must be filled before Start. Camp and
    // sandstorm can be won but do not appear in the flicker.
    spriteCollection = {crossbow, melee,   slingshot,   catapult, quarry,    flamethrower,
                        boat,     minigun, dualBlaster, coins,    moreCoins, ironMaiden};
    FindMatch();
}

void Treasure::FindMatch() {
    if (GameObject* main = gameObject().scene().Find("MainController")) {
        gameController = main->GetComponent<GameController>();
        ui = main->GetComponent<UI>();
    }
    if (GameObject* name = itemName.Get(); name && !itemTitle)
        itemTitle = name->GetComponentInChildren<Text>(true);
}

void Treasure::BindRollButton() {
    if (Button* b = rollTreasure.Get()) b->onClick.AddListener([this] { RollTreasure(); });
}

void Treasure::ShowTitle(const std::string& text, bool shown) {
    if (Text* t = itemTitle.Get()) t->text = text;
    SetShown(itemName, shown);
}

void Treasure::RollTreasure() {
    // A press that comes before the panel's first frame still finds the match.
    if (!gameController) FindMatch();
    GameController* gc = gameController.Get();
    if (!gc || gc->treasureIsRolling) return;
    if (gc->treasuresFound <= 0) return ShowTitle(kNoTreasureText, true);
    if (gc->money < AM::treasureRollPrice) return ShowTitle(kNoMoneyText, true);
    // The last check before the charge: when it fails, no money is taken and no lock is set.
    if (!gc->CheckAndOpenTreasure()) return;
    gc->DecreaseMoney(AM::treasureRollPrice);
    ShowTitle("", false);

    if (Animator* a = treasureChestAnimator.Get()) a->SetTrigger("play");
    gc->treasureIsRolling = true;
    if (Button* b = rollTreasure.Get()) b->gameObject().SetActive(false);
    UI* u = ui.Get();
    if (u) {
        u->SetExitTreasureButtonVisible(false);
        u->SetAddTreasuresButtonVisible(false);
    }
    InvokeRepeating(
        "SpawnItem", [this] { SpawnItem(); }, kFirstItem, kItemEvery);
    StartRoutine(ItemSpawner());
    if (u) u->UpdateTreasureAmountText();
    if (AudioSource* player = gc->soundPlayer.Get(); player && treasureItemSound)
        player->PlayOneShot(treasureItemSound);
}

void Treasure::SpawnItem() {
    GameObject* chest = Chest();
    if (!chestItem || !chest) return;
    GameObject& item = gameObject().scene().Instantiate(*chestItem, chest);
    // The upper bound is excluded, so the index runs from 0 to 11.
    SetPicture(item, spriteCollection[static_cast<size_t>(
                         Random::Range(0, static_cast<int>(spriteCollection.size())))]);
    // Each item gets its own routine, since several are on show at once.
    StartRoutine(DespawnItem(Ref<GameObject>(item)));
}

Routine Treasure::DespawnItem(Ref<GameObject> item) {
    co_await WaitSeconds(kItemShown);
    if (GameObject* o = item.Get()) o->scene().Destroy(*o);
}

Routine Treasure::ItemSpawner() {
    co_await WaitSeconds(kFlicker);
    // The name must match the one given to InvokeRepeating, or the items would keep coming.
    CancelInvoke("SpawnItem");
    co_await WaitSeconds(kBeforePrize);
    if (GameObject* chest = Chest(); chest && stoppingChestItem) {
        GameObject& prize = gameObject().scene().Instantiate(*stoppingChestItem, chest);
        // Beneath the flickering items still showing.
        prize.transform().SetAsFirstSibling();
        spawnedItem = prize;
    }
    StartRoutine(GiveRandomItem());
    co_await WaitSeconds(kBeforeTitle);
    SetShown(itemName, true);
}

Treasure::Prize Treasure::GivePrize(int a) {
    GameController* gc = gameController.Get();
    if (!gc) return {};
    auto tower = [&](int& counter, const Sprite& picture, const char* title) -> Prize {
        counter += 1;
        return {picture, title};
    };
    auto gold = [&](int amount, const Sprite& picture, const char* title) -> Prize {
        gc->GiveMoney(amount, true);
        return {picture, title};
    };
    // The first threshold that the draw reaches wins, so the order must stay descending. A draw of
    // 900 fails 980, 955 and 925 and gives a camp. The gap to the threshold above is the chance:
    // 885 to 924 is 40 draws, or 4%. The last line takes what is left, 1 to 179, or 17.9%.
    if (a >= 980) return tower(gc->freeMiniguns, minigun, "Minigun!");
    if (a >= 955) return tower(gc->freeDualBlasters, dualBlaster, "Dual Blaster!");
    if (a >= 925) {
        // Other maps turn this 3% into gold, which leaves the odds of the other prizes alike on
        // every map.
        if (gc->IsCurrentMapWaterMap()) return tower(gc->freeWarships, boat, "Warship!");
        return gold(kBigGold, moreCoins, "500 money!");
    }
    if (a >= 885) return tower(gc->freeCamps, camp, "Camp!");
    if (a >= 825) return tower(gc->freeFlamethrowers, flamethrower, "Flamethrower!");
    if (a >= 775) return tower(gc->freeCatapults, catapult, "Catapult!");
    if (a >= 715) return tower(gc->freeQuarries, quarry, "Quarry!");
    if (a >= 650) return gold(kSmallGold, coins, "100 money!");
    if (a >= 580) return tower(gc->freeSlingshots, slingshot, "Slingshot!");
    if (a >= 500) return gold(kGold, moreCoins, "250 money!");
    if (a >= 400) return tower(gc->freeMelees, melee, "Melee!");
    if (a >= 290) return tower(gc->freeCrossbows, crossbow, "Crossbow!");
    if (a >= 180) return tower(gc->freeSandstorms, sandstorm, "A sandstorm!");
    return tower(gc->freeIronMaidens, ironMaiden, "Iron maiden!");
}

Routine Treasure::GiveRandomItem() {
    // One is added because the upper bound is excluded; 1000 can be drawn.
    Prize prize = GivePrize(Random::Range(1, kDrawMax + 1));
    if (GameObject* item = spawnedItem.Get()) SetPicture(*item, prize.picture);
    // Set while the title is still hidden; ItemSpawner shows it later.
    if (Text* t = itemTitle.Get()) t->text = prize.title;
    GameController* gc = gameController.Get();
    if (gc) gc->Save();
    co_await WaitSeconds(kPrizeShown);
    if (UI* u = ui.Get(); u && gc) {
        u->UpdateTowerPriceTexts();
        u->UpdatePriceTextColors(gc->money);
    }
    if (Button* b = rollTreasure.Get()) b->gameObject().SetActive(true);
    if (UI* u = ui.Get()) {
        u->SetExitTreasureButtonVisible(true);
        if (gc && gc->sandbox) u->SetAddTreasuresButtonVisible(true);
    }
    // Released only after the wait, in the same step that brings the roll button back.
    if (gc) gc->treasureIsRolling = false;
    SetShown(itemName, false);
    if (GameObject* item = spawnedItem.Get()) item->scene().Destroy(*item);
    spawnedItem = nullptr;
}

}  // namespace dw
