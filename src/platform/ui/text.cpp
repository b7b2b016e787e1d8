/*
 * Turns the element's settings into a canvas rectangle and a text style, then hands both to the
 * painter. Style settles the final font size by measuring, and the preferred sizes and the
 * painting all go through it, so they agree on that size.
 */
#include "platform/ui/text.h"

namespace dw {

TextStyle Text::BaseStyle() const {
    TextStyle s;
    s.fontSize = fontSize * frame().toCanvas.Scale().y;
    s.color = drawColor();
    s.align = alignment;
    s.bold = bold;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    return s;
}

Rect Text::TextArea() const {
    RectFrame f = frame();
    Rect r = f.CanvasBounds();
    Vector2 k = f.toCanvas.Scale();
    r.x += margins.left * k.x;
    // The rectangle's y is its bottom edge, so the bottom margin shifts it and the top margin only
    // shortens the height.
    r.y += margins.bottom * k.y;
    r.width -= (margins.left + margins.right) * k.x;
    r.height -= (margins.top + margins.bottom) * k.y;
    return r;
}

TextStyle Text::Style(Painter& painter) const {
    TextStyle s = BaseStyle();
    if (!autoSize || text.empty()) return s;
    Rect area = TextArea();
    // Capped at the starting size, so a fontSizeMin above fontSize never enlarges the text.
    float minSize = std::min(fontSizeMin * frame().toCanvas.Scale().y, s.fontSize);
    // Shrinks in steps of 4 % until it fits; a handful of measurements at most.
    while (s.fontSize > minSize) {
        Vector2 need = painter.MeasureText(text, s, wrap ? area.width : 0);
        if (need.x <= area.width + 0.5f && need.y <= area.height + 0.5f) break;
        // A size of 32 goes to 30.72, then to about 29.49. The max lands the last step exactly on
        // minSize, which ends the loop even if the text still does not fit.
        s.fontSize = std::max(minSize, s.fontSize * 0.96f);
    }
    return s;
}

float Text::PreferredHeight(Painter& painter) const {
    Rect area = TextArea();
    Vector2 need = painter.MeasureText(text, Style(painter), wrap ? area.width : 0);
    return need.y + margins.top + margins.bottom;
}

float Text::PreferredWidth(Painter& painter) const {
    return painter.MeasureText(text, Style(painter), 0).x + margins.left + margins.right;
}

void Text::PaintElement(Painter& painter) {
    if (text.empty()) return;
    Rect area = TextArea();
    if (area.width <= 0 || area.height <= 0) return;
    painter.TextCanvas(text, area, Style(painter));
}

}  // namespace dw
