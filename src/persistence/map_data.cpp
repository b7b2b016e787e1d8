#include "persistence/map_data.h"

namespace dw {

MapData::MapData(std::string mapName) : mapName(std::move(mapName)) {}

MapData::MapData(std::string mapName, bool mapWon, bool mapFinished, NullableString difficulty,
                 int32_t highScore, std::optional<MapProgressData> mapProgressData)
    : mapName(std::move(mapName)),
      mapWon(mapWon),
      mapFinished(mapFinished),
      currentDifficulty(difficulty),
      difficultyWon(mapWon ? std::move(difficulty) : std::nullopt),
      highScore(highScore > 0 ? highScore : 0),
      mapProgressData(std::move(mapProgressData)) {}

void MapData::SetChallengeWon(int32_t id) {
    if (!wonChallengeIds) wonChallengeIds.emplace();
    wonChallengeIds->insert(id);
}

int MapData::DifficultyToNumber(std::optional<std::string_view> difficulty) {
    if (difficulty == "medium") return 1;
    if (difficulty == "hard") return 2;
    return 0;
}

}  // namespace dw
