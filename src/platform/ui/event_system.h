#pragma once
// Routes the pointer and the keyboard to the interface, once per scene, every frame.
//
// The pointer is the first touch while there is one, else the mouse with its primary button.
// Each frame the topmost raycast-target graphic under it is found (reverse drawing order); the
// events then go to the nearest handler on that object or its ancestors (see PointerHandler):
// enter and exit as the pointer moves between objects, down, up and click for a press, begin
// drag, drag and end drag while it moves pressed, the wheel to the scroll handler under it.
// Typed text and editing keys go to the focused input field; a press anywhere but on it takes
// its focus away.
//
// A press that no graphic catches goes to the world instead: the front-most collider under
// the pointer gets its tapped moment (TapWorld). A press on any graphic, even one of a
// control that is not interactable or a bare panel, never reaches the world.
//
// There is a pointer once the mouse has reported a position or a button, or while a finger
// touches. The interface is hit-tested only when there is one and it moved, was pressed or
// released, scrolled, or the interface's layout changed under it (Scene::interfaceLayout), so
// a frame in which nothing of that happens (a headless run without a pointer, a paused match
// under a resting mouse) costs no hit test; hover stays what a hit test would find.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/raycaster.h"

namespace dw {

class InputField;
class Graphic;

class EventSystem : public Component {
  public:
    EventSystem();
    ~EventSystem() override;

    // The first active, enabled event system of the current scene, or nullptr.
    static EventSystem* current();

    // Whether the pointer was over an interface graphic at the last update.
    bool IsPointerOverGameObject() const { return static_cast<bool>(hovered_); }
    GameObject* hoveredObject() const { return hovered_.Get(); }
    InputField* focusedInputField() const;
    // Gives the keyboard focus to a field (nullptr: to none), ending the previous field's edit.
    void SetFocus(InputField* field);

    void Update() override;
    void OnDisable() override;

  private:
    using Call = void (PointerHandler::*)(const PointerEventData&);
    // Nearest object from `from` upwards with an active handler of the event, or nullptr.
    static GameObject* FindHandlerObject(GameObject* from, unsigned event);
    static bool HasFlag(GameObject* o, unsigned flag);
    // Sends the event to every active handler of it on the object.
    static void Send(GameObject* o, unsigned event, Call call, const PointerEventData& e);
    void UpdateHover(GameObject* over, const PointerEventData& e);
    void Press(GameObject* over, PointerEventData& e, Vector2 screen);
    void Move(PointerEventData& e);
    void Release(GameObject* over, PointerEventData& e);
    // The topmost graphic under the canvas point.
    Graphic* HitTest(Vector2 canvasPoint);

    Ref<GameObject> hovered_;
    std::vector<Ref<GameObject>> entered_;  // got enter and not yet exit, deepest first
    Ref<GameObject> press_, click_, drag_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool clickEligible_ = false;
    Vector2 pressPosition_{};
    Vector2 lastPosition_{};
    bool hasLastPosition_ = false;
    uint64_t layoutSeen_ = 0;  // the interface layout of the last hit test
    CanvasRaycaster raycaster_;
    Ref<Component> focused_;
};

}  // namespace dw
