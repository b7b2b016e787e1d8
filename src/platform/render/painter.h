#pragma once
// What the picture is drawn with: a backend-neutral painter. Scene components (sprite
// renderers, interface widgets, particles) describe themselves through it; the SDL backend
// paints for real, the headless one records the calls for tests.
//
// World calls take world units (the camera maps them); canvas calls take the 1920x1080
// reference canvas with the origin at the bottom left, y up.

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/input/camera.h"

namespace dw {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Rgb(int r8, int g8, int b8, int a8 = 255) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
};

// A picture by name: a file under resources/sprites/ without its extension ("ui/button",
// "towers/crossbow"); SVG or PNG. Empty means none (draws nothing).
struct Sprite {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct SpriteDraw {
    Sprite sprite;
    Color color;
    float rotationDegrees = 0;  // about the rectangle's pivot, counter-clockwise
    Vector2 pivot{0.5f, 0.5f};  // fraction of the rectangle
    bool flipX = false, flipY = false;
    bool filled = false;  // draw only fillAmount of the picture
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;     // 0..1; radial fills clockwise from the top
    bool fillOrigin = false;  // horizontal/vertical: fill from the right/top instead
};

struct TextStyle {
    float fontSize = 32;  // canvas units
    Color color = Color::Black();
    TextAlign align = TextAlign::UpperLeft;
    bool bold = false;
    bool wrap = true;  // break lines at the rectangle's width
    float lineSpacing = 1.0f;
};

class Painter {
  public:
    virtual ~Painter() = default;

    // World space: `size` in world units; the picture's pivot point (SpriteDraw::pivot, 0.5,0.5
    // is its centre) lands on `center` and the picture turns about it.
    virtual void SpriteWorld(const SpriteDraw& d, Vector3 center, Vector2 size) = 0;
    virtual void CircleWorld(Vector3 center, float radius, Color fill, Color outline,
                             float outlineWidth) = 0;
    virtual void LineWorld(Vector3 a, Vector3 b, float width, Color color) = 0;
    virtual void PolygonWorld(const Vector2* points, int count, Color fill) = 0;

    // Canvas space.
    virtual void SpriteCanvas(const SpriteDraw& d, Rect rect) = 0;
    virtual void RectCanvas(Rect rect, Color fill) = 0;
    virtual void TextCanvas(std::string_view utf8, Rect rect, const TextStyle& style) = 0;
    // Size the text takes in canvas units when laid out at `maxWidth` (<= 0: one line).
    virtual Vector2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) = 0;
    // Clip canvas drawing to a rectangle (scroll views); nested clips intersect.
    virtual void PushClip(Rect rect) = 0;
    virtual void PopClip() = 0;

    // Frame brackets, called by the scene renderer; painters that only record calls may
    // ignore them. Clear fills the whole target (the bands around the picture).
    virtual void Clear(Color /*color*/) {}
    // World calls until EndWorld go through `camera`: its viewport (filled with `background`
    // first, world drawing clipped to it) and its view.
    virtual void BeginWorld(const Camera& /*camera*/, Color /*background*/) {}
    // World calls until EndWorld draw into the canvas rectangle `rect` instead, clipped to it
    // and to the canvas clips in force: `worldCenter` lands on the rectangle's centre and
    // `height` world units span its height (a small picture of a piece of the world on the
    // interface). Nothing is filled; EndWorld returns to canvas drawing.
    virtual void BeginWorldInCanvas(Rect /*rect*/, Vector2 /*worldCenter*/, float /*height*/) {}
    virtual void EndWorld() {}
};

}  // namespace dw
