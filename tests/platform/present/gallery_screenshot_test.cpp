// The widget gallery rendered headless at 1280x720: known pixels of its controls, and the
// picture saved as PNG. Set DW_GALLERY_PNG to a path to keep the picture for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/application.h"
#include "platform/sdl/screenshot.h"
#include "testkit/headless_game.h"
#include "testkit/temp_dir.h"

// This test area links the presentation modules only; the gallery builder uses nothing but
// them, so its source is compiled in here.
#include "content/gallery_scene.cpp"  // NOLINT(bugprone-suspicious-include)

namespace dw::testing {
namespace {

constexpr int kW = 1280, kH = 720;
constexpr float kScale = kH / 1080.0f;

// The screen pixel of a canvas point.
Pixel At(const Picture& p, float canvasX, float canvasY) {
    return p.At(static_cast<int>(canvasX * kScale), static_cast<int>(canvasY * kScale));
}

int Distance(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

::testing::AssertionResult Near(Pixel got, Color want, int tolerance = 12) {
    Pixel w{static_cast<uint8_t>(want.r * 255 + 0.5f), static_cast<uint8_t>(want.g * 255 + 0.5f),
            static_cast<uint8_t>(want.b * 255 + 0.5f), 255};
    if (Distance(got, w) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") instead of ("
           << int(w.r) << "," << int(w.g) << "," << int(w.b) << ")";
}

class GalleryScreenshot : public ::testing::Test {
  protected:
    GalleryScreenshot() {
        RegisterGalleryScene();
        EXPECT_TRUE(game.engine().LoadScene(kGallerySceneName));
        game.Frames(3);
    }
    HeadlessGame game;
};

TEST_F(GalleryScreenshot, ShowsTheControlsWhereTheyAreLaidOut) {
    TempDir dir;
    std::string path = (dir.Path() / "gallery.png").string();
    ASSERT_TRUE(RenderToPng(game.engine(), path, kW, kH));
    if (const char* keep = std::getenv("DW_GALLERY_PNG"); keep && *keep)
        RenderToPng(game.engine(), keep, kW, kH);
    std::optional<Picture> pic = LoadPng(path);
    ASSERT_TRUE(pic);
    ASSERT_EQ(pic->width, kW);
    ASSERT_EQ(pic->height, kH);

    // The health bar (canvas x 1176..1464 inside its frame) is filled for its first 60 %.
    EXPECT_TRUE(Near(At(*pic, 1176 + 60, 162), kTurquoise)) << "the filled part";
    EXPECT_TRUE(Near(At(*pic, 1176 + 250, 162), Color::Rgb(90, 64, 40))) << "the empty part";

    // The four button states look different from each other and from the panel behind them:
    // each is sampled near its top and bottom edges, left of its label.
    struct Look {
        Pixel top, bottom;
    };
    auto look = [&](float x, float y) {  // lower left corner of a 248x96 button
        return Look{At(*pic, x + 30, y + 96 - 10), At(*pic, x + 30, y + 10)};
    };
    const Look states[] = {look(72, 780), look(340, 780), look(72, 672), look(340, 672),
                           look(330 - 30, 660 - 10)};
    const char* names[] = {"normal", "hover", "pressed", "disabled", "panel"};
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j)
            EXPECT_GT(Distance(states[i].top, states[j].top) +
                          Distance(states[i].bottom, states[j].bottom),
                      30)
                << names[i] << " and " << names[j] << " look alike";

    // The sand ground shows where no panel lies.
    EXPECT_TRUE(Near(At(*pic, 1700, 300), kSandGround, 20));
}

TEST_F(GalleryScreenshot, ControlsWorkInTheGallery) {
    // A press on the track of the volume slider moves it and its text follows.
    Application::SetScreenSize(1920, 1080);
    GameObject* text = game.scene().Find("VolumeText");
    ASSERT_TRUE(text);
    game.Click({72 + 28 + 0.75f * (516 - 56), 80 + 346 + 22});
    EXPECT_EQ(text->GetComponent<Text>()->text, "Volume 75%");
}

}  // namespace
}  // namespace dw::testing
