#pragma once
// A scroll view: moves its `content` rectangle inside `viewport` (its own rectangle when none)
// along the enabled axes, by dragging anywhere on it and by the mouse wheel over it, and keeps
// the content inside: content smaller than the viewport sits at its top (or left) edge. Drags
// that start on controls inside the content come here too (a press on a list button followed
// by a drag scrolls the list and does not click). Give the viewport a RectMask2D to clip the
// content to it. The content is expected to be unturned and unscaled relative to the viewport.

#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace dw {

class ScrollRect : public Component, public PointerHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    // Canvas units the content moves per wheel notch.
    float scrollSensitivity = 60;
    // Raised with the normalized position whenever the content moves.
    Event<Vector2> onValueChanged;

    // 0 at the bottom (left) end, 1 at the top (right) end; 0 when nothing can scroll.
    float verticalNormalizedPosition() const;
    float horizontalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    void SetHorizontalNormalizedPosition(float v);
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    // Moves the content by a canvas offset, then clamps.
    void ScrollBy(Vector2 delta);
    // Pulls the content back inside the viewport.
    void Clamp();

    unsigned handledPointerEvents() const override {
        return PointerEvents::kDragAll | PointerEvents::kScroll;
    }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;
    void LateUpdate() override { Clamp(); }

  private:
    RectTransform* View() const;
    // Canvas bounds of the viewport and the content; false when either is missing.
    bool Bounds(Rect& view, Rect& box) const;
    void MoveContent(Vector2 canvasDelta);

    bool dragging_ = false;
    Vector2 dragStartContent_{};
    Vector2 dragStartPointer_{};
};

using ScrollView = ScrollRect;

}  // namespace dw
