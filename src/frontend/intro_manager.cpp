/*
 * Steps through a picture sequence and hands over to the main menu when it ends. A step's
 * animation calls its IntroTimer, which passes the call to the IntroManager; Notify then swaps the
 * shown step, while Skip cuts the sequence short. The same class plays intro and ending: the intro
 * leaves its final step on screen, and the ending goes through ExitOutro and rewinds.
 */
#include "frontend/intro_manager.h"

#include "frontend/main_menu.h"
#include "platform/application.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"

namespace dw {

void IntroManager::Start() {
    // The flag keeps a repeated Start from adding a second listener, which would run Skip twice
    // per click.
    if (Button* b = skipButton.Get(); b && !skipBound_) {
        b->onClick.AddListener([this] { Skip(); });
        skipBound_ = true;
    }
}

void IntroManager::ShowStep(int step, bool shown) {
    // Steps outside the list are ignored, so callers need no range check of their own.
    if (step >= 0 && static_cast<size_t>(step) < scenes.size())
        SetShown(scenes[static_cast<size_t>(step)], shown);
}

void IntroManager::Notify() {
    if ((outro && current == kOutroLastStep) || (!outro && current == kIntroLastStep)) {
        gameObject().SetActive(false);
        // The ending must return here: ExitOutro has already rewound to step 0, and the code below
        // would move it on to step 1. The intro falls through on purpose, from step 11 to step 12.
        if (outro) {
            ExitOutro();
            return;
        }
        if (MainMenu* menu = mainMenu.Get()) {
            menu->PlayMainMenuButtonAnimations();
            menu->PlayMainMenuMusic();
        }
    }
    ShowStep(current, false);
    ++current;
    ShowStep(current, true);
}

void IntroManager::Skip() {
    gameObject().SetActive(false);
    MainMenu* menu = mainMenu.Get();
    if (menu) menu->PlayMainMenuMusic();
    if (outro) {
        ExitOutro();
        return;
    }
    // The step on screen gives way to the last one, which dissolves into the title.
    ShowStep(current, false);
    current = kIntroFinalStep;
    ShowStep(current, true);
    Application::SetKeepAwake(false);
    if (menu) menu->PlayMainMenuButtonAnimations();
}

void IntroManager::ExitOutro() {
    SetShown(outroLogoBlocker, true);
    Invoke(
        "DisableLogoBlocker", [this] { DisableLogoBlocker(); }, kLogoBlockerSeconds);
    MainMenu* menu = mainMenu.Get();
    if (menu) {
        menu->PlayMainMenuMusic();
        menu->GoBack();
        menu->GoBack();
        SetShown(menu->logo, true);
    }
    // Comes after the menu has been brought back, since it hides the step on screen and rewinds.
    ResetOutro();
    if (menu) {
        menu->PlayMainMenuButtonAnimations();
        SetShown(menu->staticLogo, false);
    }
}

void IntroManager::ResetOutro() {
    // Hiding comes before showing, so that step 0 ends up shown even when it is the current one;
    // current is cleared last because the hiding needs it.
    ShowStep(current, false);
    ShowStep(0, true);
    if (Button* b = skipButton.Get()) b->gameObject().SetActive(false);
    current = 0;
}

void IntroManager::DisableLogoBlocker() {
    if (MainMenu* menu = mainMenu.Get()) {
        SetShown(menu->logo, false);
        SetShown(menu->logo, true);
    }
    SetShown(outroLogoBlocker, false);
}

IntroManager* IntroManager::FindSkippable(Scene& scene) {
    // A button under a hidden parent does not count, even if it is itself switched on.
    for (IntroManager* m : scene.FindObjectsOfType<IntroManager>())
        if (m->skipButton && m->skipButton->gameObject().activeInHierarchy()) return m;
    return nullptr;
}

IntroManager* IntroManager::FindPlayingIntro(Scene& scene) {
    for (IntroManager* m : scene.FindObjectsOfType<IntroManager>())
        if (!m->outro) return m;
    return nullptr;
}

namespace {
// Starts every animation of a step and its figures again from the top.
void ReplayStepAnimations(GameObject& o) {
    // An animator without a current state has nothing to replay, but its children are still
    // visited.
    if (auto* animator = o.GetComponent<Animator>())
        if (!animator->currentState().empty()) animator->Play(animator->currentState());
    for (Transform* child : o.transform().children()) ReplayStepAnimations(child->gameObject());
}
}  // namespace

void IntroTimer::OnEnable() {
    ReplayStepAnimations(gameObject());
}

void IntroTimer::NotifyEvent() {
    if (IntroManager* m = introManager.Get()) m->Notify();
}

void IntroTimer::EnableSkipButton() {
    IntroManager* m = introManager.Get();
    if (!m) return;
    SetShown(m->skipText, true);
    if (Button* b = m->skipButton.Get()) b->gameObject().SetActive(true);
}

}  // namespace dw
