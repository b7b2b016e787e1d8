/*
 * Draws sprites, shapes and text through an SDL renderer, turning world or canvas positions into
 * y-up screen pixels and flipping y at the last step before SDL. Clear starts a frame: it rereads
 * the target size that the flip depends on, advances both caches and drops leftover clips. World
 * drawing sits between BeginWorld or BeginWorldInCanvas and EndWorld, which set the mapping and
 * the clip. Sprites pass through DrawPicture, which picks nine-piece, radial, exact or scaled
 * drawing. The caches may draw into textures of their own along the way, so the clip is set again
 * whenever their draw counter has moved.
 */
#include "platform/sdl/sdl_painter.h"

#include <SDL2_gfxPrimitives.h>

#include <algorithm>
#include <cmath>

#include "platform/application.h"
#include "platform/core/transform.h"
#include "platform/input/camera.h"
#include "platform/ui/canvas_space.h"

namespace dw::sdl {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
// SDL2_gfx takes 16-bit coordinates. A point far off screen is held at the limit instead of
// wrapping round: 40000 becomes 32000, where a bare cast would give -25536 and bring the shape
// back from the other side.
Sint16 Coord(float v) {
    return static_cast<Sint16>(std::clamp(std::lround(v), -32000L, 32000L));
}

// The modulation stays on the texture after the draw, and cached textures are shared between
// draws, so it has to be set again before a copy that relies on it.
void Tint(SDL_Texture* t, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
}

// Rectangles that do not meet give an empty one at a's corner, so a clip built from them has no
// area.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) out = {a.x, a.y, 0, 0};
    return out;
}

}  // namespace

// The size read here serves until the first Clear. SetPlainDrawing comes last because it derives
// turnSprites_ from software_; when the renderer gives no information, software_ stays false.
SdlPainter::SdlPainter(SDL_Renderer* renderer)
    : renderer_(renderer), sprites_(renderer), texts_(renderer) {
    targetW_ = Application::ScreenWidth();
    targetH_ = Application::ScreenHeight();
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SetPlainDrawing(false);
}

// Sets turnSprites_ afresh, so an earlier SetTurnedSprites choice is lost; call that one
// afterwards.
void SdlPainter::SetPlainDrawing(bool plain) {
    plain_ = plain;
    turnSprites_ = software_ && !plain;
    sprites_.SetExactSizes(!plain);
}

// Copies upright and unflipped, with dst in whole y-down pixels; a null src means the whole
// texture.
void SdlPainter::CopyTinted(const SpriteTexture& t, Color color, const SDL_Rect* src,
                            const SDL_Rect& dst) {
    SDL_Color c = ToSdl(color);
    const SpriteTexture* use = &t;
    // Only software renderers tint slowly; an accelerated one tints as it copies.
    if (software_ && !plain_ && (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255)) {
        // The counter is compared before and after because the cache draws into a texture only
        // when it has to make a copy.
        uint64_t made = sprites_.targetDraws();
        if (const SpriteTexture* baked = sprites_.Tinted(t, c)) {
            // The baked copy already holds the colour and alpha, so the modulation goes back to
            // white or the tint would be applied twice. Without a baked copy, the original is
            // tinted as it is copied.
            use = baked;
            c = {255, 255, 255, 255};
        }
        if (sprites_.targetDraws() != made) ApplyClip();  // the copy was drawn into a texture
    }
    SDL_SetTextureColorMod(use->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(use->texture, c.a);
    SDL_RenderCopy(renderer_, use->texture, src, &dst);
}

// Must run before a frame's other calls: screenHeight() takes its value from here, and a clip or
// world left open by the last frame would otherwise carry over into this one.
void SdlPainter::Clear(Color color) {
    targetW_ = Application::ScreenWidth();
    targetH_ = Application::ScreenHeight();
    texts_.NextFrame();
    sprites_.NextFrame();
    clips_.clear();
    world_.active = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlPainter::BeginWorld(const Camera& camera, Color background) {
    Rect p = camera.pixelRect();
    Vector3 pos = camera.transform().position();
    world_.active = true;
    world_.camX = pos.x;
    world_.camY = pos.y;
    // orthographicSize is half the visible height: a viewport 720 pixels high with size 5 gives
    // 720 / 10 = 72 pixels per unit. A size of zero or less falls back to 1 and avoids the
    // division.
    world_.pixelsPerUnit =
        camera.orthographicSize > 0 ? p.height / (2 * camera.orthographicSize) : 1;
    world_.centerX = p.x + p.width / 2;
    world_.centerY = p.y + p.height / 2;
    // The edges are rounded, not the width and height, so two viewports that meet at 100.5 both
    // put that edge at 101 and leave no gap or overlap.
    int x0 = static_cast<int>(std::lround(p.x));
    int y0 = static_cast<int>(std::lround(screenHeight() - (p.y + p.height)));
    int x1 = static_cast<int>(std::lround(p.x + p.width));
    int y1 = static_cast<int>(std::lround(screenHeight() - p.y));
    world_.clip = {x0, y0, x1 - x0, y1 - y0};
    ApplyClip();
    SDL_Color c = ToSdl(background);
    // Without blending the background replaces what is there, even when its alpha is below 1. The
    // fill comes after ApplyClip, so an open canvas clip limits it too.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &world_.clip);
}

// Shows a piece of the world inside a canvas rectangle, without filling a background, so what was
// drawn there stays visible behind it.
void SdlPainter::BeginWorldInCanvas(Rect rect, Vector2 worldCenter, float worldHeight) {
    float s = CanvasScale();
    Vector2 o = CanvasToScreen({rect.x, rect.y});
    float w = rect.width * s, h = rect.height * s;
    world_.active = true;
    world_.camX = worldCenter.x;
    world_.camY = worldCenter.y;
    // worldHeight is the full height shown, unlike the camera's half height: 200 canvas units at
    // scale 1.5 are 300 pixels, and a worldHeight of 10 then gives 30 pixels per unit.
    world_.pixelsPerUnit = worldHeight > 0 ? h / worldHeight : 1;
    world_.centerX = o.x + w / 2;
    world_.centerY = o.y + h / 2;
    int x0 = static_cast<int>(std::lround(o.x));
    int y0 = static_cast<int>(std::lround(screenHeight() - (o.y + h)));
    int x1 = static_cast<int>(std::lround(o.x + w));
    int y1 = static_cast<int>(std::lround(screenHeight() - o.y));
    world_.clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    ApplyClip();
}

// The clip goes back to the innermost canvas clip, or to none.
void SdlPainter::EndWorld() {
    world_.active = false;
    ApplyClip();
}

// Derives SDL's clip from clips_ and world_ alone, so it can be called again at any time. It has
// to follow a change to either of them, and a cache call that drew into a texture.
void SdlPainter::ApplyClip() {
    if (!clips_.empty()) {
        SDL_Rect r = world_.active ? Intersect(clips_.back(), world_.clip) : clips_.back();
        SDL_RenderSetClipRect(renderer_, &r);
    } else if (world_.active) {
        SDL_RenderSetClipRect(renderer_, &world_.clip);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlPainter::PushClip(Rect rect) {
    float s = CanvasScale();
    Vector2 o = CanvasToScreen({rect.x, rect.y});
    // Edges go outwards so partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21.
    int x0 = static_cast<int>(std::floor(o.x));
    int x1 = static_cast<int>(std::ceil(o.x + rect.width * s));
    int y0 = static_cast<int>(std::floor(screenHeight() - (o.y + rect.height * s)));
    int y1 = static_cast<int>(std::ceil(screenHeight() - o.y));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // Cutting the new clip by the one below keeps a nested area inside its parent and lets
    // ApplyClip look at the top entry only.
    clips_.push_back(clips_.empty() ? r : Intersect(clips_.back(), r));
    ApplyClip();
}

// A pop with nothing pushed leaves the stack empty and just sets the current clip again.
void SdlPainter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

// The camera's position lands on the viewport centre. With camX 10, centerX 640 and 72 pixels per
// unit, world x 11 gives 712. The result is still y up, so callers subtract y from screenHeight();
// z plays no part.
SDL_FPoint SdlPainter::ToScreen(Vector3 w) const {
    return {world_.centerX + (w.x - world_.camX) * world_.pixelsPerUnit,
            world_.centerY + (w.y - world_.camY) * world_.pixelsPerUnit};
}

// The order of the tests matters: a stretch border is handled before a raster of the full size is
// fetched, and a partial radial fill before the exact copy, which can only show whole columns or
// rows.
void SdlPainter::DrawPicture(const SpriteDraw& d, float left, float bottom, float w, float h,
                             float unitPx) {
    // Written as !(w > 0) so that NaN is turned away along with zero and negative sizes.
    if (d.sprite.empty() || !(w > 0) || !(h > 0) || d.color.a <= 0) return;
    if (unitPx > 0 && !d.filled) {
        if (float slice = sprites_.Slice(d.sprite.name); slice > 0) {
            DrawSliced(d, slice, left, bottom, w, h, unitPx);
            return;
        }
    }
    const SpriteTexture& tex = sprites_.Get(d.sprite.name, w, h);
    if (!tex.texture) return;
    // A radial fill of 1 or more goes on as a whole picture.
    if (d.filled && d.fillMethod == FillMethod::Radial360 && d.fillAmount < 1) {
        DrawRadial(tex, d, left, bottom, w, h);
        return;
    }
    if (tex.exact && DrawExact(tex, d, left, bottom, w, h)) return;
    float a = 0, b = 1;  // the shown part along the fill's axis, in fractions of the rectangle
    if (d.filled) {
        float f = mathf::Clamp01(d.fillAmount);
        if (f <= 0) return;
        // A fill of 0.25 shows 0 to 0.25 of the axis, or 0.75 to 1 with fillOrigin set; the axis
        // runs from the left or from the bottom.
        if (d.fillOrigin)
            a = 1 - f;
        else
            b = f;
    }
    SDL_Rect src{0, 0, tex.width, tex.height};
    SDL_FRect dst{left, screenHeight() - (bottom + h), w, h};
    // SDL wants the turning point relative to the top left of dst, hence the flipped pivot y.
    SDL_FPoint center{d.pivot.x * w, (1 - d.pivot.y) * h};
    if (d.filled && d.fillMethod == FillMethod::Horizontal) {
        dst.x += a * w;
        dst.w = (b - a) * w;
        // dst now starts further right, so the centre moves back by the same amount and the pivot
        // keeps its place on screen, even if it falls outside the shown part.
        center.x -= a * w;
        // A mirrored picture shows the texture's opposite side: fill 0.25 from the left with flipX
        // starts at 0.75, which on a texture 64 wide is column 48, 16 columns wide. At least one
        // column is kept for thin fills.
        float s0 = d.flipX ? 1 - b : a;
        src.x = static_cast<int>(std::lround(s0 * tex.width));
        src.w = std::max(1, static_cast<int>(std::lround((b - a) * tex.width)));
    } else if (d.filled && d.fillMethod == FillMethod::Vertical) {
        dst.y = screenHeight() - (bottom + b * h);
        dst.h = (b - a) * h;
        center.y -= (1 - b) * h;
        // Texture rows count from the top but the fill from the bottom, so here it is the
        // unflipped case that needs 1 - b.
        float t0 = d.flipY ? a : 1 - b;
        src.y = static_cast<int>(std::lround(t0 * tex.height));
        src.h = std::max(1, static_cast<int>(std::lround((b - a) * tex.height)));
    }
    int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    // The placeholder keeps its own colours, whatever tint the sprite asked for.
    Tint(tex.texture, tex.placeholder ? Color::White() : d.color);
    SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, -d.rotationDegrees, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

bool SdlPainter::DrawExact(const SpriteTexture& tex, const SpriteDraw& d, float left, float bottom,
                           float w, float h) {
    // The raster is drawn at its own size (w, h rounded) with the pivot where it was asked
    // for; positions fall on whole pixels the way the software renderer puts them (its
    // coordinates are cut to integers, towards zero).
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    // Moves the corner so the pivot stays put when the raster's size differs from the one asked
    // for: w 40.4, raster 40 and pivot 0.5 move left by 0.2.
    left += d.pivot.x * (w - tw);
    bottom += d.pivot.y * (h - th);
    const float top = screenHeight() - (bottom + th);
    const double angle = -static_cast<double>(d.rotationDegrees);  // SDL: clockwise, y down
    const int step = turnSprites_ ? AngleStep(angle) : 0;
    // With the ladder, an angle that falls on step 0 counts as upright and can take the plain copy
    // below.
    const bool turned = turnSprites_ ? step != 0 : angle != 0;
    const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    // The part shown (a fill shows whole columns or rows of the raster) and where it lies in
    // the picture's rectangle.
    SDL_Rect src{0, 0, tex.width, tex.height};
    int offX = 0, offY = 0;
    if (d.filled) {
        float f = mathf::Clamp01(d.fillAmount);
        float a = d.fillOrigin ? 1 - f : 0, b = d.fillOrigin ? 1 : f;
        if (d.fillMethod == FillMethod::Horizontal) {
            // With 50 columns and a fill of 0.3, columns 0 to 15 show, or 35 to 50 with
            // fillOrigin. In the second case flipX reads them from 50 - 50 = 0.
            int c0 = static_cast<int>(std::lround(a * tw)),
                c1 = static_cast<int>(std::lround(b * tw));
            offX = c0;
            src.w = c1 - c0;
            src.x = d.flipX ? tex.width - c1 : c0;
        } else {
            // A full radial fill also comes through here; its a = 0 and b = 1 select the whole
            // raster.
            int r0 = static_cast<int>(std::lround((1 - b) * th));
            int r1 = static_cast<int>(std::lround((1 - a) * th));
            offY = r0;
            src.h = r1 - r0;
            src.y = d.flipY ? tex.height - r1 : r0;
        }
        // A fill too small for one column or row counts as drawn. Returning false would send it to
        // the scaled path, which shows at least one.
        if (src.w <= 0 || src.h <= 0) return true;
    }
    const SDL_FPoint center{d.pivot.x * tw - offX, (1 - d.pivot.y) * th - offY};
    // The offset is added after the cut to whole pixels, so a growing fill uncovers the picture
    // without shifting it.
    const int x0 = static_cast<int>(left) + offX;
    const int y0 = static_cast<int>(top) + offY;
    if (!turned && flip == 0) {
        CopyTinted(tex, d.color, &src, SDL_Rect{x0, y0, src.w, src.h});
        return true;
    }
    if (turnSprites_) {
        uint64_t made = sprites_.targetDraws();
        // The cache gets the shown part and its pivot, and the result is placed back by originX
        // and originY from where the unturned part would start. Null falls through to the
        // renderer, which then uses the true angle instead of the step.
        const SpriteTexture* t = sprites_.Turned(d.sprite.name, tex.width, tex.height, src, step,
                                                 d.flipX, d.flipY, center);
        if (sprites_.targetDraws() != made) ApplyClip();  // turning drew into a texture
        if (t) {
            CopyTinted(*t, d.color, nullptr,
                       SDL_Rect{x0 - t->originX, y0 - t->originY, t->width, t->height});
            return true;
        }
    }
    // Turned by the renderer, still unscaled.
    SDL_FRect dst{left + offX, top + offY, static_cast<float>(src.w), static_cast<float>(src.h)};
    Tint(tex.texture, d.color);
    SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, angle, &center,
                      static_cast<SDL_RendererFlip>(flip));
    return true;
}

void SdlPainter::DrawSliced(const SpriteDraw& d, float slice, float left, float bottom, float w,
                            float h, float unitPx) {
    // The border keeps its size unless the rectangle is too small for two of it.
    float border = std::min(slice * unitPx, std::min(w, h) / 2);
    // The raster is asked for at the scale that suits the border, not the whole rectangle. With
    // slice 12 and unitPx 2 the border would be 24, but a height of 30 caps it at 15, so the scale
    // is 15 / 12 = 1.25.
    const SpriteTexture& tex = sprites_.AtScale(d.sprite.name, border / slice);
    if (!tex.texture) return;
    SDL_Point natural = sprites_.NaturalSize(d.sprite.name);
    // The border in texture pixels, from the raster's real width: natural width 48, raster 60 and
    // slice 12 give 15.
    float sb = natural.x > 0 ? slice * tex.width / static_cast<float>(natural.x) : 0;
    // Columns and rows of the nine pieces, on screen (y down from the rectangle's top) and in
    // the texture; a flip mirrors which texture column or row lands where.
    float dx[4] = {0, border, w - border, w}, dy[4] = {0, border, h - border, h};
    float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    float sx[4] = {0, sb, tw - sb, tw}, sy[4] = {0, sb, th - sb, th};
    float top = screenHeight() - (bottom + h);
    // Unturned pictures get their piece edges on whole pixels, so neighbouring pieces meet
    // without a seam.
    float ex[4], ey[4];
    for (int i = 0; i < 4; ++i) {
        ex[i] = left + dx[i];
        ey[i] = top + dy[i];
        if (d.rotationDegrees == 0) {
            ex[i] = std::round(ex[i]);
            ey[i] = std::round(ey[i]);
        }
    }
    // One turning point on screen for the whole picture; the loop restates it relative to each
    // piece's corner, so the nine pieces turn as one.
    SDL_FPoint pivot{left + d.pivot.x * w, top + (1 - d.pivot.y) * h};
    int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    Tint(tex.texture, tex.placeholder ? Color::White() : d.color);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Mirroring swaps which piece is read, and the flip flag then mirrors the piece
            // itself; both are needed for a corner to come out right.
            int tc = d.flipX ? 2 - col : col, tr = d.flipY ? 2 - row : row;
            SDL_FRect dst{ex[col], ey[row], ex[col + 1] - ex[col], ey[row + 1] - ey[row]};
            // The middle pieces vanish when the rectangle is just two borders wide or high.
            if (dst.w <= 0 || dst.h <= 0) continue;
            SDL_Rect src{static_cast<int>(std::lround(sx[tc])),
                         static_cast<int>(std::lround(sy[tr])),
                         static_cast<int>(std::lround(sx[tc + 1] - sx[tc])),
                         static_cast<int>(std::lround(sy[tr + 1] - sy[tr]))};
            if (src.w <= 0 || src.h <= 0) continue;
            SDL_FPoint center{pivot.x - dst.x, pivot.y - dst.y};
            SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, -d.rotationDegrees, &center,
                              static_cast<SDL_RendererFlip>(flip));
        }
    }
}

// The sweep runs clockwise from the top whatever fillOrigin says, and flips mirror the texture but
// not the sweep.
void SdlPainter::DrawRadial(const SpriteTexture& tex, const SpriteDraw& d, float left, float bottom,
                            float w, float h) {
    float f = mathf::Clamp01(d.fillAmount);
    if (f <= 0) return;
    // A fan from the centre over the part of the rectangle swept clockwise from the top; the
    // rectangle's edges are straight between its corners, so the corners and the two ends of
    // the sweep are all the fan needs.
    const float end = f * 360.0f;
    float angles[7];
    int n = 0;
    angles[n++] = 0;
    // Only corners already passed are added. A fill of 0.5 ends at 180 and gives 0, 45, 135, 180:
    // three triangles. With four corners and two ends, at most six entries are used.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < end) angles[n++] = corner;
    angles[n++] = end;
    float rad = d.rotationDegrees * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    float px = d.pivot.x * w, py = d.pivot.y * h;
    SDL_Color color = ToSdl(tex.placeholder ? Color::White() : d.color);
    // Takes u and v from 0 to 1 with v up, turns the point about the pivot anticlockwise and flips
    // y for SDL. Texture v runs down, so the unflipped case is the one with 1 - v.
    auto vertex = [&](float u, float v) {
        float lx = u * w - px, ly = v * h - py;
        float x = left + px + lx * cs - ly * sn;
        float y = bottom + py + lx * sn + ly * cs;
        SDL_Vertex out;
        out.position = {x, screenHeight() - y};
        out.color = color;
        out.tex_coord = {d.flipX ? 1 - u : u, d.flipY ? v : 1 - v};
        return out;
    };
    std::vector<SDL_Vertex> verts;
    verts.reserve(3 * 6);
    SDL_Vertex centre = vertex(0.5f, 0.5f);
    // Stretches the direction until its longer component reaches 0.5, the edge of the unit square:
    // 0 degrees gives (0.5, 1) and 45 degrees the corner (1, 1). Because vertex() scales to w and
    // h afterwards, the corners stay at 45, 135, 225 and 315 in rectangles of any shape.
    auto onEdge = [&](float degrees) {
        float t = degrees * kDeg2Rad;
        float dx = std::sin(t), dy = std::cos(t);
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return vertex(0.5f + dx * k, 0.5f + dy * k);
    };
    for (int i = 0; i + 1 < n; ++i) {
        verts.push_back(centre);
        verts.push_back(onEdge(angles[i]));
        verts.push_back(onEdge(angles[i + 1]));
    }
    // The colour travels in the vertices, so the texture's own tint is put back to white.
    Tint(tex.texture, Color::White());
    SDL_RenderGeometry(renderer_, tex.texture, verts.data(), static_cast<int>(verts.size()),
                       nullptr, 0);
}

void SdlPainter::SpriteWorld(const SpriteDraw& d, Vector3 center, Vector2 size) {
    if (!world_.active) return;
    SDL_FPoint p = ToScreen(center);
    float w = size.x * world_.pixelsPerUnit, h = size.y * world_.pixelsPerUnit;
    // The pivot, not the middle of the picture, lands on `center`. Leaving out unitPx means world
    // sprites are stretched whole, without a fixed border.
    DrawPicture(d, p.x - d.pivot.x * w, p.y - d.pivot.y * h, w, h);
}

void SdlPainter::SpriteCanvas(const SpriteDraw& d, Rect rect) {
    float s = CanvasScale();
    Vector2 o = CanvasToScreen({rect.x, rect.y});
    DrawPicture(d, o.x, o.y, rect.width * s, rect.height * s, s);
}

void SdlPainter::RectCanvas(Rect rect, Color fill) {
    if (fill.a <= 0) return;
    float s = CanvasScale();
    Vector2 o = CanvasToScreen({rect.x, rect.y});
    SDL_FRect r{o.x, screenHeight() - (o.y + rect.height * s), rect.width * s, rect.height * s};
    SDL_Color c = ToSdl(fill);
    // Set here because BeginWorld leaves the renderer with blending off, which would make
    // translucent panels opaque.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlPainter::CircleWorld(Vector3 center, float radius, Color fill, Color outline,
                             float outlineWidth) {
    if (!world_.active) return;
    SDL_FPoint p = ToScreen(center);
    float r = radius * world_.pixelsPerUnit;
    // Circles of half a pixel or less are dropped, and so is a NaN radius.
    if (!(r > 0.5f)) return;
    Sint16 x = Coord(p.x), y = Coord(screenHeight() - p.y), ri = Coord(r);
    bool ring = outline.a > 0 && outlineWidth > 0;
    if (!plain_ && !ring && fill.a >= 1) {
        // An opaque circle: SDL2_gfx's own pixels, drawn once per radius.
        uint64_t made = sprites_.targetDraws();
        const SpriteTexture* disc = sprites_.Disc(ri);
        if (sprites_.targetDraws() != made) ApplyClip();
        if (disc) {
            // A side of 2m + 1 pixels has a middle pixel, and that one lands on x, y.
            const int m = ri + SpriteCache::kDiscMargin;
            CopyTinted(*disc, fill, nullptr, SDL_Rect{x - m, y - m, 2 * m + 1, 2 * m + 1});
            return;
        }
    }
    if (fill.a > 0) {
        SDL_Color c = ToSdl(fill);
        filledCircleRGBA(renderer_, x, y, ri, c.r, c.g, c.b, c.a);
        // Smooths the rim of a bare fill; with a ring, the outline's own antialiased circle covers
        // that edge.
        if (!ring) aacircleRGBA(renderer_, x, y, ri, c.r, c.g, c.b, c.a);
    }
    if (!ring) return;
    SDL_Color c = ToSdl(outline);
    float t = std::max(1.0f, outlineWidth * world_.pixelsPerUnit);
    if (t > 1.5f) {
        // A thick ring as a triangle strip; its outer edge smoothed by an antialiased circle.
        int segments = std::clamp(static_cast<int>(r / 2), 24, 180);
        // The ring grows inwards from the radius; one thicker than the radius closes into a full
        // disc.
        float inner = std::max(0.0f, r - t);
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        // Runs to i == segments so the first pair of points is repeated at the end and the strip
        // closes without wrapping indices. Even vertices are outer, odd ones inner; 24 segments
        // make 50 vertices and 144 indices.
        for (int i = 0; i <= segments; ++i) {
            float a = static_cast<float>(i) / segments * 2 * static_cast<float>(M_PI);
            float cx = std::cos(a), sy = std::sin(a);
            v.push_back({{p.x + cx * r, screenHeight() - (p.y + sy * r)}, c, {0, 0}});
            v.push_back({{p.x + cx * inner, screenHeight() - (p.y + sy * inner)}, c, {0, 0}});
        }
        for (int i = 0; i < segments; ++i) {
            int o = 2 * i;
            idx.insert(idx.end(), {o, o + 1, o + 2, o + 1, o + 3, o + 2});
        }
        SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
    }
    aacircleRGBA(renderer_, x, y, ri, c.r, c.g, c.b, c.a);
}

void SdlPainter::LineWorld(Vector3 a, Vector3 b, float width, Color color) {
    if (!world_.active || color.a <= 0) return;
    SDL_FPoint pa = ToScreen(a), pb = ToScreen(b);
    SDL_Color c = ToSdl(color);
    float w = width * world_.pixelsPerUnit;
    Sint16 x1 = Coord(pa.x), y1 = Coord(screenHeight() - pa.y);
    Sint16 x2 = Coord(pb.x), y2 = Coord(screenHeight() - pb.y);
    if (w <= 1.5f) {
        aalineRGBA(renderer_, x1, y1, x2, y2, c.r, c.g, c.b, c.a);
    } else {
        // The thickness is passed as a byte, so it is capped at 255 before the cast; 1.6 rounds to
        // 2.
        auto px = static_cast<Uint8>(std::min(255.0f, std::round(w)));
        thickLineRGBA(renderer_, x1, y1, x2, y2, px, c.r, c.g, c.b, c.a);
    }
}

void SdlPainter::PolygonWorld(const Vector2* points, int count, Color fill) {
    if (!world_.active || count < 3 || fill.a <= 0) return;
    std::vector<Sint16> xs(count), ys(count);
    for (int i = 0; i < count; ++i) {
        SDL_FPoint p = ToScreen(points[i]);
        xs[i] = Coord(p.x);
        ys[i] = Coord(screenHeight() - p.y);
    }
    SDL_Color c = ToSdl(fill);
    filledPolygonRGBA(renderer_, xs.data(), ys.data(), count, c.r, c.g, c.b, c.a);
    // The antialiased outline in the same colour softens the jagged edge of the fill.
    aapolygonRGBA(renderer_, xs.data(), ys.data(), count, c.r, c.g, c.b, c.a);
}

void SdlPainter::TextCanvas(std::string_view utf8, Rect rect, const TextStyle& style) {
    if (utf8.empty() || style.color.a <= 0) return;
    float s = CanvasScale();
    Vector2 o = CanvasToScreen({rect.x, rect.y});
    float w = rect.width * s, h = rect.height * s;
    if (!texts_.available()) {
        SDL_FRect dst{o.x, screenHeight() - (o.y + h), w, h};
        // Without fonts the placeholder fills the text's rectangle, so the layout can still be
        // seen.
        SDL_RenderCopyF(renderer_, sprites_.Placeholder().texture, nullptr, &dst);
        return;
    }
    int px = std::max(1, static_cast<int>(std::lround(style.fontSize * s)));
    const TextCache::Block& block =
        texts_.Get(utf8, style.fontSize, px, style.bold, style.wrap ? rect.width : 0);
    // Must come before the total: back() needs a line, and size() - 1 would wrap round on an empty
    // block.
    if (block.lines.empty()) return;
    float skip = block.lineSkip * style.lineSpacing;
    // The last line counts with its own height instead of a full skip: three lines with skip 20
    // and a last height of 18 make 58.
    float total = skip * (block.lines.size() - 1) + block.lines.back().height;
    float top = o.y + h;  // y up
    // Alignments are numbered row by row from the top left, so 5 gives row 1 and column 2: middle,
    // right.
    int row = static_cast<int>(style.align) / 3, col = static_cast<int>(style.align) % 3;
    if (row == 1) top = o.y + h / 2 + total / 2;
    if (row == 2) top = o.y + total;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextCache::Line& line = block.lines[i];
        // A line without a texture draws nothing but still takes up its row, since lineTop depends
        // on i.
        if (!line.texture) continue;
        float x = o.x;
        if (col == 1) x = o.x + (w - line.width) / 2;
        if (col == 2) x = o.x + w - line.width;
        float lineTop = top - skip * static_cast<float>(i);
        // Whole pixels at the texture's own size keep the glyphs from being resampled.
        SDL_FRect dst{std::round(x), std::round(screenHeight() - lineTop),
                      static_cast<float>(line.width), static_cast<float>(line.height)};
        Tint(line.texture, style.color);
        SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
    }
}

Vector2 SdlPainter::MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
    // Zero stands for no wrapping, as in TextCanvas, so both ask the cache the same way.
    if (!style.wrap) maxWidth = 0;
    if (!texts_.available()) {
        float n = 0;
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes. Ten characters at
        // size 20 and line spacing 1 are estimated at 100 by 24; the estimate is for one line and
        // ignores maxWidth.
        for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
        return {n * style.fontSize * 0.5f, style.fontSize * 1.2f * style.lineSpacing};
    }
    return texts_.Measure(utf8, style.fontSize, style.bold, maxWidth, style.lineSpacing);
}

}  // namespace dw::sdl
