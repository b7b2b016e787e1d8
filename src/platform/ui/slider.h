#pragma once
// A value between minValue and maxValue picked by dragging the handle or pressing the track.
// The value is clamped (and rounded with wholeNumbers); onValueChanged is raised whenever it
// changes, by the player or by SetValue. The fill rectangle's anchors (and its fill amount, for
// a Filled image on it) and the handle's anchors follow the value. Pressing the handle keeps the
// point where it was taken under the pointer; pressing the track moves the handle there.

#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace dw {

class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 between the ends.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void Awake() override;
    unsigned handledPointerEvents() const override {
        return PointerEvents::kPress | PointerEvents::kDragAll | PointerEvents::kImmediateDrag;
    }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

  private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(Vector2 canvasPoint);
    RectTransform* ClickRect() const;
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    int Axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }

    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Vector2 offset_{};  // where the handle was taken, from its centre, in the track's units
};

}  // namespace dw
