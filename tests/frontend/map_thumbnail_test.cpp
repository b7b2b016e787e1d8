// Every shipped map's thumbnail drawn by the SDL painter: the picture of the map fills its
// rectangle (its ground, its road and its buildings show) and nothing lands outside it, even
// with the rectangles side by side in a tight grid.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "content/map_file.h"
#include "content/ui_kit.h"
#include "frontend/map_thumbnail.h"
#include "platform/core/scene.h"
#include "platform/sdl/screenshot.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "testkit/headless_game.h"

namespace dw {
namespace {

// Draws map thumbnails over a plain blue canvas, renders the scene to a picture and judges it by
// counting pixels. The first test lays out the shipped maps in a grid and sorts the pixels in and
// around each rectangle into background, road, ground and the rest. The second draws one map in
// three tints and compares brightness. Cell gives the rectangles in canvas units and kScale turns
// them into pixels; drawing and checking must use the same two, or the counts would look at the
// wrong place.
constexpr int kW = 1280, kH = 720;
// The canvas is 1080 units high, so a unit is two thirds of a pixel and a thumbnail of 260 by 170
// covers about 173 by 113 pixels.
constexpr float kScale = kH / 1080.0f;
constexpr Color kBehind = Color::Rgb(0, 0, 255);  // a colour no map uses
// The gaps between thumbnails are 60 and 50 units. The check looks 20 units beyond a rectangle, so
// it does not reach a neighbour.
constexpr float kCellW = 320, kCellH = 220, kThumbW = 260, kThumbH = 170;

Pixel ToPixel(Color c) {
    // Adding 0.5 rounds to the nearest value: 0.5 gives 128. Channels must lie between 0 and 1 to
    // fit the byte.
    auto b = [](float v) { return static_cast<uint8_t>(v * 255 + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), 255};
}
// Runs from 0 for equal colours to 765 for black against white; alpha is ignored.
int Distance(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The canvas rectangle of map i in a grid of six columns.
Rect Cell(size_t i) {
    float col = static_cast<float>(i % 6), row = static_cast<float>(i / 6);
    // Map 7 is in column 1, row 1, so x is 30 + 320 = 350 and y is 1040 - 440 = 600. The last
    // column ends at 1890, inside the canvas.
    return {30 + col * kCellW, 1080 - 40 - (row + 1) * kCellH, kThumbW, kThumbH};
}

TEST(MapThumbnail, EveryShippedMapPaintsItsPictureInsideItsRectangle) {
    testing::HeadlessGame game;
    Scene& scene = game.scene();
    GameObject& canvas = kit::CanvasRoot(scene, "Canvas", 0);
    canvas.AddComponent<RectTransform>();
    // Added before the thumbnails so that it lies behind them.
    kit::Cover(canvas, "Behind", kBehind);
    const std::vector<std::string> names = ShippedMapNames();
    ASSERT_EQ(names.size(), 22u);
    std::vector<MapFile> maps;
    for (size_t i = 0; i < names.size(); ++i) {
        std::string error;
        std::optional<MapFile> map = LoadMapFile(names[i], &error);
        ASSERT_TRUE(map) << error;
        Rect r = Cell(i);
        GameObject& o = kit::Group(canvas, names[i], {0, 0}, {r.width, r.height}, {r.x, r.y});
        o.AddComponent<MapThumbnail>().Configure(*map);
        // Moved only after Configure has read the map; the theme colours are needed again below.
        maps.push_back(std::move(*map));
    }
    game.Settle();
    std::optional<Picture> pic = RenderToPicture(game.engine(), kW, kH);
    ASSERT_TRUE(pic);
    // Saves the picture for viewing when the variable is set and not empty; the checks do not
    // depend on it.
    if (const char* keep = std::getenv("DW_THUMBNAILS_PNG"); keep && *keep)
        RenderToPng(game.engine(), keep, kW, kH);

    const Pixel behind = ToPixel(kBehind);
    for (size_t i = 0; i < maps.size(); ++i) {
        SCOPED_TRACE(names[i]);
        Rect r = Cell(i);
        // Screen pixels of the rectangle, and of the cell around it with the rectangle's
        // border pixel left out (where rounding may put either colour).
        int x0 = static_cast<int>(r.x * kScale), x1 = static_cast<int>((r.x + r.width) * kScale);
        int y0 = static_cast<int>(r.y * kScale), y1 = static_cast<int>((r.y + r.height) * kScale);
        int cx0 = static_cast<int>((r.x - 20) * kScale), cx1 = x1 + static_cast<int>(20 * kScale);
        int cy0 = static_cast<int>((r.y - 20) * kScale), cy1 = y1 + static_cast<int>(20 * kScale);
        int outside = 0, behindInside = 0, road = 0, ground = 0, other = 0;
        const Pixel roadColor = ToPixel(maps[i].theme.road);
        const Pixel groundColor = ToPixel(maps[i].theme.ground);
        for (int y = cy0; y <= cy1; ++y) {
            for (int x = cx0; x <= cx1; ++x) {
                Pixel p = pic->At(x, y);
                // For the first cell x0 is 20 and x1 is 193: columns 21 to 191 are inside, 19, 20,
                // 192 and 193 are edge, and the rest is outside.
                bool in = x > x0 && x < x1 - 1 && y > y0 && y < y1 - 1;
                bool edge = !in && x >= x0 - 1 && x <= x1 && y >= y0 - 1 && y <= y1;
                if (edge) continue;
                if (!in) {
                    outside += p != behind;
                    continue;
                }
                behindInside += Distance(p, behind) < 30;
                // Road is tried first and with the tighter tolerance, so a shade close to both
                // colours counts as road.
                if (Distance(p, roadColor) < 12)
                    ++road;
                else if (Distance(p, groundColor) < 24)
                    ++ground;
                else
                    ++other;
            }
        }
        // The first cell has 173 * 114 = 19722 pixels, so road needs more than 394 and ground with
        // other more than 6574.
        const int area = (x1 - x0) * (y1 - y0);
        EXPECT_EQ(outside, 0) << "pixels painted outside the rectangle";
        EXPECT_EQ(behindInside, 0) << "holes in the picture";
        EXPECT_GT(road, area / 50) << "the road shows";
        EXPECT_GT(ground + other, area / 3) << "the ground shows";
        EXPECT_GT(other, area / 50) << "buildings, water and pattern show";
    }
}

// Sum of the colour channels over a canvas rectangle's screen pixels.
long Brightness(const Picture& pic, Rect r) {
    // Leaves out the border pixels, which may mix with the blue behind and would blur the ratio.
    long sum = 0;
    for (int y = static_cast<int>(r.y * kScale) + 1;
         y < static_cast<int>((r.y + r.height) * kScale) - 1; ++y)
        for (int x = static_cast<int>(r.x * kScale) + 1;
             x < static_cast<int>((r.x + r.width) * kScale) - 1; ++x) {
            Pixel p = pic.At(x, y);
            sum += p.r + p.g + p.b;
        }
    return sum;
}

TEST(MapThumbnail, ItsColourTintsTheWholePictureAndClearHidesIt) {
    testing::HeadlessGame game;
    GameObject& canvas = kit::CanvasRoot(game.scene(), "Canvas", 0);
    canvas.AddComponent<RectTransform>();
    kit::Cover(canvas, "Behind", kBehind);
    std::string error;
    std::optional<MapFile> map = LoadMapFile("Cheops", &error);
    ASSERT_TRUE(map) << error;
    // White leaves the picture as it is, grey multiplies it by 128 / 255, about 0.5, and clear has
    // no alpha.
    const Color tints[] = {Color::White(), Color::Rgb(128, 128, 128), Color::Clear()};
    for (int i = 0; i < 3; ++i) {
        Rect r = Cell(static_cast<size_t>(i));
        GameObject& o = kit::Group(canvas, "thumb" + std::to_string(i), {0, 0}, {r.width, r.height},
                                   {r.x, r.y});
        MapThumbnail& thumb = o.AddComponent<MapThumbnail>();
        thumb.Configure(*map);
        thumb.color = tints[i];
    }
    game.Settle();
    std::optional<Picture> pic = RenderToPicture(game.engine(), kW, kH);
    ASSERT_TRUE(pic);
    const long full = Brightness(*pic, Cell(0)), grey = Brightness(*pic, Cell(1));
    // A part drawn without the tint would keep its full brightness and lift the ratio above one
    // half.
    EXPECT_NEAR(static_cast<double>(grey) / static_cast<double>(full), 0.5, 0.05)
        << "ground, road and buildings all darkened";
    const Pixel behind = ToPixel(kBehind);
    Rect hidden = Cell(2);
    int painted = 0;
    // The border is included this time, because with nothing painted there is no rounding to allow
    // for.
    for (int y = static_cast<int>(hidden.y * kScale);
         y < static_cast<int>((hidden.y + hidden.height) * kScale); ++y)
        for (int x = static_cast<int>(hidden.x * kScale);
             x < static_cast<int>((hidden.x + hidden.width) * kScale); ++x)
            painted += pic->At(x, y) != behind;
    EXPECT_EQ(painted, 0) << "a clear thumbnail paints nothing";
}

}  // namespace
}  // namespace dw
