#pragma once
// Names the enemy of one button of the sandbox panel in the panel's title while the pointer is
// on the button, and puts the title back when it leaves. The button's PressButton calls it.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace dw {

class Text;

class SandboxEnemyNameDisplayer : public Component {
  public:
    std::string enemyName;
    Ref<Text> enemyNameText;
    std::string defaultEnemyText = "Enemies";

    void DisplayEnemyName();
    void DisplayDefaultText();
};

}  // namespace dw
