#pragma once
// The keyboard's part of the match interface: the bindings read at match start, each shop
// item's key on its corner, the hover notes with the numbers of the shop's towers, the key help
// overlay with its button in the pause menu, and the play button's picture while the game
// stands still.

namespace dw {

class GameObject;
class GameController;
class KeyBindings;
class Scene;
class UI;

// A full-screen overlay under `parent` that lists every key of `keys` with what it does; it
// starts hidden, and its backdrop and its "Close" button hide it again. Any screen can show it
// (SetActive(true)): the match's pause menu does, the main menu's options may.
GameObject& BuildKeyHelp(GameObject& parent, const KeyBindings& keys);

// Builds the above into a match whose interface (the canvases "HUD" and "Screens", the shop,
// the pause menu) is built already.
void BuildMatchKeys(Scene& scene, GameController& gc, UI& ui);

}  // namespace dw
