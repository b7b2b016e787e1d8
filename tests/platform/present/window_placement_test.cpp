// The window's remembered placement: kept in the stored settings, fitted to the displays there
// are now, and the one-line refusal when there is no display at all.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/sdl/sdl_window.h"
#include "platform/store/data_folder.h"
#include "platform/store/stored_settings.h"
#include "testkit/temp_dir.h"

namespace dw::testing {
namespace {

using sdl::WindowPlacement;
constexpr int kCentred = WindowPlacement::kCentred;

// Position comes first, then size. kCentred may stand in place of either coordinate.
WindowPlacement Place(int x, int y, int w, int h, bool fullscreen = false) {
    WindowPlacement p;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.fullscreen = fullscreen;
    return p;
}

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
  public:
    // The old value is copied into a string before the change, since the pointer from getenv may
    // not survive setenv or unsetenv. A null value removes the variable for the object's lifetime.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, which is different from existing
        // with an empty value, so it is removed again rather than set to "".
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object. The string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

class WindowPlacementTest : public ::testing::Test {
  protected:
    void SetUp() override { store::SetDataFolder(temp.Path()); }
    // Runs while temp still exists, and moves the store away from the folder holding the settings
    // this test wrote.
    void TearDown() override { store::SetDataFolder(temp.Path() / "parked"); }
    TempDir temp;
};

TEST_F(WindowPlacementTest, KeptInTheStoredSettingsAcrossARestart) {
    const WindowPlacement fallback = Place(kCentred, kCentred, 1280, 720);
    EXPECT_EQ(WindowPlacement::Stored(fallback), fallback) << "nothing kept yet";

    // Reload plays the restart: the placement has to come back from what was stored, not from the
    // object that stored it.
    Place(150, 90, 1600, 900, true).Store();
    StoredSettings::Reload();
    EXPECT_EQ(WindowPlacement::Stored(fallback), Place(150, 90, 1600, 900, true));

    // The position 150, 90 from the previous step is still stored at this point and must not come
    // back with the new size.
    Place(kCentred, kCentred, 800, 600).Store();
    StoredSettings::Reload();
    EXPECT_EQ(WindowPlacement::Stored(fallback), Place(kCentred, kCentred, 800, 600))
        << "a centred window forgets the position it had";

    // Written past Store() to imitate spoiled settings: one size far too small, one far too large.
    // Both must give way to the fallback's 1280x720.
    StoredSettings::SetInt("windowWidth", 10);
    StoredSettings::SetInt("windowHeight", 100000);
    EXPECT_EQ(WindowPlacement::Stored(fallback).width, 1280) << "an unusable size is not used";
    EXPECT_EQ(WindowPlacement::Stored(fallback).height, 720);
}

// Size is held between 320x180 and what the display offers, so 4000x3000 becomes 1920x1040 and
// 50x20 becomes 320x180. A window that would be out of reach is centred with its size kept: x =
// 2000 is fine with two displays but beyond the only one of 1920. With no displays listed nothing
// is changed.
TEST_F(WindowPlacementTest, FittedToTheDisplaysThereAreNow) {
    const std::vector<SDL_Rect> one = {{0, 0, 1920, 1040}};
    // The second display begins where the first ends, at x = 1920. Y grows downwards here, so a
    // negative y is above the screen.
    const std::vector<SDL_Rect> two = {{0, 0, 1920, 1040}, {1920, 0, 2560, 1400}};
    struct Case {
        const char* name;
        WindowPlacement kept;
        std::vector<SDL_Rect> displays;
        WindowPlacement opened;
    };
    const Case cases[] = {
        {"fits as kept", Place(100, 80, 1280, 720), one, Place(100, 80, 1280, 720)},
        {"centred stays centred", Place(kCentred, kCentred, 1280, 720), one,
         Place(kCentred, kCentred, 1280, 720)},
        {"on the second monitor", Place(2000, 100, 2400, 1300), two, Place(2000, 100, 2400, 1300)},
        {"second monitor gone", Place(2000, 100, 1280, 720), one,
         Place(kCentred, kCentred, 1280, 720)},
        {"larger than any display", Place(0, 0, 4000, 3000), one, Place(0, 0, 1920, 1040)},
        {"title bar above the screen", Place(100, -200, 800, 600), one,
         Place(kCentred, kCentred, 800, 600)},
        {"below the smallest size", Place(10, 10, 50, 20), one, Place(10, 10, 320, 180)},
        {"fullscreen kept", Place(10, 10, 800, 600, true), one, Place(10, 10, 800, 600, true)},
        {"no display known", Place(-5000, 0, 800, 600), {}, Place(-5000, 0, 800, 600)},
    };
    for (const Case& c : cases) {
        const WindowPlacement got = c.kept.FittedTo(c.displays);
        EXPECT_EQ(got, c.opened) << c.name << ": got " << got.x << "," << got.y << " " << got.width
                                 << "x" << got.height;
    }
}

TEST_F(WindowPlacementTest, WithoutADisplayOpeningSaysSoInOneLine) {
    // All three variables are cleared, so neither a chosen driver nor an X11 or Wayland session
    // from the surrounding environment can provide a display. They return when the test ends.
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    ScopedEnv x11("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    std::string error;
    EXPECT_EQ(sdl::SdlWindow::Open({}, &error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    // Rules out a line break at the end of the message as well.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST_F(WindowPlacementTest, TheOpenWindowRemembersWhereItWasMovedAndFullscreen) {
    // SDL's dummy driver opens windows without a real display, so this runs on a machine that has
    // none.
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    sdl::SdlWindow::Options options;
    options.placement = Place(40, 30, 640, 360);
    options.software = true;
    std::string error;
    auto window = sdl::SdlWindow::Open(options, &error);
    ASSERT_NE(window, nullptr) << error;
    // Moved and resized through SDL directly, so the wrapper learns of it only when NotePlacement
    // is called.
    SDL_SetWindowPosition(window->window(), 60, 50);
    SDL_SetWindowSize(window->window(), 700, 400);
    window->NotePlacement();
    window->SetFullscreen(true);
    // The second note is taken in fullscreen and must leave the windowed position and size from
    // the first one alone, or leaving fullscreen would have nothing to return to.
    window->NotePlacement();
    const WindowPlacement kept = window->placement();
    EXPECT_EQ(kept.width, 700);
    EXPECT_EQ(kept.height, 400);
    EXPECT_EQ(kept.x, 60);
    EXPECT_EQ(kept.y, 50);
    // Compared with the window's own state rather than with true, so the check does not depend on
    // the driver granting fullscreen.
    EXPECT_EQ(kept.fullscreen, window->fullscreen());
}

}  // namespace
}  // namespace dw::testing
