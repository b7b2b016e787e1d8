#pragma once
// The loading screen that opens a chosen map. For now it opens the scene at once; it lives on
// the object "LoadingScreen" of the main menu.

#include <string>

#include "platform/core/component.h"

namespace dw {

class LoadingScreen : public Component {
  public:
    // Opens the scene of that name (a map, or the main menu).
    void StartScene(const std::string& sceneName);
};

}  // namespace dw
