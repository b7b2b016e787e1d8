// Headless pictures of a small scene, checked pixel by pixel: sprite colours, a rotated
// sprite's tip, fill edges, bands, text and the placeholder of a missing sprite.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/render/camera_adjuster.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources.h"
#include "platform/sdl/screenshot.h"
#include "testkit/headless_game.h"
#include "testkit/temp_dir.h"

namespace dw::testing {
namespace {

// Renders small scenes to pictures without a window and compares single pixels with colours worked
// out from positions. The fixture writes a few SVG sprites to a temporary folder, makes it the
// resource root, collects log lines and sets up a fitted camera. A test adds renderers, runs a
// frame so that components start, takes a picture and probes it in world units or canvas units.
// Small probe renderers pass fills, stretched frames and text straight to the painter. Resource
// root, log sink and screen size are global, so the fixture restores them.
constexpr int kW = 720, kH = 360;  // 2:1, so the 16:9 picture has bands left and right
constexpr float kUnit = 36;        // pixels per world unit: 360 / 10
constexpr float kMidX = 360, kMidY = 180;

// The screen pixel of a world point (camera at the origin).
int Px(float worldX) {
    // World x 0 is the middle column: -5 gives 360 - 5 * 36 = 180. The cast drops the fraction, so
    // probes keep some distance from edges.
    return static_cast<int>(kMidX + worldX * kUnit);
}
// Picture rows count from the bottom, so y is added, not subtracted: 2 gives 180 + 72 = 252.
int Py(float worldY) {
    return static_cast<int>(kMidY + worldY * kUnit);
}

// White, so that the renderer's colour shows unchanged wherever the square is drawn.
const char* kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<rect x="0" y="0" width="64" height="64" fill="#ffffff"/></svg>)";
// An arrow pointing right: its tip at the middle of the right edge.
const char* kArrow = R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="32">
<polygon points="0,8 96,8 96,0 128,16 96,32 96,24 0,24" fill="#2040ff"/></svg>)";
// The file exists and can be read but cannot be parsed, unlike a sprite whose file is missing.
const char* kBroken = "<svg this is not";

// Draws one filled picture through the painter, as interface images do.
class FillProbe : public Renderer {
  public:
    SpriteDraw draw;
    Vector2 size{2, 2};
    // Half the size to each side of the position, the area that Draw covers: at (-5, 2) it is x -6
    // to -4 and y 1 to 3.
    Rect worldBounds() const override {
        Vector3 p = transform().position();
        return {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
    }
    void Draw(Painter& painter) const override {
        painter.SpriteWorld(draw, transform().position(), size);
    }
};

// A 32x32 frame: 4 units of dark outline around white, its outer 8 units a stretch border.
const char* kFrame =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" data-slice="8">
<rect width="32" height="32" fill="#201008"/><rect x="4" y="4" width="24" height="24" fill="#ffffff"/>
</svg>)";

// Draws one interface picture on the canvas.
class CanvasProbe : public Renderer {
  public:
    SpriteDraw draw;
    Rect rect;
    // The picture is placed on the canvas, so there is no area in the world to report.
    Rect worldBounds() const override { return {0, 0, 0, 0}; }
    void Draw(Painter& painter) const override { painter.SpriteCanvas(draw, rect); }
};

class Screenshot : public ::testing::Test {
  protected:
    // The sprite files are written before the folder becomes the root, and the log sink is in
    // place before anything is loaded. The screen size is set before the first frame, in which the
    // camera is fitted to it.
    Screenshot() {
        resources.Write("sprites/test/square.svg", kSquare);
        resources.Write("sprites/test/arrow.svg", kArrow);
        resources.Write("sprites/test/broken.svg", kBroken);
        resources.Write("sprites/test/frame.svg", kFrame);
        Resources::SetRoot(resources.Path());
        // The line is only a view into the caller's text, so emplace_back makes a string of its
        // own from it.
        SetLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        GameObject& cam = game.Create("Main Camera");
        cam.AddComponent<Camera>();
        cam.AddComponent<CameraAdjuster>();
        Application::SetScreenSize(kW, kH);
    }
    // The sink holds a pointer to this fixture. It is removed here, before the members are
    // destroyed, so no late log line can reach a dead list.
    ~Screenshot() override {
        SetLogSink(nullptr);
        Resources::SetRoot({});
        Application::SetScreenSize(1920, 1080);
    }
    // The name is the sprite's path below the sprites folder, without its extension, and also
    // names the object.
    SpriteRenderer& Sprite(const char* name, Vector3 at, Vector2 size, Color color,
                           float degrees = 0) {
        GameObject& o = game.Create(name);
        o.transform().SetPosition(at);
        o.transform().SetRotation(Quaternion::AngleZ(degrees));
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = {name};
        r.size = size;
        r.color = color;
        return r;
    }
    // A 2x2 green square filled to the given amount. With fromOtherEnd the fill grows from the
    // opposite side, for example from the right instead of the left.
    FillProbe& Fill(Vector3 at, FillMethod method, float amount, bool fromOtherEnd = false) {
        GameObject& o = game.Create("fill");
        o.transform().SetPosition(at);
        auto& f = o.AddComponent<FillProbe>();
        f.draw.sprite = {"test/square"};
        f.draw.color = Color::Rgb(0, 200, 0);
        f.draw.filled = true;
        f.draw.fillMethod = method;
        f.draw.fillAmount = amount;
        f.draw.fillOrigin = fromOtherEnd;
        return f;
    }
    // A failed render is reported here and gives an empty picture, so tests check the width before
    // they probe it or rely on a good render.
    Picture Take() {
        game.Frame();  // Start: the camera is fitted
        auto picture = RenderToPicture(game.engine(), kW, kH);
        EXPECT_TRUE(picture.has_value());
        return picture.value_or(Picture{});
    }

    // Members are destroyed in reverse order, so the folder with the sprites is removed only after
    // the game is gone.
    TempDir resources;
    HeadlessGame game;
    std::vector<std::string> logLines;
};

// The tolerance applies to each colour channel by itself and includes its limit. It absorbs
// rounding and smoothed edges; alpha is not compared.
bool Near(Pixel p, int r, int g, int b, int tolerance = 24) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
           std::abs(p.b - b) <= tolerance;
}

// Used in failure messages. It prints alpha too, although Near ignores it.
std::string Show(Pixel p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

TEST_F(Screenshot, SpritesColoursBandsAndARotatedTip) {
    // Created only to read the default background, so the expected colours follow when that
    // default changes.
    SceneRenderer defaults;
    Color bg = defaults.background;
    Sprite("test/square", {-5, 2}, {2, 2}, Color::Rgb(220, 30, 30));
    Sprite("test/square", {-5, -2}, {2, 2}, Color::Rgb(220, 30, 30, 128));
    // 4 x 1 units pointing right, turned a quarter to point up: its tip is at (0, 2).
    Sprite("test/arrow", {0, 0}, {4, 1}, Color::White(), 90);
    Picture p = Take();
    ASSERT_EQ(p.width, kW);

    // Alpha 128 is about one half, so that probe expects the mean of red and background. The
    // picture is 360 * 16 / 9 = 640 pixels wide, which leaves bands of 40 on each side, and the
    // band probes sit 10 pixels from the edge.
    struct Probe {
        const char* what;
        int x, y;
        int r, g, b;
    } probes[] = {
        {"the red square's middle", Px(-5), Py(2), 220, 30, 30},
        {"beside the red square", Px(-3.5f), Py(2), int(bg.r * 255), int(bg.g * 255),
         int(bg.b * 255)},
        {"half-transparent red over the background", Px(-5), Py(-2), (220 + int(bg.r * 255)) / 2,
         (30 + int(bg.g * 255)) / 2, (30 + int(bg.b * 255)) / 2},
        {"just below the arrow's tip", Px(0), Py(1.8f), 0x20, 0x40, 0xff},
        {"the arrow's shaft", Px(0), Py(-1), 0x20, 0x40, 0xff},
        {"where the unturned tip would be", Px(1.8f), Py(0), int(bg.r * 255), int(bg.g * 255),
         int(bg.b * 255)},
        {"the left band", 10, kH / 2, 0, 0, 0},
        {"the right band", kW - 10, kH / 2, 0, 0, 0},
    };
    for (const Probe& pr : probes)
        EXPECT_TRUE(Near(p.At(pr.x, pr.y), pr.r, pr.g, pr.b))
            << pr.what << " at " << pr.x << "," << pr.y << " is " << Show(p.At(pr.x, pr.y));
    // 0.3 units above the tip is about 11 pixels, well clear of its smoothed edge.
    EXPECT_FALSE(Near(p.At(Px(0), Py(2.3f)), 0x20, 0x40, 0xff)) << "nothing beyond the tip";
}

TEST_F(Screenshot, FillsStopAtTheirEdge) {
    Fill({-5, 2}, FillMethod::Horizontal, 0.5f);         // left half
    Fill({-2, 2}, FillMethod::Horizontal, 0.25f, true);  // right quarter
    Fill({1, 2}, FillMethod::Vertical, 0.5f);            // bottom half
    Fill({4, 2}, FillMethod::Radial360, 0.25f);          // top-right quarter
    Picture p = Take();
    // The first square spans x -6 to -4, so its half ends at -5, with probes half a unit to each
    // side. The second spans -3 to -1 and its right quarter starts at -1.5, between the probes at
    // -1.7 and -1.2.
    struct Probe {
        const char* what;
        float x, y;
        bool green;
    } probes[] = {
        {"horizontal: inside the filled half", -5.5f, 2, true},
        {"horizontal: past the edge", -4.5f, 2, false},
        {"from the right: inside the quarter", -1.2f, 2, true},
        {"from the right: short of the quarter", -1.7f, 2, false},
        {"vertical: bottom half", 1, 1.5f, true},
        {"vertical: top half", 1, 2.5f, false},
        {"radial: top right", 4.5f, 2.5f, true},
        {"radial: bottom right", 4.5f, 1.5f, false},
        {"radial: top left", 3.5f, 2.5f, false},
    };
    for (const Probe& pr : probes) {
        Pixel px = p.At(Px(pr.x), Py(pr.y));
        // Compares the two truths, so a probe outside the fill fails when it is green just as one
        // inside fails when it is not.
        EXPECT_EQ(Near(px, 0, 200, 0), pr.green) << pr.what << " is " << Show(px);
    }
}

TEST_F(Screenshot, StretchedFramesKeepTheirBorder) {
    auto& probe = game.Create("panel").AddComponent<CanvasProbe>();
    probe.draw.sprite = {"test/frame"};
    probe.rect = {300, 300, 960, 240};  // 30 x 7.5 times the picture's own size
    // Take is not used because it renders at the small size; the coordinates below need one pixel
    // per canvas unit.
    game.Frame();
    auto taken = RenderToPicture(game.engine(), 1920, 1080);  // canvas scale 1
    ASSERT_TRUE(taken);
    const Picture& p = *taken;
    // The 4 unit outline lies within the 8 unit border and must stay 4 pixels wide: dark from 300
    // to 304 on the left and 1256 to 1260 on the right. Stretched with the rest, the left one
    // would be 4 * 30 = 120 pixels wide and the probe at 306 would be dark.
    struct Probe {
        const char* what;
        int x, y;
        bool dark;
    } probes[] = {
        {"left outline", 302, 420, true},
        {"just inside the left outline", 306, 420, false},
        {"far inside", 700, 420, false},
        {"right outline", 1257, 420, true},
        {"just inside the right outline", 1253, 420, false},
        {"top outline", 700, 538, true},
        {"just below the top outline", 700, 534, false},
        {"bottom outline", 700, 301, true},
    };
    for (const Probe& pr : probes) {
        Pixel px = p.At(pr.x, pr.y);
        EXPECT_EQ(Near(px, 0x20, 0x10, 0x08), pr.dark) << pr.what << " is " << Show(px);
        // Not being dark is not enough: the middle must be the frame's white, not background
        // showing through a gap.
        if (!pr.dark) {
            EXPECT_TRUE(Near(px, 255, 255, 255)) << pr.what << " is " << Show(px);
        }
    }
}

// Draws one text on the canvas.
class TextProbe : public Renderer {
  public:
    // Centred on the 1920x1080 canvas: 660 + 600 / 2 = 960 and 440 + 200 / 2 = 540.
    Rect rect{660, 440, 600, 200};
    Rect worldBounds() const override { return {0, 0, 0, 0}; }
    void Draw(Painter& painter) const override {
        TextStyle style;
        style.fontSize = 120;
        style.color = Color::Rgb(250, 250, 250);
        style.align = TextAlign::MiddleCenter;
        painter.TextCanvas("Dune", rect, style);
    }
};

TEST_F(Screenshot, TextIsDrawnInItsBoxAndAMissingFontShowsAPlaceholder) {
    game.Create("label").AddComponent<TextProbe>();
    game.Frame();
    // Counts the pixels in the box that have the given colour. The tolerance of 8 is tighter than
    // usual, so the smoothed edges of letters mostly do not count.
    auto count = [](const Picture& p, int r, int g, int b, Rect box) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (box.Contains({float(x), float(y)}) && Near(p.At(x, y), r, g, b, 8)) ++n;
        return n;
    };
    Rect inside{660, 440, 600, 200}, whole{0, 0, 1920, 1080};
    auto shown = RenderToPicture(game.engine(), 1920, 1080);
    ASSERT_TRUE(shown);
    int inBox = count(*shown, 250, 250, 250, inside);
    EXPECT_GT(inBox, 2000) << "the letters are drawn";
    // Equal counts for the box and the whole picture mean that no pixel of the letter colour lies
    // outside the box.
    EXPECT_EQ(count(*shown, 250, 250, 250, whole), inBox) << "and only inside their box";

    // The second render must look for the fonts again to notice this folder, so fonts loaded by
    // the first one may not be carried over.
    setenv("DUNEWATCH_FONT_DIR", resources.Path().c_str(), 1);  // no fonts there
    auto missing = RenderToPicture(game.engine(), 1920, 1080);
    // Unset before the ASSERT below, which could leave the test early and let the setting reach
    // later tests.
    unsetenv("DUNEWATCH_FONT_DIR");
    ASSERT_TRUE(missing);
    // The box has 600 * 200 = 120000 pixels, so this asks for far more magenta than a few stray
    // marks.
    EXPECT_GT(count(*missing, 255, 0, 255, inside), 10000) << "a checker fills the text's box";
    int told = 0;
    // The comparison yields 0 or 1, so this counts the lines that name the file.
    for (const auto& l : logLines) told += l.find("DejaVuSans.ttf") != std::string::npos;
    EXPECT_EQ(told, 1) << "the missing font file is named once";
}

TEST_F(Screenshot, MissingAndBrokenSpritesShowAPlaceholderAndNameTheFile) {
    Sprite("test/nowhere", {-3, 0}, {2, 2}, Color::White());
    Sprite("test/broken", {3, 0}, {2, 2}, Color::White());
    Picture p = Take();
    for (float cx : {-3.0f, 3.0f}) {
        // The offsets from -30 to 30 in steps of 3 give 21 * 21 = 441 samples. The sprite reaches
        // 36 pixels from its middle, so all of them fall on it, and a checker must show plenty of
        // both colours.
        int magenta = 0, black = 0;
        for (int dy = -30; dy <= 30; dy += 3)
            for (int dx = -30; dx <= 30; dx += 3) {
                Pixel px = p.At(Px(cx) + dx, Py(0) + dy);
                magenta += Near(px, 255, 0, 255);
                black += Near(px, 0, 0, 0);
            }
        EXPECT_GT(magenta, 50) << "checker at x " << cx;
        EXPECT_GT(black, 50) << "checker at x " << cx;
    }
    // Counts lines, not occurrences: a line that names the file twice still counts once.
    auto mentions = [this](const std::string& s) {
        int n = 0;
        for (const auto& l : logLines) n += l.find(s) != std::string::npos;
        return n;
    };
    EXPECT_EQ(mentions("test/nowhere"), 1) << "logged once, naming the file";
    EXPECT_EQ(mentions("test/broken.svg"), 1) << "logged once, naming the file";
}

TEST_F(Screenshot, PngOnDiskMatchesTheMemoryPicture) {
    Sprite("test/square", {0, 0}, {3, 3}, Color::Rgb(40, 180, 170));
    game.Frame();
    TempDir out;
    std::string file = (out.Path() / "shot.png").string();
    ASSERT_TRUE(RenderToPng(game.engine(), file, kW, kH));
    auto disk = LoadPng(file);
    auto memory = RenderToPicture(game.engine(), kW, kH);
    ASSERT_TRUE(disk && memory);
    // PNG loses nothing, so the pixels must match exactly. No frame runs between the two renders,
    // so both show the same state of the scene.
    EXPECT_EQ(disk->pixels, memory->pixels);
    EXPECT_TRUE(Near(disk->At(Px(0), Py(0)), 40, 180, 170));
    EXPECT_EQ(Application::ScreenWidth(), kW) << "the screen size is given back";
    // The folder does not exist, and a file that cannot be written must give false.
    EXPECT_FALSE(RenderToPng(game.engine(), (out.Path() / "no/such/dir.png").string(), 8, 8));
}

}  // namespace
}  // namespace dw::testing
