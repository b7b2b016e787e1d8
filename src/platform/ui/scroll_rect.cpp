#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"

namespace dw {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& view, Rect& box) const {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    if (!v || !c) return false;
    view = v->WorldRect();
    box = c->WorldRect();
    return true;
}

void ScrollRect::MoveContent(Vector2 canvasDelta) {
    RectTransform* c = content.Get();
    if (!c || (canvasDelta.x == 0 && canvasDelta.y == 0)) return;
    // Canvas units to the content's own placement units (its parent's scale).
    Vector2 k{1, 1};
    if (Transform* p = c->transform().parent()) k = FrameOf(p->gameObject()).toCanvas.Scale();
    if (k.x == 0 || k.y == 0) return;
    c->anchoredPosition = c->anchoredPosition + Vector2{canvasDelta.x / k.x, canvasDelta.y / k.y};
    c->LayoutChanged();
    onValueChanged.Invoke(normalizedPosition());
}

namespace {
// Offset along one axis that brings [lo, lo+size] inside [vlo, vlo+vsize]; a box smaller
// than the view is aligned to `alignHigh` (top) or to the low end (left).
float Fit(float lo, float size, float vlo, float vsize, bool alignHigh) {
    if (size <= vsize) return alignHigh ? (vlo + vsize) - (lo + size) : vlo - lo;
    if (lo > vlo) return vlo - lo;
    if (lo + size < vlo + vsize) return (vlo + vsize) - (lo + size);
    return 0;
}
}  // namespace

void ScrollRect::Clamp() {
    Rect view, box;
    if (!Bounds(view, box)) return;
    Vector2 d{};
    if (horizontal) d.x = Fit(box.x, box.width, view.x, view.width, false);
    if (vertical) d.y = Fit(box.y, box.height, view.y, view.height, true);
    if (std::fabs(d.x) > 1e-3f || std::fabs(d.y) > 1e-3f) MoveContent(d);
}

void ScrollRect::ScrollBy(Vector2 delta) {
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    MoveContent(delta);
    Clamp();
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect view, box;
    if (!Bounds(view, box) || box.height <= view.height) return 0;
    // Content moved up (showing its lower part) reads towards 0.
    return mathf::Clamp01((view.y - box.y) / (box.height - view.height));
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect view, box;
    if (!Bounds(view, box) || box.width <= view.width) return 0;
    return mathf::Clamp01((view.x - box.x) / (box.width - view.width));
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    Rect view, box;
    if (!Bounds(view, box) || box.height <= view.height) return;
    float wantY = view.y - mathf::Clamp01(v) * (box.height - view.height);
    MoveContent({0, wantY - box.y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    Rect view, box;
    if (!Bounds(view, box) || box.width <= view.width) return;
    float wantX = view.x - mathf::Clamp01(v) * (box.width - view.width);
    MoveContent({wantX - box.x, 0});
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c || e.button != 0) return;
    dragging_ = true;
    Rect box = c->WorldRect();
    dragStartContent_ = {box.x, box.y};
    // From where the press began, so the content stays under the finger past the threshold.
    dragStartPointer_ = e.pressPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!dragging_ || !c) return;
    Vector2 want = dragStartContent_ + (e.position - dragStartPointer_);
    Rect box = c->WorldRect();
    Vector2 d = want - Vector2{box.x, box.y};
    ScrollBy(d);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    float notches = e.scrollDelta.y / InputState::kWheelNotch;
    if (notches == 0) return;
    // Turning the wheel away from the player shows what lies above (or to the left).
    if (vertical) {
        ScrollBy({0, -notches * scrollSensitivity});
    } else if (horizontal) {
        ScrollBy({notches * scrollSensitivity, 0});
    }
}

}  // namespace dw
