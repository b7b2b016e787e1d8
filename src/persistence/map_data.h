#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/map_progress_data.h"
#include "persistence/nullable_string.h"

namespace dw {

// The progress record of one map: won state, best scores, the saved match in progress and the
// challenges won. Members in stream order: mapName, mapWon, mapFinished, currentDifficulty,
// difficultyWon, highScore, survivalTime, saveSurvivalTime, mapProgressData, wonChallengeIds.
class MapData {
  public:
    // A fresh record: not won, not finished, no difficulties, scores 0, no saved match, no
    // challenges won.
    explicit MapData(std::string mapName);
    // A record built by a match: `difficulty` becomes the current difficulty and, when the map
    // is won, the won difficulty; a high score below 0 is stored as 0.
    MapData(std::string mapName, bool mapWon, bool mapFinished, NullableString difficulty,
            int32_t highScore, std::optional<MapProgressData> mapProgressData);

    const NullableString& GetMapName() const { return mapName_; }
    bool GetMapWon() const { return mapWon_; }
    bool GetMapFinished() const { return mapFinished_; }
    const NullableString& GetCurrentDifficulty() const { return currentDifficulty_; }
    const NullableString& GetDifficultyWon() const { return difficultyWon_; }
    int32_t GetHighScore() const { return highScore_; }
    // The saved match; null when there is none.
    MapProgressData* GetMapProgressData() {
        return mapProgressData_ ? &*mapProgressData_ : nullptr;
    }
    const MapProgressData* GetMapProgressData() const {
        return mapProgressData_ ? &*mapProgressData_ : nullptr;
    }
    // The ids of the challenges won; absent only when a file said so.
    const std::optional<std::set<int32_t>>& GetChallengesWon() const { return wonChallengeIds_; }

    // Replace a member as given, without checks.
    void SetMapWon(bool value) { mapWon_ = value; }
    void SetDiffficultyWon(NullableString difficulty) { difficultyWon_ = std::move(difficulty); }
    void SetHighScore(int32_t score) { highScore_ = score; }
    void SetMapProgressData(std::optional<MapProgressData> data) {
        mapProgressData_ = std::move(data);
    }
    void SetChallengesWon(std::optional<std::set<int32_t>> challenges) {
        wonChallengeIds_ = std::move(challenges);
    }

    // The best survival time on the map, in seconds (0: none).
    void SetSurvivalHighScore(float survivalTime) { this->survivalTime_ = survivalTime; }
    float GetSurvivalHighScore() const { return survivalTime_; }
    // The elapsed time of a saved survival match.
    void SetSurvivalScore(float survivalTime) { saveSurvivalTime_ = survivalTime; }
    float GetSurvivalScore() const { return saveSurvivalTime_; }

    // Adds the id to the challenges won, making the set first if the record has none.
    void SetChallengeWon(int32_t id);

    // "medium" ranks 1, "hard" 2, anything else (including "easy", an absent text and "Hard")
    // 0. Exact, case-sensitive comparison.
    static int DifficultyToNumber(std::optional<std::string_view> difficulty);

    bool operator==(const MapData&) const = default;

  private:
    // The file decoders set every member as the file has it.
    friend class RecordDecoder;
    friend class SaveJson;

    NullableString mapName_;
    bool mapWon_ = false;
    bool mapFinished_ = false;
    NullableString currentDifficulty_;
    NullableString difficultyWon_;
    int32_t highScore_ = 0;
    float survivalTime_ = 0;
    float saveSurvivalTime_ = 0;
    std::optional<MapProgressData> mapProgressData_;
    std::optional<std::set<int32_t>> wonChallengeIds_ = std::set<int32_t>{};
};

// The maps file's content: the records in file order. Records are shared between the list and
// whoever looked one up.
using MapDataList = std::vector<std::shared_ptr<MapData>>;

}  // namespace dw
