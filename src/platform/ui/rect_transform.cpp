/*
 * Works out where interface rectangles lie on the canvas. Frame obtains the enclosing frame
 * through ParentFrame, which calls the ancestor's Frame in turn until a root canvas or the top of
 * the tree yields the full canvas. Each level lays its rectangle out in the parent's local
 * rectangle and multiplies its map onto the parent's. Bounds, hit tests and point conversion
 * derive from that result, which is recomputed on each call, while the offset setters rewrite
 * position and size and notify the scene.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"

namespace dw {

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 1e30f, 1e30f};
    // Inverts the linear part, then runs the negated offset through it. With scale 2 and tx 10, ia
    // is 0.5 and the new tx is -5, so canvas x 14 maps back to 2.
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Vector2 Affine2::Scale() const {
    return {std::hypot(a, b), std::hypot(c, d)};
}

float Affine2::RotationDegrees() const {
    // A mirrored but unturned map has a negative a, for which atan2 would report 180 degrees.
    if (AxisAligned()) return 0;
    return std::atan2(b, a) * kRad2Deg;
}

Rect RectFrame::CanvasBounds() const {
    Vector2 corners[4] = {{local.x, local.y},
                          {local.x + local.width, local.y},
                          {local.x, local.y + local.height},
                          {local.x + local.width, local.y + local.height}};
    // Turning or mirroring can make any corner the extreme one, so all four are mapped.
    Vector2 lo = toCanvas.Apply(corners[0]), hi = lo;
    for (Vector2 c : corners) {
        Vector2 p = toCanvas.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectFrame::ScaledRect(Vector2 pivot) const {
    Vector2 s = toCanvas.Scale();
    if (toCanvas.AxisAligned()) {
        // Exact, and keeps mirrored (negative) scales out of the painter's way.
        return CanvasBounds();
    }
    float w = local.width * s.x, h = local.height * s.y;
    // The pivot of the picture rectangle lands on the canvas point of the local pivot.
    Vector2 localPivot{local.x + pivot.x * local.width, local.y + pivot.y * local.height};
    Vector2 p = toCanvas.Apply(localPivot);
    return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

bool RectFrame::Contains(Vector2 canvasPoint) const {
    // Testing in local space follows the turned rectangle itself, not its larger canvas bounds.
    Vector2 l = toCanvas.Inverse().Apply(canvasPoint);
    return local.Contains(l);
}

namespace {

bool IsRootCanvasObject(const GameObject& o) {
    const Canvas* c = o.GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

// Frame of the nearest ancestor of `o` (not `o` itself) that has a RectTransform or is a root
// canvas; the whole canvas when there is none.
RectFrame ParentFrame(const GameObject& o) {
    // Ancestors without a RectTransform are stepped over, so their own Transform offsets and
    // scales do not enter the result.
    for (Transform* t = o.transform().parent(); t; t = t->parent()) {
        GameObject& g = t->gameObject();
        if (IsRootCanvasObject(g)) return {};
        if (const RectTransform* rt = g.GetComponent<RectTransform>()) return rt->Frame();
    }
    return {};
}

}  // namespace

RectFrame RectTransform::Frame() const {
    const GameObject& o = gameObject();
    if (IsRootCanvasObject(o)) return {};
    RectFrame parent = ParentFrame(o);
    Vector2 psize{parent.local.width, parent.local.height};
    Vector2 pmin{parent.local.x, parent.local.y};
    // Anchors 0.25 to 0.75 in a parent 200 wide span 100, and a sizeDelta of 20 makes the width
    // 120. If the parent's x starts at -100 and the pivot is 0.5, anchorRef.x is -100 + 0.5 * 200
    // = 0.
    Vector2 size{(anchorMax.x - anchorMin.x) * psize.x + sizeDelta.x,
                 (anchorMax.y - anchorMin.y) * psize.y + sizeDelta.y};
    Vector2 anchorRef{pmin.x + (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * psize.x,
                      pmin.y + (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * psize.y};
    const Transform& tr = o.transform();
    Vector3 lp = tr.localPosition();
    Vector2 pos = anchorRef + anchoredPosition + Vector2{lp.x, lp.y};
    Vector3 ls = tr.localScale();
    float angle = tr.localRotation().EulerZ() * kDeg2Rad;
    Affine2 local;
    if (angle == 0) {
        local = {ls.x, 0, 0, ls.y, pos.x, pos.y};
    } else {
        float cs = std::cos(angle), sn = std::sin(angle);
        // Scales first and then turns, so the scale acts along the rectangle's own axes.
        local = {cs * ls.x, sn * ls.x, -sn * ls.y, cs * ls.y, pos.x, pos.y};
    }
    RectFrame f;
    // The parent's map stands on the left because it has to apply after the local one.
    f.toCanvas = parent.toCanvas * local;
    f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return f;
}

Rect RectTransform::rect() const {
    RectFrame parent = ParentFrame(gameObject());
    if (IsRootCanvasObject(gameObject())) return RectFrame{}.local;
    // Same size formula as in Frame; the two have to change together.
    float w = (anchorMax.x - anchorMin.x) * parent.local.width + sizeDelta.x;
    float h = (anchorMax.y - anchorMin.y) * parent.local.height + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Rect RectTransform::WorldRect() const {
    return Frame().CanvasBounds();
}

Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
    return Frame().toCanvas.Inverse().Apply(canvasPoint);
}

Vector2 RectTransform::offsetMin() const {
    // With anchoredPosition 10, sizeDelta 100 and pivot 0.5 on one axis, the minimum offset is -40
    // and the maximum is 60.
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::LayoutChanged() {
    gameObject().scene().MarkInterfaceLayoutChanged();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    LayoutChanged();
    // Read before either field is written, since offsetMax depends on both. From offsets -40 and
    // 60, setting the minimum to -20 gives size 80 and position 20, and the maximum stays 60.
    Vector2 keep = offsetMax();
    sizeDelta = keep - v;
    anchoredPosition = {v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    LayoutChanged();
    Vector2 keep = offsetMin();
    sizeDelta = v - keep;
    anchoredPosition = {keep.x + sizeDelta.x * pivot.x, keep.y + sizeDelta.y * pivot.y};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({left, bottom});
    // Right and top insets point inwards, hence the negation: left 5 and right 10 give a
    // sizeDelta.x of -15, so a parent 200 wide leaves 185.
    SetOffsetMax({-right, -top});
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position, Vector2 pivotAt) {
    LayoutChanged();
    // Equal anchors span nothing, which makes sizeDelta the full size.
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    sizeDelta = size;
    anchoredPosition = position;
}

RectFrame FrameOf(const GameObject& object) {
    // Tested first so that a RectTransform on a root canvas cannot shrink or move the full canvas
    // frame.
    if (IsRootCanvasObject(object)) return {};
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->Frame();
    return ParentFrame(object);
}

}  // namespace dw
