/*
 * Renders one SVG file into a square PNG through SDL_image and hands each failure back as a
 * sentence in `error`.
 */
#include "platform/sdl/svg_png.h"

#include <SDL.h>
#include <SDL_image.h>

namespace dw::sdl {

bool WriteSvgAsPng(const std::string& svgFile, int size, const std::string& pngFile,
                   std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (size < 1 || size > 4096) return fail("size " + std::to_string(size) + " is not 1 to 4096");
    SDL_RWops* rw = SDL_RWFromFile(svgFile.c_str(), "rb");
    if (!rw) return fail("cannot read " + svgFile + ": " + SDL_GetError());
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size, size);
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here, ahead of the check,
    // whether or not a surface came back.
    SDL_RWclose(rw);
    if (!surface) return fail("cannot rasterise " + svgFile + ": " + IMG_GetError());
    const bool ok = IMG_SavePNG(surface, pngFile.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) return fail("cannot write " + pngFile + ": " + IMG_GetError());
    return true;
}

}  // namespace dw::sdl
