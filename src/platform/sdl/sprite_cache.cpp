#include "platform/sdl/sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "platform/resources.h"

namespace dw::sdl {

namespace {

bool PlainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

// SDL_image's SVG reader fails (and loses a little memory) on a document without a root
// <svg> element that gives its size, and crashes on an empty one; such files are refused here.
bool SizedSvg(std::string_view text) {
    size_t open = text.find("<svg");
    if (open == std::string_view::npos) return false;
    size_t close = text.find('>', open);
    if (close == std::string_view::npos) return false;
    std::string_view root = text.substr(open, close - open);
    return root.find("viewBox") != std::string_view::npos ||
           (root.find("width") != std::string_view::npos &&
            root.find("height") != std::string_view::npos);
}

// The data-slice="N" attribute of the root element: N document units at every edge keep
// their size when the picture is stretched. 0 when absent or not a positive number.
float SliceOf(std::string_view text) {
    size_t open = text.find("<svg");
    size_t close = text.find('>', open);
    std::string_view root = text.substr(open, close - open);
    size_t at = root.find("data-slice=\"");
    if (at == std::string_view::npos) return 0;
    std::string value(root.substr(at + 12, 16));
    char* end = nullptr;
    float v = std::strtof(value.c_str(), &end);
    return end != value.c_str() && v > 0 && v < 4096 ? v : 0;
}

}  // namespace

std::filesystem::path SpriteFile(const std::string& name) {
    if (!PlainName(name)) return {};
    std::filesystem::path base = Resources::Root() / "sprites";
    for (const char* ext : {".svg", ".png"}) {
        std::filesystem::path p = base / (name + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SpriteCache::~SpriteCache() {
    for (auto& [name, e] : entries_) {
        if (e.png.texture) SDL_DestroyTexture(e.png.texture);
        for (auto& [b, t] : e.buckets) SDL_DestroyTexture(t.texture);
    }
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
}

int SpriteCache::BucketFor(float scale) {
    if (!(scale > 0)) scale = 1e-3f;
    // A little slack so that a scale sitting exactly on a step does not round up past it.
    return static_cast<int>(std::ceil(std::log(scale) / std::log(kBucketStep) - 1e-3f));
}

float SpriteCache::BucketScale(int bucket) {
    return std::pow(kBucketStep, static_cast<float>(bucket));
}

SpriteTexture SpriteCache::FromSurface(SDL_Surface* surface) {
    SpriteTexture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    t.width = surface->w;
    t.height = surface->h;
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
    ++rasterCount_;
    return t;
}

const SpriteTexture& SpriteCache::Placeholder() {
    if (!placeholder_.texture) {
        // 4x4 cells of magenta and black, scaled without smoothing.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<Uint32*>(s->pixels);
        Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
        Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                px[y * (s->pitch / 4) + x] = ((x + y) % 2) ? black : magenta;
        placeholder_ = FromSurface(s);
        placeholder_.placeholder = true;
        SDL_SetTextureScaleMode(placeholder_.texture, SDL_ScaleModeNearest);
    }
    return placeholder_;
}

SpriteCache::Entry& SpriteCache::Load(const std::string& name) {
    Entry& e = entries_[name];
    if (e.loaded) return e;
    e.loaded = true;
    std::filesystem::path file = SpriteFile(name);
    if (file.empty()) {
        Log("sprite not found: " + (Resources::Root() / "sprites" / name).string() +
            ".svg (or .png); drawing a placeholder");
        e.failed = true;
        return e;
    }
    if (file.extension() == ".svg") {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        e.svgText = text.str();
        e.isSvg = true;
        if (!SizedSvg(e.svgText)) {
            Log("cannot read sprite " + file.string() +
                ": not an SVG document with a size; drawing a placeholder");
            e.failed = true;
            return e;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(e.svgText.data(), static_cast<int>(e.svgText.size()));
        SDL_Surface* s = rw ? IMG_LoadSVG_RW(rw) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!s || s->w <= 0 || s->h <= 0) {
            Log("cannot read sprite " + file.string() + ": " + IMG_GetError() +
                "; drawing a placeholder");
            if (s) SDL_FreeSurface(s);
            e.failed = true;
            return e;
        }
        e.naturalW = s->w;
        e.naturalH = s->h;
        e.slice = SliceOf(e.svgText);
        SDL_FreeSurface(s);
    } else {
        SDL_Surface* s = IMG_Load(file.string().c_str());
        if (!s) {
            Log("cannot read sprite " + file.string() + ": " + IMG_GetError() +
                "; drawing a placeholder");
            e.failed = true;
            return e;
        }
        e.png = FromSurface(s);
        e.naturalW = e.png.width;
        e.naturalH = e.png.height;
    }
    return e;
}

SDL_Point SpriteCache::NaturalSize(const std::string& name) {
    Entry& e = Load(name);
    return {e.naturalW, e.naturalH};
}

const SpriteTexture& SpriteCache::Get(const std::string& name, float widthPx, float heightPx) {
    Entry& e = Load(name);
    if (e.failed) return Placeholder();
    if (!e.isSvg) return e.png;
    return AtScale(name, std::max(widthPx / static_cast<float>(e.naturalW),
                                  heightPx / static_cast<float>(e.naturalH)));
}

float SpriteCache::Slice(const std::string& name) {
    Entry& e = Load(name);
    return e.failed ? 0 : e.slice;
}

const SpriteTexture& SpriteCache::AtScale(const std::string& name, float pixelsPerUnit) {
    Entry& e = Load(name);
    if (e.failed) return Placeholder();
    if (!e.isSvg) return e.png;
    int bucket = BucketFor(pixelsPerUnit);
    // Never larger than the raster limit.
    float longest = static_cast<float>(std::max(e.naturalW, e.naturalH));
    while (bucket > -40 && longest * BucketScale(bucket) > kMaxRaster) --bucket;
    if (auto it = e.buckets.find(bucket); it != e.buckets.end()) return it->second;
    float scale = BucketScale(bucket);
    int w = std::max(1, static_cast<int>(std::ceil(e.naturalW * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(e.naturalH * scale)));
    SDL_RWops* rw = SDL_RWFromConstMem(e.svgText.data(), static_cast<int>(e.svgText.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        Log("cannot rasterise sprite " + name + ": " + IMG_GetError());
        e.failed = true;
        return Placeholder();
    }
    return e.buckets[bucket] = FromSurface(s);
}

}  // namespace dw::sdl
