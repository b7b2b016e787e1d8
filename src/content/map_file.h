#pragma once
// A map file (resources/maps/<name>.json): the roads, the areas placement looks at, the
// buildings and the look of one map. Loading validates the file and names what is wrong.
//
//   {
//     "name": "Cheops",
//     "theme": { "ground": "#d8b878", "groundShade": "#c9a467", "road": "#b38d5c",
//                "roadEdge": "#6e5334", "water": "#2ba9b5", "waterEdge": "#1d6f78",
//                "pattern": "dunes" },
//     "roadWidth": 0.8,
//     "roadA": [[-9.5, 2], [-4, 2], ...],      road a in walking order, world units
//     "roadB": [...],                          road b (maps with two roads)
//     "arrow": { "position": [-7.5, 2.6], "angle": 0 },
//     "water": [ [[x, y], ...], ... ],         convex polygons (3 to 8 points)
//     "land":  [ [[x, y], ...], ... ],         convex polygons (coasts of water maps)
//     "buildings": [ { "sprite": "maps/pyramid", "position": [x, y], "size": [w, h],
//                      "rotation": 0, "hitbox": [w, h] } ],    hitbox: box centred, tag "building"
//     "hitboxes": [ { "position": [x, y], "size": [w, h], "rotation": 0 } ],   tag "hitbox"
//     "decorations": [ { "sprite": "maps/palm", "position": [x, y], "size": [w, h],
//                        "rotation": 0, "layer": 0 } ],
//     "challenges": [ ... ]                    the map's eight challenges (challenge_table.h)
//   }

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "match/challenge.h"
#include "platform/core/math.h"
#include "platform/render/painter.h"

namespace dw {

struct MapTheme {
    Color ground = Color::Rgb(216, 184, 120);
    Color groundShade = Color::Rgb(201, 164, 103);
    Color road = Color::Rgb(179, 141, 92);
    Color roadEdge = Color::Rgb(110, 83, 52);
    Color water = Color::Rgb(43, 169, 181);
    Color waterEdge = Color::Rgb(29, 111, 120);
    std::string pattern = "dunes";  // dunes, stones, grass, tiles, cracks
};

struct MapPlaced {
    std::string sprite;
    Vector2 position;
    Vector2 size{1, 1};
    float rotation = 0;
    int layer = 0;
    std::optional<Vector2> hitbox;  // buildings: a centred box of this size
};

struct MapFile {
    std::string name;
    MapTheme theme;
    float roadWidth = 0.8f;
    std::vector<Vector2> roadA, roadB;
    Vector2 arrowPosition;
    float arrowAngle = 0;
    std::vector<std::vector<Vector2>> water, land;
    std::vector<MapPlaced> buildings, hitboxes, decorations;
    // Indexed by challenge id; empty for a map that offers none. ParseMapFile leaves the names
    // and descriptions empty; LoadMapFile fills them from resources/challenges.json.
    std::vector<Challenge> challenges;
};

// The play area: where roads, towers and buildings may be; the shop strip lies right of it.
inline constexpr float kPlayLeft = -8.9f, kPlayRight = 6.8f, kPlayBottom = -5.0f, kPlayTop = 5.0f;

// What a map file may hold. Every coordinate lies within kMapReach units of the centre on
// both axes (the picture is 10 units tall, so that is room for any road that starts off
// screen), sizes are positive and no larger; a road has at most kMaxRoadPoints points, each
// list of objects or polygons at most kMaxMapObjects entries; a decoration's layer is a whole
// number in the 16-bit range (the sorting order built from it, layer x 10000 plus the height
// on the screen, then stays well inside an int); the file is at most
// kMaxMapFileBytes long (the largest shipped map is about 33 KiB). The bounds keep a modded
// map from costing unbounded memory and time, or from reaching the physics and drawing with
// values they cannot use.
inline constexpr double kMapReach = 100;
inline constexpr size_t kMaxRoadPoints = 2000;
inline constexpr size_t kMaxMapObjects = 500;
inline constexpr int kMinMapLayer = -32768, kMaxMapLayer = 32767;
inline constexpr size_t kMaxMapFileBytes = size_t{1} << 20;

// Parses a map file. On failure returns nothing and names the field and what is wrong with it
// in `error` ("roadA[3][1]: must be between -100 and 100").
std::optional<MapFile> ParseMapFile(const std::string& json, std::string* error);
// Loads resources/maps/<name>.json with its challenges' names and descriptions; `error` then
// starts with the file ("maps/Giza.json: ...", "challenges.json: ...").
std::optional<MapFile> LoadMapFile(const std::string& name, std::string* error);
// The names of the map files shipped in resources/maps, sorted.
std::vector<std::string> ShippedMapNames();

}  // namespace dw
