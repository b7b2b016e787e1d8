#include "frontend/loading_screen.h"

#include "platform/core/engine.h"

namespace dw {

void LoadingScreen::StartScene(const std::string& sceneName) {
    SceneManager::LoadScene(sceneName);
}

}  // namespace dw
