/*
 * Builds map progress records and holds the rules that are more than plain assignment.
 */
#include "persistence/map_data.h"

namespace dw {

MapData::MapData(std::string mapName) : mapName_(std::move(mapName)) {}

// Members are initialised in the order the class declares them, so currentDifficulty_ copies
// `difficulty` before difficultyWon_ moves it away. Swapping the two declarations would leave the
// current difficulty with a moved-from text.
MapData::MapData(std::string mapName, bool mapWon, bool mapFinished, NullableString difficulty,
                 int32_t highScore, std::optional<MapProgressData> mapProgressData)
    : mapName_(std::move(mapName)),
      mapWon_(mapWon),
      mapFinished_(mapFinished),
      currentDifficulty_(difficulty),
      difficultyWon_(mapWon ? std::move(difficulty) : std::nullopt),
      highScore_(highScore > 0 ? highScore : 0),
      mapProgressData_(std::move(mapProgressData)) {}

void MapData::SetChallengeWon(int32_t id) {
    if (!wonChallengeIds_) wonChallengeIds_.emplace();
    wonChallengeIds_->insert(id);
}

int MapData::DifficultyToNumber(std::optional<std::string_view> difficulty) {
    if (difficulty == "medium") return 1;
    if (difficulty == "hard") return 2;
    return 0;
}

}  // namespace dw
