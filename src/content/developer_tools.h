#pragma once
// The developer tools of a map scene: the developer panel and its debug button (only when the
// game runs as the development editor, --editor), and the automatic player's template with its
// tower list and drop rectangle for a match played by it (--ai).

namespace dw {

class Scene;
class GameController;
class UI;

// Whether the map scenes built from now on are played by the automatic player.
void SetMapsPlayedByAutomaticPlayer(bool on);
bool MapsPlayedByAutomaticPlayer();

// Adds the developer tools to a map scene whose interface is built (its canvas "HUD").
void BuildDeveloperTools(Scene& scene, GameController& gc, UI& ui);

}  // namespace dw
