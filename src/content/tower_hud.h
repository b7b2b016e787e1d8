#pragma once
// The towers' part of the in-match interface: the shop buttons of the built kinds (press and
// drag out of the shop), the plain tower menu of the selected tower, the tap catcher that
// deselects, and the tower and projectile templates the match needs.

namespace dw {

class GameController;
class GameObject;
class Scene;
class UI;

// The shop's buttons under `shop`, below its title; the tower menu under `hud`.
void BuildTowerInterface(Scene& scene, GameController& gc, UI& ui, GameObject& hud,
                         GameObject& shop);
// The match's tower templates, and the projectile pools on the scene's pooler (the object
// "ObjectPooler", made before).
void AddTowerContent(Scene& scene, GameController& gc);

}  // namespace dw
