/*
 * Turns sprite files, and discs it draws itself, into renderer textures at the sizes the screen
 * needs, and holds those it makes within a byte budget. A name goes through Load, which reads the
 * file once; PNGs are then served as they are, while SVGs are rasterised first on a ladder of
 * scales and, once a size has held steady over consecutive frames, at exactly that size. Turned
 * copies start from the exact rasters, and tinted copies from a kept raster. All of these look in
 * one map with Find and enter it with Keep, which share a recency list and a byte count. NextFrame
 * has to run once a frame, since it advances the clock behind the steadiness test and does the
 * evicting.
 */
#include "platform/sdl/sprite_cache.h"

#include <SDL2_gfxPrimitives.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/log.h"
#include "platform/resources.h"

namespace dw::sdl {

namespace {

// The name is joined to the sprites directory, and joining an absolute path would replace that
// directory altogether. Subdirectories such as "ui/button" are allowed.
bool PlainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    // Compared part by part, so "a..b" passes while "a/../b" does not.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

// The root <svg> element's opening tag, without "<svg" and ">"; empty when there is none.
std::string_view RootTag(std::string_view text) {
    size_t open = text.find("<svg");
    if (open == std::string_view::npos) return {};
    size_t close = text.find('>', open);
    if (close == std::string_view::npos) return {};
    // The 4 is the length of "<svg", so `<svg width="8">` yields ` width="8"`. The view points
    // into the caller's text and lives only as long as that does.
    return text.substr(open + 4, close - open - 4);
}

// The value of attribute `name` in an opening tag, as written.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    // Walks the tag one name="value" pair at a time instead of searching for the name, so that
    // "width" is not found inside "stroke-width" or inside another attribute's value. The first
    // match wins, and the result is a view into the tag.
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && space(tag[i])) ++i;
        size_t start = i;
        while (i < tag.size() && !space(tag[i]) && tag[i] != '=') ++i;
        std::string_view key = tag.substr(start, i - start);
        while (i < tag.size() && space(tag[i])) ++i;
        // A word with no '=' after it, such as the '/' of a self-closing tag, is passed over.
        if (i >= tag.size() || tag[i] != '=') {
            if (i == start) ++i;
            continue;
        }
        ++i;
        while (i < tag.size() && space(tag[i])) ++i;
        // An unquoted or unterminated value ends the search, even if the wanted attribute stands
        // further on.
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        char quote = tag[i++];
        size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        if (key == name) return tag.substr(i, end - i);
        i = end + 1;
    }
    return std::nullopt;
}

// The document with its root's width and height set to w x h pixels and its viewBox stretched to
// fill them (preserveAspectRatio="none"): read at its own size, it is an exact w x h raster
// even where the proportions differ a little from the document's. Empty without a viewBox.
std::string SizedDocument(std::string_view text, int w, int h) {
    // RootTag looks for the same first "<svg", so `open` and `tag` describe the same element; the
    // final append counts on that.
    size_t open = text.find("<svg");
    std::string_view tag = RootTag(text);
    if (tag.empty() || !Attribute(tag, "viewBox")) return {};
    std::string out(text.substr(0, open));
    out += "<svg width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" preserveAspectRatio=\"none\"";
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && space(tag[i])) ++i;
        size_t start = i;
        while (i < tag.size() && !space(tag[i]) && tag[i] != '=') ++i;
        std::string_view key = tag.substr(start, i - start);
        size_t eq = tag.find('=', i);
        size_t q = eq == std::string_view::npos ? eq : tag.find_first_of("\"'", eq);
        size_t end = q == std::string_view::npos ? q : tag.find(tag[q], q + 1);
        if (end == std::string_view::npos) {  // no more attributes (perhaps a closing '/')
            out += " ";
            out += tag.substr(start);
            break;
        }
        // These three were written anew above, and XML does not allow an attribute twice in one
        // tag. Everything else, viewBox included, is copied with its quotes.
        if (key != "width" && key != "height" && key != "preserveAspectRatio") {
            out += " ";
            out += tag.substr(start, end + 1 - start);
        }
        i = end + 1;
    }
    // Resumes at the '>' that RootTag stopped before, so the new tag is closed by the original
    // character.
    out += text.substr(open + 4 + tag.size());
    return out;
}

// SDL_image's SVG reader fails (and loses a little memory) on a document without a root
// <svg> element that gives its size, and crashes on an empty one; such files are refused here.
bool SizedSvg(std::string_view text) {
    std::string_view root = RootTag(text);
    // With no root tag the view is empty, both tests find nothing and the document is refused.
    return Attribute(root, "viewBox") || (Attribute(root, "width") && Attribute(root, "height"));
}

// A length of the root element in pixels as the SVG reader takes it (96 to the inch); nothing
// for no number or a unit relative to something else (%, em, ex).
std::optional<double> LengthPx(std::string_view value) {
    // Copied because strtod needs a terminated string and the view ends in the middle of the
    // document.
    std::string text(value);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    std::string_view unit(end);
    while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
    struct Unit {
        std::string_view name;
        double px;
    };
    // Factors to pixels: "72pt" gives 72 * 96 / 72 = 96, and so does "25.4mm". A bare number
    // counts as pixels.
    static constexpr Unit kUnits[] = {{"", 1},     {"px", 1},         {"pt", 96.0 / 72},
                                      {"pc", 16},  {"mm", 96 / 25.4}, {"cm", 96 / 2.54},
                                      {"in", 96.0}};
    for (const Unit& u : kUnits)
        if (unit == u.name) return v * u.px;
    return std::nullopt;
}

// Why the document's declared size is too large to rasterise, naming the field; empty when it
// is not. A width or height given in pixels counts, else the viewBox's.
std::string OversizeField(std::string_view text) {
    std::string_view root = RootTag(text);
    double box[4] = {0, 0, 0, 0};
    bool hasBox = false;
    if (auto vb = Attribute(root, "viewBox")) {
        std::string numbers(*vb);
        // The list may be separated by commas, spaces or both; stream extraction would stop at a
        // comma. The box counts only when all four numbers were read.
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        std::istringstream in(numbers);
        hasBox = static_cast<bool>(in >> box[0] >> box[1] >> box[2] >> box[3]);
    }
    for (int axis = 0; axis < 2; ++axis) {
        const char* field = axis == 0 ? "width" : "height";
        std::optional<double> px;
        if (auto v = Attribute(root, field)) px = LengthPx(*v);
        std::string named = field;
        // With width="100%" LengthPx gives nothing, so the viewBox decides. Its numbers are x, y,
        // width, height, hence index 2 for the width and 3 for the height.
        if (!px && hasBox) {
            px = box[2 + axis];
            named = std::string("viewBox ") + field;
        }
        // Written as "not within the limit" so that a NaN, which fails every comparison, is
        // refused along with sizes that are too large.
        if (px && !(std::fabs(*px) <= SpriteCache::kMaxRaster)) {
            char size[32];
            std::snprintf(size, sizeof size, "%g", *px);
            return "its " + named + " of " + size + " px is above " +
                   std::to_string(SpriteCache::kMaxRaster) + " px";
        }
    }
    return {};
}

// The data-slice="N" attribute of the root element: N document units at every edge keep
// their size when the picture is stretched. 0 when absent or not a positive number.
float SliceOf(std::string_view text) {
    auto value = Attribute(RootTag(text), "data-slice");
    if (!value) return 0;
    std::string number(value->substr(0, 16));
    char* end = nullptr;
    float v = std::strtof(number.c_str(), &end);
    // Text after the number is ignored, so "12px" gives 12. Zero, negatives, NaN and values of
    // 4096 or more all give 0.
    return end != number.c_str() && v > 0 && v < 4096 ? v : 0;
}

}  // namespace

// Looks for the SVG first, so it wins when both kinds of file exist. The result is an empty path
// when the name is refused or neither file is there.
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

// Folds the fields in one by one with an xor and a multiply. The `tinted` flag is left out, so
// keys that differ only there share a hash; a hash map allows that as long as equal keys hash
// alike.
size_t SpriteCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = 1469598103934665603ull;
    for (int v :
         {static_cast<int>(k.kind), static_cast<int>(k.flips), k.id, k.a, k.b, k.step, k.centerX,
          k.centerY, k.part.x, k.part.y, k.part.w, k.part.h, static_cast<int>(k.tint)}) {
        // Through uint32_t, so that a negative field does not fill the upper half of the hash with
        // sign bits.
        h ^= static_cast<uint32_t>(v);
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

// Must run while the renderer still exists: SDL destroys a renderer's textures along with it, and
// these handles would then dangle. The renderer itself is not destroyed here.
SpriteCache::~SpriteCache() {
    for (auto& [name, e] : entries_)
        if (e.png.texture) SDL_DestroyTexture(e.png.texture);
    for (auto& [key, r] : rasters_)
        if (r.texture.texture) SDL_DestroyTexture(r.texture.texture);
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
}

// The power of kBucketStep that reaches the scale, rounded up. A scale at power 2.3 goes to bucket
// 3, while one at 3.0005, a rounding error past the step, stays at 3 instead of moving to 4.
int SpriteCache::BucketFor(float scale) {
    // Zero, negative and NaN scales have no usable logarithm.
    if (!(scale > 0)) scale = 1e-3f;
    // A little slack so that a scale sitting exactly on a step does not round up past it.
    return static_cast<int>(std::ceil(std::log(scale) / std::log(kBucketStep) - 1e-3f));
}

float SpriteCache::BucketScale(int bucket) {
    return std::pow(kBucketStep, static_cast<float>(bucket));
}

// Rasters are evicted here and not in Keep, so a texture handed out while a frame is drawn is not
// destroyed by a later request in that frame.
void SpriteCache::NextFrame() {
    ++frame_;
    // Drops the least recently used first, from the back of the list. PNG textures and the
    // placeholder are not in the list or the byte count, so they stay.
    while (bytes_ > budget_ && !recent_.empty()) {
        auto it = rasters_.find(recent_.back());
        recent_.pop_back();
        if (it == rasters_.end()) continue;
        bytes_ -= it->second.bytes;
        if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
        rasters_.erase(it);
    }
    // Sizes not asked for last frame have lost their streak.
    if (frame_ % 16 == 0)
        std::erase_if(streaks_, [this](const auto& s) { return s.second.last + 1 < frame_; });
}

// Takes ownership of the surface, which must not be null and is freed even when no texture could
// be made. Callers therefore test `texture`, as the width and height are filled in either way.
SpriteTexture SpriteCache::FromSurface(SDL_Surface* surface) {
    SpriteTexture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    t.width = surface->w;
    t.height = surface->h;
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
    return t;
}

// Made on first use and kept outside the raster map, so eviction does not touch it.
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
    auto [it, added] = entries_.try_emplace(name);
    Entry& e = it->second;
    // The size is read after the insertion, so ids start at 1 and differ as long as entries are
    // not removed. Raster keys hold this number in place of the name.
    if (added) e.id = static_cast<int>(entries_.size());
    if (e.loaded) return e;
    // Set before anything can fail, so a missing or broken file is read and logged once and not on
    // every frame.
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
        // Reading the document rasterises it at its own size: refused first when that is
        // more than any sprite is drawn at.
        if (std::string why = OversizeField(e.svgText); !why.empty()) {
            Log("cannot read sprite " + file.string() + ": " + why + "; drawing a placeholder");
            e.failed = true;
            return e;
        }
        // The stream reads straight from svgText without copying it. The text stays in the entry
        // because later rasters are made from it again.
        SDL_RWops* rw = SDL_RWFromConstMem(e.svgText.data(), static_cast<int>(e.svgText.size()));
        // Rasterised only to learn the natural size; the surface is freed below. The loader leaves
        // the stream open, so it is closed here.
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
        // Uploaded once at its own size and owned by the entry, not by the raster map.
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

float SpriteCache::Slice(const std::string& name) {
    Entry& e = Load(name);
    // A sprite can fail after its slice was read, when AtScale cannot rasterise it; the
    // placeholder then has no slice either.
    return e.failed ? 0 : e.slice;
}

// The caller owns the surface and must check its size, as the reader may keep the document's
// proportions and return something smaller than w x h. Null on failure, which is not counted.
SDL_Surface* SpriteCache::Rasterise(Entry& e, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(e.svgText.data(), static_cast<int>(e.svgText.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (s) ++rasterCount_;
    return s;
}

const SpriteTexture* SpriteCache::Find(const Key& key) {
    auto it = rasters_.find(key);
    if (it == rasters_.end()) return nullptr;
    // Moves the node to the front without invalidating iterators, so the one stored in the raster
    // stays good.
    recent_.splice(recent_.begin(), recent_, it->second.recent);
    return &it->second.texture;
}

// The key must not be in the map yet, or the old texture would leak and its bytes be counted
// twice; callers try Find first.
const SpriteTexture& SpriteCache::Keep(const Key& key, SpriteTexture texture) {
    Raster& r = rasters_[key];
    r.key = key;
    r.texture = texture;
    // Lets Tinted get from a texture back to its key. It holds only while the map keeps its
    // elements at fixed addresses.
    r.texture.owner = &r;
    // Four bytes a pixel: 100 x 50 counts as 20000.
    r.bytes = static_cast<size_t>(texture.width) * texture.height * 4;
    recent_.push_front(key);
    r.recent = recent_.begin();
    bytes_ += r.bytes;
    return r.texture;
}

// Says whether the key has been asked for on `frames` consecutive frames, this one included. Asked
// on frames 10, 11 and 12, it has a streak of 12 - 10 + 1 = 3; with frame 11 missed, it starts
// again at 1. Several requests within one frame count once.
bool SpriteCache::Steady(const Key& key, int frames) {
    auto [it, added] = streaks_.try_emplace(key, Streak{frame_, frame_});
    Streak& s = it->second;
    if (!added && s.last + 1 < frame_) s.first = frame_;
    s.last = frame_;
    return !s.refused && frame_ - s.first + 1 >= static_cast<uint64_t>(frames);
}

// Null when no raster of precisely w x h can be had; Get then falls back to the ladder.
const SpriteTexture* SpriteCache::MakeExact(Entry& e, const Key& key, int w, int h) {
    SDL_Surface* s = nullptr;
    if (std::string sized = SizedDocument(e.svgText, w, h); !sized.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
        s = rw ? IMG_LoadSVG_RW(rw) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (s) ++rasterCount_;
    } else {
        s = Rasterise(e, w, h);
    }
    if (!s) return nullptr;
    if (s->w != w || s->h != h) {  // the reader kept the document's proportions
        SDL_FreeSurface(s);
        return nullptr;
    }
    SpriteTexture t = FromSurface(s);
    if (!t.texture) return nullptr;
    t.exact = true;
    return &Keep(key, t);
}

const SpriteTexture& SpriteCache::Get(const std::string& name, float widthPx, float heightPx) {
    Entry& e = Load(name);
    if (e.failed) return Placeholder();
    // A PNG has only its own size, whatever was asked for.
    if (!e.isSvg) return e.png;
    // The lower bound makes lround give at least 1. A NaN fails these tests and goes on to the
    // ladder.
    if (exactSizes_ && widthPx >= 0.5f && heightPx >= 0.5f && widthPx <= kMaxRaster &&
        heightPx <= kMaxRaster) {
        int w = static_cast<int>(std::lround(widthPx)), h = static_cast<int>(std::lround(heightPx));
        Key key{Key::Exact, 0, e.id, w, h};
        if (const SpriteTexture* t = Find(key)) return *t;
        if (Steady(key)) {
            if (const SpriteTexture* t = MakeExact(e, key, w, h)) return *t;
            // Keeps the same failing size from being rasterised again on each frame. The mark
            // lasts as long as the streak's entry, which NextFrame drops once the size is no
            // longer asked for.
            streaks_[key].refused = true;
        }
    }
    // The larger ratio, so that the raster covers both sides: 200 x 50 wanted of a 100 x 100
    // sprite gives max(2, 0.5) = 2.
    return AtScale(name, std::max(widthPx / static_cast<float>(e.naturalW),
                                  heightPx / static_cast<float>(e.naturalH)));
}

const SpriteTexture* SpriteCache::Turned(const std::string& name, int widthPx, int heightPx,
                                         const SDL_Rect& part, int step, bool flipX, bool flipY,
                                         SDL_FPoint center) {
    Entry& e = Load(name);
    if (e.failed || !e.isSvg) return nullptr;
    // Turns only an exact raster that Get has already made at this size; until there is one, the
    // answer is null.
    const SpriteTexture* source = Find(Key{Key::Exact, 0, e.id, widthPx, heightPx});
    if (!source) return nullptr;
    // In C++ the remainder of a negative number is negative, so a second round brings -1 to
    // kAngleSteps - 1.
    step = ((step % kAngleSteps) + kAngleSteps) % kAngleSteps;
    // The centre is keyed in sixteenths of a pixel (10.5 becomes 168), so tiny differences share
    // one texture.
    Key key{Key::Turned,
            static_cast<uint8_t>((flipX ? 1 : 0) | (flipY ? 2 : 0)),
            e.id,
            widthPx,
            heightPx,
            step,
            static_cast<int>(std::lround(center.x * 16)),
            static_cast<int>(std::lround(center.y * 16)),
            part};
    if (const SpriteTexture* t = Find(key)) return t;
    if (!Steady(key, kSteadyTurnFrames)) {
        // Still turning: the nearest of the coarse steps, a small set that is soon all made.
        constexpr int stride = kAngleSteps / kTurningSteps;
        // Rounds to the nearest multiple of the stride: with a stride of 8, say, step 13 becomes
        // 16. The remainder wraps a full turn back to 0. The streak was noted under the fine step
        // above, so a sprite that stops turning still gets its own angle.
        key.step = static_cast<int>(std::lround(static_cast<double>(step) / stride)) * stride %
                   kAngleSteps;
        // The drawing below uses `step`, which has to match the key it is stored under.
        step = key.step;
        if (const SpriteTexture* t = Find(key)) return t;
    }
    const int pw = part.w, ph = part.h;
    // Any turn about the centre stays inside the circle through the farthest corner.
    const float reach = std::max(std::hypot(center.x, center.y),
                                 std::max(std::hypot(pw - center.x, center.y),
                                          std::max(std::hypot(center.x, ph - center.y),
                                                   std::hypot(pw - center.x, ph - center.y))));
    // Margins that put the circle inside the texture, with two pixels to spare. A 30 x 40 part
    // turned about (15, 20) has a reach of 25, so 12 at the left and right, 7 at the top and
    // bottom, and a 54 x 54 texture.
    const int left = static_cast<int>(std::ceil(reach - center.x)) + 2;
    const int top = static_cast<int>(std::ceil(reach - center.y)) + 2;
    const int right = static_cast<int>(std::ceil(reach - (pw - center.x))) + 2;
    const int bottom = static_cast<int>(std::ceil(reach - (ph - center.y))) + 2;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    SDL_QueryTexture(source->texture, &format, nullptr, nullptr, nullptr);
    SpriteTexture t;
    t.width = left + pw + right;
    t.height = top + ph + bottom;
    // Where the unturned part's top-left corner lies in the texture; whoever places the texture
    // has to shift it back by this much.
    t.originX = left;
    t.originY = top;
    SDL_Texture* raster = source->texture;
    // The renderer turns the raster once, untinted and written as it comes out.
    t.texture = DrawInto(format, t.width, t.height, [&] {
        SDL_SetTextureColorMod(raster, 255, 255, 255);
        SDL_SetTextureAlphaMod(raster, 255);
        // Blending onto the transparent canvas would multiply the colours by their alpha here, and
        // again when the result is drawn.
        SDL_SetTextureBlendMode(raster, SDL_BLENDMODE_NONE);
        SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(pw),
                      static_cast<float>(ph)};
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, raster, &part, &dst, StepDegrees(step), &center,
                          static_cast<SDL_RendererFlip>(flip));
        // The raster is shared through the cache, so its usual blending is put back.
        SDL_SetTextureBlendMode(raster, SDL_BLENDMODE_BLEND);
    });
    if (!t.texture) return nullptr;
    ++targetDraws_;
    return &Keep(key, t);
}

// Runs `draw` at once with a new, transparent texture as the render target, then returns to the
// previous target. The caller owns the result; null means the texture or the target was refused
// and `draw` did not run.
SDL_Texture* SpriteCache::DrawInto(Uint32 format, int w, int h, const std::function<void()>& draw) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    draw();
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

const SpriteTexture* SpriteCache::Tinted(const SpriteTexture& texture, SDL_Color tint) {
    // Only Keep sets the owner, so PNG textures and the placeholder get null here.
    if (!texture.owner || !texture.texture) return nullptr;
    Key key = static_cast<const Raster*>(texture.owner)->key;
    // One byte a channel with red lowest: (255, 128, 0, 255) packs to 0xFF0080FF.
    key.tint = static_cast<uint32_t>(tint.r) | static_cast<uint32_t>(tint.g) << 8 |
               static_cast<uint32_t>(tint.b) << 16 | static_cast<uint32_t>(tint.a) << 24;
    // Marks the key as tinted whatever the colour packs to, since (0, 0, 0, 0) packs to plain
    // zero.
    key.tinted = true;
    if (const SpriteTexture* t = Find(key)) return t;
    // A colour that changes on each frame would otherwise fill the cache with copies used once.
    if (!Steady(key)) return nullptr;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    SDL_QueryTexture(texture.texture, &format, nullptr, nullptr, nullptr);
    // Starts as a copy so that the size, origin and exact flag carry over; the texture is replaced
    // below, and the owner by Keep.
    SpriteTexture t = texture;
    SDL_Texture* source = texture.texture;
    // Copied with the tint, written as it comes out: the same pixels a tinted copy blends.
    t.texture = DrawInto(format, texture.width, texture.height, [&] {
        SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(source, tint.a);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, source, nullptr, nullptr);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    });
    if (!t.texture) return nullptr;
    ++targetDraws_;
    return &Keep(key, t);
}

const SpriteTexture* SpriteCache::Disc(int radius) {
    if (radius < 0 || radius > kMaxDiscRadius) return nullptr;
    Key key{Key::Disc, 0, 0, radius, 0};
    if (const SpriteTexture* t = Find(key)) return t;
    // An odd size gives the disc a centre pixel: if radius and margin add up to 6, the texture is
    // 13 wide with its centre at 6 and six pixels on either side.
    const int size = 2 * (radius + kDiscMargin) + 1, c = radius + kDiscMargin;
    std::vector<Uint32> pixels(static_cast<size_t>(size) * size);
    bool read = false;
    SDL_Texture* canvas = DrawInto(SDL_PIXELFORMAT_RGBA32, size, size, [&] {
        // White on opaque black: the red channel is then how much of each pixel the circle
        // covers, its smoothed edge blended in as SDL2_gfx blends it.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        auto at = static_cast<Sint16>(c), r = static_cast<Sint16>(radius);
        filledCircleRGBA(renderer_, at, at, r, 255, 255, 255, 255);
        aacircleRGBA(renderer_, at, at, r, 255, 255, 255, 255);
        // Read inside the callback, while the canvas is still the render target. The canvas is
        // needed only for this and is destroyed next.
        read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                    size * 4) == 0;
    });
    if (canvas) SDL_DestroyTexture(canvas);
    ++targetDraws_;
    if (!read) return nullptr;
    for (Uint32& p : pixels) {
        auto* bytes = reinterpret_cast<Uint8*>(&p);
        // RGBA32 names the order of bytes in memory, so byte 0 is red and byte 3 alpha on any
        // machine. An edge pixel read as red 128 becomes white with alpha 128, ready to be tinted.
        bytes[3] = bytes[0];
        bytes[0] = bytes[1] = bytes[2] = 255;
    }
    // The surface borrows the pixel buffer, which outlives it here: FromSurface uploads and frees
    // it before the vector goes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32,
                                                              size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SpriteTexture t = FromSurface(surface);  // in the renderer's own format
    if (!t.texture) return nullptr;
    return &Keep(key, t);
}

const SpriteTexture& SpriteCache::AtScale(const std::string& name, float pixelsPerUnit) {
    Entry& e = Load(name);
    if (e.failed) return Placeholder();
    if (!e.isSvg) return e.png;
    int bucket = BucketFor(pixelsPerUnit);
    // Never larger than the raster limit.
    float longest = static_cast<float>(std::max(e.naturalW, e.naturalH));
    while (bucket > -40 && longest * BucketScale(bucket) > kMaxRaster) --bucket;
    // The bucket stands in for the size, so nearby scales share one raster.
    Key key{Key::Ladder, 0, e.id, bucket, 0};
    if (const SpriteTexture* t = Find(key)) return *t;
    float scale = BucketScale(bucket);
    // Rounded up and at least 1: 64 units at a scale of 0.3 are 19.2, so 20 pixels.
    int w = std::max(1, static_cast<int>(std::ceil(e.naturalW * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(e.naturalH * scale)));
    SDL_Surface* s = Rasterise(e, w, h);
    if (!s) {
        Log("cannot rasterise sprite " + name + ": " + IMG_GetError());
        // Marks the whole sprite, so later requests take the placeholder without trying or logging
        // again. A texture that cannot be created, just below, leaves no mark and is tried again
        // next time.
        e.failed = true;
        return Placeholder();
    }
    SpriteTexture t = FromSurface(s);
    if (!t.texture) return Placeholder();
    return Keep(key, t);
}

}  // namespace dw::sdl
