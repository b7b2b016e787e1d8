#pragma once
// A headless game with one interface canvas and an event system, and helpers that build
// widgets at canvas rectangles and drive the pointer. The screen is 1920x1080, so canvas and
// screen coordinates agree unless a test changes the screen size.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "testkit/headless_game.h"

namespace dw::testing {

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        canvas = &game.Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        GameObject& es = game.Create("EventSystem");
        events = &es.AddComponent<EventSystem>();
    }

    // An object with a rectangle at `r` (canvas units, lower left corner and size) relative to
    // the parent's lower left corner.
    GameObject& Box(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject& o = game.scene().CreateObject(name, parent ? parent : canvas);
        auto& rt = o.AddComponent<RectTransform>();
        rt.Place({0, 0}, {r.width, r.height}, {r.x, r.y}, {0, 0});
        return o;
    }
    Image& Panel(const std::string& name, Rect r, GameObject* parent = nullptr) {
        return Box(name, r, parent).AddComponent<Image>();
    }
    Button& MakeButton(const std::string& name, Rect r, int* clicks, GameObject* parent = nullptr) {
        GameObject& o = Box(name, r, parent);
        o.AddComponent<Image>();
        Button& b = o.AddComponent<Button>();
        if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Pointer moves and presses in canvas units, each followed by one frame.
    void MoveTo(Vector2 canvasPoint) {
        game.input().MouseMove(CanvasToScreen(canvasPoint));
        game.Frame();
    }
    void Down(Vector2 canvasPoint) {
        game.input().MouseMove(CanvasToScreen(canvasPoint));
        game.input().MouseButton(0, true);
        game.Frame();
    }
    void Up(Vector2 canvasPoint) {
        game.input().MouseMove(CanvasToScreen(canvasPoint));
        game.input().MouseButton(0, false);
        game.Frame();
    }
    void Click(Vector2 canvasPoint) {
        Down(canvasPoint);
        Up(canvasPoint);
    }
    // A press at `from`, moves in `steps` frames to `to`, release there.
    void DragTo(Vector2 from, Vector2 to, int steps = 5) {
        Down(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }

    HeadlessGame game;
    GameObject* canvas = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace dw::testing
