// The main menu's art: every picture ships as an SVG the rasteriser can draw, the two sheets
// of the art render without a placeholder, and the menu's theme is made with the game's other
// sounds. Set DW_MENUART_PNG to a folder to keep the sheets' pictures for a look.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/game_sounds.h"
#include "content/menu_art_scene.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"
#include "platform/sdl/screenshot.h"
#include "testkit/headless_game.h"

namespace dw {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MenuArt, EveryPictureIsOneSvgWithAViewBoxAndNoText) {
    const auto folder = std::filesystem::path(DW_RESOURCE_DIR) / "sprites" / "menu";
    for (const char* name : kMenuSprites) {
        SCOPED_TRACE(name);
        const auto file = folder / (std::string(name) + ".svg");
        ASSERT_TRUE(std::filesystem::is_regular_file(file));
        std::string text = ReadAll(file);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.pop_back();
        EXPECT_EQ(text.rfind("<svg", 0), 0u) << "must open with <svg";
        EXPECT_NE(text.find("viewBox=\""), std::string::npos);
        EXPECT_EQ(text.find("</svg>"), text.size() - 6) << "one root element, closed at the end";
        // The rasteriser draws no text elements: letters must be shapes.
        EXPECT_EQ(text.find("<text"), std::string::npos);
    }
}

// Magenta pixels: what a missing or unreadable picture is drawn as.
int PlaceholderPixels(const Picture& pic) {
    int n = 0;
    for (const Pixel& p : pic.pixels) n += p.r > 240 && p.g < 16 && p.b > 240;
    return n;
}

TEST(MenuArt, BothSheetsRenderEveryPicture) {
    RegisterMenuArtScenes();
    for (const char* scene : {kMenuArtSceneName, kMenuMapsSceneName}) {
        SCOPED_TRACE(scene);
        testing::HeadlessGame game;
        ASSERT_TRUE(game.engine().LoadScene(scene));
        game.Frames(2);
        std::optional<Picture> pic = RenderToPicture(game.engine(), 1280, 720);
        ASSERT_TRUE(pic);
        EXPECT_EQ(PlaceholderPixels(*pic), 0);
        if (const char* keep = std::getenv("DW_MENUART_PNG"); keep && *keep)
            RenderToPng(game.engine(),
                        (std::filesystem::path(keep) / (std::string(scene) + ".png")).string(),
                        1280, 720);
    }
}

TEST(MenuArt, TheMenuThemeIsALongQuietLoop) {
    SynthesizeGameSounds();
    std::shared_ptr<const AudioClip> theme = GameSound("music_menu");
    ASSERT_TRUE(theme);
    EXPECT_GE(theme->length(), 20.0f);
    float peak = 0;
    bool finite = true;
    for (float v : theme->samples()) {
        finite = finite && std::isfinite(v);
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_TRUE(finite);
    EXPECT_GT(peak, 0.2f) << "audible";
    EXPECT_LE(peak, 1.0f) << "never clips";
    // The loop point: the clip ends in silence, so starting over does not click.
    ASSERT_FALSE(theme->samples().empty());
    EXPECT_LT(std::fabs(theme->samples().back()), 0.01f);
}

}  // namespace
}  // namespace dw
