#pragma once
// The treasure chest of a map scene: the treasure button left of the shop strip with the count
// of unopened treasures, and the chest panel over a dimming backdrop. The panel holds the chest
// picture, the object named "chest" that the flickering items and the prize are made under, the
// prize title, the roll button, the treasure count, the close button and the sandbox's
// add-treasures button. The `Treasure` component sits on the panel.

namespace dw {

class GameController;
class GameObject;
class UI;

// `shopLeft`: the canvas x of the shop strip's left edge.
void BuildChestPanel(GameObject& hud, GameController& gc, UI& ui, float shopLeft);

}  // namespace dw
