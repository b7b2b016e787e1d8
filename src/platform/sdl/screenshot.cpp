/*
 * Draws a scene offscreen with SDL's software renderer and copies or saves the pixels.
 * WithRenderedSurface owns the surface and the renderer, and lends the finished surface to a
 * callback that either copies it through FromSurface or writes a PNG. LoadPng uses the same
 * FromSurface, so pictures read from disk and pictures just rendered have the same layout.
 */
#include "platform/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <functional>

#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/log.h"
#include "platform/render/scene_renderer.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_painter.h"

namespace dw {

namespace {

// Renders the scene into a new surface and hands it to `use`; the surface is freed after.
bool WithRenderedSurface(Engine& engine, int w, int h,
                         const std::function<bool(SDL_Surface*)>& use) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        Log("cannot take a screenshot of " + std::to_string(w) + "x" + std::to_string(h));
        return false;
    }
    sdl::InitLibraries();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log(std::string("cannot make an offscreen picture: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    // The screen size is shared by the whole application, so the old one is kept to be put back
    // once the drawing is done.
    const int oldW = Application::ScreenWidth(), oldH = Application::ScreenHeight();
    Application::SetScreenSize(w, h);
    {
        sdl::SdlPainter painter(renderer);
        SceneRenderer scene;
        scene.Render(engine.scene(), painter);
        // SDL may queue draw commands; flushing makes sure they have reached the surface's pixels.
        SDL_RenderFlush(renderer);
    }
    Application::SetScreenSize(oldW, oldH);
    SDL_DestroyRenderer(renderer);
    // The callback gets the surface only for the length of this call, so whatever it wants to keep
    // must be copied.
    bool ok = use(surface);
    SDL_FreeSurface(surface);
    return ok;
}

// Expects a surface of four bytes per pixel, which both callers provide by asking for RGBA32. Rows
// are stored from the top, as SDL has them; Picture::At does the turning over.
Picture FromSurface(SDL_Surface* s) {
    Picture p;
    p.width = s->w;
    p.height = s->h;
    p.pixels.resize(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond width x 4 bytes.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint32 v = 0;
            SDL_memcpy(&v, row + x * 4, 4);
            Pixel& px = p.pixels[static_cast<size_t>(y) * s->w + x];
            SDL_GetRGBA(v, s->format, &px.r, &px.g, &px.b, &px.a);
        }
    }
    SDL_UnlockSurface(s);
    return p;
}

}  // namespace

std::optional<Picture> RenderToPicture(Engine& engine, int w, int h) {
    std::optional<Picture> out;
    WithRenderedSurface(engine, w, h, [&](SDL_Surface* s) {
        out = FromSurface(s);
        return true;
    });
    // Still empty if the surface could not be made, since the callback never ran.
    return out;
}

bool RenderToPng(Engine& engine, const std::string& path, int w, int h) {
    return WithRenderedSurface(engine, w, h, [&](SDL_Surface* s) {
        if (IMG_SavePNG(s, path.c_str()) == 0) return true;
        Log("cannot write screenshot " + path + ": " + IMG_GetError());
        return false;
    });
}

std::optional<Picture> LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    // Files may come in other pixel layouts, such as palette or 24-bit, which FromSurface cannot
    // read.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Picture p = FromSurface(rgba);
    SDL_FreeSurface(rgba);
    return p;
}

}  // namespace dw
