/*
 * Turns map lists and statistics into streams of the .NET binary format and back. For writing, an
 * Encoder builds an object graph in which children are added before the objects that refer to
 * them, and Finish passes it to the writer. For reading, Decode parses the bytes into a graph and
 * RecordDecoder walks it from the root, checking classes, members and types before it copies
 * values into records. Values pair with member names by index, so the member tables and the code
 * that fills them must change together. A decoding failure travels as an exception up to Decode,
 * which returns it as text.
 */
#include "persistence/record_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <unordered_map>

#include "platform/nrbf/writer.h"

namespace dw {

namespace {

using nrbf::Graph;
using nrbf::ObjectIndex;
using nrbf::ObjectKind;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

// HashSet is written as a class of this library. The List and comparer classes are added with
// library id -1 instead, as system classes that name no library of their own.
constexpr std::string_view kCoreLibrary =
    "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::string_view kInt32Argument =
    "[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
// The prefix stops right after the element type, so a set is accepted on reading whatever library
// version its type argument names. Writing uses the one fixed argument above.
constexpr std::string_view kSetPrefix = "System.Collections.Generic.HashSet`1[[System.Int32,";

// For "MapData" this gives the List prefix, then "MapData, ", the library name and "]]". IsListOf
// relies on the comma directly after the element name.
std::string ListName(std::string_view element) {
    std::string name(kListPrefix);
    name.append(element).append(", ").append(RecordCodec::kLibraryName).append("]]");
    return name;
}
std::string SetName() {
    return std::string("System.Collections.Generic.HashSet`1").append(kInt32Argument);
}
std::string ComparerName() {
    return std::string("System.Collections.Generic.GenericEqualityComparer`1")
        .append(kInt32Argument);
}

// Member names in stream order.
constexpr std::array<std::string_view, 10> kMapDataMembers = {
    "mapName",   "mapWon",       "mapFinished",      "currentDifficulty", "difficultyWon",
    "highScore", "survivalTime", "saveSurvivalTime", "mapProgressData",   "wonChallengeIds"};
// Positions matter here: 0 to 3 are numbers, 4 is the difficulty, 5 to 17 are the counters, 18 is
// the flag, and 19 and 20 are the lists. Encoder::Progress and RecordDecoder::Progress use these
// indexes as literals.
constexpr std::array<std::string_view, 21> kProgressMembers = {
    "health",         "healthLost",      "money",          "roundNumber",      "difficulty",
    "freeCrossbows",  "freeCatapults",   "freeMelees",     "freeQuarries",     "freeFlamethrowers",
    "freeMiniguns",   "freeSlingshots",  "freeWarships",   "freeDualBlasters", "freeCamps",
    "freeSandstorms", "freeIronMaidens", "treasuresFound", "alternating",      "towersData",
    "ironMaidens"};
constexpr size_t kFirstProgressCounter = 5;  // freeCrossbows .. treasuresFound follow
constexpr size_t kProgressCounters = 13;
constexpr std::array<std::string_view, 10> kTowerMembers = {"position",
                                                            "rotation",
                                                            "towerType",
                                                            "killCount",
                                                            "firstUpgradePathLevel",
                                                            "secondUpgradePathLevel",
                                                            "targetingMode",
                                                            "moneyMade",
                                                            "free",
                                                            "meleeRotatingRight"};
constexpr std::array<std::string_view, 2> kPlaceableMembers = {"position", "type"};
// Names are matched exactly, angle brackets included. Entry i belongs to counter i of
// StatsCounters, so both orders have to agree or values would silently change places.
constexpr std::array<std::string_view, 8> kStatsMembers = {
    "<enemiesKilled>k__BackingField",    "<damageDealt>k__BackingField",
    "<totalMoneyEarned>k__BackingField", "<totalMoneySpent>k__BackingField",
    "<mapsCompleted>k__BackingField",    "<timesFailed>k__BackingField",
    "<sandstormsUsed>k__BackingField",   "<ironMaidensUsed>k__BackingField"};
constexpr std::array<std::string_view, 3> kListMembers = {"_items", "_size", "_version"};
constexpr std::array<std::string_view, 4> kSetMembers = {"Version", "Comparer", "Capacity",
                                                         "Elements"};

// The capacity .NET's List<T> reaches by adding `size` elements one by one.
size_t ListCapacity(size_t size) {
    // Sizes 1 to 4 give 4, size 5 gives 8 and size 9 gives 16. An empty list has capacity 0.
    return size == 0 ? 0 : std::max<size_t>(4, std::bit_ceil(size));
}

// ---------------------------------------------------------------------------------------------

class Encoder {
  public:
    Encoder() : lib_(g_.AddLibrary(RecordCodec::kLibraryName)) {}

    // The root is added after everything it refers to, so its index is only known at the end and
    // has to be set here.
    std::string Finish(ObjectIndex root) {
        g_.root = root;
        std::string out, error;
        // The graph is built from records only, so it always fits the writer's rules.
        nrbf::WriteGraph(g_, out, &error);
        return out;
    }

    ObjectIndex Maps(const MapDataList& maps) {
        std::vector<Value> items;
        items.reserve(maps.size());
        // A null record keeps its place as a null entry, so the positions in the file match those
        // in the list.
        for (const auto& m : maps) items.push_back(m ? Value::Ref(Map(*m)) : Value::Null());
        return List("MapData", std::move(items));
    }

    ObjectIndex StatsRecord(const Stats& s) {
        // The class is described once, when the first object needs it; later objects refer to it
        // by its id. The other record classes follow the same pattern.
        if (!statsClass_) {
            nrbf::ClassInfo c{"Stats", lib_, {}, true};
            for (std::string_view name : kStatsMembers) {
                c.members.push_back({std::string(name), TypeInfo::Primitive(PrimitiveType::Int32)});
            }
            statsClass_ = g_.AddClass(std::move(c));
        }
        std::vector<Value> values;
        for (const auto& [name, v] : StatsCounters(s)) values.push_back(Value::Int32(*v));
        return g_.AddClassObject(*statsClass_, std::move(values));
    }

  private:
    // Declared before lib_, because the constructor initialises lib_ by calling into the graph,
    // and members are initialised in declaration order.
    Graph g_;
    int32_t lib_;
    std::optional<int32_t> coreLib_;
    // Ids are valid only within this encoder's graph. An empty value means the class has not been
    // needed yet, so a statistics file describes no map classes.
    std::optional<uint32_t> mapDataClass_, progressClass_, towerClass_, placeableClass_,
        statsClass_, setClass_, emptySetClass_, comparerClass_;
    std::unordered_map<std::string, uint32_t> listClasses_;
    std::optional<ObjectIndex> comparer_;
    // Owns its keys: the strings being encoded may be temporaries of the caller.
    std::unordered_map<std::string, ObjectIndex> strings_;

    static nrbf::MemberInfo Member(std::string_view name, TypeInfo type) {
        return {std::string(name), std::move(type)};
    }
    static TypeInfo Prim(PrimitiveType t) { return TypeInfo::Primitive(t); }

    // Equal texts share one string object. When the current and the won difficulty are both
    // "medium", the graph holds the text once and both members refer to it. The 0 is a placeholder
    // that is overwritten as soon as the string has its index.
    Value Str(const NullableString& s) {
        if (!s) return Value::Null();
        const auto [it, added] = strings_.try_emplace(*s, 0);
        if (added) it->second = g_.AddString(*s);
        return Value::Ref(it->second);
    }

    Value Floats(const std::vector<float>& values) { return Value::Ref(g_.AddSingleArray(values)); }

    // Writes a list in the layout of .NET's List: a backing array, the number of used entries, and
    // a version counter. The class is cached by element name, since List of TowerData and List of
    // Placeable are separate classes.
    ObjectIndex List(const std::string& element, std::vector<Value> items) {
        auto it = listClasses_.find(element);
        if (it == listClasses_.end()) {
            nrbf::ClassInfo c{ListName(element), -1, {}, true};
            c.members = {Member("_items", TypeInfo::Class(element + "[]", lib_)),
                         Member("_size", Prim(PrimitiveType::Int32)),
                         Member("_version", Prim(PrimitiveType::Int32))};
            it = listClasses_.emplace(element, g_.AddClass(std::move(c))).first;
        }
        // The size must be read before the array is padded to its capacity. Five items become an
        // array of eight slots with _size 5 and _version 5, the version a list has after five
        // additions.
        const size_t size = items.size();
        items.resize(ListCapacity(size));
        const ObjectIndex array = g_.AddArray(TypeInfo::Class(element, lib_), std::move(items));
        return g_.AddClassObject(it->second,
                                 {Value::Ref(array), Value::Int32(static_cast<int32_t>(size)),
                                  Value::Int32(static_cast<int32_t>(size))});
    }

    int32_t CoreLibrary() {
        if (!coreLib_) coreLib_ = g_.AddLibrary(kCoreLibrary);
        return *coreLib_;
    }

    Value Set(const std::optional<std::set<int32_t>>& ids) {
        if (!ids) return Value::Null();
        // Called for its effect: it makes sure coreLib_ is set, as the class descriptions below
        // dereference it.
        CoreLibrary();
        if (!comparerClass_) {
            comparerClass_ = g_.AddClass({ComparerName(), -1, {}, true});
            // The comparer has no members, so one object serves all sets of the graph.
            comparer_ = g_.AddClassObject(*comparerClass_, {});
        }
        // Both set classes start with these three members. A class description fixes its member
        // list, so a set with elements and one without need two separate classes of the same name.
        std::vector<nrbf::MemberInfo> members = {
            Member("Version", Prim(PrimitiveType::Int32)),
            Member("Comparer", TypeInfo::SystemClass(ComparerName())),
            Member("Capacity", Prim(PrimitiveType::Int32))};
        const auto count = static_cast<int32_t>(ids->size());
        if (ids->empty()) {
            // .NET writes a set that never held an element without its Elements member.
            if (!emptySetClass_)
                emptySetClass_ = g_.AddClass({SetName(), *coreLib_, members, true});
            // Capacity 0 is also what makes the decoder return an empty set without looking for
            // Elements.
            return Value::Ref(g_.AddClassObject(
                *emptySetClass_, {Value::Int32(0), Value::Ref(*comparer_), Value::Int32(0)}));
        }
        if (!setClass_) {
            members.push_back(Member("Elements", TypeInfo::PrimitiveArray(PrimitiveType::Int32)));
            setClass_ = g_.AddClass({SetName(), *coreLib_, std::move(members), true});
        }
        // std::set iterates in ascending order, so the same ids give the same array however they
        // were added. Three ids are written with Version 3 and Capacity 3.
        const std::vector<int32_t> elements(ids->begin(), ids->end());
        const ObjectIndex array = g_.AddInt32Array(elements);
        return Value::Ref(g_.AddClassObject(
            *setClass_,
            {Value::Int32(count), Value::Ref(*comparer_), Value::Int32(count), Value::Ref(array)}));
    }

    ObjectIndex Map(const MapData& m);
    Value Progress(const std::optional<MapProgressData>& p);
    ObjectIndex Tower(const TowerData& t);
    ObjectIndex IronMaiden(const Placeable& p);
};

ObjectIndex Encoder::Map(const MapData& m) {
    if (!mapDataClass_) {
        nrbf::ClassInfo c{"MapData", lib_, {}, true};
        c.members = {Member(kMapDataMembers[0], TypeInfo::String()),
                     Member(kMapDataMembers[1], Prim(PrimitiveType::Boolean)),
                     Member(kMapDataMembers[2], Prim(PrimitiveType::Boolean)),
                     Member(kMapDataMembers[3], TypeInfo::String()),
                     Member(kMapDataMembers[4], TypeInfo::String()),
                     Member(kMapDataMembers[5], Prim(PrimitiveType::Int32)),
                     Member(kMapDataMembers[6], Prim(PrimitiveType::Single)),
                     Member(kMapDataMembers[7], Prim(PrimitiveType::Single)),
                     Member(kMapDataMembers[8], TypeInfo::Class("MapProgressData", lib_)),
                     Member(kMapDataMembers[9], TypeInfo::Class(SetName(), CoreLibrary()))};
        mapDataClass_ = g_.AddClass(std::move(c));
    }
    // The values follow the class's member order. Elements of a braced list are evaluated left to
    // right, so strings enter the graph in member order too. The two nulls at the end hold the
    // places of the match and the set, which are filled next.
    std::vector<Value> v = {Str(m.GetMapName()),
                            Value::Boolean(m.GetMapWon()),
                            Value::Boolean(m.GetMapFinished()),
                            Str(m.GetCurrentDifficulty()),
                            Str(m.GetDifficultyWon()),
                            Value::Int32(m.GetHighScore()),
                            Value::Single(m.GetSurvivalHighScore()),
                            Value::Single(m.GetSurvivalScore()),
                            Value::Null(),
                            Value::Null()};
    // The argument becomes a temporary optional that copies the whole match. The copy is gone
    // after the call, so nothing kept in the encoder may point into it.
    v[8] = m.GetMapProgressData() ? Progress(*m.GetMapProgressData()) : Value::Null();
    v[9] = Set(m.GetChallengesWon());
    return g_.AddClassObject(*mapDataClass_, std::move(v));
}

Value Encoder::Progress(const std::optional<MapProgressData>& p) {
    if (!p) return Value::Null();
    if (!progressClass_) {
        nrbf::ClassInfo c{"MapProgressData", lib_, {}, true};
        for (size_t i = 0; i < kProgressMembers.size(); ++i) {
            // Int32 is the default because 17 of the 21 members have that type; the lines below
            // name the four exceptions by index.
            TypeInfo type = Prim(PrimitiveType::Int32);
            if (i == 4) type = TypeInfo::String();
            if (i == 18) type = Prim(PrimitiveType::Boolean);
            if (i == 19) type = TypeInfo::SystemClass(ListName("TowerData"));
            if (i == 20) type = TypeInfo::SystemClass(ListName("Placeable"));
            c.members.push_back(Member(kProgressMembers[i], std::move(type)));
        }
        progressClass_ = g_.AddClass(std::move(c));
    }
    std::vector<Value> v = {Value::Int32(p->health), Value::Int32(p->healthLost),
                            Value::Int32(p->money), Value::Int32(p->roundNumber),
                            Str(p->difficulty)};
    // Adds 13 values after the first five, filling places 5 to 17, so that `alternating` lands at
    // 18 as the class description expects.
    for (const auto& [name, counter] : ProgressCounters(*p)) v.push_back(Value::Int32(*counter));
    v.push_back(Value::Boolean(p->alternating));
    // An absent list is written as null and an empty one as a list object of size 0. Decoding
    // gives back the same difference, which record equality depends on.
    if (p->towersData) {
        std::vector<Value> items;
        items.reserve(p->towersData->size());
        for (const auto& t : *p->towersData) {
            items.push_back(t ? Value::Ref(Tower(*t)) : Value::Null());
        }
        v.push_back(Value::Ref(List("TowerData", std::move(items))));
    } else {
        v.push_back(Value::Null());
    }
    if (p->ironMaidens) {
        std::vector<Value> items;
        items.reserve(p->ironMaidens->size());
        for (const auto& t : *p->ironMaidens) {
            items.push_back(t ? Value::Ref(IronMaiden(*t)) : Value::Null());
        }
        v.push_back(Value::Ref(List("Placeable", std::move(items))));
    } else {
        v.push_back(Value::Null());
    }
    return Value::Ref(g_.AddClassObject(*progressClass_, std::move(v)));
}

ObjectIndex Encoder::Tower(const TowerData& t) {
    if (!towerClass_) {
        nrbf::ClassInfo c{"TowerData", lib_, {}, true};
        // Members 0 and 1 are float arrays, 2 is the kind, 3 to 7 are Int32 and 8 and 9 are flags.
        // The values below are given in the same order.
        for (size_t i = 0; i < kTowerMembers.size(); ++i) {
            TypeInfo type = Prim(PrimitiveType::Int32);
            if (i < 2) type = TypeInfo::PrimitiveArray(PrimitiveType::Single);
            if (i == 2) type = TypeInfo::String();
            if (i >= 8) type = Prim(PrimitiveType::Boolean);
            c.members.push_back(Member(kTowerMembers[i], std::move(type)));
        }
        towerClass_ = g_.AddClass(std::move(c));
    }
    return g_.AddClassObject(
        *towerClass_,
        {Floats(t.position), Floats(t.rotation), Str(t.towerType), Value::Int32(t.killCount),
         Value::Int32(t.firstUpgradePathLevel), Value::Int32(t.secondUpgradePathLevel),
         Value::Int32(t.targetingMode), Value::Int32(t.moneyMade), Value::Boolean(t.free),
         Value::Boolean(t.meleeRotatingRight)});
}

ObjectIndex Encoder::IronMaiden(const Placeable& p) {
    if (!placeableClass_) {
        placeableClass_ =
            g_.AddClass({"Placeable",
                         lib_,
                         {Member("position", TypeInfo::PrimitiveArray(PrimitiveType::Single)),
                          Member("type", TypeInfo::String())},
                         true});
    }
    return g_.AddClassObject(*placeableClass_, {Floats(p.position), Str(p.type)});
}

// ---------------------------------------------------------------------------------------------

struct DecodeError {
    // Thrown by RecordDecoder::Fail and caught in RecordCodec::Decode; it must not leave this
    // file, where its type is unknown.
    std::string message;
};

// The constants from here on are charges against the memory budget. They estimate what the decoded
// form occupies and have no effect on the decoded values.
constexpr size_t kMapDataCost = sizeof(MapData) + 48;  // with its shared_ptr control block
constexpr size_t kSetNodeCost = 48;
// What the heap takes for the smallest block (a short array or an empty list's storage).
constexpr size_t kSmallAllocationCost = 32;

// A std::string commonly keeps short texts inside itself, so up to 15 bytes cost nothing extra. A
// text of 20 bytes is charged 21, with its terminator.
size_t StringCost(size_t length) {
    return length > 15 ? length + 1 : 0;
}

bool IsListOf(std::string_view name, std::string_view element) {
    if (!name.starts_with(kListPrefix) || !name.ends_with("]]")) return false;
    name.remove_prefix(kListPrefix.size());
    // The comma test rejects longer names that merely begin alike: for the element "MapData", a
    // list of "MapDataOld" has an 'O' where the comma must be. What follows the comma, library and
    // version, is not compared.
    return name.starts_with(element) && name.size() > element.size() && name[element.size()] == ',';
}

}  // namespace

// Walks one graph and copies it into records. It keeps references to the graph and the budget, so
// both must outlive it, and its path starts empty, so an instance is meant for one Run. Being a
// friend of MapData lets it set members directly.
class RecordDecoder {
  public:
    RecordDecoder(const Graph& graph, nrbf::MemoryBudget& budget) : g_(graph), budget_(budget) {}

    SaveDecodeResult Run() {
        SaveDecodeResult result;
        const nrbf::Object& root = g_.At(g_.root);
        // A foreign root is reported through wrongRoot without throwing. This sets it apart from a
        // save record that is recognised but damaged inside.
        if (root.kind != ObjectKind::Class) {
            result.wrongRoot = true;
            result.error = "the root object is not a record";
            return result;
        }
        const std::string& name = g_.ClassOf(root).name;
        if (IsListOf(name, "MapData")) {
            // Pushed without a Scope because it stays for the whole run, as the first part of each
            // error path.
            path_.push_back({"maps", -1});
            auto maps = List<std::shared_ptr<MapData>>(
                Value::Ref(g_.root), "MapData", [&](const nrbf::Object& o) { return Map(o); });
            MapDataList list;
            // The result can't be absent here: the root is known to be a class instance whose name
            // matches, and List returns nothing only for a null value.
            list.reserve(maps->size());
            // An entry that was null in the file becomes a null pointer, which CheckMapRecords
            // later removes.
            for (auto& m : *maps) list.push_back(m ? std::move(*m) : nullptr);
            result.content = std::move(list);
        } else if (name == "Stats") {
            path_.push_back({"stats", -1});
            result.content = StatsRecord(root);
        } else {
            result.wrongRoot = true;
            result.error = "the root object is a " + name + ", not a save record";
        }
        return result;
    }

  private:
    struct Frame {
        std::string_view name;
        long index;  // -1: none
    };

    const Graph& g_;
    nrbf::MemoryBudget& budget_;
    std::vector<Frame> path_;
    // Per class index: the class's member index for each schema member (-1: missing).
    std::unordered_map<uint32_t, std::pair<const std::string_view*, std::vector<int>>> slots_;

    // Joins the frames into a path. The frames "maps", index 3, "mapProgressData", "towersData"
    // and index 2 give "maps[3].mapProgressData.towersData[2]". An index frame has an empty name,
    // so no dot comes before its bracket. The text is complete before the throw unwinds the
    // scopes.
    [[noreturn]] void Fail(const std::string& what) const {
        std::string where;
        for (const Frame& f : path_) {
            if (!where.empty() && !f.name.empty()) where += '.';
            where += f.name;
            if (f.index >= 0) {
                where += '[';
                where += std::to_string(f.index);
                where += ']';
            }
        }
        throw DecodeError{where + ": " + what};
    }

    // Objects are copied again for each reference to them, so a short file could describe a very
    // large result. Charging before the memory is taken stops that early. The budget is the one
    // that reading the graph has already drawn on.
    void Charge(size_t bytes) {
        if (!budget_.Take(bytes)) Fail("the file describes more data than its size allows");
    }

    // Adds a frame to the error path for the length of a block. The destructor removes it on
    // return and on an exception alike, so pushes and pops always balance.
    struct Scope {
        Scope(std::vector<Frame>& path, std::string_view name, long index = -1) : path(path) {
            path.push_back({name, index});
        }
        ~Scope() { path.pop_back(); }
        std::vector<Frame>& path;
    };

    // A class instance of the given class (checked by `matches`), or null when the value is
    // null and that is allowed.
    template <class Matches>
    const nrbf::Object* Instance(const Value& v, bool nullable, std::string_view expected,
                                 Matches matches) {
        if (v.IsNull()) {
            if (nullable) return nullptr;
            Fail("a " + std::string(expected) + " is missing (null)");
        }
        if (!v.IsObject()) Fail("expected a " + std::string(expected) + ", found a primitive");
        // The order of the tests matters: the value must be known to be an object before the graph
        // is asked for it, and to be a class before its class name is read.
        const nrbf::Object& o = g_.At(v.GetObject());
        if (o.kind != ObjectKind::Class) {
            Fail("expected a " + std::string(expected) + ", found " +
                 (o.kind == ObjectKind::String ? "a string" : "an array"));
        }
        if (!matches(g_.ClassOf(o).name)) {
            Fail("expected a " + std::string(expected) + ", found a " + g_.ClassOf(o).name);
        }
        return &o;
    }

    // Record classes must match by their exact name, unlike lists and sets, whose names carry
    // library details that may vary.
    const nrbf::Object* Record(const Value& v, bool nullable, std::string_view className) {
        return Instance(v, nullable, className,
                        [&](const std::string& name) { return name == className; });
    }

    // The member values of `o` in schema order; members from `optionalFrom` on may be missing.
    template <size_t N>
    std::array<const Value*, N> Members(const nrbf::Object& o,
                                        const std::array<std::string_view, N>& schema,
                                        size_t optionalFrom = N) {
        // Matching names is done once per class and then reused, as a file can hold many towers of
        // one class. The schema's address is stored as well, so the mapping is rebuilt if the
        // class is ever read against another schema.
        auto& entry = slots_[o.info];
        if (entry.first != schema.data()) {
            const nrbf::ClassInfo& c = g_.ClassOf(o);
            std::vector<int> found(N, -1);
            // The file may hold the members in any order. For the schema position, type and a
            // class that stores type first, `found` becomes {1, 0}, and position is then read from
            // value 1. Unknown and repeated names are errors, so no data is dropped unnoticed.
            for (size_t j = 0; j < c.members.size(); ++j) {
                size_t k = 0;
                while (k < N && schema[k] != c.members[j].name) ++k;
                if (k == N) Fail("unknown member " + c.members[j].name + " in " + c.name);
                if (found[k] >= 0) Fail("member " + c.members[j].name + " appears twice");
                found[k] = static_cast<int>(j);
            }
            // Only members before optionalFrom are required. With the default nothing may be
            // missing, so callers can then dereference all returned pointers.
            for (size_t k = 0; k < optionalFrom; ++k) {
                if (found[k] < 0) Fail("member " + std::string(schema[k]) + " is missing");
            }
            entry = {schema.data(), std::move(found)};
        }
        std::array<const Value*, N> out{};
        for (size_t k = 0; k < N; ++k) {
            // Points into the graph's own values, so nothing is copied here. Null marks an
            // optional member that the class does not have.
            out[k] =
                entry.second[k] >= 0 ? &o.values[static_cast<size_t>(entry.second[k])] : nullptr;
        }
        return out;
    }

    // The type must match exactly and no number is converted. `v` must not be null, which holds
    // for required members. The value's range is not judged here; that is left to the record
    // checks.
    int32_t Int32(const Value* v, std::string_view member) {
        if (!v->IsPrimitive(PrimitiveType::Int32))
            Fail(std::string(member) + ": expected an Int32");
        return v->AsInt32();
    }
    bool Boolean(const Value* v, std::string_view member) {
        if (!v->IsPrimitive(PrimitiveType::Boolean)) {
            Fail(std::string(member) + ": expected a Boolean");
        }
        return v->AsBoolean();
    }
    float Single(const Value* v, std::string_view member) {
        if (!v->IsPrimitive(PrimitiveType::Single))
            Fail(std::string(member) + ": expected a Single");
        return v->AsSingle();
    }
    NullableString String(const Value* v, std::string_view member) {
        if (v->IsNull()) return std::nullopt;
        if (v->IsObject()) {
            const nrbf::Object& o = g_.At(v->GetObject());
            if (o.kind == ObjectKind::String) {
                // Charged at each use, even when several members refer to one string object,
                // because each record gets its own copy.
                Charge(StringCost(o.text.size()));
                return o.text;
            }
        }
        Fail(std::string(member) + ": expected a string");
    }
    // The values of an array of Single, as many as it holds; a null array reads as empty.
    std::vector<float> Floats(const Value* v, std::string_view member) {
        // A tower without a position is thus read as having zero values. TowerFault then refuses
        // it for its length, which costs one entry and not the whole file.
        if (v->IsNull()) return {};
        const nrbf::Object* o = nullptr;
        if (v->IsObject()) o = &g_.At(v->GetObject());
        if (!o || o->kind != ObjectKind::PrimitiveArray || o->primitive != PrimitiveType::Single) {
            Fail(std::string(member) + ": expected an array of Single");
        }
        const size_t n = Graph::PrimitiveArrayLength(*o);
        // Three floats need 12 bytes but are charged 32, the smallest block; ten floats are
        // charged 40. An empty array is charged 32 as well.
        Charge(std::max<size_t>(n * sizeof(float), kSmallAllocationCost));
        std::vector<float> out(n);
        for (size_t i = 0; i < n; ++i) out[i] = Graph::SingleAt(*o, i);
        return out;
    }

    // A List<element>, each element decoded by `decode` (a null element as absent); absent for
    // null.
    template <class T, class Decode>
    std::optional<RecordList<T>> List(const Value& v, std::string_view element, Decode decode) {
        // The name is checked against the wanted element type, and a null list gives an absent
        // result. The backing array's element class is checked separately below, since the list's
        // name does not prove what its array holds.
        const nrbf::Object* list =
            Instance(v, true, "List of " + std::string(element),
                     [&](const std::string& name) { return IsListOf(name, element); });
        if (!list) return std::nullopt;
        const auto m = Members(*list, kListMembers);
        const Value& itemsValue = *m[0];
        const nrbf::Object* items =
            itemsValue.IsObject() ? &g_.At(itemsValue.GetObject()) : nullptr;
        if (!items || items->kind != ObjectKind::Array ||
            g_.ElementTypeOf(*items).className != element) {
            Fail("_items: expected an array of " + std::string(element));
        }
        const int32_t size = Int32(m[1], "_size");
        // The version has no meaning for a record, so only its type is checked and the value is
        // dropped.
        Int32(m[2], "_version");
        // The array may be longer than the list, as spare capacity is normal: _size 5 with 8 slots
        // is fine and the last three are ignored. A negative size is refused before it is
        // converted to an unsigned one.
        if (size < 0 || static_cast<size_t>(size) > items->values.size()) {
            Fail("_size " + std::to_string(size) + " does not fit an array of " +
                 std::to_string(items->values.size()));
        }
        // Pays for the list's own storage before it is reserved. What the elements allocate
        // themselves is charged while they are decoded.
        Charge(static_cast<size_t>(size) * sizeof(std::optional<T>) + kSmallAllocationCost);
        RecordList<T> out;
        out.reserve(static_cast<size_t>(size));
        for (int32_t i = 0; i < size; ++i) {
            // The empty name makes this frame only an index, so an error in the entry reads like
            // "towersData[2]".
            Scope scope(path_, "", i);
            const nrbf::Object* o = Record(items->values[static_cast<size_t>(i)], true, element);
            if (o) {
                out.push_back(decode(*o));
            } else {
                // Adds an absent entry in place of the null, so later entries keep their index.
                out.emplace_back();
            }
        }
        return out;
    }

    std::optional<std::set<int32_t>> Set(const Value* v) {
        const nrbf::Object* set = Instance(*v, true, "HashSet of Int32", [](const std::string& n) {
            return n.starts_with(kSetPrefix) && n.ends_with("]]");
        });
        if (!set) return std::nullopt;
        // The first three members are required and Elements may be missing, because a set without
        // elements is written without it.
        const auto m = Members(*set, kSetMembers, 3);
        Int32(m[0], "Version");
        const Value& comparer = *m[1];
        // A null comparer is accepted. Otherwise it must be a class object without values whose
        // name contains "EqualityComparer", so variants other than the one written here can be
        // read too.
        if (!comparer.IsNull()) {
            // The comparer holds no state and is shared by every set of a stream.
            const nrbf::Object* c = comparer.IsObject() ? &g_.At(comparer.GetObject()) : nullptr;
            if (!c || c->kind != ObjectKind::Class || !c->values.empty() ||
                g_.ClassOf(*c).name.find("EqualityComparer") == std::string::npos) {
                Fail("Comparer: expected an equality comparer");
            }
        }
        // Apart from the sign and the test for 0, the capacity is not used; the number of ids
        // comes from the array's length.
        const int32_t capacity = Int32(m[2], "Capacity");
        if (capacity < 0) Fail("Capacity: negative");
        std::set<int32_t> ids;
        // As .NET does, a set of capacity 0 is empty whatever else it holds.
        if (capacity == 0) return ids;
        // This pointer is null when the class has no Elements member. That is an error here, since
        // a set of non-zero capacity needs its array.
        const Value* elements = m[3];
        const nrbf::Object* array =
            elements && elements->IsObject() ? &g_.At(elements->GetObject()) : nullptr;
        if (!array || array->kind != ObjectKind::PrimitiveArray ||
            array->primitive != PrimitiveType::Int32) {
            Fail("Elements: expected an array of Int32");
        }
        const size_t n = Graph::PrimitiveArrayLength(*array);
        // Charged for the array's full length before inserting. Repeated ids are paid for too,
        // although the set keeps just one of each.
        Charge(n * kSetNodeCost);
        for (size_t i = 0; i < n; ++i) ids.insert(Graph::Int32At(*array, i));
        return ids;
    }

    TowerData Tower(const nrbf::Object& o) {
        const auto m = Members(o, kTowerMembers);
        TowerData t;
        t.position = Floats(m[0], "position");
        t.rotation = Floats(m[1], "rotation");
        t.towerType = String(m[2], "towerType");
        t.killCount = Int32(m[3], "killCount");
        t.firstUpgradePathLevel = Int32(m[4], "firstUpgradePathLevel");
        t.secondUpgradePathLevel = Int32(m[5], "secondUpgradePathLevel");
        t.targetingMode = Int32(m[6], "targetingMode");
        t.moneyMade = Int32(m[7], "moneyMade");
        t.free = Boolean(m[8], "free");
        t.meleeRotatingRight = Boolean(m[9], "meleeRotatingRight");
        return t;
    }

    Placeable IronMaiden(const nrbf::Object& o) {
        const auto m = Members(o, kPlaceableMembers);
        Placeable p;
        p.position = Floats(m[0], "position");
        p.type = String(m[1], "type");
        return p;
    }

    MapProgressData Progress(const nrbf::Object& o) {
        const auto m = Members(o, kProgressMembers);
        MapProgressData p;
        p.health = Int32(m[0], "health");
        p.healthLost = Int32(m[1], "healthLost");
        p.money = Int32(m[2], "money");
        p.roundNumber = Int32(m[3], "roundNumber");
        p.difficulty = String(m[4], "difficulty");
        // The pairs point into the local `p`, so they serve only to fill it and must not outlive
        // this function. Counter 0 is read from member 5 and counter 12 from member 17.
        const auto counters = ProgressCounters(p);
        for (size_t i = 0; i < kProgressCounters; ++i) {
            *counters[i].second =
                Int32(m[kFirstProgressCounter + i], kProgressMembers[kFirstProgressCounter + i]);
        }
        p.alternating = Boolean(m[18], "alternating");
        {
            // The scope adds the member's name to the path, so that an error inside the list names
            // the list as well as the entry.
            Scope scope(path_, "towersData");
            p.towersData = List<TowerData>(*m[19], "TowerData",
                                           [&](const nrbf::Object& t) { return Tower(t); });
        }
        {
            Scope scope(path_, "ironMaidens");
            p.ironMaidens = List<Placeable>(*m[20], "Placeable",
                                            [&](const nrbf::Object& t) { return IronMaiden(t); });
        }
        return p;
    }

    std::shared_ptr<MapData> Map(const nrbf::Object& o);

    Stats StatsRecord(const nrbf::Object& o) {
        const auto m = Members(o, kStatsMembers);
        Stats s;
        // Relies on the same pairing by index as the encoder. The names come from kStatsMembers
        // only for the error text.
        const auto counters = StatsCounters(s);
        for (size_t i = 0; i < counters.size(); ++i)
            *counters[i].second = Int32(m[i], kStatsMembers[i]);
        return s;
    }
};

std::shared_ptr<MapData> RecordDecoder::Map(const nrbf::Object& o) {
    // Charged before the record is created. A record that the list refers to twice is decoded and
    // charged twice, and gives two independent records.
    Charge(kMapDataCost);
    const auto m = Members(o, kMapDataMembers);
    // The empty name is only a start value. The members are set directly and not through the
    // constructor that corrects values, so a negative high score or an absent name reaches
    // CheckMapRecords as the file has it.
    auto map = std::make_shared<MapData>(std::string());
    MapData& d = *map;
    d.mapName_ = String(m[0], "mapName");
    d.mapWon_ = Boolean(m[1], "mapWon");
    d.mapFinished_ = Boolean(m[2], "mapFinished");
    d.currentDifficulty_ = String(m[3], "currentDifficulty");
    d.difficultyWon_ = String(m[4], "difficultyWon");
    d.highScore_ = Int32(m[5], "highScore");
    d.survivalTime_ = Single(m[6], "survivalTime");
    d.saveSurvivalTime_ = Single(m[7], "saveSurvivalTime");
    {
        Scope scope(path_, "mapProgressData");
        // A null match leaves the member absent, which means that the map has no saved match.
        if (const nrbf::Object* p = Record(*m[8], true, "MapProgressData")) {
            d.mapProgressData_ = Progress(*p);
        }
    }
    {
        Scope scope(path_, "wonChallengeIds");
        // A null set replaces the empty set that a new record starts with, so absent and empty
        // stay different after reading.
        d.wonChallengeIds_ = Set(m[9]);
    }
    return map;
}

std::string RecordCodec::EncodeMaps(const MapDataList& maps) {
    Encoder e;
    // The graph must be complete before Finish writes it. Each call uses a new Encoder, because
    // ids and shared strings belong to one graph.
    const ObjectIndex root = e.Maps(maps);
    return e.Finish(root);
}

std::string RecordCodec::EncodeStats(const Stats& stats) {
    Encoder e;
    const ObjectIndex root = e.StatsRecord(stats);
    return e.Finish(root);
}

SaveDecodeResult RecordCodec::Decode(std::string_view bytes, const nrbf::ReadLimits& limits) {
    // The budget depends on the size of the input and is shared by both steps, so parsing and
    // decoding together have to stay within it.
    nrbf::MemoryBudget budget(limits.MemoryFor(bytes.size()));
    nrbf::ReadResult read = nrbf::ReadGraph(bytes, limits, &budget);
    SaveDecodeResult result;
    // Without a graph the bytes were not readable as a stream at all, and the reader's own message
    // is passed on.
    if (!read.graph) {
        result.error = std::move(read.error);
        return result;
    }
    try {
        // The decoder refers to the graph owned by `read`, which lives until the function ends.
        // The result receives copies, so nothing in it depends on the graph afterwards.
        result = RecordDecoder(*read.graph, budget).Run();
    } catch (const DecodeError& e) {
        // One bad member fails the whole file: records decoded before it are discarded with the
        // exception, and the result carries just the message with its path.
        result = SaveDecodeResult();
        result.error = e.message;
    }
    return result;
}

}  // namespace dw
