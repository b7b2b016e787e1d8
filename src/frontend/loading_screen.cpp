/*
 * Runs a scene change behind a picture as a coroutine: StartScene shows the picture and starts
 * LoadingRoutine, which waits, loads, and then either leaves the closing to Update, which watches
 * for a press, or runs HidingRoutine itself. The picture's visibility doubles as the busy flag
 * that turns away a second request, and hiding_ keeps CloseLoadingScreen from starting a second
 * fade. The object outlives scene loads, so a routine begun in the old scene can finish in the new
 * one.
 */
#include "frontend/loading_screen.h"

#include "persistence/setting_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace dw {

Ref<LoadingScreen> LoadingScreen::loadingScreenInstance;

namespace {
void ShowLoadingLine(const Ref<Text>& text, const char* line, float size) {
    if (Text* t = text.Get()) {
        t->text = line;
        t->fontSize = size;
    }
}

// Any key or mouse button held this frame; a touch counts as a mouse button.
bool LoadingScreenPressSeen() {
    InputState& in = Engine::Current().input();
    if (in.anyKey() || in.touchCount() > 0) return true;
    for (int b = 0; b < 3; ++b)
        if (in.GetMouseButton(b)) return true;
    return false;
}
}  // namespace

void LoadingScreen::Awake() {
    gameObject().scene().DontDestroyOnLoad(gameObject());
    // A later copy removes itself and leaves the reference alone. OnDestroy compares with this for
    // the same reason: the end of a copy must not clear the entry of the survivor.
    if (LoadingScreen* existing = loadingScreenInstance.Get(); existing && existing != this) {
        gameObject().scene().Destroy(gameObject());
        return;
    }
    loadingScreenInstance = this;
}

void LoadingScreen::Start() {
    if (!loadingScreenAnimator)
        if (GameObject* picture = backround.Get())
            loadingScreenAnimator = picture->GetComponent<Animator>();
}

void LoadingScreen::OnDestroy() {
    if (loadingScreenInstance.Get() == this) loadingScreenInstance.Reset();
}

bool LoadingScreen::showing() const {
    return Shown(backround);
}

bool LoadingScreen::waitingForPress() const {
    return continueButton && continueButton->gameObject().activeSelf() && showing() && !hiding_;
}

void LoadingScreen::StartScene(const std::string& sceneName) {
    if (showing()) return;
    if (!Engine::SceneRegistered(sceneName)) return;
    SetShown(backround, true);
    if (Animator* a = loadingScreenAnimator.Get()) {
        // A trigger still set from an earlier fade could start the exit at once, so it is cleared
        // before the shown state is forced.
        a->ResetTrigger("triggerLoadingExit");
        a->Play("Shown");
    }
    ShowLoadingLine(loadingText, kLoadingText, kLoadingTextSize);
    loadRequested_ = true;
    StartRoutine(LoadingRoutine(sceneName));
}

// The name is taken by value because the routine goes on after StartScene has returned, when the
// caller's string may be gone.
Routine LoadingScreen::LoadingRoutine(std::string sceneName) {
    co_await WaitRealtime(kDelayBeforeLoad);
    waiting = true;
    std::shared_ptr<AsyncLoad> load = SceneManager::LoadSceneAsync(sceneName);
    while (!load->isDone) co_await NextFrame();
    loadRequested_ = false;
    waiting = false;
    // With the setting on, the routine ends with the picture still up, and Update closes it on a
    // press.
    if (settings::kLoadingScreenClickReady.Get() != 0) {
        if (Button* b = continueButton.Get()) b->gameObject().SetActive(true);
        ShowLoadingLine(loadingText, kPressToContinueText, kPressToContinueTextSize);
        co_return;
    }
    co_await WaitRealtime(kPauseBeforeHiding);
    co_await HidingRoutine();
}

void LoadingScreen::Update() {
    if (waitingForPress() && LoadingScreenPressSeen()) CloseLoadingScreen();
}

void LoadingScreen::CloseLoadingScreen() {
    if (hiding_) return;
    StartRoutine(HidingRoutine());
}

Routine LoadingScreen::HidingRoutine() {
    hiding_ = true;
    if (Button* b = continueButton.Get()) b->gameObject().SetActive(false);
    if (Animator* a = loadingScreenAnimator.Get()) a->SetTrigger("triggerLoadingExit");
    co_await WaitRealtime(kExitSeconds);
    ShowLoadingLine(loadingText, kLoadingText, kLoadingTextSize);
    SetShown(backround, false);
    hiding_ = false;
}

}  // namespace dw
