#pragma once
// Runs the numbered rounds of a map. Beside the match controller on "MainController": reads the
// map's round list (one script per round), and when a round starts runs its script as a timed
// routine that spawns enemies in groups and pauses between them. When the script has run out
// it checks every second for enemies; the first check that finds none ends the round.
//
// The round list comes from the resources folder, which a player may have changed: a list that
// is missing, empty or holds malformed lines is reported in the log when the map opens (file,
// line and token), and a round without a playable script ends at its first check.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace dw {

class GameController;
class RoundInfo;

class RoundController : public Component {
  public:
    std::vector<std::string> lines;
    std::vector<std::string> parsedLines;
    std::string txt;
    Ref<GameController> gameController;
    int roundNumber = 1;
    bool isSpawningEnemies = false;
    bool storm = false;
    Ref<GameObject> debugController;
    Ref<RoundInfo> roundInfo;

    void Start() override;

    // The round-list resource a map reads: the later maps have their own.
    static std::string RoundListResourceFor(std::string_view mapName);

    void StartRound(const std::optional<std::string>& roundDefinition = std::nullopt);
    void StartChallengeRound(const std::string& roundDefinition);
    Routine ParseRound(std::string round);
    void SpawnEnemyOfType(char c);
    void CheckForEnemies();
    void StopRoundFromDebug();
    void ShowFirstRoundInfo();
    int GetRoundNumber() const { return roundNumber; }

  private:
    // Starts the round routine on `script`; a malformed script is logged as `source` ("round 12
    // (rounds.txt line 12)") and plays nothing.
    void StartRoundRoutine(std::string script, const std::string& source);
    RoundInfo* Info() const;
    void ReportFaults(const std::vector<std::string>& faults);
    RoutineHandle roundRoutine_;
    std::string roundListFile_ = "rounds.txt";
};

}  // namespace dw
