#pragma once
// A painter that draws nothing and remembers every call, for tests and headless runs. Text is
// measured with a fixed metric (every character half the font size wide, lines 1.2 font sizes
// tall, greedy breaking at spaces) so layouts are the same on every machine.

#include <string>
#include <vector>

#include "platform/render/painter.h"

namespace dw {

class RecordingPainter : public Painter {
  public:
    enum class Kind {
        SpriteWorld,
        CircleWorld,
        LineWorld,
        PolygonWorld,
        SpriteCanvas,
        RectCanvas,
        TextCanvas,
        PushClip,
        PopClip,
        Clear,
        BeginWorld,
        BeginWorldInCanvas,
        EndWorld
    };
    struct Call {
        Kind kind = Kind::Clear;
        SpriteDraw draw;              // sprites
        Vector3 center;               // world sprites and circles; line start
        Vector3 end;                  // line end
        Vector2 size;                 // world sprites; x = radius for circles
        Rect rect;                    // canvas calls and clips
        Color color;                  // fill of shapes, rectangles, Clear and BeginWorld
        std::string text;             // text
        TextStyle style;              // text
        std::vector<Vector2> points;  // polygons
    };

    std::vector<Call> calls;
    void Reset() { calls.clear(); }
    // The calls of one kind, in order.
    std::vector<Call> Of(Kind kind) const;

    void SpriteWorld(const SpriteDraw& d, Vector3 center, Vector2 size) override;
    void CircleWorld(Vector3 center, float radius, Color fill, Color outline,
                     float outlineWidth) override;
    void LineWorld(Vector3 a, Vector3 b, float width, Color color) override;
    void PolygonWorld(const Vector2* points, int count, Color fill) override;
    void SpriteCanvas(const SpriteDraw& d, Rect rect) override;
    void RectCanvas(Rect rect, Color fill) override;
    void TextCanvas(std::string_view utf8, Rect rect, const TextStyle& style) override;
    Vector2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) override;
    void PushClip(Rect rect) override;
    void PopClip() override;
    void Clear(Color color) override;
    void BeginWorld(const Camera& camera, Color background) override;
    // Recorded with the canvas rectangle in `rect`, the world centre in `center` and the world
    // height in `size.x`.
    void BeginWorldInCanvas(Rect rect, Vector2 worldCenter, float worldHeight) override;
    void EndWorld() override;
};

}  // namespace dw
