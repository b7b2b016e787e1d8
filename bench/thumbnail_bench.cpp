// Cost of a map page of the main menu: twelve map thumbnails (MapThumbnail, each the map's
// ground, water, roads and props painted small) on an interface canvas, against the match's
// own world frame of one map (its ground under MapRenderer and its props as sprites, full
// screen), in the same run, at 1280x720 in SDL's software renderer.
//   Thumbnails/MapPage     SceneRenderer::Render of the twelve thumbnails
//   Thumbnails/MatchWorld  SceneRenderer::Render of Cheops' world as a match draws it
// The ratio printed at the end says how many match worlds one map page costs.
//
// The SDL front end is linked only when it is built; without it this program reports so.

#include <benchmark/benchmark.h>

#if __has_include(<SDL.h>)

#include <SDL.h>

#include "bench_support.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/map_file.h"
#include "content/map_renderer.h"
#include "frontend/map_thumbnail.h"
#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

constexpr int kW = 1280, kH = 720;

struct Page {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<dw::Engine> thumbnails, match;
    std::unique_ptr<dw::sdl::SdlPainter> painter;
    dw::SceneRenderer sceneRenderer;

    Page() {
        dw::sdl::InitLibraries();
        dw::Application::SetScreenSize(kW, kH);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        std::vector<std::string> names = dw::ShippedMapNames();
        std::string error;

        thumbnails = std::make_unique<dw::Engine>();
        dw::Scene& page = thumbnails->scene();
        dw::GameObject& canvas = page.CreateObject("Canvas");
        canvas.AddComponent<dw::RectTransform>().Stretch();
        canvas.AddComponent<dw::Canvas>();
        for (size_t i = 0; i < 12 && i < names.size(); ++i) {
            auto map = dw::LoadMapFile(names[i], &error);
            if (!map) continue;
            dw::GameObject& o = page.CreateObject(names[i], &canvas);
            o.AddComponent<dw::RectTransform>().Place(
                {0, 0}, {282, 180},
                {60 + static_cast<float>(i % 6) * 306, 560 - static_cast<float>(i / 6) * 260},
                {0, 0});
            o.AddComponent<dw::MapThumbnail>().Configure(*map);
        }
        thumbnails->Step(1.0f / 60.0f);

        match = std::make_unique<dw::Engine>();
        dw::Scene& world = match->scene();
        world.CreateObject("Main Camera").AddComponent<dw::Camera>();
        if (auto map = dw::LoadMapFile("Cheops", &error)) {
            world.CreateObject("Map").AddComponent<dw::MapRenderer>().Configure(*map);
            auto props = map->buildings;
            props.insert(props.end(), map->decorations.begin(), map->decorations.end());
            for (const dw::MapPlaced& p : props) {
                dw::GameObject& o = world.CreateObject("prop");
                o.transform().SetPosition(p.position);
                auto& sr = o.AddComponent<dw::SpriteRenderer>();
                sr.sprite = {p.sprite};
                sr.size = p.size;
                sr.sortingLayer = 1;
            }
        }
        match->Step(1.0f / 60.0f);

        painter = std::make_unique<dw::sdl::SdlPainter>(renderer);
        for (int i = 0; i < 2 * dw::sdl::SpriteCache::kSteadyFrames + 2; ++i) {
            Frame(*thumbnails);
            Frame(*match);
        }
    }
    ~Page() {
        painter.reset();
        thumbnails.reset();
        match.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Frame(dw::Engine& engine) {
        sceneRenderer.Render(engine.scene(), *painter);
        SDL_RenderFlush(renderer);
    }
};

Page& ThePage() {
    static Page p;
    return p;
}

void BM_MapPage(benchmark::State& state) {
    Page& p = ThePage();
    for (auto _ : state) p.Frame(*p.thumbnails);
}

void BM_MatchWorld(benchmark::State& state) {
    Page& p = ThePage();
    for (auto _ : state) p.Frame(*p.match);
}

BENCHMARK(BM_MapPage)->Name("Thumbnails/MapPage")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchWorld)->Name("Thumbnails/MatchWorld")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dw::bench::RatioReporter reporter([](const dw::bench::RatioReporter::Times& times) {
        auto page = times.find("Thumbnails/MapPage"), world = times.find("Thumbnails/MatchWorld");
        if (page == times.end() || world == times.end() || world->second <= 0) return;
        std::printf("ratio Thumbnails/MapPage / Thumbnails/MatchWorld = %.2f\n",
                    page->second / world->second);
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

#else

// Built without the SDL front end: nothing to measure.
static void BM_ThumbnailsNeedSdl(benchmark::State& state) {
    state.SkipWithError("the SDL front end (dw_sdl) is not linked into this benchmark");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_ThumbnailsNeedSdl);

#endif
