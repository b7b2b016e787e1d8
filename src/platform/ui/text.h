#pragma once
// A text element: UTF-8 text laid out inside its object's rectangle less the margins, in the
// given size (canvas units, scaled with the object), colour and alignment, broken into lines at
// the rectangle's width when `wrap` is on ("\n" always breaks). With autoSize the font shrinks,
// never below fontSizeMin, until the text fits the rectangle.
// Text is never drawn turned: a turned object lays its text out in its rectangle's bounds.

#include <string>
#include <utility>

#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

namespace dw {

struct TextMargins {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class Text : public Graphic {
  public:
    Text() { color = Color::Black(); }

    std::string text;
    float fontSize = 32;
    TextAlign alignment = TextAlign::UpperLeft;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1.0f;
    TextMargins margins;
    bool autoSize = false;
    float fontSizeMin = 12;

    // The rectangle the text is laid out in, on the canvas.
    Rect TextArea() const;
    // The style the text is drawn with (the font size it would get after autoSize).
    TextStyle Style(Painter& painter) const;
    // Height the text needs at the width of its area, margins included.
    float PreferredHeight(Painter& painter) const;
    // Width of the text on one line, margins included.
    float PreferredWidth(Painter& painter) const;

    void PaintElement(Painter& painter) override;

  private:
    TextStyle BaseStyle() const;
};

// Writes a text through a reference; nothing once the text is gone.
inline void ShowText(const Ref<Text>& t, std::string s) {
    if (Text* text = t.Get()) text->text = std::move(s);
}

}  // namespace dw
