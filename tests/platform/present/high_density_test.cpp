// On a high-density screen the window hands the drawable size in pixels to the painter, which
// must rasterise text for those pixels: at twice the pixels a label is twice as tall and as
// crisp as at 1x, not a 1x raster scaled up (which would be blurred at every edge).

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/application.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_painter.h"

namespace dw::testing {
namespace {

struct Ink {
    int rows = 0;   // rows with any ink
    int lit = 0;    // pixels with any ink
    int solid = 0;  // pixels of full ink
};

// Draws one white label on black at w x h pixels (the canvas scaled to fit) and measures it.
Ink DrawLabel(int w, int h) {
    sdl::InitLibraries();
    Application::SetScreenSize(w, h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Ink ink;
    {
        sdl::SdlPainter painter(renderer);
        painter.Clear(Color::Black());
        TextStyle style;
        style.fontSize = 36;
        style.color = Color::White();
        painter.TextCanvas("Round 12 of 60", Rect{100, 100, 800, 80}, style);
        SDL_RenderFlush(renderer);
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        bool any = false;
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const Uint8 red = row[x * 4];  // RGBA32: red first
            if (red > 24) {
                any = true;
                ++ink.lit;
            }
            if (red > 232) ++ink.solid;
        }
        ink.rows += any;
    }
    SDL_UnlockSurface(surface);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    Application::SetScreenSize(1920, 1080);
    return ink;
}

TEST(HighDensity, TextIsRasterisedForTheDrawablePixels) {
    const Ink once = DrawLabel(1280, 720);
    const Ink twice = DrawLabel(2560, 1440);
    ASSERT_GT(once.rows, 10) << "the label was drawn (the DejaVu fonts are installed)";
    EXPECT_NEAR(twice.rows, 2 * once.rows, 2) << "twice the pixels, twice as tall";
    // Scaled up, the soft edge of each stroke would double in width and the share of full ink
    // would fall; rasterised at the size, the strokes are thicker and the share grows.
    const double shareOnce = static_cast<double>(once.solid) / once.lit;
    const double shareTwice = static_cast<double>(twice.solid) / twice.lit;
    EXPECT_GT(shareTwice, shareOnce)
        << "solid share " << shareOnce << " at 1x, " << shareTwice << " at 2x";
}

}  // namespace
}  // namespace dw::testing
