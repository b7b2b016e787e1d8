/*
 * Passes a tap on to the interface's CloseOptions, or ignores it while no interface is set.
 */
#include "towers/cancel_menu.h"

#include "ui/ui.h"

namespace dw {

void CancelMenu::OnTapped() {
    if (UI* u = ui_.Get()) u->CloseOptions();
}

}  // namespace dw
