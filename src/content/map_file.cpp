/*
 * Turns the JSON text of a map into a MapFile, or into a message naming the field at fault.
 * LoadMapFile reads the text and hands it to ParseMapFile, which checks length and syntax and then
 * walks the fields from name to challenges. The helpers get `where`, the path of the value they
 * convert, and throw Fail with that path. ParseMapFile catches it, so a half-filled MapFile is
 * dropped and the caller sees an empty optional. Challenge texts come last, in LoadMapFile,
 * because they live in a separate file.
 */
#include "content/map_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "content/challenge_table.h"
#include "content/json_fields.h"
#include "platform/resources.h"

namespace dw {

namespace {

using nlohmann::json;

using json_fields::Bounded;
using Fail = json_fields::FieldFault;

// Shared by Point and Size. The array and length tests must come before j[0] and j[1], since
// indexing a const json array past its end is undefined. Each coordinate adds its own index to the
// path, so a bad y in the fourth point of roadA is reported as roadA[3][1].
Vector2 Pair(const json& j, const std::string& where, double lo, double hi) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw Fail{where + ": expected a point [x, y]"};
    return {static_cast<float>(Bounded(j[0], lo, hi, where + "[0]")),
            static_cast<float>(Bounded(j[1], lo, hi, where + "[1]"))};
}

// A world point: both coordinates within kMapReach of the centre.
Vector2 Point(const json& j, const std::string& where) {
    return Pair(j, where, -kMapReach, kMapReach);
}

// A width and height: positive, and no larger than the reach.
Vector2 Size(const json& j, const std::string& where) {
    Vector2 s = Pair(j, where, 0, kMapReach);
    // Tested on the floats, after narrowing: a double such as 1e-60 lies above 0 yet becomes 0.0f,
    // and a zero width or height must not get through.
    if (s.x <= 0 || s.y <= 0) throw Fail{where + ": must be positive"};
    return s;
}

// A list from the file, refused before its entries are read when it is longer than `limit`.
const json& List(const json& j, const std::string& where, size_t limit, const char* expected) {
    if (!j.is_array()) throw Fail{where + ": expected " + expected};
    if (j.size() > limit)
        throw Fail{where + ": " + std::to_string(j.size()) + " entries, at most " +
                   std::to_string(limit)};
    // A reference into the caller's document, not a copy, so it is valid only as long as that
    // document.
    return j;
}

std::vector<Vector2> Points(const json& j, const std::string& where, size_t minCount,
                            size_t maxCount) {
    const json& list = List(j, where, maxCount, "a list of points");
    std::vector<Vector2> out;
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(Point(list[i], where + "[" + std::to_string(i) + "]"));
    // Checked after the loop, so a malformed point in a list that is also too short is reported
    // first.
    if (out.size() < minCount)
        throw Fail{where + ": needs at least " + std::to_string(minCount) + " points"};
    return out;
}

Color ParseColor(const json& j, const std::string& where) {
    if (!j.is_string()) throw Fail{where + ": expected a colour \"#rrggbb\""};
    std::string s = j.get<std::string>();
    // The length test comes first because begin() + 1 is invalid on an empty string. The cast is
    // needed because isxdigit is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    if (s.size() != 7 || s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        }))
        throw Fail{where + ": expected a colour \"#rrggbb\", got \"" + s + "\""};
    // Six hex digits reach at most 16777215, which fits an int, so stoi cannot overflow. "#d8b878"
    // splits into d8, b8 and 78, giving Rgb(216, 184, 120).
    int v = std::stoi(s.substr(1), nullptr, 16);
    return Color::Rgb((v >> 16) & 255, (v >> 8) & 255, v & 255);
}

// The fallback is returned without a range check. A key that is present goes to Bounded whatever
// its type, so a wrong value is not silently replaced by the fallback.
float Number(const json& o, const char* key, float fallback, const std::string& where, double lo,
             double hi) {
    if (!o.contains(key)) return fallback;
    return static_cast<float>(Bounded(o[key], lo, hi, where + "." + key));
}

// Degrees: ten turns either way is more than any map needs and keeps the angle exact enough.
constexpr double kMaxDegrees = 3600;

// Reads buildings, hitboxes and decorations, which share one entry shape. A missing list gives an
// empty vector, and fields left out keep the MapPlaced defaults, such as a size of 1 by 1. With
// needSprite false, a sprite in the entry is ignored.
std::vector<MapPlaced> Placed(const json& root, const char* key, bool needSprite) {
    std::vector<MapPlaced> out;
    if (!root.contains(key)) return out;
    const json& list = List(root[key], key, kMaxMapObjects, "a list");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        const json& o = list[i];
        if (!o.is_object()) throw Fail{where + ": expected an object"};
        MapPlaced p;
        if (needSprite) {
            if (!o.contains("sprite") || !o["sprite"].is_string())
                throw Fail{where + ".sprite: missing"};
            p.sprite = o["sprite"].get<std::string>();
        }
        if (!o.contains("position")) throw Fail{where + ".position: missing"};
        p.position = Point(o["position"], where + ".position");
        if (o.contains("size")) p.size = Size(o["size"], where + ".size");
        p.rotation = Number(o, "rotation", 0, where, -kMaxDegrees, kMaxDegrees);
        if (o.contains("layer")) {
            double layer = Bounded(o["layer"], kMinMapLayer, kMaxMapLayer, where + ".layer");
            // The range is checked before this, so the cast below fits an int. 2.0 is accepted as
            // layer 2, while 2.5 is refused.
            if (layer != std::floor(layer)) throw Fail{where + ".layer: must be a whole number"};
            p.layer = static_cast<int>(layer);
        }
        if (o.contains("hitbox")) p.hitbox = Size(o["hitbox"], where + ".hitbox");
        out.push_back(std::move(p));
    }
    return out;
}

// Compares the turn at each corner through the cross product of the two edges that meet there. The
// square (0,0), (1,0), (1,1), (0,1) gives 1 at all four corners and passes; a dent gives one
// corner the opposite sign and fails. Either winding is accepted.
bool Convex(const std::vector<Vector2>& poly) {
    if (poly.size() < 3 || poly.size() > 8) return false;
    float sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()], c = poly[(i + 2) % poly.size()];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // A corner on a straight edge, or a repeated point, gives a cross product near 0 and has
        // no say in the direction.
        if (std::fabs(cross) < 1e-6f) continue;
        if (sign == 0) sign = cross;
        if (cross * sign < 0) return false;
    }
    // Still 0 when no corner turned, as with points all on one line; such a shape has no area and
    // is refused.
    return sign != 0;
}

std::vector<std::vector<Vector2>> Polygons(const json& root, const char* key) {
    std::vector<std::vector<Vector2>> out;
    if (!root.contains(key)) return out;
    const json& list = List(root[key], key, kMaxMapObjects, "a list of polygons");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        // Points enforces the count of 3 to 8 with its own message, so the test below fails on
        // shape alone.
        auto poly = Points(list[i], where, 3, 8);
        if (!Convex(poly)) throw Fail{where + ": must be a convex polygon of 3 to 8 points"};
        out.push_back(std::move(poly));
    }
    return out;
}

}  // namespace

// `error` may be null, as each write to it is guarded. It is left untouched on success.
std::optional<MapFile> ParseMapFile(const std::string& text, std::string* error) {
    // Refused before parsing, so an oversized text costs no parse. A text of exactly
    // kMaxMapFileBytes passes; the shift by 20 turns bytes into MiB for the message.
    if (text.size() > kMaxMapFileBytes) {
        if (error)
            *error = "larger than " + std::to_string(kMaxMapFileBytes >> 20) + " MiB (" +
                     std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // The library's text gives the place and the reason (a number too large for a double
        // is one).
        if (error) *error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    // Without this, a top-level list would be reported as a missing name, because contains() is
    // false on anything but an object.
    if (!root.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    try {
        MapFile m;
        if (!root.contains("name") || !root["name"].is_string()) throw Fail{"name: missing"};
        m.name = root["name"].get<std::string>();
        if (root.contains("theme")) {
            const json& t = root["theme"];
            if (!t.is_object()) throw Fail{"theme: expected an object"};
            // Writes to `out` only when the key is present, so a theme may name a few colours and
            // keep the MapTheme defaults for the others.
            auto color = [&](const char* key, Color& out) {
                if (t.contains(key)) out = ParseColor(t[key], std::string("theme.") + key);
            };
            color("ground", m.theme.ground);
            color("groundShade", m.theme.groundShade);
            color("road", m.theme.road);
            color("roadEdge", m.theme.roadEdge);
            color("water", m.theme.water);
            color("waterEdge", m.theme.waterEdge);
            if (t.contains("pattern")) {
                if (!t["pattern"].is_string()) throw Fail{"theme.pattern: expected a text"};
                m.theme.pattern = t["pattern"].get<std::string>();
            }
        }
        if (root.contains("roadWidth")) {
            m.roadWidth = static_cast<float>(Bounded(root["roadWidth"], 0.1, 2, "roadWidth"));
            // The lower limit is exclusive: 0.1 itself narrows to 0.1f and is refused here.
            if (m.roadWidth <= 0.1f) throw Fail{"roadWidth: must be between 0.1 and 2"};
        }
        if (!root.contains("roadA")) throw Fail{"roadA: missing"};
        // Two points are the least that make a segment to walk. roadB has the same limits but may
        // be absent, and then stays empty.
        m.roadA = Points(root["roadA"], "roadA", 2, kMaxRoadPoints);
        if (root.contains("roadB")) m.roadB = Points(root["roadB"], "roadB", 2, kMaxRoadPoints);
        if (!root.contains("arrow") || !root["arrow"].is_object()) throw Fail{"arrow: missing"};
        if (!root["arrow"].contains("position")) throw Fail{"arrow.position: missing"};
        m.arrowPosition = Point(root["arrow"]["position"], "arrow.position");
        m.arrowAngle = Number(root["arrow"], "angle", 0, "arrow", -kMaxDegrees, kMaxDegrees);
        m.water = Polygons(root, "water");
        m.land = Polygons(root, "land");
        m.buildings = Placed(root, "buildings", true);
        m.hitboxes = Placed(root, "hitboxes", false);
        m.decorations = Placed(root, "decorations", true);
        if (root.contains("challenges")) {
            std::string why;
            auto table = ParseChallengeTable(root["challenges"], &why);
            // Rethrown as Fail so that the table's message leaves by the same path as the other
            // field errors.
            if (!table) throw Fail{why};
            m.challenges = std::move(*table);
        }
        return m;
    } catch (const Fail& f) {
        if (error) *error = f.what;
    } catch (const json::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

std::optional<MapFile> LoadMapFile(const std::string& name, std::string* error) {
    auto text = Resources::LoadText("maps/" + name + ".json");
    if (!text) {
        if (error)
            *error = "cannot read " + (Resources::Root() / "maps" / (name + ".json")).string();
        return std::nullopt;
    }
    auto map = ParseMapFile(*text, error);
    if (!map) {
        // ParseMapFile has filled *error on each of its failure paths, so the file name can be put
        // in front of it.
        if (error) *error = "maps/" + name + ".json: " + *error;
        return map;
    }
    // A map without challenges skips the texts and loads even if they cannot be read. For the
    // others, a failure there refuses the whole map.
    if (!map->challenges.empty()) {
        auto texts = LoadChallengeTexts(error);
        if (!texts) return std::nullopt;
        ApplyChallengeTexts(map->challenges, *texts);
    }
    return map;
}

std::vector<std::string> ShippedMapNames() {
    std::vector<std::string> names;
    std::error_code ec;
    // With `ec`, a folder that cannot be opened gives an empty list instead of an exception. Files
    // are listed without being parsed, so a name here does not mean that its map loads.
    for (const auto& e : std::filesystem::directory_iterator(Resources::Root() / "maps", ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting keeps the list stable between runs.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace dw
