#pragma once

#include <functional>
#include <string>

namespace dw {

// Facts about the application and the device, and the few requests the game makes of the
// desktop (quit, open a web page, keep the screen awake). Backends fill in the screen size and
// the keep-awake hook; everything works headless with the defaults.
class Application {
  public:
    static bool IsAndroid();            // always false on this build
    static std::string PlatformName();  // "Linux"

    // The development flag, set from a command-line switch; off by default.
    static bool IsEditor();
    static void SetEditor(bool on);

    // The version text the build was configured with.
    static std::string Version();

    // Asks the frame loop to stop after the current frame. Safe from a signal handler.
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();

    // Opens an http:// or https:// address in the system browser with xdg-open, started
    // directly (no shell) and detached so no child is left to reap. Refuses any other scheme,
    // an address without a host part, and addresses containing spaces or control characters.
    // True when the browser launcher was started; false when refused or when it could not be
    // started.
    static bool OpenURL(const std::string& url);

    // Replaces the launcher for accepted addresses (tests); nullptr restores xdg-open. Refused
    // addresses never reach it.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    // The window's size in pixels; 1280x720 until the window backend reports its own.
    // Non-positive sizes are ignored.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    // Keeps the screen from blanking while on. The flag is always recorded; the backend's hook,
    // when set, is called with every change (it disables the screen saver while on and gives the
    // system its own setting back when off).
    static void SetKeepAwake(bool on);
    static void SetKeepAwakeHook(std::function<void(bool)> hook);
    static bool KeepAwake();
};

}  // namespace dw
