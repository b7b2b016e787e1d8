#pragma once
// The game window: resizable, windowed or fullscreen on the desktop's resolution (F11 and
// Alt+Enter switch), high-DPI aware (the renderer draws at the drawable size in pixels), with
// an accelerated vsynced renderer or, failing that, the software one.

#include <SDL.h>

#include <memory>
#include <string>

namespace dw::sdl {

class SdlWindow {
  public:
    struct Options {
        std::string title = "Dunewatch";
        int width = 1280, height = 720;  // windowed size in screen points
        bool fullscreen = false;
        bool software = false;  // skip the accelerated renderer
    };

    // Opens the window and its renderer; nothing when that fails, with `error` saying why.
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    bool accelerated() const { return accelerated_; }
    bool fullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }

    // The renderer's size in pixels; also handed to Application::SetScreenSize.
    SDL_Point UpdateDrawableSize();
    // Pixels per window point (above 1 on high-DPI screens), for mouse positions.
    float PixelsPerPointX() const { return ratioX_; }
    float PixelsPerPointY() const { return ratioY_; }
    SDL_Point drawableSize() const { return drawable_; }

  private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false, accelerated_ = false;
    float ratioX_ = 1, ratioY_ = 1;
    SDL_Point drawable_{0, 0};
};

}  // namespace dw::sdl
