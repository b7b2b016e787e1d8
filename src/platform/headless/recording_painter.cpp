/*
 * Turns each drawing call into a Call record appended to `calls` in the order issued, which Of
 * filters by kind. Each recorder starts from a blank Call made by Make and fills the fields its
 * kind uses, so the others keep their defaults. MeasureText is the exception: it records nothing
 * and works from its arguments alone. Clip and world begin and end calls are recorded as they
 * come, without being paired.
 */
#include "platform/headless/recording_painter.h"

#include <algorithm>

namespace dw {

namespace {

// Code points of a UTF-8 text (continuation bytes do not count).
float Glyphs(std::string_view s) {
    float n = 0;
    // A continuation byte has 10 as its top two bits, so masking with 0xC0 leaves 0x80. For the
    // two bytes C3 A9 (one letter), C3 gives C0 and counts, A9 gives 80 and does not: 1.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) n += 1;
    return n;
}

RecordingPainter::Call Make(RecordingPainter::Kind kind) {
    RecordingPainter::Call c;
    c.kind = kind;
    return c;
}

}  // namespace

std::vector<RecordingPainter::Call> RecordingPainter::Of(Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

void RecordingPainter::SpriteWorld(const SpriteDraw& d, Vector3 center, Vector2 size) {
    Call c = Make(Kind::SpriteWorld);
    c.draw = d;
    c.center = center;
    c.size = size;
    calls.push_back(std::move(c));
}

void RecordingPainter::CircleWorld(Vector3 center, float radius, Color fill, Color outline,
                                   float outlineWidth) {
    Call c = Make(Kind::CircleWorld);
    c.center = center;
    // The outline has no fields of its own: its width goes in size.y and its colour in draw.color,
    // which leaves `color` for the fill.
    c.size = {radius, outlineWidth};
    c.color = fill;
    c.draw.color = outline;
    calls.push_back(std::move(c));
}

void RecordingPainter::LineWorld(Vector3 a, Vector3 b, float width, Color color) {
    Call c = Make(Kind::LineWorld);
    c.center = a;
    c.end = b;
    c.size = {width, 0};
    c.color = color;
    calls.push_back(std::move(c));
}

void RecordingPainter::PolygonWorld(const Vector2* points, int count, Color fill) {
    Call c = Make(Kind::PolygonWorld);
    // Copies the points, so the record does not depend on the caller's array after the call. A
    // negative count becomes 0 and records an empty polygon.
    c.points.assign(points, points + std::max(count, 0));
    c.color = fill;
    calls.push_back(std::move(c));
}

void RecordingPainter::SpriteCanvas(const SpriteDraw& d, Rect rect) {
    Call c = Make(Kind::SpriteCanvas);
    c.draw = d;
    c.rect = rect;
    calls.push_back(std::move(c));
}

void RecordingPainter::RectCanvas(Rect rect, Color fill) {
    Call c = Make(Kind::RectCanvas);
    c.rect = rect;
    c.color = fill;
    calls.push_back(std::move(c));
}

void RecordingPainter::TextCanvas(std::string_view utf8, Rect rect, const TextStyle& style) {
    Call c = Make(Kind::TextCanvas);
    // The view may end with the call, so the record keeps its own string.
    c.text = std::string(utf8);
    c.rect = rect;
    c.style = style;
    calls.push_back(std::move(c));
}

Vector2 RecordingPainter::MeasureText(std::string_view utf8, const TextStyle& style,
                                      float maxWidth) {
    // Zero stands for no limit, because the break test below needs maxWidth > 0; such text breaks
    // at newlines only.
    if (!style.wrap) maxWidth = 0;
    const float charW = style.fontSize * 0.5f;
    const float lineH = style.fontSize * 1.2f * style.lineSpacing;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    // The <= gives the empty rest after a last newline its own pass: "a\n" counts two lines and an
    // empty text one.
    while (start <= utf8.size()) {
        size_t nl = utf8.find('\n', start);
        std::string_view para = utf8.substr(start, nl == std::string_view::npos ? nl : nl - start);
        // Greedy breaking at spaces; a word longer than the width stays whole on its line.
        float line = 0;
        size_t pos = 0;
        bool lineHasWord = false;
        // Again <=, so a trailing space yields an empty word and still adds its character width.
        while (pos <= para.size()) {
            size_t sp = para.find(' ', pos);
            std::string_view word = para.substr(pos, sp == std::string_view::npos ? sp : sp - pos);
            float w = Glyphs(word) * charW;
            float withWord = lineHasWord ? line + charW + w : w;
            if (lineHasWord && maxWidth > 0 && withWord > maxWidth) {
                widest = std::max(widest, line);
                ++lines;
                // The space at the break is counted on neither line.
                line = w;
            } else {
                line = withWord;
            }
            lineHasWord = true;
            if (sp == std::string_view::npos) break;
            pos = sp + 1;
        }
        // The loop above closes a line only when it breaks, so the paragraph's last line is added
        // here.
        widest = std::max(widest, line);
        ++lines;
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return {widest, lines * lineH};
}

void RecordingPainter::PushClip(Rect rect) {
    Call c = Make(Kind::PushClip);
    c.rect = rect;
    calls.push_back(std::move(c));
}

void RecordingPainter::PopClip() {
    calls.push_back(Make(Kind::PopClip));
}

void RecordingPainter::Clear(Color color) {
    Call c = Make(Kind::Clear);
    c.color = color;
    calls.push_back(std::move(c));
}

void RecordingPainter::BeginWorld(const Camera& camera, Color background) {
    Call c = Make(Kind::BeginWorld);
    // Of the camera only its viewport is kept, in fractions of the screen; its position and size
    // are not recorded.
    c.rect = camera.rect;
    c.color = background;
    calls.push_back(std::move(c));
}

void RecordingPainter::BeginWorldInCanvas(Rect rect, Vector2 worldCenter, float worldHeight) {
    Call c = Make(Kind::BeginWorldInCanvas);
    c.rect = rect;
    c.center = {worldCenter.x, worldCenter.y, 0};
    c.size = {worldHeight, 0};
    calls.push_back(std::move(c));
}

void RecordingPainter::EndWorld() {
    calls.push_back(Make(Kind::EndWorld));
}

}  // namespace dw
