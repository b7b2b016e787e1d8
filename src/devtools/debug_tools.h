#pragma once
// The developer panel: the match controller's `debugTools`, shown and hidden by the in-match
// debug button and built only when the game runs as the development editor (--editor). It
// spawns any enemy, gives a million, starts a mass attack, wipes the enemies without reward,
// ends the round, sets the game clock's speed freely, switches invulnerability, saves and loads
// the match (the survival snapshot in survival) and lets the tester pick the round the next
// round start plays.
//
// Every operation lives here once, as a static function on what it acts on: the panel's
// buttons and the match scripts' developer commands call the same ones, so that a script
// replays what a tester did on the panel. The panel stays wired while hidden.

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "waves/next_round_source.h"

namespace dw {

class Button;
class InputField;
class Toggle;
class Slider;
class Text;
class Scene;
class GameController;
class RoundController;
class ObjectPooler;

class DebugTools : public Component, public NextRoundSource {
  public:
    // What the money button gives: one million.
    static constexpr int kDebugMoney = 1000000;
    // The clock speeds the speed slider spans.
    static constexpr float kMinClockSpeed = 0, kMaxClockSpeed = 20;

    // The enemy buttons, in the order of `kEnemyButtons`.
    Ref<Button> scarredMummyButton, mintMummyButton, armoredMummyButton, ibisButton, skeletonButton,
        goldenSkeletonButton, wagonButton, sandmanButton, darkSandmanButton, skeletonWagonButton,
        stoneManButton, undeadChariotButton, mummyKingButton, anubisButton, khnumButton,
        sobekButton;
    Ref<Button> giveMoney100000, wipeEnemies, endRoundButton, saveGame, loadGame;
    Ref<Button> massAttack;  // may be absent
    Ref<InputField> inputField;
    Ref<Toggle> toggleGodMode;
    Ref<Slider> slider;
    Ref<Text> sliderText;
    Ref<GameController> gameController;
    Ref<RoundController> roundController;
    Ref<ObjectPooler> pooler;

    struct ButtonField {
        const char* name;
        Ref<Button> DebugTools::*button;
    };
    // An enemy button and the kind it spawns.
    struct EnemyButtonField {
        ButtonField field;
        const char* enemyType;
    };
    static const EnemyButtonField kEnemyButtons[16];
    // Every button field, the enemy buttons first.
    static const ButtonField kButtons[22];

    // Whether NAME is a button field of the panel; the button of that field on the running
    // match's panel, or nullptr (no panel, or no such button).
    static bool KnownButton(std::string_view name);
    static Button* FindButton(Scene& scene, std::string_view name);
    // The panel of the running match, or nullptr.
    static DebugTools* Find(Scene& scene);

    // Finds the controller, the round controller and the pool, and wires the controls.
    void Start() override;

    void SaveSurvival();
    void LoadSurvival();
    void DebugSave();
    void DebugLoad();
    void EndRound();
    void ToggleChanged(const Toggle& toggle);
    // The slider's value becomes the clock's speed; `sliderText` shows it.
    void ChangeTimeScale();
    void DestroyAllEnemies();
    // The round field's text as a round number (1 to 100); 0 when it is empty, not a whole
    // number or outside the rounds.
    int GetInputFieldRound() const override;

    // The operations, for the panel and the match scripts alike.
    // The panel's money: GiveMoney(kDebugMoney), counted as money earned.
    static void GiveDebugMoney(GameController& gc);
    // Starts the controller's mass attack (on the controller, so hiding the panel stops nothing).
    static void StartMassAttack(GameController& gc);
    // Every enemy on the map back to the pool of its kind: no reward, no kill. An enemy without
    // a pool to go to is removed.
    static void DestroyAllEnemies(Scene& scene);
    static void EndRound(RoundController& rounds);
    // The game clock's speed, whatever the play button's speed (`timeScale`) says; clamped to
    // the slider's span.
    static void SetClockSpeed(float speed);
    // The save button: the survival snapshot in survival, the match otherwise.
    static void DebugSave(GameController& gc);
    // The load button: the survival replay in survival (run by the controller), the saved match
    // otherwise.
    static void DebugLoad(GameController& gc);
    // The survival replay of the stored snapshot, run by the controller.
    static void LoadSurvival(GameController& gc);
    // A round field's text read as a round: see GetInputFieldRound.
    static int RoundFromText(const std::string& text);
    // The speed slider's text.
    static std::string ClockSpeedText(float speed);

    // Wires the controls to the operations, once. The scene builder calls it with the scene
    // references set, so that the panel works before it is first shown (a hidden object gets
    // no first frame); Start calls it too.
    void Wire();

  private:
    bool wired_ = false;
};

}  // namespace dw
