#pragma once
// The towers' part of the in-match interface: the shop buttons of the built kinds (press and
// drag out of the shop), the plain tower menu of the selected tower, the tap catcher that
// deselects, and the tower and projectile templates the match needs.

#include <string>

#include "platform/core/ref.h"

namespace dw {

class GameController;
class GameObject;
class Scene;
class Text;
class UI;

// The size of an item's picture in the shop's grid, at the top of its cell.
inline constexpr float kShopIcon = 74;
// The cell of one shop item in its slot of the grid (two columns of six rows under `shop`'s
// title), for the item's picture.
GameObject& ShopCell(GameObject& shop, int slot, std::string name);
// The item's price text below its picture and its free count on the picture's corner (hidden
// until the match shows a free count), made after the picture so that they are drawn over it.
void ShopTexts(GameObject& cell, Ref<Text>& price, Ref<Text>& freeCount);

// The shop's buttons under `shop`, below its title; the tower menu under `hud`.
void BuildTowerInterface(Scene& scene, GameController& gc, UI& ui, GameObject& hud,
                         GameObject& shop);
// The match's tower templates, and the projectile pools on the scene's pooler (the object
// "ObjectPooler", made before).
void AddTowerContent(Scene& scene, GameController& gc);

}  // namespace dw
