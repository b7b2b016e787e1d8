#pragma once
// The painter for an SDL renderer: sprites from the sprite cache (rotated, flipped, tinted,
// partly filled), text from the text cache, shapes with SDL2_gfx, clip rectangles. Screen
// pixels are the renderer's output pixels with the origin at the bottom left; the canvas is
// mapped with the interface's canvas space and world calls with the camera given to
// BeginWorld (world calls outside BeginWorld/EndWorld draw nothing).
//
// Sprites at a steady size are copied from exact rasters on whole pixels. On a software
// renderer, which turns a texture pixel by pixel on every draw, turned and mirrored sprites are
// copied from pictures turned once to the nearest step of the angle ladder; an accelerated
// renderer turns them itself. Steady tints are copied from tinted copies on a software renderer
// too (it tints pixel by pixel, ten times slower than it copies). Opaque filled circles are
// copied from discs that SDL2_gfx drew once per radius (the same pixels it would draw in
// place).

#include <SDL.h>

#include <vector>

#include "platform/render/painter.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"

namespace dw::sdl {

class SdlPainter : public Painter {
  public:
    explicit SdlPainter(SDL_Renderer* renderer);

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
    void BeginWorldInCanvas(Rect rect, Vector2 worldCenter, float worldHeight) override;
    void EndWorld() override;

    SpriteCache& sprites() { return sprites_; }
    // Plain drawing: every sprite from the 1.25 raster ladder, scaled, turned and mirrored by
    // SDL on each draw. The benchmarks record its calls as their bare baseline.
    void SetPlainDrawing(bool plain);
    // Whether turned and mirrored sprites come from the angle ladder (by default: on software
    // renderers); off, SDL turns the exact rasters on each draw.
    void SetTurnedSprites(bool on) { turnSprites_ = on; }
    bool turnsSprites() const { return turnSprites_; }
    TextCache& texts() { return texts_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Draws a picture whose unrotated rectangle has its bottom-left at (left, bottom) in
    // screen pixels (y up), turned about its pivot. With `unitPx` > 0 a sprite's stretch
    // border is kept at unitPx pixels per document unit (interface pictures: the canvas scale).
    void DrawPicture(const SpriteDraw& d, float left, float bottom, float w, float h,
                     float unitPx = 0);

  private:
    struct World {
        bool active = false;
        float camX = 0, camY = 0;  // camera position (world)
        float pixelsPerUnit = 1;
        float centerX = 0, centerY = 0;  // viewport centre on screen (y up)
        SDL_Rect clip{};
    };
    // World point to screen pixels (y up).
    SDL_FPoint ToScreen(Vector3 world) const;
    float screenHeight() const { return static_cast<float>(targetH_); }
    void ApplyClip();
    void DrawSliced(const SpriteDraw& d, float slice, float left, float bottom, float w, float h,
                    float unitPx);
    // Copies an exact raster (unturned on whole pixels, or turned from the angle ladder); false
    // when it has to be drawn the general way.
    bool DrawExact(const SpriteTexture& tex, const SpriteDraw& d, float left, float bottom, float w,
                   float h);
    // Copies `t` tinted; on a software renderer from the cache's tinted copy once the tint is
    // steady.
    void CopyTinted(const SpriteTexture& t, Color color, const SDL_Rect* src, const SDL_Rect& dst);
    void DrawRadial(const SpriteTexture& tex, const SpriteDraw& d, float left, float bottom,
                    float w, float h);

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    World world_;
    std::vector<SDL_Rect> clips_;  // canvas clips, in SDL's y-down pixels, already intersected
    int targetW_ = 0, targetH_ = 0;
    bool software_ = false;     // the renderer draws in software
    bool turnSprites_ = false;  // turned sprites from the angle ladder
    bool plain_ = false;
};

}  // namespace dw::sdl
