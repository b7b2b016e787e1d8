#pragma once
// The game window: resizable, windowed or fullscreen on the desktop's resolution (F11 and
// Alt+Enter switch), high-DPI aware (the renderer draws at the drawable size in pixels), with
// an accelerated vsynced renderer or, failing that, the software one. It remembers where it
// stood: its windowed size and position and whether it was fullscreen are kept in the stored
// settings when it closes and used the next time it opens.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace dw::sdl {

// Where and how the window stands, in screen points.
struct WindowPlacement {
    static constexpr int kCentred = SDL_WINDOWPOS_CENTERED;
    static constexpr int kMinWidth = 320, kMinHeight = 180;
    int x = kCentred, y = kCentred;  // top-left corner, or kCentred
    int width = 1280, height = 720;  // the windowed size, also while fullscreen
    bool fullscreen = false;

    // The placement kept in the stored settings; `fallback` for what was never kept or is not
    // a usable size.
    static WindowPlacement Stored(const WindowPlacement& fallback);
    // Keeps this placement in the stored settings.
    void Store() const;
    // The placement adjusted to the displays there are now (their usable bounds): a size larger
    // than the largest display shrinks to it, and a window whose title bar would lie on no
    // display is centred, so a window kept on a monitor that is gone opens where it is seen.
    WindowPlacement FittedTo(const std::vector<SDL_Rect>& displays) const;
    bool operator==(const WindowPlacement&) const = default;
};

class SdlWindow {
  public:
    struct Options {
        std::string title = "Dunewatch";
        WindowPlacement placement;
        bool software = false;  // skip the accelerated renderer
    };

    // Opens the window and its renderer; nothing when that fails, with `error` saying why in
    // one line (also when there is no display to open it on: no X11 or Wayland session).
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

    // Shows the frame drawn since the last one.
    void Present();

    // The renderer's size in pixels; also handed to Application::SetScreenSize.
    SDL_Point UpdateDrawableSize();
    // Pixels per window point (above 1 on high-DPI screens), for mouse positions.
    float PixelsPerPointX() const { return ratioX_; }
    float PixelsPerPointY() const { return ratioY_; }
    SDL_Point drawableSize() const { return drawable_; }

    // Notes the window's position and size after it moved or was resized; a fullscreen or
    // maximised window keeps the windowed placement it had before.
    void NotePlacement();
    // The placement to remember: the last windowed position and size, and whether the window
    // is fullscreen now.
    WindowPlacement placement() const;

  private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false, accelerated_ = false;
    float ratioX_ = 1, ratioY_ = 1;
    SDL_Point drawable_{0, 0};
    WindowPlacement windowed_;
};

// Seconds on a steady clock with an arbitrary origin (frame timing).
double ClockSeconds();
// Gives the processor back for about this long (frame pacing); nothing for 0 or less.
void SleepSeconds(double seconds);

}  // namespace dw::sdl
