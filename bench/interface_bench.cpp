// Cost of one displayed frame of a busy match with the whole in-match interface, against a bare
// SDL replay of the plain painter's calls for the same picture, in the same run.
//
// The match is the towers benchmark's (60 towers, 300 enemies, 200 projectiles in flight) drawn
// by SDL's software renderer at 1280x720 and at 1920x1080, with one tower selected so that its
// range, the tower menu and both upgrade paths are shown above the HUD texts and the shop strip.
// Cases, for each screen size:
//   Bare/Sdl          the SDL calls the plain painter (SdlPainter::SetPlainDrawing: every sprite
//                     scaled from the raster ladder and turned by SDL on each draw) makes for one
//                     frame, recorded once before timing (texture, source and target rectangles,
//                     angle, centre, flip, tint and alpha, clip, draw colour, and the shapes' own
//                     calls, in drawing order) and replayed each iteration straight into SDL and
//                     SDL2_gfx
//   Interface/Render  SceneRenderer::Render of the match with the game's painter (the ground,
//                     road and props, enemies, towers, projectiles, health bars, then the
//                     interface canvases and their texts), after warm-up so its caches hold the
//                     frame
//   Interface/Frame   a whole engine frame of 1/60 s (its fixed steps, Update, routines, the end
//                     of the frame) and then the render: what one displayed frame costs
// The ratios to the bare replay are printed at the end (of the medians when run with
// --benchmark_repetitions), with the share of the picture's pixels that differ from the plain
// painter's by more than 8 levels in a channel (turned sprites come from an angle ladder and
// steady sprites from exact rasters, so edges move a little). Set DW_BENCH_PICTURES to a folder
// to get both pictures of each size there as PNG files.
//
// Recording works by interposing: this program defines the SDL and SDL2_gfx drawing functions
// the painter calls, so the painter's calls land here first; each one is noted while recording
// and always passed on to the library's own function. A call the library makes from inside
// another (SDL2_gfx drawing through SDL) is passed on without being noted, so the replay makes
// each call exactly once. The replay calls the libraries' own functions directly.
//
// The SDL front end is linked only when it is built; without it this program reports so.

#include <benchmark/benchmark.h>

#if __has_include(<SDL.h>)

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include "bench_support.h"
#include "busy_match.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/render/scene_renderer.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_painter.h"
#include "towers/tower.h"
#include "ui/popup_layer.h"
#include "ui/ui.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 120;
constexpr int kSelected = 31;  // a crossbow in the middle of the field

// ---- recording the SDL calls -------------------------------------------------------------

// One drawing call as the painter made it, with the renderer and texture state it drew with.
struct Op {
    enum class Kind : uint8_t {
        Clear,
        FillRect,
        FillRectF,
        Copy,    // SDL_RenderCopyF (texts)
        CopyI,   // SDL_RenderCopy
        CopyEx,  // SDL_RenderCopyExF (sprites)
        Geometry,
        FilledCircle,
        AaCircle,
        AaLine,
        ThickLine,
        FilledPolygon,
        AaPolygon
    };
    Kind kind{};
    bool clipped = false;
    SDL_Rect clip{};
    SDL_Color color{};  // the texture's tint and alpha, or the draw colour
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Texture* texture = nullptr;
    bool hasSrc = false, hasCenter = false;
    SDL_Rect src{}, rect{};
    SDL_FRect dst{};
    double angle = 0;
    SDL_FPoint center{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    Sint16 x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0;
    Uint8 width = 0;
    std::vector<Sint16> xs, ys;
};

// The libraries' own functions, found past this program's definitions. SDL2_gfx is opened by
// its soname: every function of it the painter uses is defined here, so the link does not
// keep the library itself.
template <typename F>
F Next(const char* name, bool gfx = false) {
    static void* gfxLibrary = dlopen("libSDL2_gfx-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
    void* f = gfx ? (gfxLibrary ? dlsym(gfxLibrary, name) : nullptr) : dlsym(RTLD_NEXT, name);
    if (!f) {
        std::fprintf(stderr, "interface bench: %s not found in the SDL libraries\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(f);
}

struct Library {
    decltype(&SDL_RenderClear) clear = Next<decltype(&SDL_RenderClear)>("SDL_RenderClear");
    decltype(&SDL_RenderFillRect) fillRect =
        Next<decltype(&SDL_RenderFillRect)>("SDL_RenderFillRect");
    decltype(&SDL_RenderFillRectF) fillRectF =
        Next<decltype(&SDL_RenderFillRectF)>("SDL_RenderFillRectF");
    decltype(&SDL_RenderCopyF) copy = Next<decltype(&SDL_RenderCopyF)>("SDL_RenderCopyF");
    decltype(&SDL_RenderCopy) copyI = Next<decltype(&SDL_RenderCopy)>("SDL_RenderCopy");
    decltype(&SDL_RenderCopyExF) copyEx = Next<decltype(&SDL_RenderCopyExF)>("SDL_RenderCopyExF");
    decltype(&SDL_RenderGeometry) geometry =
        Next<decltype(&SDL_RenderGeometry)>("SDL_RenderGeometry");
    decltype(&filledCircleRGBA) filledCircle =
        Next<decltype(&filledCircleRGBA)>("filledCircleRGBA", true);
    decltype(&aacircleRGBA) aaCircle = Next<decltype(&aacircleRGBA)>("aacircleRGBA", true);
    decltype(&aalineRGBA) aaLine = Next<decltype(&aalineRGBA)>("aalineRGBA", true);
    decltype(&thickLineRGBA) thickLine = Next<decltype(&thickLineRGBA)>("thickLineRGBA", true);
    decltype(&filledPolygonRGBA) filledPolygon =
        Next<decltype(&filledPolygonRGBA)>("filledPolygonRGBA", true);
    decltype(&aapolygonRGBA) aaPolygon = Next<decltype(&aapolygonRGBA)>("aapolygonRGBA", true);
};

const Library& Lib() {
    static const Library lib;
    return lib;
}

struct Recorder {
    std::vector<Op>* ops = nullptr;  // noting while set
    int depth = 0;                   // inside a library call: nested calls are not noted
};
Recorder gRecorder;

// Notes a call (when recording and not nested) with the renderer's clip, and runs the
// library's function with nested calls left unnoted.
template <typename Fill, typename Call>
int Pass(SDL_Renderer* renderer, Op::Kind kind, Fill fill, Call call) {
    if (gRecorder.ops && gRecorder.depth == 0) {
        Op op;
        op.kind = kind;
        op.clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
        SDL_RenderGetClipRect(renderer, &op.clip);
        fill(op);
        gRecorder.ops->push_back(std::move(op));
    }
    ++gRecorder.depth;
    int result = call();
    --gRecorder.depth;
    return result;
}

void NoteDrawState(SDL_Renderer* renderer, Op& op) {
    SDL_GetRenderDrawColor(renderer, &op.color.r, &op.color.g, &op.color.b, &op.color.a);
    SDL_GetRenderDrawBlendMode(renderer, &op.blend);
}

void NoteTexture(SDL_Texture* texture, Op& op) {
    op.texture = texture;
    SDL_GetTextureColorMod(texture, &op.color.r, &op.color.g, &op.color.b);
    SDL_GetTextureAlphaMod(texture, &op.color.a);
}

}  // namespace

// The interposed functions: same names and signatures as the libraries'.
extern "C" {

int SDL_RenderClear(SDL_Renderer* renderer) {
    return Pass(
        renderer, Op::Kind::Clear, [&](Op& op) { NoteDrawState(renderer, op); },
        [&] { return Lib().clear(renderer); });
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    return Pass(
        renderer, Op::Kind::FillRect,
        [&](Op& op) {
            NoteDrawState(renderer, op);
            op.hasSrc = rect != nullptr;
            if (rect) op.rect = *rect;
        },
        [&] { return Lib().fillRect(renderer, rect); });
}

int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
    return Pass(
        renderer, Op::Kind::FillRectF,
        [&](Op& op) {
            NoteDrawState(renderer, op);
            op.hasSrc = rect != nullptr;
            if (rect) op.dst = *rect;
        },
        [&] { return Lib().fillRectF(renderer, rect); });
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                    const SDL_FRect* dst) {
    return Pass(
        renderer, Op::Kind::Copy,
        [&](Op& op) {
            NoteTexture(texture, op);
            op.hasSrc = src != nullptr;
            if (src) op.src = *src;
            if (dst) op.dst = *dst;
        },
        [&] { return Lib().copy(renderer, texture, src, dst); });
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                   const SDL_Rect* dst) {
    return Pass(
        renderer, Op::Kind::CopyI,
        [&](Op& op) {
            NoteTexture(texture, op);
            op.hasSrc = src != nullptr;
            if (src) op.src = *src;
            op.hasCenter = dst != nullptr;
            if (dst) op.rect = *dst;
        },
        [&] { return Lib().copyI(renderer, texture, src, dst); });
}

int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                      const SDL_FRect* dst, const double angle, const SDL_FPoint* center,
                      const SDL_RendererFlip flip) {
    return Pass(
        renderer, Op::Kind::CopyEx,
        [&](Op& op) {
            NoteTexture(texture, op);
            op.hasSrc = src != nullptr;
            if (src) op.src = *src;
            if (dst) op.dst = *dst;
            op.angle = angle;
            op.hasCenter = center != nullptr;
            if (center) op.center = *center;
            op.flip = flip;
        },
        [&] { return Lib().copyEx(renderer, texture, src, dst, angle, center, flip); });
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int numVertices, const int* indices, int numIndices) {
    return Pass(
        renderer, Op::Kind::Geometry,
        [&](Op& op) {
            if (texture) NoteTexture(texture, op);
            op.vertices.assign(vertices, vertices + numVertices);
            if (indices) op.indices.assign(indices, indices + numIndices);
        },
        [&] {
            return Lib().geometry(renderer, texture, vertices, numVertices, indices, numIndices);
        });
}

int filledCircleRGBA(SDL_Renderer* renderer, Sint16 x, Sint16 y, Sint16 rad, Uint8 r, Uint8 g,
                     Uint8 b, Uint8 a) {
    return Pass(
        renderer, Op::Kind::FilledCircle,
        [&](Op& op) {
            op.x1 = x, op.y1 = y, op.radius = rad;
            op.color = {r, g, b, a};
        },
        [&] { return Lib().filledCircle(renderer, x, y, rad, r, g, b, a); });
}

int aacircleRGBA(SDL_Renderer* renderer, Sint16 x, Sint16 y, Sint16 rad, Uint8 r, Uint8 g, Uint8 b,
                 Uint8 a) {
    return Pass(
        renderer, Op::Kind::AaCircle,
        [&](Op& op) {
            op.x1 = x, op.y1 = y, op.radius = rad;
            op.color = {r, g, b, a};
        },
        [&] { return Lib().aaCircle(renderer, x, y, rad, r, g, b, a); });
}

int aalineRGBA(SDL_Renderer* renderer, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r, Uint8 g,
               Uint8 b, Uint8 a) {
    return Pass(
        renderer, Op::Kind::AaLine,
        [&](Op& op) {
            op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
            op.color = {r, g, b, a};
        },
        [&] { return Lib().aaLine(renderer, x1, y1, x2, y2, r, g, b, a); });
}

int thickLineRGBA(SDL_Renderer* renderer, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 width,
                  Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return Pass(
        renderer, Op::Kind::ThickLine,
        [&](Op& op) {
            op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2, op.width = width;
            op.color = {r, g, b, a};
        },
        [&] { return Lib().thickLine(renderer, x1, y1, x2, y2, width, r, g, b, a); });
}

int filledPolygonRGBA(SDL_Renderer* renderer, const Sint16* vx, const Sint16* vy, int n, Uint8 r,
                      Uint8 g, Uint8 b, Uint8 a) {
    return Pass(
        renderer, Op::Kind::FilledPolygon,
        [&](Op& op) {
            op.xs.assign(vx, vx + n);
            op.ys.assign(vy, vy + n);
            op.color = {r, g, b, a};
        },
        [&] { return Lib().filledPolygon(renderer, vx, vy, n, r, g, b, a); });
}

int aapolygonRGBA(SDL_Renderer* renderer, const Sint16* vx, const Sint16* vy, int n, Uint8 r,
                  Uint8 g, Uint8 b, Uint8 a) {
    return Pass(
        renderer, Op::Kind::AaPolygon,
        [&](Op& op) {
            op.xs.assign(vx, vx + n);
            op.ys.assign(vy, vy + n);
            op.color = {r, g, b, a};
        },
        [&] { return Lib().aaPolygon(renderer, vx, vy, n, r, g, b, a); });
}

}  // extern "C"

namespace {

// ---- the bare replay ---------------------------------------------------------------------

// Replays the recorded calls into the libraries, setting the clip, tints and draw colour only
// where they change from one call to the next.
void Replay(SDL_Renderer* renderer, const std::vector<Op>& ops) {
    const Library& lib = Lib();
    bool clipped = false;
    SDL_Rect clip{};
    SDL_RenderSetClipRect(renderer, nullptr);
    for (const Op& op : ops) {
        if (op.clipped != clipped ||
            (op.clipped && std::memcmp(&op.clip, &clip, sizeof clip) != 0)) {
            SDL_RenderSetClipRect(renderer, op.clipped ? &op.clip : nullptr);
            clipped = op.clipped;
            clip = op.clip;
        }
        const SDL_Color& c = op.color;
        switch (op.kind) {
            case Op::Kind::Clear:
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                lib.clear(renderer);
                break;
            case Op::Kind::FillRect:
                SDL_SetRenderDrawBlendMode(renderer, op.blend);
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                lib.fillRect(renderer, op.hasSrc ? &op.rect : nullptr);
                break;
            case Op::Kind::FillRectF:
                SDL_SetRenderDrawBlendMode(renderer, op.blend);
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                lib.fillRectF(renderer, op.hasSrc ? &op.dst : nullptr);
                break;
            case Op::Kind::Copy:
                SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(op.texture, c.a);
                lib.copy(renderer, op.texture, op.hasSrc ? &op.src : nullptr, &op.dst);
                break;
            case Op::Kind::CopyI:
                SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(op.texture, c.a);
                lib.copyI(renderer, op.texture, op.hasSrc ? &op.src : nullptr,
                          op.hasCenter ? &op.rect : nullptr);
                break;
            case Op::Kind::CopyEx:
                SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(op.texture, c.a);
                lib.copyEx(renderer, op.texture, op.hasSrc ? &op.src : nullptr, &op.dst, op.angle,
                           op.hasCenter ? &op.center : nullptr, op.flip);
                break;
            case Op::Kind::Geometry:
                if (op.texture) {
                    SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(op.texture, c.a);
                }
                lib.geometry(renderer, op.texture, op.vertices.data(),
                             static_cast<int>(op.vertices.size()),
                             op.indices.empty() ? nullptr : op.indices.data(),
                             static_cast<int>(op.indices.size()));
                break;
            case Op::Kind::FilledCircle:
                lib.filledCircle(renderer, op.x1, op.y1, op.radius, c.r, c.g, c.b, c.a);
                break;
            case Op::Kind::AaCircle:
                lib.aaCircle(renderer, op.x1, op.y1, op.radius, c.r, c.g, c.b, c.a);
                break;
            case Op::Kind::AaLine:
                lib.aaLine(renderer, op.x1, op.y1, op.x2, op.y2, c.r, c.g, c.b, c.a);
                break;
            case Op::Kind::ThickLine:
                lib.thickLine(renderer, op.x1, op.y1, op.x2, op.y2, op.width, c.r, c.g, c.b, c.a);
                break;
            case Op::Kind::FilledPolygon:
                lib.filledPolygon(renderer, op.xs.data(), op.ys.data(),
                                  static_cast<int>(op.xs.size()), c.r, c.g, c.b, c.a);
                break;
            case Op::Kind::AaPolygon:
                lib.aaPolygon(renderer, op.xs.data(), op.ys.data(), static_cast<int>(op.xs.size()),
                              c.r, c.g, c.b, c.a);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// ---- the match on screen -----------------------------------------------------------------

struct Size {
    int w, h;
    std::string Name() const { return std::to_string(w) + "x" + std::to_string(h); }
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}};
constexpr int kSizeCount = 2;
// Pixels further apart than this in any channel count as changed.
constexpr int kLevels = 8;
constexpr double kChangedGoal = 0.01;

// One screen size: a software renderer over a surface, the plain painter whose calls are the
// baseline, and the game's painter.
struct Screen {
    Size size;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<dw::sdl::SdlPainter> plain, reference, painter;
    std::vector<Op> bare;
    double samePixels = 0;  // share of the bare replay's pixels equal to the plain render's
    // Shares of the game painter's pixels apart from the reference picture's (its exact
    // rasters turned by SDL on each draw) and from the plain picture's.
    double changed = 0, changedFromPlain = 0;

    explicit Screen(Size s) : size(s) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        plain = std::make_unique<dw::sdl::SdlPainter>(renderer);
        plain->SetPlainDrawing(true);
        reference = std::make_unique<dw::sdl::SdlPainter>(renderer);
        reference->SetTurnedSprites(false);
        painter = std::make_unique<dw::sdl::SdlPainter>(renderer);
    }
    ~Screen() {
        plain.reset();
        reference.reset();
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    std::vector<uint32_t> Pixels() const {
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const uint32_t*>(surface->pixels);
        return {p, p + static_cast<size_t>(size.w) * size.h};
    }
    void SavePng(const std::vector<uint32_t>& pixels, const std::string& path) const {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), size.w, size.h,
                                               32, size.w * 4, SDL_PIXELFORMAT_RGBA32);
        if (!s || IMG_SavePNG(s, path.c_str()) != 0)
            std::fprintf(stderr, "interface bench: cannot write %s\n", path.c_str());
        if (s) SDL_FreeSurface(s);
    }
};

// Whether two pixels' channels differ by more than kLevels.
bool Apart(uint32_t x, uint32_t y) {
    for (int shift = 0; shift < 32; shift += 8) {
        int d = static_cast<int>((x >> shift) & 0xFF) - static_cast<int>((y >> shift) & 0xFF);
        if (d > kLevels || d < -kLevels) return true;
    }
    return false;
}

// The share of pixels that are apart.
double Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += Apart(a[i], b[i]);
    return static_cast<double>(n) / static_cast<double>(a.size());
}

// `b` dimmed, with the pixels apart from `a` in magenta: where the pictures differ.
std::vector<uint32_t> ChangeMap(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    std::vector<uint32_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        out[i] = Apart(a[i], b[i]) ? 0xFFFF00FFu : ((b[i] >> 2) & 0x003F3F3Fu) | 0xFF000000u;
    return out;
}

struct World {
    std::unique_ptr<Screen> screens[kSizeCount];  // first: outlive the painters' textures
    dw::bench::BusyMatch match{kSizes[0].w, kSizes[0].h, "dunewatch_interface_bench", kSelected};
    dw::SceneRenderer sceneRenderer;
    bool menuOpen = false;

    World() {
        for (int i = 0; i < kSizeCount; ++i) screens[i] = std::make_unique<Screen>(kSizes[i]);
        match.towers[kSelected]->OnTapped();
        for (int i = 0; i < kWarmUpFrames; ++i) {
            match.TopUp();
            match.engine->Step(kFrame);
        }
        if (dw::UI* ui = match.towers[kSelected]->GetUI())
            menuOpen = ui->upgradeMenu && ui->upgradeMenu->activeInHierarchy();
        const char* pictures = std::getenv("DW_BENCH_PICTURES");
        for (auto& screen : screens) {
            Screen& s = *screen;
            // The plain painter's calls, once its caches hold the frame.
            Render(s, *s.plain);
            gRecorder.ops = &s.bare;
            Render(s, *s.plain);
            gRecorder.ops = nullptr;
            std::vector<uint32_t> plain = s.Pixels();
            Replay(s.renderer, s.bare);
            std::vector<uint32_t> replayed = s.Pixels();
            size_t same = 0;
            for (size_t i = 0; i < plain.size(); ++i) same += plain[i] == replayed[i];
            s.samePixels = static_cast<double>(same) / static_cast<double>(plain.size());
            // The reference and the game's painter once their sizes and tints are steady.
            for (int i = 0; i < dw::sdl::SpriteCache::kSteadyTurnFrames + 4; ++i)
                Render(s, *s.reference);
            std::vector<uint32_t> reference = s.Pixels();
            for (int i = 0; i < dw::sdl::SpriteCache::kSteadyTurnFrames + 4; ++i)
                Render(s, *s.painter);
            std::vector<uint32_t> drawn = s.Pixels();
            s.changed = Changed(reference, drawn);
            s.changedFromPlain = Changed(plain, drawn);
            if (pictures && *pictures) {
                std::string base = std::string(pictures) + "/interface_" + s.size.Name();
                s.SavePng(plain, base + "_plain.png");
                s.SavePng(reference, base + "_reference.png");
                s.SavePng(drawn, base + ".png");
                s.SavePng(ChangeMap(reference, drawn), base + "_changes.png");
                s.SavePng(ChangeMap(plain, drawn), base + "_changes_from_plain.png");
            }
        }
    }

    void Render(Screen& s, dw::sdl::SdlPainter& painter) {
        dw::Application::SetScreenSize(s.size.w, s.size.h);
        sceneRenderer.Render(match.engine->scene(), painter);
        SDL_RenderFlush(s.renderer);
    }
};

int Count(const std::vector<Op>& ops, std::initializer_list<Op::Kind> kinds) {
    int n = 0;
    for (const Op& op : ops)
        for (Op::Kind k : kinds) n += op.kind == k;
    return n;
}

std::unique_ptr<World> gWorld;
World& TheWorld() {
    if (!gWorld) {
        dw::sdl::InitLibraries();
        gWorld = std::make_unique<World>();
    }
    return *gWorld;
}

Screen* Ready(benchmark::State& state, int size) {
    World& w = TheWorld();
    Screen& s = *w.screens[size];
    if (s.bare.empty()) {
        state.SkipWithError("no drawing was recorded: the SDL calls were not interposed");
        return nullptr;
    }
    if (!w.menuOpen) {
        state.SkipWithError("the selected tower's menu is not open");
        return nullptr;
    }
    dw::Application::SetScreenSize(s.size.w, s.size.h);
    return &s;
}

void BM_BareSdl(benchmark::State& state, int size) {
    Screen* s = Ready(state, size);
    if (!s) return;
    for (auto _ : state) {
        Replay(s->renderer, s->bare);
        SDL_RenderFlush(s->renderer);
    }
    int turned = 0;
    for (const Op& op : s->bare) turned += op.kind == Op::Kind::CopyEx && op.angle != 0;
    state.counters["sprites"] = Count(s->bare, {Op::Kind::CopyEx, Op::Kind::CopyI});
    state.counters["turned"] = turned;
    state.counters["textLines"] = Count(s->bare, {Op::Kind::Copy});
    state.counters["shapes"] =
        Count(s->bare, {Op::Kind::Geometry, Op::Kind::FilledCircle, Op::Kind::AaCircle,
                        Op::Kind::AaLine, Op::Kind::ThickLine, Op::Kind::FilledPolygon,
                        Op::Kind::AaPolygon, Op::Kind::FillRectF});
    state.counters["samePixels"] = s->samePixels;
}

void BM_InterfaceRender(benchmark::State& state, int size) {
    Screen* s = Ready(state, size);
    if (!s) return;
    World& w = TheWorld();
    for (auto _ : state) w.Render(*s, *s->painter);
    const dw::sdl::SpriteCache& cache = s->painter->sprites();
    state.counters["changed"] = s->changed;
    state.counters["changedFromPlain"] = s->changedFromPlain;
    state.counters["cacheMiB"] = static_cast<double>(cache.bytesInUse()) / (1 << 20);
}

void BM_InterfaceFrame(benchmark::State& state, int size) {
    Screen* s = Ready(state, size);
    if (!s) return;
    World& w = TheWorld();
    const dw::sdl::SpriteCache& cache = s->painter->sprites();
    const uint64_t made = cache.targetDraws() + cache.rasterCount();
    // The gold pop-ups are on as in a new game; DW_BENCH_DAMAGE_NUMBERS=1 adds the damage
    // numbers of every hit.
    dw::PopupLayer* popups = nullptr;
    if (dw::GameObject* main = w.match.engine->scene().Find("MainController"))
        popups = main->GetComponent<dw::PopupLayer>();
    if (popups && std::getenv("DW_BENCH_DAMAGE_NUMBERS")) popups->SetDamageNumbers(true);
    double inTheAir = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (popups) inTheAir += popups->Live();
        w.match.TopUp();
        state.ResumeTiming();
        w.match.engine->Step(kFrame);
        w.Render(*s, *s->painter);
    }
    state.counters["flying"] = w.match.Flying();
    state.counters["popups"] =
        inTheAir / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    // Textures made per frame as the match moves on (turned pictures, tints, rasters).
    state.counters["madePerFrame"] =
        static_cast<double>(cache.targetDraws() + cache.rasterCount() - made) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["cacheMiB"] = static_cast<double>(cache.bytesInUse()) / (1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 0; i < kSizeCount; ++i) {
        auto name = [i](const char* kind) { return std::string(kind).append(kSizes[i].Name()); };
        benchmark::RegisterBenchmark(name("Bare/Sdl/").c_str(), BM_BareSdl, i)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("Interface/Render/").c_str(), BM_InterfaceRender, i)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("Interface/Frame/").c_str(), BM_InterfaceFrame, i)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dw::bench::RatioReporter reporter([](const dw::bench::RatioReporter::Times& times) {
        for (int i = 0; i < kSizeCount; ++i) {
            std::string size = kSizes[i].Name();
            auto bare = times.find(std::string("Bare/Sdl/").append(size));
            if (bare == times.end() || bare->second <= 0) continue;
            for (const char* kind : {"Interface/Render/", "Interface/Frame/"}) {
                auto t = times.find(std::string(kind).append(size));
                if (t == times.end()) continue;
                bool render = std::string(kind) == "Interface/Render/";
                std::printf("ratio %s / %s = %.2f%s\n", t->first.c_str(), bare->first.c_str(),
                            t->second / bare->second, render ? " (target <= 0.50)" : "");
            }
        }
        if (!gWorld) return;
        for (const auto& s : gWorld->screens)
            std::printf("ratio changed pixels %s = %.4f (target <= %.2f)\n", s->size.Name().c_str(),
                        s->changed, kChangedGoal);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gWorld.reset();
    return 0;
}

#else

// Built without the SDL front end: nothing to measure.
static void BM_InterfaceNeedsSdl(benchmark::State& state) {
    state.SkipWithError("the SDL front end (dw_sdl) is not linked into this benchmark");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_InterfaceNeedsSdl);

#endif
