// The quarries of the match (their list, their income with the rounds, the round-end extras) and
// the treasures they find.

#include <algorithm>

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/random.h"
#include "towers/quarry.h"
#include "ui/ui.h"

namespace dw {

namespace {
using AM = AttributeManager;
constexpr int kSandboxTreasures = 5;
}  // namespace

void GameController::AddToQuarryList(Quarry* quarry) {
    if (quarry) quarryList.emplace_back(quarry);
}

void GameController::RemoveQuarry(Quarry* quarry) {
    if (!quarry) return;
    // Its income stops with its round flag: the routine ends at its next test, and is stopped
    // now so that no payout is waited for.
    quarry->roundInProgress = false;
    quarry->StopRoutine(quarry->incomeRoutine);
    quarry->incomeRoutine = {};
    std::erase_if(quarryList, [quarry](const Ref<Quarry>& q) { return !q || q == quarry; });
}

void GameController::StartQuarryCoroutines() {
    for (const Ref<Quarry>& ref : std::vector<Ref<Quarry>>(quarryList))
        if (Quarry* q = ref.Get()) q->StartQuarry();
}

void GameController::StopQuarryCoroutines() {
    for (const Ref<Quarry>& ref : std::vector<Ref<Quarry>>(quarryList))
        if (Quarry* q = ref.Get()) q->StopQuarry();
}

void GameController::GiveQuarryExtraRoundWinRewards() {
    for (const Ref<Quarry>& ref : std::vector<Ref<Quarry>>(quarryList)) {
        Quarry* q = ref.Get();
        if (!q) continue;
        if (q->firstUpgradePathLevel > 1) {
            GiveMoney(AM::quarry_P1U2_extra_round_win_reward, true);
            q->SetMoneyMade(q->moneyMade + AM::quarry_P1U2_extra_round_win_reward);
        }
        if (q->secondUpgradePathLevel > 0) {
            GiveMoney(AM::quarry_P2U1_extra_round_win_reward, true);
            q->SetMoneyMade(q->moneyMade + AM::quarry_P2U1_extra_round_win_reward);
        }
    }
}

void GameController::LookForTreasure() {
    if (Random::Range(1, AM::quarry_P2U2_denominator) != 1) return;
    treasuresFound += 1;
    if (ui) ui->UpdateTreasureAmountIndicator();
}

bool GameController::CheckAndOpenTreasure() {
    if (treasuresFound <= 0) return false;
    treasuresFound -= 1;
    if (ui) ui->UpdateTreasureAmountIndicator();
    return true;
}

void GameController::AddTreasures() {
    treasuresFound += kSandboxTreasures;
    if (ui) {
        ui->UpdateTreasureAmountIndicator();
        ui->UpdateTreasureAmountText();
    }
}

}  // namespace dw
