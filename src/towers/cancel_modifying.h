#pragma once
// The tap catcher behind the placed towers, shown while a tower is selected: a tap on the map
// beside the towers deselects the tower and closes the tower menu. It does nothing while a
// tower is in hand or its placement is pending.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace dw {

class GameController;
class UI;

class CancelModifying : public Component {
  public:
    Ref<GameController> gameController;
    Ref<UI> ui;

    void Awake() override;
    void OnTapped() override;
};

}  // namespace dw
