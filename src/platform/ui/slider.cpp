/*
 * Every change of value runs through Set, which clamps it, moves the fill and handle anchors and
 * raises the event. Pointer input takes the opposite way: a canvas point becomes a position along
 * the track, then a 0..1 fraction, then a value. A press decides through offset_ whether the drag
 * that follows is relative to the grabbed point or puts the handle centre under the pointer.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace dw {

namespace {
float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

void Slider::Awake() {
    Selectable::Awake();
    value_ = Clamped(value_);
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // Setting the current value again pulls it into the new range, and listeners hear of it only
    // if that changed it.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::Clamped(float v) const {
    // Sorted because the ends may be given in reverse, and std::clamp requires lo not above hi.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // NaN fails every comparison, so the clamp would let it through.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float c = Clamped(v);
    // Compares after clamping: in a range of 0 to 1 with the value at 1, asking for 5 gives 1
    // again and raises nothing.
    bool changed = c != value_;
    value_ = c;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero below. Reversed ends work: from 10 to 0, a value of 7.5
    // gives -2.5 / -10 = 0.25.
    if (minValue_ == maxValue_) return 0;
    return mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue_ + (maxValue_ - minValue_) * mathf::Clamp01(n));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = Axis();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = fill->anchorMin, hi = fill->anchorMax;
        if (auto* img = fill->gameObject().GetComponent<Image>();
            img && img->type == Image::Type::Filled) {
            img->fillAmount = n;
            // The rectangle spans the whole axis here, as the fill amount alone does the cutting.
            Along(lo, axis) = 0;
            Along(hi, axis) = 1;
        } else if (Reversed()) {
            // The fill grows from the far end: n = 0.25 gives anchors 0.75 to 1.
            Along(lo, axis) = 1 - n;
            Along(hi, axis) = 1;
        } else {
            Along(lo, axis) = 0;
            Along(hi, axis) = n;
        }
        fill->anchorMin = lo;
        fill->anchorMax = hi;
        fill->LayoutChanged();
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = Reversed() ? 1 - n : n;
        Along(handle->anchorMin, axis) = at;
        Along(handle->anchorMax, axis) = at;
        handle->LayoutChanged();
    }
}

// Anchors are fractions of the parent rectangle, so the pointer is measured in the handle's
// parent, or failing that the fill's.
RectTransform* Slider::ClickRect() const {
    for (RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
        if (!part) continue;
        if (Transform* p = part->transform().parent())
            if (auto* rt = p->gameObject().GetComponent<RectTransform>()) return rt;
    }
    return gameObject().GetComponent<RectTransform>();
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable() || e.button != 0) return;
    offset_ = {};
    RectTransform* track = ClickRect();
    RectTransform* handle = handleRect.Get();
    if (track && handle && handle->gameObject().activeInHierarchy() &&
        handle->ContainsCanvasPoint(e.position)) {
        Rect hr = handle->rect();
        // The centre and the pointer are both taken into the track's space, the one UpdateDrag
        // subtracts offset_ in. The early return leaves the value alone until the pointer drags.
        Vector2 centreLocal = track->CanvasToLocal(
            handle->Frame().toCanvas.Apply({hr.x + hr.width * 0.5f, hr.y + hr.height * 0.5f}));
        offset_ = track->CanvasToLocal(e.position) - centreLocal;
        return;
    }
    UpdateDrag(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (!IsInteractable() || e.button != 0) return;
    UpdateDrag(e.position);
}

void Slider::UpdateDrag(Vector2 canvasPoint) {
    RectTransform* track = ClickRect();
    if (!track) return;
    Rect r = track->rect();
    int axis = Axis();
    float extent = axis == 0 ? r.width : r.height;
    if (extent <= 0) return;
    Vector2 local = track->CanvasToLocal(canvasPoint) - offset_;
    // With r.x = -100, a width of 200 and local.x = 50, n is 150 / 200 = 0.75, or 0.25 when
    // reversed. Points past the ends are clamped by SetNormalizedValue.
    float n = (Along(local, axis) - (axis == 0 ? r.x : r.y)) / extent;
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

}  // namespace dw
