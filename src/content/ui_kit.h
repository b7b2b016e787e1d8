#pragma once
// Small builders for interface objects, so that scene layouts read as layouts. Positions and
// sizes are in units of the 1920x1080 reference canvas; `anchor` is the point of the parent
// the object is pinned to ({0,0} lower left, {1,1} upper right) and the object's own pivot.

#include <string>

#include "platform/core/game_object.h"
#include "platform/render/painter.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace dw::kit {

// The game's interface colours.
inline constexpr Color kInk = Color::Rgb(43, 29, 18);
inline constexpr Color kSand = Color::Rgb(240, 220, 170);
inline constexpr Color kParchment = Color::Rgb(250, 238, 205);
inline constexpr Color kBronze = Color::Rgb(176, 122, 59);
inline constexpr Color kTurquoise = Color::Rgb(43, 181, 168);
inline constexpr Color kDim = Color::Rgb(20, 12, 6, 150);

GameObject& CanvasRoot(Scene& scene, std::string name, int sortingOrder);
// A plain object with a rectangle and no picture, for grouping.
GameObject& Group(GameObject& parent, std::string name, Vector2 anchor, Vector2 size,
                  Vector2 position = {});
GameObject& Panel(GameObject& parent, std::string name, Vector2 anchor, Vector2 size,
                  Vector2 position, Sprite sprite = {"ui/panel"}, Color color = Color::White());
// A rectangle stretched over the whole parent.
GameObject& Cover(GameObject& parent, std::string name, Color color);
Text& Label(GameObject& parent, std::string name, std::string text, float fontSize, Vector2 anchor,
            Vector2 size, Vector2 position = {}, TextAlign align = TextAlign::MiddleCenter,
            Color color = kInk, bool bold = false);
Image& Picture(GameObject& parent, std::string name, Sprite sprite, Vector2 anchor, Vector2 size,
               Vector2 position = {});
// A button with the game's button pictures and a centred label.
Button& TextButton(GameObject& parent, std::string name, std::string label, Vector2 anchor,
                   Vector2 size, Vector2 position = {}, float fontSize = 34);
// A button showing only a picture.
Button& IconButton(GameObject& parent, std::string name, Sprite icon, Vector2 anchor, Vector2 size,
                   Vector2 position = {});
// A horizontal slider from 0 to 1 with a turquoise fill and a round handle.
Slider& MakeSlider(GameObject& parent, std::string name, Vector2 anchor, Vector2 size,
                   Vector2 position = {});
// A full-screen button that dims what is behind a modal panel and catches stray presses.
Button& Backdrop(GameObject& parent, std::string name);

}  // namespace dw::kit
