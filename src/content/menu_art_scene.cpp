/*
 * Builds two sheets for looking over the menu's art: one lays the shipped maps' thumbnails out in
 * a grid, the other sets out the menu's sprites, two sample map buttons and some small sizes. Both
 * builders start from the same canvas and background and then place things by computed positions
 * on a 1920 by 1080 layout. They run through the engine, which is given them under the two scene
 * names. A map that fails to load is logged and left out, and the rest of the sheet is still
 * built.
 */
#include "content/menu_art_scene.h"

#include <string>

#include "content/map_file.h"
#include "content/ui_kit.h"
#include "frontend/map_thumbnail.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace dw {

namespace {

// Offsets from kLowerLeft count right and up from the corner; those from kTop start at the middle
// of the top edge, so going down takes a negative y.
constexpr Vector2 kLowerLeft{0, 0}, kTop{0.5f, 1};

// The background goes in first so that what the builders add to the returned canvas lies over it.
GameObject& Sheet(Scene& scene) {
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    GameObject& canvas = kit::CanvasRoot(scene, "Canvas", 0);
    canvas.AddComponent<RectTransform>();
    Image& back = *kit::Cover(canvas, "background", Color::White()).GetComponent<Image>();
    back.sprite = {"menu/background"};
    return canvas;
}

void BuildMaps(Scene& scene) {
    GameObject& canvas = Sheet(scene);
    kit::Label(canvas, "Heading", "The maps", 52, kTop, {1200, 80}, {0, -20},
               TextAlign::MiddleCenter, kit::kInk, true);
    constexpr int kColumns = 6;
    constexpr float kCellW = 306, kCellH = 236, kThumbW = 282, kThumbH = 180;
    const float left = (1920 - kColumns * kCellW) / 2;
    const std::vector<std::string> names = ShippedMapNames();
    for (size_t i = 0; i < names.size(); ++i) {
        std::string error;
        std::optional<MapFile> map = LoadMapFile(names[i], &error);
        if (!map) {
            Log("menumaps: " + error);
            continue;
        }
        // The cell comes from the map's place in the list, so a map that failed to load leaves its
        // cell empty. For i = 7 that is column 1, row 1: x is 42 + 306 + 12 = 360 and y is 960 - 2
        // * 236 = 488. The name sits at that y and the thumbnail 44 higher, clear of the 40-high
        // name.
        int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        Vector2 at{left + col * kCellW + (kCellW - kThumbW) / 2, 1080 - 120 - (row + 1) * kCellH};
        GameObject& thumb =
            kit::Group(canvas, names[i], kLowerLeft, {kThumbW, kThumbH}, {at.x, at.y + 44});
        thumb.AddComponent<MapThumbnail>().Configure(*map);
        kit::Panel(thumb, "frame", kLowerLeft, {kThumbW + 12, kThumbH + 12}, {-6, -6},
                   {"menu/map_frame"});
        kit::Label(canvas, names[i] + "Name", names[i], 30, kLowerLeft, {kThumbW, 40}, {at.x, at.y},
                   TextAlign::MiddleCenter, kit::kInk, true);
    }
}

void BuildArt(Scene& scene) {
    GameObject& canvas = Sheet(scene);
    kit::Picture(canvas, "title", {"menu/title"}, kTop, {1100, 400}, {0, -30});
    constexpr float kSize = 150, kStep = 176;
    int n = 0;
    for (const char* name : kMenuSprites) {
        // A std::string, so that the comparisons below look at the text and not at pointers.
        std::string s = name;
        if (s == "title" || s == "background" || s == "map_frame") continue;
        float x = 1920 / 2.0f - 5 * kStep + n * kStep - kSize / 2;
        kit::Panel(canvas, s + "Back", kLowerLeft, {kSize + 16, kSize + 16}, {x - 8, 170},
                   {"ui/slot"});
        kit::Picture(canvas, s, {"menu/" + s}, kLowerLeft, {kSize, kSize}, {x, 178});
        kit::Label(canvas, s + "Name", s, 17, kLowerLeft, {kStep, 40},
                   {x + kSize / 2 - kStep / 2, 120}, TextAlign::MiddleCenter, kit::kInk, true);
        // Counts only the sprites drawn, so the three skipped names leave no gap in the row; x is
        // 5 for the first and 176 more for each next one.
        ++n;
    }
    // Two map buttons as the map pages could show them: an open map won at every difficulty,
    // and a locked one, greyed under its lock.
    struct Sample {
        const char* map;
        bool locked;
        float x;
    };
    for (const Sample& sample : {Sample{"Cheops", false, 300}, Sample{"Kanefer", true, 640}}) {
        std::string error;
        std::optional<MapFile> map = LoadMapFile(sample.map, &error);
        if (!map) {
            Log("menuart: " + error);
            continue;
        }
        std::string name = sample.map;
        GameObject& thumbObject =
            kit::Group(canvas, name, kLowerLeft, {288, 188}, {sample.x + 6, 406});
        MapThumbnail& thumb = thumbObject.AddComponent<MapThumbnail>();
        thumb.Configure(*map);
        kit::Panel(thumbObject, "frame", kLowerLeft, {300, 200}, {-6, -6}, {"menu/map_frame"});
        kit::Label(canvas, name + "Name", name, 30, kLowerLeft, {300, 40}, {sample.x, 356},
                   TextAlign::MiddleCenter, kit::kInk, true);
        if (sample.locked) {
            thumb.color = Color::Rgb(150, 140, 130);
            kit::Picture(thumbObject, "lock", {"menu/lock"}, {0.5f, 0.5f}, {110, 110});
        } else {
            // The 44-wide heads stand at x 8, 48 and 88, so neighbours overlap by 4.
            for (int i = 0; i < 3; ++i)
                kit::Picture(thumbObject, "head" + std::to_string(i), {"menu/head"}, kLowerLeft,
                             {44, 44}, {8 + 40.0f * i, 6});
        }
    }
    // The small pictures at the sizes the map prompts use.
    float x = 1040;
    for (const char* small : {"head", "skull_small", "challenge_mark", "lock"}) {
        for (float size : {56.0f, 36.0f, 24.0f}) {
            kit::Picture(canvas, std::string(small) + std::to_string(size),
                         {std::string("menu/") + small}, kLowerLeft, {size, size}, {x, 470});
            x += size + 10;
        }
        // Each sprite takes 66 + 46 + 34 = 146 for its three sizes and this gap of 24, so the
        // groups start at 1040, 1210, 1380 and 1550.
        x += 24;
    }
    kit::Picture(canvas, "pointerSmall", {"menu/pyramid_pointer"}, kLowerLeft, {48, 60},
                 {1100, 380});
    kit::Picture(canvas, "fallingSmall", {"menu/mummy_falling"}, kLowerLeft, {64, 64}, {1180, 380});
    kit::Picture(canvas, "mummy1Small", {"menu/mummy1"}, kLowerLeft, {52, 64}, {1270, 380});
    kit::Picture(canvas, "mummy2Small", {"menu/mummy2"}, kLowerLeft, {52, 64}, {1340, 380});
}

}  // namespace

void RegisterMenuArtScenes() {
    Engine::RegisterScene(kMenuMapsSceneName, BuildMaps);
    Engine::RegisterScene(kMenuArtSceneName, BuildArt);
}

}  // namespace dw
