#pragma once
// Keeps parts of a layout in step with another object: `whileShown` is shown exactly while
// `source` is, `whileHidden` exactly while it is not. For layouts that change with a mode whose
// controls are shown by the match (the sandbox's round box grows with its round buttons).

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace dw {

class ShownWith : public Component {
  public:
    Ref<GameObject> source, whileShown, whileHidden;

    void LateUpdate() override {
        bool shown = source && source->activeSelf();
        if (GameObject* o = whileShown.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
        if (GameObject* o = whileHidden.Get(); o && o->activeSelf() == shown) o->SetActive(!shown);
    }
};

}  // namespace dw
