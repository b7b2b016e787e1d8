#pragma once
// The quarry: a stone pit that attacks nothing and earns money. While a round runs it pays 1 gold
// every 2 s of game time ("Double money" every quarry_P1U1_moneyDelay s, "Money Land" every
// quarry_P1U2_moneyDelay s); "Money Land" and "Gold Foundation" add gold at every round's end,
// and "Treasure mining" gives each round's end a 1-in-10 chance of a treasure. `moneyMade` counts
// every gold it earned and is shown in the tower menu. Camps do not reach it, its range is 0, and
// survival matches have no second path and show the broken pit.
//
// The match controller keeps the list of quarries and starts and stops their income with the
// rounds; a quarry created during a round (taken in hand from the shop) earns at once.

#include "platform/core/ref.h"
#include "platform/render/painter.h"
#include "platform/time/routine.h"
#include "towers/tower.h"

namespace dw {

class SpriteRenderer;

class Quarry : public Tower {
  public:
    bool roundInProgress = false;
    bool lookingForTreasures = false;
    RoutineHandle incomeRoutine;
    // The cave roof, shown broken in survival.
    Ref<GameObject> cave1;
    // The mine cart; heaped with gold (`goldCart`) after "Money Land".
    Ref<SpriteRenderer> cart;
    Sprite goldCart;
    // Decorations of "Gold Foundation" (the first two) and "Treasure mining".
    Ref<GameObject> u3s1, u3s2, u4s1;
    Ref<SpriteRenderer> quarrySpriteRenderer, quarryEntranceSpriteRenderer;
    Sprite brokenQuarryRoof, brokenQuarry, quarryEntrance2, brokenQuarryEntrance1,
        brokenQuarryEntrance2;

    void Awake() override;
    void UpgradeFirstPath(int level) override;
    void UpgradeSecondPath(int level) override;

    // Starts the income (a round begins).
    void StartQuarry();
    // Ends the income (a round ends): the treasure draw first when "Treasure mining" is bought;
    // gold being waited for is not paid.
    void StopQuarry();
    // The income: wait the delay of the current first-path level, pay 1 gold, as long as
    // `roundInProgress` holds at the test before each wait.
    Routine QuarryCoroutine();
    // Stores the earnings and shows them when this quarry is in the tower menu.
    void SetMoneyMade(int money);
    void SetRoundProgress(bool value) { roundInProgress = value; }
    // The wait before the next payout at the current first-path level.
    float MoneyDelay() const;

  private:
    bool Survival() const;
    void ShowMoneyMadeIfSelected();
};

}  // namespace dw
