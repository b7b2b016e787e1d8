/*
 * Holds one UTF-8 string and turns key input into edits at its end. ProcessKeyboard decodes typed
 * bytes into code points, filters them through Admits and the character limit, and collects them
 * in a working copy that it stores once, so a burst of typing raises one change. Both setters meet
 * in Apply, which cuts, compares, stores and shows the text. Focus gates the keyboard and the
 * caret: ActivateInputField records the text that Escape restores, and DeactivateInputField ends
 * the edit and raises onEndEdit.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace dw {

namespace {

double Now() {
    return Engine::HasCurrent() ? Engine::Current().clock().RealTime() : 0.0;
}

// Splits UTF-8 into code points with their byte lengths; a malformed byte counts as one
// character of its own (U+FFFD) so that nothing is lost or read out of bounds.
struct CodePoint {
    uint32_t value;
    size_t length;
};

CodePoint Decode(const std::string& s, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(at);
    size_t need = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A stray continuation byte matches no lead pattern, and a sequence cut off by the end of the
    // string would read past it; both advance by one byte.
    if (need == 0 || at + need > s.size()) return {0xFFFD, 1};
    if (need == 1) return {b, 1};
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For C3 A9, v starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
    uint32_t v = b & (0x7F >> need);
    for (size_t i = 1; i < need; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0xFFFD, 1};
        v = (v << 6) | (byte(at + i) & 0x3F);
    }
    return {v, need};
}

size_t CountCodePoints(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += Decode(s, i).length) ++n;
    return n;
}

// Keeps at most `limit` code points.
std::string CutToLimit(const std::string& s, int limit) {
    if (limit <= 0) return s;
    size_t i = 0;
    for (int n = 0; n < limit && i < s.size(); ++n) i += Decode(s, i).length;
    return s.substr(0, i);
}

// Scans from the front so that the boundaries agree with Decode even after malformed bytes. For
// "a" followed by C3 A9, last ends at 1 and both bytes of the accented letter go.
void RemoveLastCodePoint(std::string& s) {
    if (s.empty()) return;
    size_t last = 0;
    for (size_t i = 0; i < s.size(); i += Decode(s, i).length) last = i;
    s.erase(last);
}

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    ShowText();
}

void InputField::OnDisable() {
    if (focused_) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetText(std::string text) {
    Apply(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

void InputField::Apply(std::string text, bool notify) {
    // The cut comes before the comparison: with a limit of 3 and "abc" stored, setting "abcd"
    // changes nothing and raises no event.
    text = CutToLimit(text, characterLimit);
    if (text == text_) return;
    text_ = std::move(text);
    ShowText();
    if (notify) {
        std::string copy = text_;  // a listener may change the text again
        onValueChanged.Invoke(copy);
    }
}

void InputField::ShowText() {
    if (Text* t = textComponent.Get()) t->text = text_;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    // Returning early when already focused keeps original_ from being overwritten by half-edited
    // text.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
    blinkStart_ = Now();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this method again returns at once instead
    // of raising onEndEdit twice.
    focused_ = false;
    std::string copy = text_;
    onEndEdit.Invoke(copy);
}

bool InputField::caretVisible() const {
    if (!focused_) return false;
    if (caretBlinkRate <= 0) return true;
    // At 0.85 blinks per second the period is about 1.18 s, with the caret lit for the first 0.59
    // s.
    double period = 1.0 / caretBlinkRate;
    double phase = std::fmod(Now() - blinkStart_, period);
    return phase < period * 0.5;
}

bool InputField::Admits(const std::string& current, uint32_t c) const {
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            // Typing only appends, so an empty current text means the minus would come first.
            return (c >= '0' && c <= '9') || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            if (c >= '0' && c <= '9') return true;
            if (c == '-') return current.empty();
            if (c == '.' || c == ',')
                return current.find('.') == std::string::npos &&
                       current.find(',') == std::string::npos;
            return false;
    }
    return false;
}

void InputField::ProcessKeyboard(const InputState& input) {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Restoring before leaving focus makes onEndEdit carry the restored text, after any
    // onValueChanged.
    if (input.GetKeyDown(KeyCode::Escape)) {
        SetText(original_);
        DeactivateInputField();
        return;
    }
    std::string next = text_;
    // Backspace runs before the typed text, so it frees room under the limit: with limit 3, "abc"
    // plus Backspace and "d" in one frame gives "abd".
    if (input.GetKeyDown(KeyCode::Backspace)) RemoveLastCodePoint(next);
    const std::string& typed = input.inputString();
    for (size_t i = 0; i < typed.size();) {
        CodePoint cp = Decode(typed, i);
        if (Admits(next, cp.value) &&
            (characterLimit <= 0 || CountCodePoints(next) < static_cast<size_t>(characterLimit)))
            next.append(typed, i, cp.length);
        i += cp.length;
    }
    if (next != text_) {
        blinkStart_ = Now();  // the caret stays lit while typing
        SetText(std::move(next));
    }
    // Handled last so that onEndEdit includes characters typed in the same frame.
    if (input.GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (focused_ && !IsInteractable()) DeactivateInputField();
    ShowText();
}

void InputField::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == 0) ActivateInputField();
}

void InputField::PaintElement(Painter& painter) {
    if (!caretVisible()) return;
    Text* t = textComponent.Get();
    if (!t || !t->gameObject().activeInHierarchy()) return;
    Rect area = t->TextArea();
    TextStyle style = t->Style(painter);
    float width = text_.empty() ? 0 : painter.MeasureText(text_, style, 0).x;
    float h = style.fontSize * 1.15f;
    float x = area.x + width;
    float y = area.y + area.height - h;
    switch (style.align) {
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter:
            // Centred text ends half its width past the middle: an area 200 wide with text 60 wide
            // puts the caret 130 from the left edge.
            x = area.x + (area.width + width) * 0.5f;
            break;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            x = area.x + area.width;
            break;
        default:
            break;
    }
    switch (style.align) {
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight:
            y = area.y + (area.height - h) * 0.5f;
            break;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            y = area.y;
            break;
        default:
            break;
    }
    // Text wider than its area would otherwise carry the caret beyond the right edge.
    x = std::min(x, area.x + area.width);
    Color c = caretColor;
    c.a *= groupAlpha;
    painter.RectCanvas({x + 1, y, caretWidth, h}, c);
}

}  // namespace dw
