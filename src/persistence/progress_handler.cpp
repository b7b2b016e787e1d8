/*
 * Keeps the list of map records in memory and writes the whole list back after each change made
 * here. One handler registers itself in a static reference when it awakes, and a later one removes
 * its own object. Lookups return shared pointers into the list, so a caller can change a record in
 * place. Reading a saved match reloads the list from disk first, which discards changes that were
 * not saved.
 */
#include "persistence/progress_handler.h"

#include <algorithm>

#include "persistence/save_load.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log.h"

namespace dw {

Ref<ProgressHandler> ProgressHandler::handlerInstance;

void ProgressHandler::Awake() {
    gameObject().scene().DontDestroyOnLoad(gameObject());
    // A handler that finds itself registered carries on; only a different, still living one makes
    // it give way.
    if (ProgressHandler* existing = handlerInstance.Get(); existing && existing != this) {
        gameObject().scene().Destroy(gameObject());
        return;
    }
    handlerInstance = this;
}

void ProgressHandler::OnDestroy() {
    // A duplicate is destroyed while the first handler is still registered, so it must not clear a
    // reference that isn't its own.
    if (handlerInstance.Get() == this) handlerInstance.Reset();
}

ProgressHandler& ProgressHandler::FindOrCreate(Scene& scene) {
    if (GameObject* progress = scene.Find("Progress")) {
        if (auto* handler = progress->GetComponent<ProgressHandler>()) return *handler;
    }
    return scene.CreateObject("Progress").AddComponent<ProgressHandler>();
}

std::shared_ptr<MapData> ProgressHandler::GetMapsData(std::string_view mapName) const {
    if (!mapData_) return nullptr;
    for (const auto& record : *mapData_) {
        // A record whose name is absent never equals a text, so it can't be found by name.
        if (record && record->GetMapName() == mapName) return record;
    }
    return nullptr;
}

std::shared_ptr<MapProgressData> ProgressHandler::GetMapsProgressData(std::string_view mapName) {
    mapData_ = SaveLoad::LoadMapData();
    std::shared_ptr<MapData> record = GetMapsData(mapName);
    if (!record || !record->GetMapProgressData()) return nullptr;
    // The pointer aims at the match inside the record but shares ownership of the record. It stays
    // usable after the list is replaced, but not after the record's match is dropped.
    return std::shared_ptr<MapProgressData>(record, record->GetMapProgressData());
}

int32_t ProgressHandler::GetMapsHighScore(std::string_view mapName) const {
    const std::shared_ptr<MapData> record = GetMapsData(mapName);
    return record ? record->GetHighScore() : -1;
}

// Example: the stored record has score 500 and was won on hard, the new one has 300 and was won on
// medium. The new record ends up with 500, hard and won.
void ProgressHandler::OverwriteMapSave(std::shared_ptr<MapData> currentMapData) {
    if (!currentMapData) return;
    if (!mapData_) {
        mapData_.emplace();
        mapData_->push_back(std::move(currentMapData));
        Save();
        return;
    }
    MapData& current = *currentMapData;
    const auto stored = std::find_if(mapData_->begin(), mapData_->end(), [&](const auto& record) {
        return record && record->GetMapName() == current.GetMapName();
    });
    if (stored != mapData_->end()) {
        // Read first: `stored` may be the very record being stored again.
        const int32_t storedScore = (*stored)->GetHighScore();
        const bool storedWon = (*stored)->GetMapWon();
        const NullableString storedDifficulty = (*stored)->GetDifficultyWon();
        if (storedScore > current.GetHighScore()) current.SetHighScore(storedScore);
        if (!current.GetMapWon()) {
            current.SetDiffficultyWon(storedDifficulty);
        } else {
            Log("map.GetDifficultyWon() " + storedDifficulty.value_or("") +
                "currentMapData.GetDifficultyWon() " + current.GetDifficultyWon().value_or(""));
            if (storedDifficulty && current.GetDifficultyWon() &&
                DifficultyToNumber(storedDifficulty) >
                    DifficultyToNumber(current.GetDifficultyWon())) {
                current.SetDiffficultyWon(storedDifficulty);
            }
        }
        // This must follow the choice of difficulty, which depends on whether the new match itself
        // was won. Set earlier, a lost match with no won difficulty of its own would skip the copy
        // above and lose the stored one.
        if (storedWon) current.SetMapWon(true);
        // Erasing is safe for `current` even when it is the stored record, because currentMapData
        // still owns it.
        mapData_->erase(stored);
    }
    mapData_->push_back(std::move(currentMapData));
    Save();
}

void ProgressHandler::DeleteMapSave(std::string_view mapName) {
    if (!mapData_) return;
    for (const auto& record : *mapData_) {
        if (record && record->GetMapName() == mapName) record->SetMapProgressData(std::nullopt);
    }
    Save();
}

void ProgressHandler::SaveSurvivalData(std::shared_ptr<MapData> data) {
    if (!data) return;
    if (!mapData_) mapData_.emplace();
    mapData_->push_back(std::move(data));
    Save();
}

bool ProgressHandler::Save() {
    if (!mapData_) return false;
    return SaveLoad::SaveMapData(*mapData_);
}

}  // namespace dw
