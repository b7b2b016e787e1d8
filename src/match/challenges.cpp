// Challenges: the table of a map scene, and the match controller's set-up, automatic start and
// recording of a challenge.

#include "match/challenge.h"

#include <memory>

#include "match/game_controller.h"
#include "persistence/map_data.h"
#include "persistence/progress_handler.h"
#include "persistence/save_load.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "ui/ui.h"

namespace dw {

const std::array<ChallengeTowerMember, kTowerKindCount>& ChallengeTowerMembers() {
    static const std::array<ChallengeTowerMember, kTowerKindCount> kMembers{{
        {"crossbow", &Challenge::crossbow, TowerKindId::Crossbow},
        {"melee", &Challenge::melee, TowerKindId::Melee},
        {"catapult", &Challenge::catapult, TowerKindId::Catapult},
        {"minigun", &Challenge::minigun, TowerKindId::Minigun},
        {"slingshot", &Challenge::slingshot, TowerKindId::Slingshot},
        {"quarry", &Challenge::quarry, TowerKindId::Quarry},
        {"flamethrower", &Challenge::flamethrower, TowerKindId::Flamethrower},
        {"warship", &Challenge::warship, TowerKindId::Warship},
        {"dualBlaster", &Challenge::dualBlaster, TowerKindId::DualBlaster},
        {"camp", &Challenge::camp, TowerKindId::Camp},
    }};
    return kMembers;
}

int& Challenge::Tower(TowerKindId kind) {
    return this->*ChallengeTowerMembers()[static_cast<size_t>(kind)].member;
}
int Challenge::Tower(TowerKindId kind) const {
    return this->*ChallengeTowerMembers()[static_cast<size_t>(kind)].member;
}

const Challenge* Challenges::GetChallenge(int id) const {
    if (id < 0 || id >= Count()) return nullptr;
    return &challenges[static_cast<size_t>(id)];
}

void GameController::InitiateChallengeSettings(int id) {
    const Challenge* found = challenges ? challenges->GetChallenge(id) : nullptr;
    if (!found) {
        // A scene opened without the main menu gets a handler that asks for challenge 0; a map
        // without that challenge plays its campaign instead of a match with no money or health.
        Log("challenge " + std::to_string(id) + " is not in the table of " + GetMapName() +
            "; the campaign is played");
        challengeId = -1;
        return;
    }
    challengeActivated = true;
    InitiateDifficulty();
    challenge = *found;
    const Challenge& c = *challenge;
    // The round display holds the challenge's name instead of a number: two lines if need be.
    if (Text* t = roundText.Get()) t->wrap = true;
    ShowText(roundText, "Challenge: " + c.name);
    DisplayRoundInfo(c.description);
    money = c.money;
    challengeRound = c.wave;
    ironMaidenDamage = c.ironMaidenDmg;
    if (c.autoStart > 0)
        Invoke(
            "ChallengeAutoStart", [this] { ChallengeAutoStart(); }, c.autoStart);
    if (ui) {
        if (ui->sandstormShopItem)
            ui->sandstormShopItem->SetActive(c.sandstorm >= 0);
        else if (ui->sandstormButton)
            ui->sandstormButton->gameObject().SetActive(c.sandstorm >= 0);
        SetShown(ui->ironMaidenButton, c.ironMaiden >= 0);
        for (const TowerKind& kind : TowerKinds())
            SetShown(ui->towerButtons[kind.index()], c.Tower(kind.id) >= 0);
    }
    UpdateChallengeFreeTowers(c);
    if (ui) ui->SetTreasureButtonVisible(false);
    health = 1;
    ShowText(healthText, std::to_string(health));
    ShowText(moneyText, std::to_string(money));
}

void GameController::UpdateChallengeFreeTowers(const Challenge& c) {
    for (const TowerKind& kind : TowerKinds()) FreeTowers(kind) = c.Tower(kind.id);
    freeIronMaidens = c.ironMaiden;
    freeSandstorms = c.sandstorm;
    if (ui) ui->UpdateTowerPriceTexts();
}

void GameController::ChallengeAutoStart() {
    // Only the challenge's one round is started: never a second time after the player started
    // it, nor once the match is decided.
    if (roundInProgress || won || failed) return;
    PlayButtonClick();
}

void GameController::SaveChallenge(int id) {
    if (!challengeActivated || !progressHandler) return;
    // A handler that never read the maps file (the map opened without the main menu) reads it
    // now, so that the win joins the stored records instead of replacing the file.
    if (!progressHandler->GetAllMapsData()) progressHandler->SetMapData(SaveLoad::LoadMapData());
    std::shared_ptr<MapData> record = progressHandler->GetMapsData(GetMapName());
    if (!record) record = std::make_shared<MapData>(GetMapName());
    record->SetChallengeWon(id);
    progressHandler->OverwriteMapSave(record);
}

}  // namespace dw
