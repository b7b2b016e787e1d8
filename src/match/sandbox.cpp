// The sandbox's own controls: the next-round picker, invulnerability and the guide page.

#include "match/game_controller.h"
#include "platform/ui/text.h"
#include "ui/ui.h"
#include "waves/round_controller.h"

namespace dw {

void GameController::NextSandboxRoundPointerDown() {
    HoldSandboxRoundButton(nextSandboxRound, true);
}
void GameController::NextSandboxRoundPointerUp() {
    HoldSandboxRoundButton(nextSandboxRound, false);
}
void GameController::PreviousSandboxRoundPointerDown() {
    HoldSandboxRoundButton(previousSandboxRound, true);
}
void GameController::PreviousSandboxRoundPointerUp() {
    HoldSandboxRoundButton(previousSandboxRound, false);
}

// Pressing starts the round change afresh; releasing ends it.
void GameController::HoldSandboxRoundButton(bool& held, bool down) {
    held = down;
    StopRoutine(sandboxRoundRoutine);
    if (down) sandboxRoundRoutine = StartRoutine(ChangeSandboxRound());
}

Routine GameController::ChangeSandboxRound() {
    UpdateSandboxRound();
    co_await WaitSeconds(0.5f);
    while (nextSandboxRound || previousSandboxRound) {
        co_await WaitSeconds(0.125f);
        UpdateSandboxRound();
    }
}

void GameController::UpdateSandboxRound() {
    RoundController* rounds = roundController.Get();
    if (!rounds) return;
    if (nextSandboxRound && rounds->roundNumber < 100)
        ++rounds->roundNumber;
    else if (previousSandboxRound && rounds->roundNumber > 1)
        --rounds->roundNumber;
    SetRoundNumber(rounds->roundNumber);
}

void GameController::ToggleSandboxGodMode() {
    godMode = !godMode;
    Text* t = healthText.Get();
    if (!t) return;
    // The sign is drawn half as large again as the digits; the text is centred in its
    // rectangle, so it needs no raising.
    if (godMode) {
        healthTextFontSize = t->fontSize;
        t->fontSize = healthTextFontSize * 1.5f;
        t->text = "\u221e";
    } else {
        if (healthTextFontSize > 0) t->fontSize = healthTextFontSize;
        t->text = std::to_string(health);
    }
}

void GameController::OpenSandboxGuide() {
    UI* u = ui.Get();
    if (!u) return;
    SetShown(u->optionsMenu, false);
    if (Button* b = u->optionsMenuBackround.Get()) b->gameObject().SetActive(false);
    SetShown(u->sandboxGuide, true);
}

void GameController::CloseSandboxGuide() {
    UI* u = ui.Get();
    if (!u) return;
    u->CloseOptions();
    SetShown(u->sandboxGuide, false);
}

}  // namespace dw
