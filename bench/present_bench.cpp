// Cost of drawing a busy frame through the engine's scene renderer, against a bare SDL loop
// drawing the same textures the same way on the same renderer, in the same run.
//
// The frame, at 1280x720 in SDL's software renderer (the one every machine has):
//   500 world sprites (ten SVG icons, each turned to its own angle) and 100 text labels on an
//   interface canvas.
//   Present/SceneRenderer  SceneRenderer::Render of the scene (sorting, culling, the camera and
//                          canvas mapping, the sprite and text caches, the widgets' painting)
//   Present/BareSdl        SDL_RenderCopyExF / SDL_RenderCopyF of the same cached textures with
//                          precomputed rectangles, angles and tints
//   Present/ColdFirstFrame a new painter (empty caches) drawing the first frame: what the first
//                          picture after start-up costs
// The ratio of the scene renderer to the bare loop is printed at the end (of the medians when
// run with --benchmark_repetitions).
//
// The SDL front end is linked only when it is built; without it this program reports so.

#include <benchmark/benchmark.h>

#if __has_include(<SDL.h>)

#include <SDL.h>

#include "bench_support.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

constexpr int kW = 1280, kH = 720;
constexpr int kSprites = 500, kLabels = 100;
const char* kIcons[] = {"ui/icon_play",      "ui/icon_pause",    "ui/icon_speed1",
                        "ui/icon_speed2",    "ui/icon_speed3",   "ui/icon_music_on",
                        "ui/icon_music_off", "ui/icon_sound_on", "ui/icon_sound_off",
                        "ui/icon_close"};

// One renderer, one engine and one scene for every case.
struct World {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<dw::Engine> engine;
    std::unique_ptr<dw::sdl::SdlPainter> painter;
    dw::SceneRenderer sceneRenderer;

    World() {
        dw::sdl::InitLibraries();
        dw::Application::SetScreenSize(kW, kH);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        engine = std::make_unique<dw::Engine>();
        dw::Scene& scene = engine->scene();
        scene.CreateObject("Main Camera").AddComponent<dw::Camera>();
        for (int i = 0; i < kSprites; ++i) {
            dw::GameObject& o = scene.CreateObject("sprite");
            float x = -8.3f + static_cast<float>(i % 25) * 0.69f;
            float y = -4.6f + static_cast<float>(i / 25) * 0.48f;
            o.transform().SetPosition({x, y, 0});
            o.transform().SetRotation(dw::Quaternion::AngleZ(static_cast<float>(i * 37 % 360)));
            auto& r = o.AddComponent<dw::SpriteRenderer>();
            r.sprite = {kIcons[i % 10]};
            r.size = {0.6f, 0.6f};
            r.color = dw::Color::Rgb(255, 255, 255, 200 + i % 56);
        }
        dw::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<dw::RectTransform>().Stretch();
        canvas.AddComponent<dw::Canvas>();
        for (int i = 0; i < kLabels; ++i) {
            dw::GameObject& o = scene.CreateObject("label", &canvas);
            o.AddComponent<dw::RectTransform>().Place(
                {0, 0}, {360, 40},
                {20 + static_cast<float>(i % 5) * 380, 20 + static_cast<float>(i / 5) * 52},
                {0, 0});
            auto& t = o.AddComponent<dw::Text>();
            t.text = "Round " + std::to_string(i + 1) + " of 60";
            t.fontSize = 30;
            t.color = dw::Color::Rgb(43, 29, 18);
        }
        engine->Step(1.0f / 60.0f);
        painter = std::make_unique<dw::sdl::SdlPainter>(renderer);
        // Warm the caches: sizes and tints steady, exact rasters and turned pictures made.
        for (int i = 0; i < 2 * dw::sdl::SpriteCache::kSteadyFrames + 2; ++i) Frame();
    }
    ~World() {
        painter.reset();
        engine.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Frame() {
        sceneRenderer.Render(engine->scene(), *painter);
        SDL_RenderFlush(renderer);
    }
};

World& TheWorld() {
    static World w;
    return w;
}

// What the bare loop draws: the scene's own textures at the places the scene puts them.
struct BareFrame {
    struct Quad {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
        double angle;
        SDL_FPoint center;
        SDL_Color tint;
    };
    std::vector<Quad> quads;
    SDL_Rect viewport{0, 0, kW, kH};
    SDL_Color background{};
};

BareFrame MakeBareFrame(World& w) {
    BareFrame f;
    dw::Color bg = w.sceneRenderer.background;
    f.background = {static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                    static_cast<Uint8>(bg.b * 255), 255};
    const float unit = kH / 10.0f;
    for (const auto& o : w.engine->scene().objects()) {
        auto* r = o->GetComponent<dw::SpriteRenderer>();
        if (!r) continue;
        float px = r->size.x * unit;
        const auto& tex = w.painter->sprites().Get(r->sprite.name, px, px);
        dw::Vector3 p = o->transform().position();
        float cx = kW / 2.0f + p.x * unit, cy = kH / 2.0f - p.y * unit;
        f.quads.push_back({tex.texture,
                           {0, 0, tex.width, tex.height},
                           {cx - px / 2, cy - px / 2, px, px},
                           -o->transform().eulerZ(),
                           {px / 2, px / 2},
                           {255, 255, 255, static_cast<Uint8>(r->color.a * 255)}});
    }
    float scale = dw::CanvasScale();
    for (const auto& o : w.engine->scene().objects()) {
        auto* t = o->GetComponent<dw::Text>();
        if (!t) continue;
        dw::Rect area = t->TextArea();
        int px = static_cast<int>(t->fontSize * scale + 0.5f);
        const auto& block =
            w.painter->texts().Get(t->text, t->fontSize, px, false, t->wrap ? area.width : 0);
        dw::Vector2 at = dw::CanvasToScreen({area.x, area.y + area.height});
        for (const auto& line : block.lines)
            f.quads.push_back(
                {line.texture,
                 {0, 0, line.width, line.height},
                 {at.x, kH - at.y, static_cast<float>(line.width), static_cast<float>(line.height)},
                 0,
                 {0, 0},
                 {43, 29, 18, 255}});
    }
    return f;
}

void BM_SceneRenderer(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) w.Frame();
}

void BM_BareSdl(benchmark::State& state) {
    World& w = TheWorld();
    BareFrame f = MakeBareFrame(w);
    for (auto _ : state) {
        SDL_RenderSetClipRect(w.renderer, nullptr);
        SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
        SDL_RenderClear(w.renderer);
        SDL_RenderSetClipRect(w.renderer, &f.viewport);
        SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(w.renderer, f.background.r, f.background.g, f.background.b, 255);
        SDL_RenderFillRect(w.renderer, &f.viewport);
        for (const auto& q : f.quads) {
            SDL_SetTextureColorMod(q.texture, q.tint.r, q.tint.g, q.tint.b);
            SDL_SetTextureAlphaMod(q.texture, q.tint.a);
            if (q.angle != 0)
                SDL_RenderCopyExF(w.renderer, q.texture, &q.src, &q.dst, q.angle, &q.center,
                                  SDL_FLIP_NONE);
            else
                SDL_RenderCopyF(w.renderer, q.texture, &q.src, &q.dst);
        }
        SDL_RenderSetClipRect(w.renderer, nullptr);
        SDL_RenderFlush(w.renderer);
    }
}

void BM_ColdFirstFrame(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        dw::sdl::SdlPainter fresh(w.renderer);
        w.sceneRenderer.Render(w.engine->scene(), fresh);
        SDL_RenderFlush(w.renderer);
    }
}

BENCHMARK(BM_SceneRenderer)->Name("Present/SceneRenderer")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdl)->Name("Present/BareSdl")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdFirstFrame)->Name("Present/ColdFirstFrame")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dw::bench::RatioReporter reporter([](const dw::bench::RatioReporter::Times& times) {
        auto scene = times.find("Present/SceneRenderer"), bare = times.find("Present/BareSdl");
        if (scene == times.end() || bare == times.end() || bare->second <= 0) return;
        std::printf("ratio Present/SceneRenderer / Present/BareSdl = %.2f\n",
                    scene->second / bare->second);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

#else

// Built without the SDL front end: nothing to measure.
static void BM_PresentNeedsSdl(benchmark::State& state) {
    state.SkipWithError("the SDL front end (dw_sdl) is not linked into this benchmark");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_PresentNeedsSdl);

#endif
