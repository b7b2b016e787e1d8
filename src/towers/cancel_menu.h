#pragma once
// The tap catcher behind the options menu: a tap beside the menu closes it, once the interface
// has been handed over.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace dw {

class UI;

class CancelMenu : public Component {
  public:
    void SetUi(UI* value) { ui_ = value; }
    void OnTapped() override;

  private:
    Ref<UI> ui_;
};

}  // namespace dw
