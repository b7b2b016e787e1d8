#pragma once
// The intro at start-up and the ending ("outro") after the last map: a sequence of steps shown
// one at a time. Each step carries an IntroTimer; the step's animation calls NotifyEvent at its
// end to move on, and an early step's animation calls EnableSkipButton to offer the skip.
//
// The intro has steps 0 to 12: the end of step 11 ends it and leaves step 12 (the last picture
// dissolving into the title screen) showing; skipping jumps to step 12 as well. The ending has
// steps 0 to 3, ends at the end of step 3 and then resets itself to step 0, so it can be played
// again from the title screen.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace dw {

class Button;
class MainMenu;
class Scene;

// The last map of the journey: its first won campaign match plays the ending in the menu.
inline constexpr const char* kFinalMapName = "Treasury";

class IntroManager : public Component {
  public:
    static constexpr int kIntroLastStep = 11;   // its end ends the intro
    static constexpr int kIntroFinalStep = 12;  // left showing after the intro
    static constexpr int kOutroLastStep = 3;
    static constexpr float kLogoBlockerSeconds = 0.1f;

    std::vector<Ref<GameObject>> scenes;  // the steps
    int current = 0;
    bool outro = false;
    Ref<Button> skipButton;
    Ref<GameObject> skipText;
    Ref<MainMenu> mainMenu;
    Ref<GameObject> outroLogoBlocker;

    void Start() override;

    // Moves the sequence on by one step; ends it after its last step.
    void Notify();
    // What the skip button does: ends the sequence at once.
    void Skip();
    void ExitOutro();
    void ResetOutro();
    void DisableLogoBlocker();

    // The intro or ending of the scene that is playing with its skip button offered, or null.
    static IntroManager* FindSkippable(Scene& scene);
    // The intro of the scene while it plays (its manager's object shown), or null.
    static IntroManager* FindPlayingIntro(Scene& scene);

  private:
    void ShowStep(int step, bool shown);
    bool skipBound_ = false;
};

// On every step of a sequence: the calls the step's animation makes.
class IntroTimer : public Component {
  public:
    Ref<IntroManager> introManager;

    // Replays the step's animation from its start each time the step is shown.
    void OnEnable() override;
    void NotifyEvent();
    void EnableSkipButton();
};

}  // namespace dw
