#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "persistence/map_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace dw {

class Scene;

// Carries progress and the mode of the next match from the main menu into a map scene and
// back: the in-memory list of map records (in file order) and the sandbox, survival and
// challenge choices. It lives on the object "Progress", which survives scene loads; only the
// first handler survives (a later one destroys its own object at once), so returning to the
// main menu keeps the first handler and its flags. Every change to the maps file goes through
// it: it merges a map's new record into the list and rewrites the file.
//
// Records are looked up by exact, case-sensitive map name; the first in list order wins.
class ProgressHandler : public Component {
  public:
    void Awake() override;
    void OnDestroy() override;

    // The one surviving handler, or null.
    static ProgressHandler* GetInstance() { return handlerInstance.Get(); }
    // The handler on the scene's "Progress" object, creating both when there is none (a map
    // scene opened without the main menu).
    static ProgressHandler& FindOrCreate(Scene& scene);

    void SetMapData(std::optional<MapDataList> mapData) { this->mapData_ = std::move(mapData); }
    const std::optional<MapDataList>& GetAllMapsData() const { return mapData_; }
    // The first record with that name; null when there is none or no list.
    std::shared_ptr<MapData> GetMapsData(std::string_view mapName) const;
    // Re-reads the maps file into the list (absent when there is no file or it is damaged),
    // then gives the saved match of the first record with that name, or null. The match
    // shares ownership of its record.
    std::shared_ptr<MapProgressData> GetMapsProgressData(std::string_view mapName);
    std::shared_ptr<MapProgressData> GetSurvivalMapsProgressData(std::string_view mapName) {
        return GetMapsProgressData(mapName);
    }
    // The high score of the first record with that name; -1 when there is none.
    int32_t GetMapsHighScore(std::string_view mapName) const;

    // Stores one map's record: a better stored high score, won state and won difficulty
    // prevail over the new record's, the old record leaves the list, the new one goes to its
    // end, and the file is written. A null record is ignored.
    void OverwriteMapSave(std::shared_ptr<MapData> currentMapData);
    // Drops the saved match of every record with that name and writes the file; does nothing
    // without a list.
    void DeleteMapSave(std::string_view mapName);
    // Appends the record without merging and writes the file.
    void SaveSurvivalData(std::shared_ptr<MapData> data);
    // Writes the list to the maps file. Without a list nothing is written (an absent list must
    // never replace the player's file) and the result is false.
    bool Save();

    static int DifficultyToNumber(std::optional<std::string_view> difficulty) {
        return MapData::DifficultyToNumber(difficulty);
    }

    void SetSandboxMode(bool value) { sandbox_ = value; }
    bool GetSandboxValue() const { return sandbox_; }
    void SetSurvivalMode(bool value) { survival_ = value; }
    bool GetSurvivalValue() const { return survival_; }
    void SetChallengeId(int32_t id) { challengeId_ = id; }
    int32_t GetChallengeId() const { return challengeId_; }

  private:
    std::optional<MapDataList> mapData_;
    bool sandbox_ = false;
    bool survival_ = false;
    int32_t challengeId_ = 0;  // the main menu sets -1 (none) whenever it starts

    static Ref<ProgressHandler> handlerInstance;
};

}  // namespace dw
