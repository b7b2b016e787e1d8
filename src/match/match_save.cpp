// Saving the match after every round and rebuilding it when its map opens again.

#include <algorithm>
#include <cmath>

#include "match/game_controller.h"
#include "persistence/map_data.h"
#include "persistence/progress_handler.h"
#include "persistence/record_checks.h"
#include "persistence/setting_keys.h"
#include "platform/core/engine.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "towers/melee.h"
#include "towers/place_tower.h"
#include "towers/tower.h"
#include "ui/ui.h"
#include "waves/round_controller.h"

namespace dw {

namespace {
// The order x, y, z is part of the saved format: LoadTowers and LoadIronMaidens read the values
// back by index 0, 1 and 2.
std::vector<float> Xyz(Vector3 v) {
    return {v.x, v.y, v.z};
}
}  // namespace

// Copies the running match into a fresh record and changes nothing in the match itself. Save and
// SaveSurvival both store the result, and LoadGameData is its mirror: a field written here but not
// read back there is lost when the match resumes.
MapProgressData GameController::Snapshot() const {
    MapProgressData p;
    p.health = health;
    p.healthLost = totalHealthLost;
    p.money = money;
    // The round comes from the round controller, not from this class's own roundNumber; without a
    // controller the match counts as being in round 1.
    p.roundNumber = roundController ? roundController->roundNumber : 1;
    p.difficulty = difficulty;
    p.freeCrossbows = freeCrossbows;
    p.freeCatapults = freeCatapults;
    p.freeMelees = freeMelees;
    p.freeQuarries = freeQuarries;
    p.freeFlamethrowers = freeFlamethrowers;
    p.freeMiniguns = freeMiniguns;
    p.freeSlingshots = freeSlingshots;
    p.freeWarships = freeWarships;
    p.freeDualBlasters = freeDualBlasters;
    p.freeCamps = freeCamps;
    p.freeSandstorms = freeSandstorms;
    p.freeIronMaidens = freeIronMaidens;
    p.treasuresFound = treasuresFound;
    p.alternating = alternating;
    RecordList<TowerData> towers;
    // GetTowers finds the tags "tower" and "modifying", so a tower that happens to be selected is
    // saved too, while one still tagged "placing" is left out.
    for (Tower* t : GetTowers()) {
        TowerData d;
        d.position = Xyz(t->transform().position());
        Quaternion q = t->transform().rotation();
        d.rotation = {q.x, q.y, q.z, q.w};
        d.towerType = t->towerType();
        d.killCount = t->killCount;
        d.firstUpgradePathLevel = t->firstUpgradePathLevel;
        d.secondUpgradePathLevel = t->secondUpgradePathLevel;
        d.targetingMode = t->targetingMode;
        d.moneyMade = t->moneyMade;
        d.free = t->free;
        auto* melee = dynamic_cast<Melee*>(t);
        // Only a Melee has a spin direction; every other tower records true as a filler.
        d.meleeRotatingRight = melee ? melee->spinningRight : true;
        towers.push_back(d);
    }
    p.towersData = std::move(towers);
    RecordList<Placeable> maidens;
    // Only maidens tagged as placed are recorded, and only their position: LoadIronMaidens lays
    // them again with the identity rotation.
    for (GameObject* o : gameObject().scene().FindGameObjectsWithTag("placedIronMaiden")) {
        Placeable m;
        m.position = Xyz(o->transform().position());
        maidens.push_back(m);
    }
    // The list is set only when at least one maiden lies on the map; LoadIronMaidens takes an
    // absent list as nothing to lay.
    if (!maidens.empty()) p.ironMaidens = std::move(maidens);
    return p;
}

// RoundEnd calls this between rounds and after the final win. Sandbox and survival matches never
// write here; a survival result goes through SaveSurvivalScore instead.
void GameController::Save() {
    if (sandbox || survival || !progressHandler) return;
    MapProgressData snapshot = Snapshot();
    // won and mapFinished are read at this moment, so a caller that changes them must do so before
    // calling Save.
    auto record = std::make_shared<MapData>(GetMapName(), won, mapFinished, difficulty,
                                            GetMapScore(), snapshot);
    if (auto stored = progressHandler->GetMapsData(GetMapName())) {
        // The merge keeps neither of these: carry them over by hand.
        record->SetSurvivalHighScore(stored->GetSurvivalHighScore());
        record->SetChallengesWon(stored->GetChallengesWon());
    }
    progressHandler->OverwriteMapSave(record);
}

// Either starts a new match or restores a saved one. The restore goes from plain values to prices
// and then to objects: difficulty has to be settled before the sandstorm price is worked out, and
// the prices before the texts that show them.
void GameController::LoadGameData() {
    std::shared_ptr<MapProgressData> snapshot =
        progressHandler ? progressHandler->GetMapsProgressData(GetMapName()) : nullptr;
    // An AI match never resumes, so its snapshot is not even checked.
    if (snapshot && !ai) {
        // The maps file's reader has checked the snapshot already; a snapshot from anywhere
        // else gets the same check.
        if (std::string fault = SnapshotFault(*snapshot); !fault.empty()) {
            Log("Map " + GetMapName() + ": the saved match is not used (" + fault +
                "); starting a new match");
            // Dropping the snapshot leads into the new-match branch below, so a faulty save is
            // never restored in part.
            snapshot.reset();
        }
    }
    if (!snapshot || ai) {
        InitiateDifficulty();
        survivalTimeRecord = 0;
        return;
    }
    health = snapshot->health;
    totalHealthLost = snapshot->healthLost;
    money = snapshot->money;
    // A stored round of 0 becomes 1, as rounds count from 1.
    if (roundController)
        roundController->roundNumber = snapshot->roundNumber == 0 ? 1 : snapshot->roundNumber;
    // A snapshot may carry no difficulty; InitiateDifficulty then settles it as for a new match.
    if (snapshot->difficulty)
        difficulty = *snapshot->difficulty;
    else
        InitiateDifficulty();
    ShowText(roundText, "Round " + std::to_string(snapshot->roundNumber));
    ShowText(moneyText, std::to_string(money));
    ShowText(healthText, std::to_string(health));
    // The survival best belongs to the map's record, not to the snapshot. progressHandler needs no
    // test here, because a snapshot can only have come from it.
    auto record = progressHandler->GetMapsData(GetMapName());
    survivalTimeRecord = record ? record->GetSurvivalHighScore() : 0;
    freeCrossbows = snapshot->freeCrossbows;
    freeCatapults = snapshot->freeCatapults;
    freeMelees = snapshot->freeMelees;
    freeQuarries = snapshot->freeQuarries;
    freeFlamethrowers = snapshot->freeFlamethrowers;
    freeMiniguns = snapshot->freeMiniguns;
    freeSlingshots = snapshot->freeSlingshots;
    freeWarships = snapshot->freeWarships;
    freeDualBlasters = snapshot->freeDualBlasters;
    freeCamps = snapshot->freeCamps;
    freeSandstorms = snapshot->freeSandstorms;
    freeIronMaidens = snapshot->freeIronMaidens;
    treasuresFound = snapshot->treasuresFound;
    if (ui) ui->UpdateTreasureAmountIndicator();
    InitiateSandstormPrice(difficulty);
    if (ui) {
        ui->UpdateTowerPriceTexts();
        ui->UpdatePriceTextColors(money);
    }
    LoadTowers(*snapshot);
    alternating = snapshot->alternating;
    LoadIronMaidens(*snapshot);
}

// Clears the standing towers first, so that loading over a running map does not double them. Both
// LoadGameData and LoadSurvival use it. An empty or refused entry costs only that one tower; the
// rest still load.
void GameController::LoadTowers(const MapProgressData& snapshot) {
    DestroyAllTowers();
    if (!snapshot.towersData) return;
    for (const std::optional<TowerData>& t : *snapshot.towersData) {
        if (!t) {
            Log("Map " + GetMapName() + ": a saved tower entry is empty; skipped");
            continue;
        }
        // SpawnTower refuses (and logs) a position of fewer than three values.
        const std::vector<float>& p = t->position;
        SpawnTower(*t, p.size() >= 3 ? Vector3{p[0], p[1], p[2]} : Vector3{});
    }
}

// The kind's index picks the slot, so towerTemplates must keep the same order as the tower kinds.
// An unknown name gives null, which SpawnTower logs and skips.
const Prefab* GameController::TowerTemplate(std::string_view towerType) const {
    const TowerKind* kind = FindTowerKind(towerType);
    return kind ? towerTemplates[kind->index()] : nullptr;
}

void GameController::SpawnTower(const TowerData& towerData, Vector3 coordinates) {
    // A record that makes no sense would break the tower (a rotation of no direction, an
    // upgrade level past the last) or stand where no tap reaches it: it is skipped.
    std::string fault = TowerFault(towerData);
    const Vector3 at = coordinates;
    // TowerFault judges the record; this judges the point where the tower will really stand, which
    // the caller passes separately. The limits themselves are still allowed, and the test names
    // what is accepted and negates it, so NaN and infinity are refused.
    if (fault.empty() && !(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z) &&
                           std::fabs(at.x) <= record_limits::kPlayAreaHalfWidth &&
                           std::fabs(at.y) <= record_limits::kPlayAreaHalfHeight &&
                           std::fabs(at.z) <= record_limits::kMaxDepth)) {
        fault = "position lies outside the play area";
    }
    if (!fault.empty()) {
        Log("Map " + GetMapName() + ": a saved tower is skipped (" + fault + ")");
        return;
    }
    const Prefab* prefab = TowerTemplate(*towerData.towerType);
    if (!prefab) {
        Log("Map " + GetMapName() + ": a saved " + *towerData.towerType +
            " is skipped: this game cannot build that kind yet");
        return;
    }
    Quaternion rotation{towerData.rotation[0], towerData.rotation[1], towerData.rotation[2],
                        towerData.rotation[3]};
    // Normalizing brings the stored rotation to unit length: (0, 0, 0, 2) becomes (0, 0, 0, 1),
    // which is no turn at all.
    GameObject& copy = Instantiate(*prefab, coordinates, rotation.Normalized());
    if (PlaceTower* place = copy.GetComponent<PlaceTower>()) place->InitiateTower(true);
    // The saved levels, kills and earnings go on last, after the tower has been set up as a placed
    // one.
    if (Tower* tower = copy.GetComponent<Tower>()) tower->InitiateAttributes(towerData);
}

// Returns true only when this run set a new best and the record was written.
bool GameController::SaveSurvivalScore() {
    if (!survival || !progressHandler) return false;
    std::shared_ptr<MapData> record = progressHandler->GetMapsData(GetMapName());
    if (!record) record = std::make_shared<MapData>(GetMapName());
    // Time played counts for every run, best or not: with a best of 120 seconds, a run of 90 still
    // adds 90 here and then returns false. survivalTimePlayed itself is left as it was, so a
    // second call for the same run stores the same sum.
    settings::kSurvivalTimePlayed.Set(survivalTimePlayed + survivalTime);
    // An equal time is no new best, and a NaN fails the comparison as well.
    if (!(survivalTime > record->GetSurvivalHighScore())) return false;
    record->SetSurvivalHighScore(survivalTime);
    progressHandler->OverwriteMapSave(record);
    return true;
}

}  // namespace dw
