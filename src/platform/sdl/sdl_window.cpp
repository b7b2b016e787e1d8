/*
 * Opens the game window with its renderer, remembers where it stood and supplies the clock and
 * sleep. A placement read by WindowPlacement::Stored is fitted to the connected displays inside
 * Open, kept current by NotePlacement while the window is in its plain state, and handed back by
 * placement() for Store. Open starts SDL's video first, since displays, window and renderer depend
 * on it, and the destructor undoes the steps in reverse. UpdateDrawableSize passes the output size
 * on to Application, where the painter reads it.
 */
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#ifndef DW_APP_ID
#define DW_APP_ID "dunewatch"
#endif

#include <SDL_image.h>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/store/stored_settings.h"

namespace dw::sdl {

namespace {

// Stored and Store share these names; changing one makes players lose the value saved under it.
constexpr std::string_view kXKey = "windowX";
constexpr std::string_view kYKey = "windowY";
constexpr std::string_view kWidthKey = "windowWidth";
constexpr std::string_view kHeightKey = "windowHeight";
constexpr std::string_view kFullscreenKey = "windowFullscreen";

// The part of a window that must lie on a display for the player to grab it: the top-left of
// its title bar.
constexpr int kGrabWidth = 64, kGrabHeight = 32;

// A variable set to an empty string counts as not set.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// Names the displays tried, for error messages, such as "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0".
std::string DisplayVariables() {
    std::string text;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!Set(name)) continue;
        if (!text.empty()) text += ", ";
        text += std::string(name) + "=" + std::getenv(name);
    }
    return text;
}

// The game's icon from the resources folder on the window's title bar and task switcher.
void SetIcon(SDL_Window* window) {
    const std::string file = (Resources::Root() / "icon.svg").string();
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, 64, 64) : nullptr;
    // The stream is closed here whether or not the picture loaded. Without an icon the window
    // simply keeps the default one.
    if (rw) SDL_RWclose(rw);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Needs the video system running. Displays that give no usable area are left out, and an empty
// list makes FittedTo skip its display checks.
std::vector<SDL_Rect> UsableDisplayBounds() {
    std::vector<SDL_Rect> bounds;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) bounds.push_back(r);
    }
    return bounds;
}

}  // namespace

WindowPlacement WindowPlacement::Stored(const WindowPlacement& fallback) {
    WindowPlacement p = fallback;
    const int w = StoredSettings::GetInt(kWidthKey, 0), h = StoredSettings::GetInt(kHeightKey, 0);
    // Width and height are taken as a pair or not at all, so a damaged value cannot combine with a
    // good one into an odd shape.
    if (w >= kMinWidth && h >= kMinHeight && w <= 16384 && h <= 16384) {
        p.width = w;
        p.height = h;
    }
    // Half a position is ignored too. Whether it still lies on a display is left to FittedTo.
    if (StoredSettings::HasKey(kXKey) && StoredSettings::HasKey(kYKey)) {
        p.x = StoredSettings::GetInt(kXKey, kCentred);
        p.y = StoredSettings::GetInt(kYKey, kCentred);
    }
    p.fullscreen = StoredSettings::GetInt(kFullscreenKey, fallback.fullscreen ? 1 : 0) != 0;
    return p;
}

void WindowPlacement::Store() const {
    StoredSettings::SetInt(kWidthKey, width);
    StoredSettings::SetInt(kHeightKey, height);
    // kCentred is a marker, not a coordinate, so the keys are removed and the next Stored takes
    // its fallback position.
    if (x == kCentred || y == kCentred) {
        StoredSettings::DeleteKey(kXKey);
        StoredSettings::DeleteKey(kYKey);
    } else {
        StoredSettings::SetInt(kXKey, x);
        StoredSettings::SetInt(kYKey, y);
    }
    StoredSettings::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
}

WindowPlacement WindowPlacement::FittedTo(const std::vector<SDL_Rect>& displays) const {
    WindowPlacement p = *this;
    p.width = std::max(p.width, kMinWidth);
    p.height = std::max(p.height, kMinHeight);
    if (displays.empty()) return p;
    // The largest width and height may come from different displays: 1920x1040 and 1200x1880 allow
    // up to 1920x1880.
    int maxW = 0, maxH = 0;
    for (const SDL_Rect& d : displays) {
        maxW = std::max(maxW, d.w);
        maxH = std::max(maxH, d.h);
    }
    // The lower bound drops to maxW on a display smaller than the minimum, because std::clamp
    // needs its low bound no higher than its high one.
    p.width = std::clamp(p.width, std::min(kMinWidth, maxW), maxW);
    p.height = std::clamp(p.height, std::min(kMinHeight, maxH), maxH);
    if (p.x == kCentred || p.y == kCentred) return p;
    const SDL_Rect grab{p.x, p.y, std::min(kGrabWidth, p.width), std::min(kGrabHeight, p.height)};
    // The grab area must lie wholly on one display. At x = 1900 on a display 1920 wide, only 20 of
    // its 64 pixels overlap, so the window is centred instead.
    const bool seen = std::any_of(displays.begin(), displays.end(), [&](const SDL_Rect& d) {
        SDL_Rect overlap;
        return SDL_IntersectRect(&grab, &d, &overlap) && overlap.w == grab.w && overlap.h == grab.h;
    });
    if (!seen) p.x = p.y = kCentred;
    return p;
}

// Returns null on failure, with the reason in `error` if the caller passed one.
std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    // Without a desktop session SDL would quietly pick its invisible offscreen driver; a
    // driver chosen on purpose (SDL_VIDEODRIVER) is left alone.
    const bool driverChosen = Set("SDL_VIDEODRIVER");
    if (!driverChosen) {
        if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
            return fail(
                "no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                "set); start it from a desktop session, or use --screenshot FILE for a picture");
        // Only X11 can answer without a Wayland socket; probing Wayland would only print noise.
        if (!Set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    // The screen may blank as usual unless the game asks to keep it awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Dunewatch");
    // On Wayland the desktop finds the window's desktop entry by this id (on X11 by the window
    // class, the program's name, which the entry names too).
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", DW_APP_ID, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (!driverChosen)
            return fail("cannot reach the display (" + DisplayVariables() + "): " + SDL_GetError());
        return fail(std::string("cannot start the video system: ") + SDL_GetError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && driver != nullptr &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        // No SdlWindow exists yet whose destructor would stop the video system, so it is stopped
        // by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("cannot reach the display (" + DisplayVariables() +
                    "): no X11 or Wayland server answers there");
    }
    // The result is not checked: the window opens even when text is unavailable.
    InitLibraries();
    // From here on, a failed return destroys this object, which releases whatever was already
    // created.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    const WindowPlacement place = options.placement.FittedTo(UsableDisplayBounds());
    // Kept from the start so that a game opened in fullscreen still has a windowed size and
    // position to return and store.
    w->windowed_ = place;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (!w->window_) return fail(std::string("cannot open the game window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(w->window_, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
    SetIcon(w->window_);
    if (!options.software) {
        w->renderer_ = SDL_CreateRenderer(w->window_, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!w->renderer_) {
            Log(std::string("no accelerated renderer (") + SDL_GetError() +
                "): drawing in software");
        }
    }
    // Reached when software drawing was asked for or the accelerated renderer failed.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) return fail(std::string("cannot draw into the window: ") + SDL_GetError());
    // Records what the renderer reports, which may differ from the flags requested.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        w->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    // Has to happen before a painter is built, because its constructor reads the screen size from
    // Application.
    w->UpdateDrawableSize();
    // Replaces a centred marker with the real position, unless the window is fullscreen, maximised
    // or minimised.
    w->NotePlacement();
    Application::SetKeepAwakeHook([](bool on) {
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    });
    // Covers a request to stay awake made before the hook was in place.
    if (Application::KeepAwake()) SDL_DisableScreenSaver();
    SDL_StartTextInput();
    return w;
}

// The hook goes first because it calls into SDL's video system. The pointers may be null when Open
// gave up halfway.
SdlWindow::~SdlWindow() {
    Application::SetKeepAwakeHook(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::fullscreen() const {
    // SDL's desktop fullscreen flag includes the ordinary fullscreen bit, so either kind counts.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log(std::string("cannot switch fullscreen: ") + SDL_GetError());
}

void SdlWindow::Present() {
    SDL_RenderPresent(renderer_);
}

SDL_Point SdlWindow::UpdateDrawableSize() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    // An empty output leaves the last good size and ratios in place. A 1280x720 window with a
    // 2560x1440 output has ratios of 2, which turn window coordinates into drawable pixels.
    if (pw > 0 && ph > 0) {
        drawable_ = {pw, ph};
        ratioX_ = ww > 0 ? static_cast<float>(pw) / ww : 1;
        ratioY_ = wh > 0 ? static_cast<float>(ph) / wh : 1;
        Application::SetScreenSize(pw, ph);
    }
    return drawable_;
}

void SdlWindow::NotePlacement() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // In these states the size and position are not the ones to restore, so the last plain ones
    // are kept.
    if ((flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) !=
        0)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0) {
        windowed_.width = w;
        windowed_.height = h;
    }
    windowed_.x = x;
    windowed_.y = y;
}

WindowPlacement SdlWindow::placement() const {
    WindowPlacement p = windowed_;
    p.fullscreen = fullscreen();
    return p;
}

// The starting point is arbitrary, so only differences between two readings mean anything. The
// frequency is fixed while the system runs and is read once.
double ClockSeconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void SleepSeconds(double seconds) {
    // Fractions of a millisecond are cut off: 0.0025 sleeps for 2 ms. The test also keeps negative
    // values away from the unsigned cast.
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace dw::sdl
