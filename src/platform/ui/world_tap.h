#pragma once
// Taps that no interface control took reach the world: the front-most collider under the
// pointer gets its object's tapped moment. Front-most is the greater (sortingLayer,
// sortingOrder) of the first renderer on the collider's object (0, 0 without one), ties going
// to the later-created collider, which is drawn on top. So a tower in front of the full-map tap
// catcher behind it gets the tap and the catcher does not.

#include "platform/core/math.h"

namespace dw {

class Engine;
class GameObject;

// The object a tap at the world point reaches, or nullptr.
GameObject* FrontMostTapTarget(Vector2 worldPoint);
// Converts the screen point through the main camera and delivers the tap; false when there is
// no camera or nothing under the point.
bool TapWorld(Engine& engine, Vector2 screenPoint);

}  // namespace dw
