#pragma once
// The sandbox's own interface: the enemy panel beside the shop with its toggle button, and the
// guide page with its button in the pause menu. Both are built in every map scene; the match
// shows the toggle button only in sandbox, and the pause menu hides the guide's button
// elsewhere.

namespace dw {

class GameController;
class GameObject;
class UI;

// The toggle button (hidden) and the enemy panel (closed) under the canvas `hud`: one button
// per enemy kind, which spawns that kind, and the fields of the amount and the interval.
// `shopLeft` is the canvas x where the shop strip starts.
void BuildSandboxEnemyPanel(GameObject& hud, GameController& gc, UI& ui, float shopLeft);

// The guide page (hidden) under the canvas `screens`, and its button in the pause menu
// `optionsMenu`, in the row of the hints switch.
void BuildSandboxGuide(GameObject& screens, GameObject& optionsMenu, GameController& gc, UI& ui);

}  // namespace dw
