// Cost of one displayed frame of a busy match with the whole in-match interface, against a bare
// SDL loop drawing the same picture with the same textures on the same renderer, in the same run.
//
// The match is the towers benchmark's (60 towers, 300 enemies, 200 projectiles in flight) at
// 1280x720 in SDL's software renderer, with one tower selected so that its range, the tower
// menu and both upgrade paths are shown above the HUD texts and the shop strip. Cases:
//   Interface/Render  SceneRenderer::Render of the match (the ground, road and props, enemies,
//                     towers, projectiles, health bars, then the interface canvases and their
//                     texts), after warm-up so the sprite and text caches are filled
//   Interface/Frame   a whole engine frame of 1/60 s (its fixed steps, Update, routines, the end
//                     of the frame) and then the render: what one displayed frame costs
//   Bare/Sdl          the SDL calls one render makes, recorded once before timing (texture,
//                     source and target rectangles, angle, centre, flip, tint and alpha, clip,
//                     draw colour, and the shapes' own calls, in drawing order) and replayed
//                     each iteration straight into SDL and SDL2_gfx
// The ratios of the interface cases to the bare one are printed at the end (of the medians when
// run with --benchmark_repetitions).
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
#include <dlfcn.h>
#include "bench_support.h"
#include "busy_match.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/scene_renderer.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_painter.h"
#include "towers/tower.h"
#include "ui/ui.h"

namespace {

constexpr int kW = 1280, kH = 720;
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

struct Screen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Screen() {
        dw::sdl::InitLibraries();
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Screen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    std::vector<uint32_t> Pixels() const {
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const uint32_t*>(surface->pixels);
        return {p, p + static_cast<size_t>(kW) * kH};
    }
};

struct World {
    Screen screen;  // first: outlives the painter's textures
    dw::bench::BusyMatch match{kW, kH, "dunewatch_interface_bench", kSelected};
    std::unique_ptr<dw::sdl::SdlPainter> painter;
    dw::SceneRenderer sceneRenderer;
    std::vector<Op> bare;
    double samePixels = 0;  // share of the bare replay's pixels equal to the render's
    bool menuOpen = false;

    World() {
        painter = std::make_unique<dw::sdl::SdlPainter>(screen.renderer);
        match.towers[kSelected]->OnTapped();
        for (int i = 0; i < kWarmUpFrames; ++i) {
            match.TopUp();
            match.engine->Step(kFrame);
            Render();
        }
        match.TopUp();
        match.engine->Step(kFrame);
        if (dw::UI* ui = match.towers[kSelected]->GetUI())
            menuOpen = ui->upgradeMenu && ui->upgradeMenu->activeInHierarchy();

        Render();  // the caches hold all this frame needs
        gRecorder.ops = &bare;
        Render();
        gRecorder.ops = nullptr;
        std::vector<uint32_t> rendered = screen.Pixels();
        Replay(screen.renderer, bare);
        std::vector<uint32_t> replayed = screen.Pixels();
        size_t same = 0;
        for (size_t i = 0; i < rendered.size(); ++i) same += rendered[i] == replayed[i];
        samePixels = static_cast<double>(same) / static_cast<double>(rendered.size());
    }
    ~World() { painter.reset(); }

    void Render() {
        sceneRenderer.Render(match.engine->scene(), *painter);
        SDL_RenderFlush(screen.renderer);
    }
    int Count(std::initializer_list<Op::Kind> kinds) const {
        int n = 0;
        for (const Op& op : bare)
            for (Op::Kind k : kinds) n += op.kind == k;
        return n;
    }
};

std::unique_ptr<World> gWorld;
World& TheWorld() {
    if (!gWorld) gWorld = std::make_unique<World>();
    return *gWorld;
}

bool Ready(benchmark::State& state, World& w) {
    if (w.bare.empty()) {
        state.SkipWithError("no drawing was recorded: the SDL calls were not interposed");
        return false;
    }
    if (!w.menuOpen) {
        state.SkipWithError("the selected tower's menu is not open");
        return false;
    }
    return true;
}

void BM_BareSdl(benchmark::State& state) {
    World& w = TheWorld();
    if (!Ready(state, w)) return;
    for (auto _ : state) {
        Replay(w.screen.renderer, w.bare);
        SDL_RenderFlush(w.screen.renderer);
    }
    state.counters["sprites"] = w.Count({Op::Kind::CopyEx});
    state.counters["textLines"] = w.Count({Op::Kind::Copy});
    state.counters["shapes"] = w.Count(
        {Op::Kind::Geometry, Op::Kind::FilledCircle, Op::Kind::AaCircle, Op::Kind::AaLine,
         Op::Kind::ThickLine, Op::Kind::FilledPolygon, Op::Kind::AaPolygon, Op::Kind::FillRectF});
    state.counters["samePixels"] = w.samePixels;
}

void BM_InterfaceRender(benchmark::State& state) {
    World& w = TheWorld();
    if (!Ready(state, w)) return;
    for (auto _ : state) w.Render();
}

void BM_InterfaceFrame(benchmark::State& state) {
    World& w = TheWorld();
    if (!Ready(state, w)) return;
    for (auto _ : state) {
        state.PauseTiming();
        w.match.TopUp();
        state.ResumeTiming();
        w.match.engine->Step(kFrame);
        w.Render();
    }
    state.counters["flying"] = w.match.Flying();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Bare/Sdl", BM_BareSdl)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Interface/Render", BM_InterfaceRender)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Interface/Frame", BM_InterfaceFrame)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dw::bench::RatioReporter reporter([](const dw::bench::RatioReporter::Times& times) {
        auto bare = times.find("Bare/Sdl");
        if (bare == times.end() || bare->second <= 0) return;
        for (const auto& [name, t] : times) {
            if (name.rfind("Interface/", 0) != 0) continue;
            std::printf("ratio %s / Bare/Sdl = %.2f (target <= 1.30)\n", name.c_str(),
                        t / bare->second);
        }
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
