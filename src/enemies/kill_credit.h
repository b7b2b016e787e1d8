#pragma once
// Kill credit from an enemy's burning or poison to the tower that caused it. The enemies know
// the tower only as the scene object they were set alight or poisoned from; the tower module
// installs the handler that finds the tower on that object and calls its AddKill. Without a
// handler a kill is credited to nobody.

namespace dw {

class GameObject;

namespace kill_credit {

using AddKillHandler = void (*)(GameObject& source);

// Installs the handler (nullptr removes it).
void SetAddKillHandler(AddKillHandler handler);
// Credits one kill to the tower on `source`, through the installed handler.
void AddKill(GameObject& source);

}  // namespace kill_credit
}  // namespace dw
