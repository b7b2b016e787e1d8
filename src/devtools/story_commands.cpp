/*
 * Gives match scripts their view of the loading screen and the intro or ending: finding their
 * buttons, reporting loading and skipping a playing intro. Nothing is kept between calls; each
 * looks up the live objects again.
 */
#include "devtools/story_commands.h"

#include "frontend/intro_manager.h"
#include "frontend/loading_screen.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"

namespace dw::story_commands {

bool Known(const std::string& name) {
    return name == "continueButton" || name == "skipButton";
}

Button* Find(Engine& engine, const std::string& name) {
    if (name == "continueButton") {
        LoadingScreen* screen = LoadingScreen::Instance();
        // A screen that exists but is not waiting for a press also gives nullptr, so the button is
        // found only while pressing it means something.
        return screen && screen->waitingForPress() ? screen->continueButton.Get() : nullptr;
    }
    if (name == "skipButton") {
        IntroManager* story = IntroManager::FindSkippable(engine.scene());
        return story ? story->skipButton.Get() : nullptr;
    }
    return nullptr;
}

void AddState(nlohmann::ordered_json& state) {
    if (LoadingScreen* screen = LoadingScreen::Instance(); screen && screen->showing())
        state["loading"] = true;
}

bool SceneLoading() {
    LoadingScreen* screen = LoadingScreen::Instance();
    return screen && screen->loading();
}

void SkipPlayingIntro(Engine& engine) {
    if (IntroManager* intro = IntroManager::FindPlayingIntro(engine.scene())) intro->Skip();
}

}  // namespace dw::story_commands
