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

    const NullableString& GetMapName() const { return mapName; }
    bool GetMapWon() const { return mapWon; }
    bool GetMapFinished() const { return mapFinished; }
    const NullableString& GetCurrentDifficulty() const { return currentDifficulty; }
    const NullableString& GetDifficultyWon() const { return difficultyWon; }
    int32_t GetHighScore() const { return highScore; }
    // The saved match; null when there is none.
    MapProgressData* GetMapProgressData() { return mapProgressData ? &*mapProgressData : nullptr; }
    const MapProgressData* GetMapProgressData() const {
        return mapProgressData ? &*mapProgressData : nullptr;
    }
    // The ids of the challenges won; absent only when a file said so.
    const std::optional<std::set<int32_t>>& GetChallengesWon() const { return wonChallengeIds; }

    // Replace a member as given, without checks.
    void SetMapWon(bool value) { mapWon = value; }
    void SetDiffficultyWon(NullableString difficulty) { difficultyWon = std::move(difficulty); }
    void SetHighScore(int32_t score) { highScore = score; }
    void SetMapProgressData(std::optional<MapProgressData> data) {
        mapProgressData = std::move(data);
    }
    void SetChallengesWon(std::optional<std::set<int32_t>> challenges) {
        wonChallengeIds = std::move(challenges);
    }

    // The best survival time on the map, in seconds (0: none).
    void SetSurvivalHighScore(float survivalTime) { this->survivalTime = survivalTime; }
    float GetSurvivalHighScore() const { return survivalTime; }
    // The elapsed time of a saved survival match.
    void SetSurvivalScore(float survivalTime) { saveSurvivalTime = survivalTime; }
    float GetSurvivalScore() const { return saveSurvivalTime; }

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

    NullableString mapName;
    bool mapWon = false;
    bool mapFinished = false;
    NullableString currentDifficulty;
    NullableString difficultyWon;
    int32_t highScore = 0;
    float survivalTime = 0;
    float saveSurvivalTime = 0;
    std::optional<MapProgressData> mapProgressData;
    std::optional<std::set<int32_t>> wonChallengeIds = std::set<int32_t>{};
};

// The maps file's content: the records in file order. Records are shared between the list and
// whoever looked one up.
using MapDataList = std::vector<std::shared_ptr<MapData>>;

}  // namespace dw
