/*
 * Holds one handler for the whole program; installing another replaces the one before.
 */
#include "enemies/kill_credit.h"

namespace dw::kill_credit {

namespace {
AddKillHandler gHandler = nullptr;
}

void SetAddKillHandler(AddKillHandler handler) {
    gHandler = handler;
}

void AddKill(GameObject& source) {
    if (gHandler) gHandler(source);
}

}  // namespace dw::kill_credit
