#include "platform/sdl/sdl_window.h"

#include "platform/application.h"
#include "platform/log.h"
#include "platform/sdl/sdl_libraries.h"

namespace dw::sdl {

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    // The screen may blank as usual unless the game asks to keep it awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("cannot start the video system: ") + SDL_GetError());
    InitLibraries();
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) return fail(std::string("cannot open the game window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(w->window_, 320, 180);
    if (!options.software) {
        w->renderer_ = SDL_CreateRenderer(w->window_, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!w->renderer_) {
            Log(std::string("no accelerated renderer (") + SDL_GetError() +
                "): drawing in software");
        }
    }
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) return fail(std::string("cannot draw into the window: ") + SDL_GetError());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        w->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    w->UpdateDrawableSize();
    Application::SetKeepAwakeHook([](bool on) {
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    });
    if (Application::KeepAwake()) SDL_DisableScreenSaver();
    SDL_StartTextInput();
    return w;
}

SdlWindow::~SdlWindow() {
    Application::SetKeepAwakeHook(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

SDL_Point SdlWindow::UpdateDrawableSize() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (pw > 0 && ph > 0) {
        drawable_ = {pw, ph};
        ratioX_ = ww > 0 ? static_cast<float>(pw) / ww : 1;
        ratioY_ = wh > 0 ? static_cast<float>(ph) / wh : 1;
        Application::SetScreenSize(pw, ph);
    }
    return drawable_;
}

}  // namespace dw::sdl
