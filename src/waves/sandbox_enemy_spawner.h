#pragma once
// One enemy button of the sandbox panel. A press reads the panel's two fields, the number of
// enemies and the seconds between them, and puts that many enemies of the button's kind on the
// road through GameController::SpawnEnemy, one at once and the others that far apart in game
// time. Every press starts a run of its own; several runs go on side by side.
//
// The runs belong to the match controller rather than to the button, so that closing the panel
// (which deactivates the buttons) leaves the enemies already asked for coming.

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace dw {

class GameController;
class InputField;

class SandboxEnemySpawner : public Component {
  public:
    // A press asks for at most this many enemies, and waits at most this long between two, so
    // that a mistyped number cannot start a run that never ends.
    static constexpr int kMaxEnemiesPerPress = 1000;
    static constexpr double kMaxInterval = 3600;

    // The template of the kind spawned; its name is the kind (`enemyType`).
    const Prefab* enemy = nullptr;
    Ref<GameController> gameController;
    Ref<InputField> enemyAmountInputField, enemyIntervalInputField;

    // Finds the match controller on "MainController" unless the builder gave one.
    void Awake() override;

    // The button's press: closes the round-information scroll and starts one spawning run.
    void StartSpawningEnemies();

    // The number of enemies one press asks for with this amount text: the whole number it
    // holds (surrounding blanks and a sign allowed), where anything else, and 0, count as 1;
    // a negative number asks for none; at most kMaxEnemiesPerPress.
    static int EnemyCount(std::string_view amountText);
    // The seconds between two enemies with this interval text: the decimal number it holds,
    // with a decimal comma or point, where anything unreadable or infinite, and 0, count as 1;
    // between 0 and kMaxInterval.
    static double SpawnInterval(std::string_view intervalText);

  private:
    Routine SpawnEnemy();
};

}  // namespace dw
