/*
 * Converts save content to indented JSON text and back, so that what Dump writes Parse can read
 * into equal records. Dump picks the shape from the variant: an array at the root for the maps
 * list, an object for the statistics, and Parse tells the two apart by that same shape. Reading is
 * strict: a Fields object checks the member names of each JSON object before its typed getters are
 * used. The first mismatch throws a ParseError carrying the place, which Parse turns into its
 * error text. Floats get special care in both directions, since JSON numbers are handled as
 * doubles and cannot express NaN or infinity.
 */
#include "persistence/save_json.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

namespace dw {

namespace {

using Json = nlohmann::ordered_json;

// The one NaN bit pattern written as plain "NaN"; any other is written with its bits, so that sign
// and payload survive the round trip.
constexpr uint32_t kDefaultNan = 0x7fc00000;

// Copies the bytes because reading a float through an integer pointer would be undefined
// behaviour. The same holds for FromBits.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
float FromBits(uint32_t u) {
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// The double that the shortest decimal form of `f` reads as.
double ShortestAsDouble(float f) {
    // Without a precision, to_chars gives the fewest digits that still identify the float. For
    // 0.1f that is "0.1", which reads as the double 0.1, while a plain widening would give
    // 0.10000000149011612 and put those digits into the file.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

// JSON has no literal for NaN or the infinities, so these become strings that FloatValue
// recognises. They must be handled before ShortestAsDouble, whose result is meant to be a JSON
// number.
Json FloatJson(float f) {
    if (std::isnan(f)) {
        if (Bits(f) == kDefaultNan) return "NaN";
        char buf[16];
        // Eight hex digits with leading zeros, for example "NaN:ffc00000". FloatValue insists on
        // exactly this length of 12 characters, which with the terminator fits the buffer.
        std::snprintf(buf, sizeof buf, "NaN:%08x", Bits(f));
        return buf;
    }
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return ShortestAsDouble(f);
}

// Keeps a null string apart from an empty one: the first becomes null, the second "".
Json Text(const NullableString& s) {
    return s ? Json(*s) : Json(nullptr);
}

Json Floats(const std::vector<float>& v) {
    Json a = Json::array();
    for (float f : v) a.push_back(FloatJson(f));
    return a;
}

Json TowerJson(const TowerData& t) {
    // Starts as null and turns into an object at the first assignment. The ordered JSON type keeps
    // insertion order, so the order of these statements is the order of members in the file.
    Json j;
    j["position"] = Floats(t.position);
    j["rotation"] = Floats(t.rotation);
    j["towerType"] = Text(t.towerType);
    j["killCount"] = t.killCount;
    j["firstUpgradePathLevel"] = t.firstUpgradePathLevel;
    j["secondUpgradePathLevel"] = t.secondUpgradePathLevel;
    j["targetingMode"] = t.targetingMode;
    j["moneyMade"] = t.moneyMade;
    j["free"] = t.free;
    j["meleeRotatingRight"] = t.meleeRotatingRight;
    return j;
}

Json ProgressJson(const MapProgressData& p) {
    Json j;
    j["health"] = p.health;
    j["healthLost"] = p.healthLost;
    j["money"] = p.money;
    j["roundNumber"] = p.roundNumber;
    j["difficulty"] = Text(p.difficulty);
    // The counters come as pairs of member name and pointer. ParseProgress walks the same pairs,
    // so a counter is written and read under one name.
    for (const auto& [name, value] : ProgressCounters(p)) j[name] = *value;
    j["alternating"] = p.alternating;
    if (p.towersData) {
        j["towersData"] = Json::array();
        for (const auto& t : *p.towersData) {
            j["towersData"].push_back(t ? TowerJson(*t) : Json(nullptr));
        }
    } else {
        // A list that is absent as a whole is written as null and an empty one as [], and
        // ParseList keeps the two apart.
        j["towersData"] = nullptr;
    }
    if (p.ironMaidens) {
        j["ironMaidens"] = Json::array();
        for (const auto& m : *p.ironMaidens) {
            if (!m) {
                j["ironMaidens"].push_back(nullptr);
                continue;
            }
            Json mj;
            mj["position"] = Floats(m->position);
            mj["type"] = Text(m->type);
            j["ironMaidens"].push_back(std::move(mj));
        }
    } else {
        j["ironMaidens"] = nullptr;
    }
    return j;
}

// ---------------------------------------------------------------------------------------------

struct ParseError {
    // Thrown by Fields::Fail and caught in SaveJson::Parse, so the parsing helpers can return
    // plain values instead of passing errors up.
    std::string message;
};

// "path[i]", built by appending (g++ 12 warns falsely on the operator+ chain at -O2).
std::string Indexed(std::string path, size_t i) {
    path += '[';
    path += std::to_string(i);
    path += ']';
    return path;
}

// Reads one JSON object's members by name, checking that none is missing or unknown.
class Fields {
  public:
    // Keeps a reference to the JSON value, which must therefore outlive this object. All names are
    // checked here, before any value is converted.
    Fields(const Json& j, std::string path, std::initializer_list<const char*> names)
        : j_(j), path_(std::move(path)) {
        // The parameter has been moved from by now, so the message has to use the member of the
        // same name.
        if (!j.is_object()) Fail(this->path_, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* n : names) known = known || it.key() == n;
            if (!known) Fail(this->path_, "unknown member \"" + it.key() + "\"");
        }
        for (const char* n : names) {
            if (!j.contains(n)) Fail(this->path_, "member \"" + std::string(n) + "\" is missing");
        }
    }

    [[noreturn]] static void Fail(const std::string& path, const std::string& what) {
        // An empty path means the root. Deeper places read like
        // "[0].mapProgressData.towersData[2]: expected an object".
        throw ParseError{(path.empty() ? std::string("the file") : path) + ": " + what};
    }

    // The root has no path, so its members get no leading dot.
    std::string At(const char* name) const { return path_.empty() ? name : path_ + "." + name; }
    // Ask only for names that were given to the constructor, as these are known to be present. For
    // a missing one, at() throws the library's own exception, which is not a ParseError.
    const Json& operator[](const char* name) const { return j_.at(name); }

    int32_t Int(const char* name) const { return IntValue(j_.at(name), At(name)); }
    bool Bool(const char* name) const {
        const Json& v = j_.at(name);
        if (!v.is_boolean()) Fail(At(name), "expected true or false");
        return v.get<bool>();
    }
    float Float(const char* name) const { return FloatValue(j_.at(name), At(name)); }
    NullableString Text(const char* name) const {
        const Json& v = j_.at(name);
        if (v.is_null()) return std::nullopt;
        if (!v.is_string()) Fail(At(name), "expected a string or null");
        return v.get<std::string>();
    }
    std::vector<float> Floats(const char* name) const {
        const Json& v = j_.at(name);
        if (!v.is_array()) Fail(At(name), "expected an array of numbers");
        // Any length is accepted, and an empty array gives an empty vector. Null is refused,
        // because Floats on the writing side always produces an array.
        std::vector<float> out(v.size());
        for (size_t i = 0; i < v.size(); ++i) out[i] = FloatValue(v[i], Indexed(At(name), i));
        return out;
    }

    static int32_t IntValue(const Json& v, const std::string& path) {
        // A number written with a fraction or exponent is refused even if its value is whole, such
        // as 1.0.
        if (!v.is_number_integer()) Fail(path, "expected an integer");
        // The parser stores non-negative integers as unsigned. They are compared as such because
        // reading 18446744073709551615 as int64_t would turn it into -1, which would pass the
        // range check below.
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                Fail(path, "out of the Int32 range");
            }
            return static_cast<int32_t>(u);
        }
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
            Fail(path, "out of the Int32 range");
        }
        return static_cast<int32_t>(i);
    }

    static float FloatValue(const Json& v, const std::string& path) {
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            if (s == "NaN") return FromBits(kDefaultNan);
            if (s == "Infinity") return std::numeric_limits<float>::infinity();
            if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
            uint32_t bits = 0;
            // Four characters of prefix and eight hex digits. The digits must be used up to the
            // end and must really form a NaN: "NaN:3f800000" holds the bits of 1.0 and is refused.
            if (s.size() == 12 && s.starts_with("NaN:")) {
                const auto r = std::from_chars(s.data() + 4, s.data() + s.size(), bits, 16);
                if (r.ec == std::errc() && r.ptr == s.data() + s.size() &&
                    std::isnan(FromBits(bits))) {
                    return FromBits(bits);
                }
            }
            Fail(path, "expected a number, \"NaN\", \"Infinity\" or \"-Infinity\"");
        }
        if (!v.is_number()) Fail(path, "expected a number");
        const double d = v.get<double>();
        // Numbers from here on round to infinity (the largest float plus half its step).
        constexpr double kSingleLimit = 3.4028235677973366e38;
        // Must come before the cast to float, which is undefined for values out of range. The
        // limit lies above the largest float on purpose: that float is written as 3.4028235e38,
        // which as a double is slightly larger than the float itself, and still has to be read
        // back.
        if (!std::isfinite(d) || std::fabs(d) >= kSingleLimit) {
            Fail(path, "out of the Single range");
        }
        // The float whose shortest form is this number, when there is one; otherwise the
        // nearest float.
        const float nearest = static_cast<float>(d);
        // Rounding the decimal text first to double and then to float can end one step beside the
        // float that was written, so both neighbours are tried too. For 0.1 the nearest float
        // matches at once. For 0.1000000001 no candidate has that shortest form, and the nearest
        // float, 0.1f, is returned.
        for (float candidate :
             {nearest, std::nextafter(nearest, -INFINITY), std::nextafter(nearest, INFINITY)}) {
            if (ShortestAsDouble(candidate) == d) return candidate;
        }
        return nearest;
    }

  private:
    // Not owned; see the constructor.
    const Json& j_;
    std::string path_;
};

TowerData ParseTower(const Json& j, const std::string& path) {
    // These names must be exactly the ones TowerJson writes. A member added on one side only makes
    // reading fail as unknown or missing.
    const Fields f(
        j, path,
        {"position", "rotation", "towerType", "killCount", "firstUpgradePathLevel",
         "secondUpgradePathLevel", "targetingMode", "moneyMade", "free", "meleeRotatingRight"});
    TowerData t;
    t.position = f.Floats("position");
    t.rotation = f.Floats("rotation");
    t.towerType = f.Text("towerType");
    t.killCount = f.Int("killCount");
    t.firstUpgradePathLevel = f.Int("firstUpgradePathLevel");
    t.secondUpgradePathLevel = f.Int("secondUpgradePathLevel");
    t.targetingMode = f.Int("targetingMode");
    t.moneyMade = f.Int("moneyMade");
    t.free = f.Bool("free");
    t.meleeRotatingRight = f.Bool("meleeRotatingRight");
    return t;
}

// A list; a null entry stays an absent entry.
template <class T, class ParseOne>
std::optional<RecordList<T>> ParseList(const Json& v, const std::string& path, ParseOne parse) {
    // Null for the whole list gives no list at all, whereas null for an element keeps its slot, so
    // later entries stay at their index. The callback sees only elements that are not null,
    // together with their path for messages.
    if (v.is_null()) return std::nullopt;
    if (!v.is_array()) Fields::Fail(path, "expected an array or null");
    RecordList<T> out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].is_null()) {
            out.emplace_back();
        } else {
            out.push_back(parse(v[i], Indexed(path, i)));
        }
    }
    return out;
}

MapProgressData ParseProgress(const Json& j, const std::string& path) {
    // Lists the counters by name besides the other members. A counter added to ProgressCounters
    // must be added here too, or files holding it are refused for an unknown member.
    const Fields f(j, path,
                   {"health",          "healthLost",        "money",         "roundNumber",
                    "difficulty",      "freeCrossbows",     "freeCatapults", "freeMelees",
                    "freeQuarries",    "freeFlamethrowers", "freeMiniguns",  "freeSlingshots",
                    "freeWarships",    "freeDualBlasters",  "freeCamps",     "freeSandstorms",
                    "freeIronMaidens", "treasuresFound",    "alternating",   "towersData",
                    "ironMaidens"});
    MapProgressData p;
    p.health = f.Int("health");
    p.healthLost = f.Int("healthLost");
    p.money = f.Int("money");
    p.roundNumber = f.Int("roundNumber");
    p.difficulty = f.Text("difficulty");
    // The pointers lead into p, so this assignment fills the record itself.
    for (const auto& [name, value] : ProgressCounters(p)) *value = f.Int(name);
    p.alternating = f.Bool("alternating");
    p.towersData = ParseList<TowerData>(f["towersData"], f.At("towersData"), ParseTower);
    p.ironMaidens = ParseList<Placeable>(f["ironMaidens"], f.At("ironMaidens"),
                                         [](const Json& m, const std::string& at) {
                                             const Fields mf(m, at, {"position", "type"});
                                             Placeable placeable;
                                             placeable.position = mf.Floats("position");
                                             placeable.type = mf.Text("type");
                                             return placeable;
                                         });
    return p;
}

}  // namespace

std::string SaveJson::Dump(const SaveContent& content) {
    Json root;
    // The variant has two alternatives, so whatever is not a maps list is the Stats record fetched
    // in the other branch.
    if (const auto* maps = std::get_if<MapDataList>(&content)) {
        root = Json::array();
        for (const auto& record : *maps) {
            if (!record) {
                // An absent record still takes up its position in the array.
                root.push_back(nullptr);
                continue;
            }
            const MapData& m = *record;
            Json j;
            j["mapName"] = Text(m.mapName_);
            j["mapWon"] = m.mapWon_;
            j["mapFinished"] = m.mapFinished_;
            j["currentDifficulty"] = Text(m.currentDifficulty_);
            j["difficultyWon"] = Text(m.difficultyWon_);
            j["highScore"] = m.highScore_;
            j["survivalTime"] = FloatJson(m.survivalTime_);
            j["saveSurvivalTime"] = FloatJson(m.saveSurvivalTime_);
            // A default-constructed Json is null, which stands for a map without saved progress.
            j["mapProgressData"] = m.mapProgressData_ ? ProgressJson(*m.mapProgressData_) : Json();
            if (m.wonChallengeIds_) {
                j["wonChallengeIds"] = Json::array();
                for (int32_t id : *m.wonChallengeIds_) j["wonChallengeIds"].push_back(id);
            } else {
                j["wonChallengeIds"] = nullptr;
            }
            root.push_back(std::move(j));
        }
    } else {
        root = Json::object();
        for (const auto& [name, value] : StatsCounters(std::get<Stats>(content))) {
            root[name] = *value;
        }
    }
    // Indents by two spaces and leaves non-ASCII text unescaped. With the replace handler, bytes
    // that are not valid UTF-8 come out as U+FFFD instead of making dump throw, so such a string
    // does not read back byte for byte.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

SaveJson::ParseResult SaveJson::Parse(std::string_view text) {
    ParseResult result;
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        result.error = std::string("not JSON: ") + e.what();
        return result;
    }
    try {
        if (root.is_array()) {
            MapDataList maps;
            for (size_t i = 0; i < root.size(); ++i) {
                // Gives paths such as "[0]", to which the member names are appended.
                const std::string path = Indexed("", i);
                if (root[i].is_null()) {
                    maps.push_back(nullptr);
                    continue;
                }
                const Fields f(root[i], path,
                               {"mapName", "mapWon", "mapFinished", "currentDifficulty",
                                "difficultyWon", "highScore", "survivalTime", "saveSurvivalTime",
                                "mapProgressData", "wonChallengeIds"});
                // The constructor needs a name; the empty one is only a placeholder until the next
                // line, which may also set the name to null.
                auto m = std::make_shared<MapData>(std::string());
                m->mapName_ = f.Text("mapName");
                m->mapWon_ = f.Bool("mapWon");
                m->mapFinished_ = f.Bool("mapFinished");
                m->currentDifficulty_ = f.Text("currentDifficulty");
                m->difficultyWon_ = f.Text("difficultyWon");
                m->highScore_ = f.Int("highScore");
                m->survivalTime_ = f.Float("survivalTime");
                m->saveSurvivalTime_ = f.Float("saveSurvivalTime");
                if (!f["mapProgressData"].is_null()) {
                    m->mapProgressData_ =
                        ParseProgress(f["mapProgressData"], f.At("mapProgressData"));
                }
                const Json& ids = f["wonChallengeIds"];
                if (ids.is_null()) {
                    // Set explicitly in both branches, so the result does not depend on what the
                    // constructor put there.
                    m->wonChallengeIds_.reset();
                } else {
                    if (!ids.is_array()) {
                        Fields::Fail(f.At("wonChallengeIds"),
                                     "expected an array of integers or null");
                    }
                    // Creates the empty set before the loop, so that [] reads as an empty set and
                    // not as null.
                    m->wonChallengeIds_.emplace();
                    for (size_t k = 0; k < ids.size(); ++k) {
                        m->wonChallengeIds_->insert(
                            Fields::IntValue(ids[k], Indexed(f.At("wonChallengeIds"), k)));
                    }
                }
                maps.push_back(std::move(m));
            }
            // Assigned only after the last record has been read, so an error in a later record
            // never leaves a partial list behind.
            result.content = std::move(maps);
        } else if (root.is_object()) {
            const Fields f(root, "",
                           {"enemiesKilled", "damageDealt", "totalMoneyEarned", "totalMoneySpent",
                            "mapsCompleted", "timesFailed", "sandstormsUsed", "ironMaidensUsed"});
            Stats s;
            // As with the progress counters, the names checked above have to agree with those
            // StatsCounters yields.
            for (const auto& [name, value] : StatsCounters(s)) *value = f.Int(name);
            result.content = s;
        } else {
            // Reached when the root is a bare value such as 42 or null. The empty path makes the
            // message begin with "the file".
            Fields::Fail("",
                         "expected an array of map records (a maps file) or an object (a "
                         "statistics file)");
        }
    } catch (const ParseError& e) {
        result.content.reset();
        result.error = e.message;
    }
    return result;
}

}  // namespace dw
