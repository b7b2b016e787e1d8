#pragma once
// The endless horde of a survival match. Each enemy line starts at its own time and then spawns
// its kind at an interval that a shrinking pass lowers every `decreaseSpawnDurationInterval`
// seconds, down to the line's floor; beside the lines one round script, the text resource
// "survivalSpawner", runs through the round controller's round routine. Every routine started
// by Begin belongs to this component, so stopping its routines stops the whole horde (the
// match controller does so at a survival defeat).
//
// All times are seconds of game time since the horde began.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace dw {

class GameController;
class RoundController;

class SurvivalSpawner : public Component {
  public:
    // One enemy line.
    struct SurvivalEnemyProperty {
        std::string enemyName;           // the kind spawned (an enemy type)
        float spawnerStartingTime = 0;   // the first spawn
        float spawnerTimeDecrease = 0;   // taken off spawnInterval at each shrinking pass
        float spawnInterval = 1;         // the time between two spawns now; above 0
        float spawnDurationMinimum = 1;  // the floor of spawnInterval
        float stopSpawnerTime = 0;       // the line ends here for good; 0 = never
        bool spawned = false;            // it has spawned; only such lines shrink
    };

    Ref<GameController> gameController;
    Ref<RoundController> roundController;
    std::vector<SurvivalEnemyProperty> enemyProperties;
    float decreaseSpawnDurationInterval = 1;

    // The name of the text resource holding the horde's round script.
    static constexpr std::string_view kScriptResource = "survivalSpawner";

    void Awake() override;

    // Starts the horde: every line's routine, the shrinking pass and the round script of
    // "survivalSpawner"; then the quarries' income, and the match counts as a round in
    // progress. A second call does nothing: the horde runs once per match.
    void Begin();
    bool Begun() const { return begun_; }

    // The horde's round script as shipped, checked: empty when the resource is missing or
    // malformed, with the fault in `fault` ("survivalSpawner.txt: ...").
    static std::string LoadScript(std::string* fault);

  private:
    Routine SpawnLine(std::size_t line);
    Routine DecreaseSpawnDurations();
    void Spawn(const std::string& enemyName);
    bool begun_ = false;
};

}  // namespace dw
