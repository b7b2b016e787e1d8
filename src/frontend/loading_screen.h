#pragma once
// The loading screen that covers every change of scene. It shows its picture, waits a moment,
// loads the next scene in the background (the new scene replaces the old one behind the
// picture), and then either waits for the player to press something ("Press any button to
// continue") or fades out by itself after a short pause, as the stored setting
// "loadingScreenClickReady" says. All its waits are in real time, so a paused or fast match
// makes no difference.
//
// One instance lives for the whole run: the first survives every scene load; a later one (the
// main menu builds one each time it opens) destroys its own object when it is created. Matches
// find it by the tag "loadingScreen", the main menu by the object name "LoadingScreen".

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace dw {

class Animator;
class Button;
class Scene;
class Text;

// What the screen says while loading and while it waits for a press.
inline constexpr const char* kLoadingText = "Loading";
inline constexpr float kLoadingTextSize = 40;
inline constexpr const char* kPressToContinueText = "Press any button to continue";
inline constexpr float kPressToContinueTextSize = 30;

class LoadingScreen : public Component {
  public:
    static constexpr float kDelayBeforeLoad = 0.5f;    // s of real time before the load starts
    static constexpr float kPauseBeforeHiding = 1.5f;  // s after the load without a press
    static constexpr float kExitSeconds = 1.0f;        // the picture's fade-out

    Ref<GameObject> backround;            // the loading picture; shown while loading or waiting
    Ref<Animator> loadingScreenAnimator;  // the picture's; "triggerLoadingExit" fades it out
    bool waiting = false;                 // a scene is being loaded
    Ref<Button> continueButton;           // shown while the loaded scene waits for a press
    Ref<Text> loadingText;

    // The one surviving instance, or nothing.
    static Ref<LoadingScreen> loadingScreenInstance;
    static LoadingScreen* Instance() { return loadingScreenInstance.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Covers the screen and opens the scene of that name (a map, or "MainMenu"). Ignored while
    // the picture is showing (a load under way, or the screen waiting for a press), and for a
    // scene that does not exist (the picture would never go away).
    void StartScene(const std::string& sceneName);
    // Fades the picture out and hides it.
    void CloseLoadingScreen();

    // The picture is showing (loading, waiting for a press, or fading out).
    bool showing() const;
    // A scene has been asked for and has not replaced the old one yet.
    bool loading() const { return loadRequested_; }
    // The new scene is in place and the screen waits for a press.
    bool waitingForPress() const;

  private:
    Routine LoadingRoutine(std::string sceneName);
    Routine HidingRoutine();

    bool loadRequested_ = false;
    bool hiding_ = false;
};

}  // namespace dw
