#pragma once
// Pointer events of interface controls. A component that wants them derives from
// PointerHandler as well as Component, overrides the moments it needs and says which ones in
// handledPointerEvents(). The event system sends each event to the nearest handler of that
// event on the object under the pointer or its ancestors (enter and exit to every handler on
// the objects the pointer came into or left).
//
// One press: down goes to the handler under the pointer; up goes to the same handler wherever
// the pointer is then; click follows up when the pointer is released over the object whose
// handler took the press. A drag begins once the pointer has moved kDragThreshold canvas units
// from where it was pressed (at once for handlers that ask for kImmediateDrag); when the drag
// handler is not the press handler (a button in a scrolling list), the press is released at
// that moment and no click follows.

#include "platform/core/math.h"

namespace dw {

class GameObject;

struct PointerEventData {
    Vector2 position;       // canvas units
    Vector2 delta;          // movement since the last frame, canvas units
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;    // wheel movement (y: 0.1 per notch, positive away from the player)
    int button = 0;
    bool dragging = false;
};

namespace PointerEvents {
inline constexpr unsigned kDown = 1u << 0;
inline constexpr unsigned kUp = 1u << 1;
inline constexpr unsigned kEnter = 1u << 2;
inline constexpr unsigned kExit = 1u << 3;
inline constexpr unsigned kClick = 1u << 4;
inline constexpr unsigned kBeginDrag = 1u << 5;
inline constexpr unsigned kDrag = 1u << 6;
inline constexpr unsigned kEndDrag = 1u << 7;
inline constexpr unsigned kScroll = 1u << 8;
inline constexpr unsigned kImmediateDrag = 1u << 9;  // a flag, not an event: no threshold
inline constexpr unsigned kPress = kDown | kUp | kEnter | kExit | kClick;
inline constexpr unsigned kDragAll = kBeginDrag | kDrag | kEndDrag;
}  // namespace PointerEvents

class PointerHandler {
  public:
    static constexpr float kDragThreshold = 10.0f;

    virtual ~PointerHandler() = default;

    // Which events this handler takes (PointerEvents bits).
    virtual unsigned handledPointerEvents() const { return PointerEvents::kPress; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
};

}  // namespace dw
