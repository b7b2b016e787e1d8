#pragma once
// A shop button that buys on press: pressing it takes its tower in hand at once (the drag out
// of the shop is the tower's first drag), releasing it puts the shop title back. A drag that
// starts on it goes to the scroll view around it, if any, as the event system routes drags.
//
// On an enemy button of the sandbox panel it drives the button's name display instead: the
// enemy's name shows in the panel's title while the pointer is on the button or pressing it.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_event.h"

namespace dw {

class TowerSpawner;
class SandboxEnemyNameDisplayer;

class PressButton : public Component, public PointerHandler {
  public:
    // Raised when a press is released over the button (nothing in the game listens).
    static inline Event<> OnClick;

    Ref<TowerSpawner> towerSpawner;
    Ref<SandboxEnemyNameDisplayer> enemyNameDisplayer;
    bool onHover = false;

    void Awake() override;

    void OnPointerDown(const PointerEventData& e) override;
    // Puts the enemy title back only once the pointer has left: it still names the enemy under
    // the pointer.
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
};

}  // namespace dw
