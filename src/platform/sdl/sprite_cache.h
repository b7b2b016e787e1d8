#pragma once
// Textures of the sprites under resources/sprites/, made for one renderer.
//
// An SVG sprite drawn at the same pixel size for a few frames in a row is rasterised at exactly
// that size, so that it is copied pixel for pixel instead of scaled. A sprite whose size keeps
// changing (a growing pop-up, a health bar, a particle) never settles and is drawn from the
// 1.25 ladder instead: the scale is rounded up to the next step, one texture is kept per step,
// and the picture is scaled down from it, so it is re-rasterised only when it crosses a step.
// For renderers that turn pictures slowly (SDL's software renderer), Turned() keeps exact
// rasters turned to the steps of the angle ladder (angle_ladder.h), each turned once by the
// renderer itself into a texture, so that it looks as the renderer would draw it.
//
// Every raster, turned picture and ladder step counts against one memory budget; at the start
// of a frame the least recently drawn ones are dropped until the cache fits it again (what one
// frame needs is made even when that alone is over the budget). PNG sprites have one texture.
// An SVG may name a stretch border (data-slice) so that panels and buttons keep their frame at
// any size. A sprite that is missing, unreadable or declares a size above kMaxRaster is logged
// once, naming the file (and the field), and drawn as a magenta/black checker.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/sdl/angle_ladder.h"

namespace dw::sdl {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texture size in pixels
    bool placeholder = false;
    bool exact = false;  // rasterised at exactly the size asked for
    // Turned pictures: where the top-left corner of the unturned picture lies in the texture.
    int originX = 0, originY = 0;
    const void* owner = nullptr;  // the cache's record of it (tinted copies start from it)
};

class SpriteCache {
  public:
    static constexpr float kBucketStep = 1.25f;
    static constexpr int kMaxRaster = 4096;
    // Frames in a row a sprite is drawn at one pixel size before it is rasterised at it.
    static constexpr int kSteadyFrames = 3;
    // Frames in a row a turned sprite holds one step of the angle ladder before it is drawn
    // at that step rather than the nearest coarse one: a tower tracking its target moves on
    // by a step every few frames.
    static constexpr int kSteadyTurnFrames = 30;
    static constexpr size_t kDefaultBudgetBytes = size_t{128} << 20;

    explicit SpriteCache(SDL_Renderer* renderer);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The start of a frame: the cache is trimmed to its budget. Textures handed out before
    // stay valid until the next call.
    void NextFrame();

    // The texture to draw sprite `name` at about widthPx x heightPx pixels: the exact raster
    // once that size is steady, else the ladder step.
    const SpriteTexture& Get(const std::string& name, float widthPx, float heightPx);
    // The texture of an SVG sprite rasterised at about `pixelsPerUnit` pixels per document
    // unit (PNG sprites: their one texture).
    const SpriteTexture& AtScale(const std::string& name, float pixelsPerUnit);
    // The part `part` of the exact raster of `name` at widthPx x heightPx, mirrored, then
    // turned clockwise (y down) to angle step `step` about `center` (pixels from the part's
    // top-left corner), with a margin that holds any turn; until that step has been asked for
    // kSteadyTurnFrames frames in a row, the nearest of the kTurningSteps coarse steps. Null when
    // Get has not made that exact raster (or the renderer cannot draw into textures). Draws with
    // the renderer's target: the caller restores its clip.
    const SpriteTexture* Turned(const std::string& name, int widthPx, int heightPx,
                                const SDL_Rect& part, int step, bool flipX, bool flipY,
                                SDL_FPoint center);
    // A copy of `texture` (one of this cache's) with `tint` (colour and alpha) multiplied in,
    // once that tint has been asked for kSteadyFrames frames in a row: a software renderer
    // copies an untinted texture many times faster than it tints one. Null until then, or for
    // textures that are not the cache's.
    const SpriteTexture* Tinted(const SpriteTexture& texture, SDL_Color tint);
    // A filled circle of `radius` pixels drawn by SDL2_gfx (filled, then its edge smoothed),
    // white, its coverage in alpha, centred kDiscMargin + radius pixels from the top-left;
    // null above kMaxDiscRadius or when it cannot be drawn. Draws with the renderer's target:
    // the caller restores its clip.
    static constexpr int kDiscMargin = 2, kMaxDiscRadius = 256;
    const SpriteTexture* Disc(int radius);
    // The stretch border of an SVG sprite (its root's data-slice="N" attribute): N document
    // units at every edge that keep their size when the picture is stretched; 0 for none.
    float Slice(const std::string& name);
    // The sprite's own size in pixels (SVG: its document size); 0x0 when it cannot be read.
    SDL_Point NaturalSize(const std::string& name);

    // Off: every SVG raster comes from the ladder (the benchmarks' baseline picture).
    void SetExactSizes(bool on) { exactSizes_ = on; }
    void SetBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    // Memory held by rasters, turned pictures and ladder steps, and how many there are.
    size_t bytesInUse() const { return bytes_; }
    size_t textureCount() const { return rasters_.size(); }

    // How many SVG rasterisations have happened, and how many textures the renderer has drawn
    // into (turned pictures, tinted copies, discs), each of which changes its target and clip.
    uint64_t rasterCount() const { return rasterCount_; }
    uint64_t targetDraws() const { return targetDraws_; }
    // The bucket for a wanted scale: the smallest step of the ladder at or above it.
    static int BucketFor(float scale);
    static float BucketScale(int bucket);
    // The magenta/black checker drawn for what cannot be read.
    const SpriteTexture& Placeholder();

  private:
    struct Entry {
        int id = 0;
        bool loaded = false;
        bool isSvg = false;
        bool failed = false;
        std::string svgText;  // the SVG document, kept to rasterise new sizes
        int naturalW = 0, naturalH = 0;
        float slice = 0;
        SpriteTexture png;  // PNG sprites
    };
    // What a texture made from an SVG sprite is: a ladder step, an exact raster, or a turned
    // exact raster.
    struct Key {
        enum Kind : uint8_t { Ladder, Exact, Turned, Disc } kind = Ladder;
        uint8_t flips = 0;
        int id = 0;
        int a = 0, b = 0;  // ladder: the step; else the size in pixels
        int step = 0;
        int centerX = 0, centerY = 0;  // turned: the centre in sixteenths of a pixel
        SDL_Rect part{};               // turned: the part of the raster
        bool tinted = false;           // a tinted copy of the picture the rest names
        uint32_t tint = 0;             // its RGBA
        bool operator==(const Key& o) const {
            return kind == o.kind && flips == o.flips && id == o.id && a == o.a && b == o.b &&
                   step == o.step && centerX == o.centerX && centerY == o.centerY &&
                   part.x == o.part.x && part.y == o.part.y && part.w == o.part.w &&
                   part.h == o.part.h && tinted == o.tinted && tint == o.tint;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    // One texture made from an SVG sprite, under the budget.
    struct Raster {
        Key key;
        SpriteTexture texture;
        size_t bytes = 0;
        std::list<Key>::iterator recent;
    };
    // Frames in a row an exact size was asked for.
    struct Streak {
        uint64_t first = 0, last = 0;
        bool refused = false;  // the reader would not rasterise at this size
    };

    Entry& Load(const std::string& name);
    SpriteTexture FromSurface(SDL_Surface* surface);
    SDL_Surface* Rasterise(Entry& e, int w, int h);
    const SpriteTexture* Find(const Key& key);
    const SpriteTexture& Keep(const Key& key, SpriteTexture texture);
    const SpriteTexture* MakeExact(Entry& e, const Key& key, int w, int h);
    bool Steady(const Key& key, int frames = kSteadyFrames);
    // Draws into a new target texture of the given format and size, cleared to transparent;
    // null when the renderer cannot.
    SDL_Texture* DrawInto(Uint32 format, int w, int h, const std::function<void()>& draw);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<Key, Raster, KeyHash> rasters_;
    std::list<Key> recent_;  // raster keys, most recently drawn first
    std::unordered_map<Key, Streak, KeyHash> streaks_;
    SpriteTexture placeholder_;
    bool exactSizes_ = true;
    size_t budget_ = kDefaultBudgetBytes;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    uint64_t rasterCount_ = 0, targetDraws_ = 0;
};

// The file behind a sprite name: resources/sprites/<name>.svg, else .png. Empty when the name
// is not a plain relative name (absolute, "..", backslash) or neither file exists.
std::filesystem::path SpriteFile(const std::string& name);

}  // namespace dw::sdl
