/*
 * Pays gold at intervals while a round runs and applies the quarry's upgrades. StartQuarry raises
 * `roundInProgress` and launches QuarryCoroutine; StopQuarry lowers it and cancels the routine.
 * Each payout adds to both the player's money and `moneyMade`, the total shown while this quarry
 * is selected. The first path shortens or lengthens nothing by itself: MoneyDelay reads its level,
 * while the second path sets the treasure flag that StopQuarry acts on.
 */
#include "towers/quarry.h"

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/render/sprite_renderer.h"
#include "ui/ui.h"

namespace dw {

namespace {
using AM = AttributeManager;
constexpr float kBaseMoneyDelay = 2.0f;
}  // namespace

bool Quarry::Survival() const {
    GameController* gc = gameController.Get();
    return gc && gc->survival;
}

void Quarry::Awake() {
    towerPrice = AM::quarryBasePrice;
    // Finds `gameController`, which Survival() and the registration below need.
    Tower::Awake();
    if (Survival()) {
        if (GameObject* c = cave1.Get())
            if (SpriteRenderer* r = c->GetComponent<SpriteRenderer>()) r->sprite = brokenQuarryRoof;
        if (SpriteRenderer* r = quarryEntranceSpriteRenderer.Get())
            r->sprite = brokenQuarryEntrance1;
        if (SpriteRenderer* r = quarrySpriteRenderer.Get()) r->sprite = brokenQuarry;
    }
    GameController* gc = gameController.Get();
    if (!gc) return;
    gc->AddToQuarryList(this);
    if (gc->roundInProgress) StartQuarry();
}

float Quarry::MoneyDelay() const {
    if (firstUpgradePathLevel == 1) return AM::quarry_P1U1_moneyDelay;
    if (firstUpgradePathLevel >= 2) return AM::quarry_P1U2_moneyDelay;
    return kBaseMoneyDelay;
}

void Quarry::StartQuarry() {
    roundInProgress = true;
    // One income at a time: a second start replaces the running routine.
    StopRoutine(incomeRoutine);
    incomeRoutine = StartRoutine(QuarryCoroutine());
}

void Quarry::StopQuarry() {
    if (lookingForTreasures)
        if (GameController* gc = gameController.Get()) gc->LookForTreasure();
    roundInProgress = false;
    // The routine tests the flag only before a wait, so lowering the flag alone would still let
    // the current wait end in a payout.
    StopRoutine(incomeRoutine);
    incomeRoutine = {};
}

Routine Quarry::QuarryCoroutine() {
    while (roundInProgress) {
        // The delay is read anew for each wait, so an upgrade bought during a wait counts from the
        // next one. At the base 2 s, a round of 21 s pays 10 times.
        co_await WaitSeconds(MoneyDelay());
        moneyMade += 1;
        if (GameController* gc = gameController.Get()) gc->GiveMoney(1, true);
        ShowMoneyMadeIfSelected();
    }
}

void Quarry::SetMoneyMade(int money) {
    moneyMade = money;
    ShowMoneyMadeIfSelected();
}

void Quarry::ShowMoneyMadeIfSelected() {
    UI* u = ui.Get();
    if (u && u->modifyingTower == &gameObject()) u->UpdateQuarryMoneyAmount(moneyMade);
}

void Quarry::UpgradeFirstPath(int level) {
    // `level` is the one already owned: 0 buys the first upgrade, 1 the second, and other values
    // do nothing.
    if (level == 0) {
        if (!ChargeUpgrade(AM::quarry_P1U1_cost)) return;
        if (SpriteRenderer* r = quarryEntranceSpriteRenderer.Get())
            r->sprite = Survival() ? brokenQuarryEntrance2 : quarryEntrance2;
        FinishUpgrade(AM::quarry_P1U1_cost, firstUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::quarry_P1U2_cost)) return;
        if (SpriteRenderer* r = cart.Get()) r->sprite = goldCart;
        FinishUpgrade(AM::quarry_P1U2_cost, firstUpgradePathLevel);
    }
}

void Quarry::UpgradeSecondPath(int level) {
    // Tested before the charge, so a survival match neither takes money nor raises the level.
    if (Survival()) return;
    if (level == 0) {
        if (!ChargeUpgrade(AM::quarry_P2U1_cost)) return;
        EnableUpgradeSprites({u3s1, u3s2});
        FinishUpgrade(AM::quarry_P2U1_cost, secondUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::quarry_P2U2_cost)) return;
        lookingForTreasures = true;
        EnableUpgradeSprites({u4s1});
        FinishUpgrade(AM::quarry_P2U2_cost, secondUpgradePathLevel);
    }
}

}  // namespace dw
