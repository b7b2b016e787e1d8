#pragma once
// Textures of the sprites under resources/sprites/, made for one renderer.
//
// SVG sprites are rasterised near the size they are drawn: the scale is rounded up to the next
// step of a 1.25 ladder and one texture is kept per step, so a sprite whose size changes every
// frame (a growing pop-up, a health bar) is re-rasterised only when it crosses a step and is
// otherwise scaled from the nearest larger raster. PNG sprites have one texture. An SVG may
// name a stretch border (data-slice) so that panels and buttons keep their frame at any size. A
// sprite that is missing or unreadable is logged once, naming the file, and drawn as a
// magenta/black checker so it is plain to see.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace dw::sdl {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texture size in pixels
    bool placeholder = false;
};

class SpriteCache {
  public:
    static constexpr float kBucketStep = 1.25f;
    static constexpr int kMaxRaster = 4096;

    explicit SpriteCache(SDL_Renderer* renderer);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The texture to draw sprite `name` at about widthPx x heightPx pixels.
    const SpriteTexture& Get(const std::string& name, float widthPx, float heightPx);
    // The texture of an SVG sprite rasterised at about `pixelsPerUnit` pixels per document
    // unit (PNG sprites: their one texture).
    const SpriteTexture& AtScale(const std::string& name, float pixelsPerUnit);
    // The stretch border of an SVG sprite (its root's data-slice="N" attribute): N document
    // units at every edge that keep their size when the picture is stretched; 0 for none.
    float Slice(const std::string& name);
    // The sprite's own size in pixels (SVG: its document size); 0x0 when it cannot be read.
    SDL_Point NaturalSize(const std::string& name);

    // How many rasterisations have happened (tests and benchmarks watch this).
    uint64_t rasterCount() const { return rasterCount_; }
    // The bucket for a wanted scale: the smallest step of the ladder at or above it.
    static int BucketFor(float scale);
    static float BucketScale(int bucket);
    // The magenta/black checker drawn for what cannot be read.
    const SpriteTexture& Placeholder();

  private:
    struct Entry {
        bool loaded = false;
        bool isSvg = false;
        bool failed = false;
        std::string svgText;  // the SVG document, kept to rasterise new buckets
        int naturalW = 0, naturalH = 0;
        float slice = 0;
        SpriteTexture png;                               // PNG sprites
        std::unordered_map<int, SpriteTexture> buckets;  // SVG rasters by bucket
    };
    Entry& Load(const std::string& name);
    SpriteTexture FromSurface(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    SpriteTexture placeholder_;
    uint64_t rasterCount_ = 0;
};

// The file behind a sprite name: resources/sprites/<name>.svg, else .png. Empty when the name
// is not a plain relative name (absolute, "..", backslash) or neither file exists.
std::filesystem::path SpriteFile(const std::string& name);

}  // namespace dw::sdl
