#include "platform/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string>

#include "platform/log.h"

namespace dw::sdl {

bool InitLibraries() {
    static const bool ok = [] {
        // Linear filtering for scaled textures (sprites drawn between their raster buckets).
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        IMG_Init(IMG_INIT_PNG);
        // SDL keeps per-thread state (its error text) until SDL_Quit; give it back at exit.
        std::atexit([] {
            if (TTF_WasInit()) TTF_Quit();
            IMG_Quit();
            SDL_Quit();
        });
        if (TTF_Init() != 0) {
            Log(std::string("text is not available: SDL_ttf did not start: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

std::filesystem::path FontFile(bool bold) {
    std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
    if (const char* env = std::getenv("DUNEWATCH_FONT_DIR"); env && *env) dir = env;
    return dir / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

}  // namespace dw::sdl
