#pragma once
// A one-line text input. Pressing it (while interactable) gives it the keyboard focus; a press
// anywhere else, Return or Escape takes the focus away. While focused it takes the typed text
// the event system hands it every frame (control characters dropped, at most characterLimit
// characters when that is above 0, only what the content type admits), Backspace removes the
// last character, and a caret blinks at the end of the text in real time. Every change of the
// text raises onValueChanged; losing the focus raises onEndEdit. Escape also puts back the
// text the field had when it got the focus.
//
// The field shows its text through `textComponent` and shows `placeholder` while the text is
// empty.

#include <string>

#include "platform/input/input.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace dw {

class InputField : public Selectable, public CanvasElement {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // in characters (code points); 0: no limit
    ContentType contentType = ContentType::Standard;
    Color caretColor = Color::Rgb(40, 30, 20);
    float caretWidth = 3;          // canvas units
    float caretBlinkRate = 0.85f;  // blinks per second

    const std::string& text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Whether the caret is shown at this moment (focused and in the visible half of a blink).
    bool caretVisible() const;

    // Typing of one frame: called by the event system while the field is focused.
    void ProcessKeyboard(const InputState& input);

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& e) override;
    void PaintElement(Painter& painter) override;

  private:
    bool Admits(const std::string& current, uint32_t codePoint) const;
    void Apply(std::string text, bool notify);
    void ShowText();

    std::string text_;
    std::string original_;
    bool focused_ = false;
    double blinkStart_ = 0;
};

}  // namespace dw
