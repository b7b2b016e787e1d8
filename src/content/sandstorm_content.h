#pragma once
// The sandstorm's scene content: its button in the shop's sandstorm slot (price, free count,
// the mark of a storm already used this round, the survival cool-down clock), the sand-coloured
// tint over the map with its enter and "Exit" animations, the sand blown across the map and the
// wind's sound on the match's storm sound player.

namespace dw {

class GameController;
class Scene;
class UI;

// Under the scene's "HUD" and "Shop" objects, made before, and on `gc.sandstormSoundPlayer`.
void BuildSandstorm(Scene& scene, GameController& gc, UI& ui);

}  // namespace dw
