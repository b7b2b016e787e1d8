/*
 * Checks the codec that turns map records and statistics into an NRBF byte stream and back. The
 * tests work from three sides: records are encoded and decoded again, encoded bytes are compared
 * with a stream spelled out by hand, and valid streams are altered to see how Decode answers. For
 * the last kind, Mutated reads the bytes into a graph, lets a callback change it through FindClass
 * and MemberIndex, and writes it out, so the stream itself stays sound and only the records in it
 * are odd. Decode reports through one result: content on success, otherwise an error text and a
 * wrongRoot flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "persistence/record_codec.h"
#include "persistence/save_json.h"
#include "platform/nrbf/stream_bytes.h"
#include "platform/nrbf/writer.h"
#include "save_samples.h"

namespace dw {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using nrbf::testing::StreamBytes;

// Records compared bit for bit (a NaN equals itself), through their encoding.
void ExpectSameMaps(const MapDataList& a, const MapDataList& b) {
    // A fatal assertion leaves only this helper, not the calling test, but it keeps the loop from
    // indexing past the shorter list.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Each record is encoded in a list of its own, so a difference is pinned to one index
        // instead of to the whole file. The message dereferences the record, but it is built only
        // when the comparison fails.
        EXPECT_EQ(RecordCodec::EncodeMaps({a[i]}), RecordCodec::EncodeMaps({b[i]}))
            << "record " << i << " (" << a[i]->GetMapName().value_or("null") << ")";
    }
}

// Needs a result whose content is set and holds maps; with statistics inside, std::get throws. The
// reference points into r, so callers keep the result in a named variable for as long as they use
// the list.
const MapDataList& Maps(const SaveDecodeResult& r) {
    return std::get<MapDataList>(*r.content);
}

// The sample maps go through the codec twice as strict as needed: first compared as bytes, which
// covers NaN, then with operator== for all but the last record, where a NaN would make equal
// records compare unequal.
TEST(RecordCodec, RoundTripsEveryRecordShape) {
    const MapDataList maps = testing::SampleMaps();
    const SaveDecodeResult r = RecordCodec::Decode(RecordCodec::EncodeMaps(maps));
    ASSERT_TRUE(r.content) << r.error;
    ExpectSameMaps(Maps(r), maps);
    // Field by field where no NaN is involved.
    for (size_t i = 0; i + 1 < maps.size(); ++i) EXPECT_EQ(*Maps(r)[i], *maps[i]) << i;
    const MapData& giza = *Maps(r)[0];
    // A few values are spelled out, so that a loss on both sides of the comparison above could not
    // go unnoticed.
    EXPECT_EQ(giza.GetChallengesWon(), (std::set<int32_t>{-3, 2, 7}));
    EXPECT_EQ(giza.GetMapProgressData()->ironMaidens->size(), 2u);
    // An absent list and an empty one are different states and must stay so: record 2 has no
    // ironMaidens at all, yet its towersData is present with zero elements.
    EXPECT_FALSE(Maps(r)[2]->GetMapProgressData()->ironMaidens.has_value());
    EXPECT_TRUE(Maps(r)[2]->GetMapProgressData()->towersData->empty());
    EXPECT_FALSE(Maps(r)[3]->GetChallengesWon().has_value());

    // The smallest inputs: a list without records, and one record whose name is the empty string.
    for (const MapDataList& list : {MapDataList{}, MapDataList{std::make_shared<MapData>("")}}) {
        const SaveDecodeResult again = RecordCodec::Decode(RecordCodec::EncodeMaps(list));
        ASSERT_TRUE(again.content) << again.error;
        ExpectSameMaps(Maps(again), list);
    }

    // Both kinds of file go through the same Decode; the root record decides which alternative the
    // content holds.
    const SaveDecodeResult stats =
        RecordCodec::Decode(RecordCodec::EncodeStats(testing::SampleStats()));
    ASSERT_TRUE(stats.content) << stats.error;
    EXPECT_EQ(std::get<Stats>(*stats.content), testing::SampleStats());
}

// Null entries keep their place. In the outer list they are null pointers, in the lists of a match
// they are empty optionals. They sit at the front and at the back, so dropping or compacting them
// would change a size or shift a neighbour.
TEST(RecordCodec, KeepsNullEntriesOfTheLists) {
    MapProgressData match = testing::SampleProgress(2, 1);
    match.towersData->insert(match.towersData->begin(), std::nullopt);
    match.ironMaidens->push_back(std::nullopt);
    const MapDataList maps = {
        nullptr, std::make_shared<MapData>("Giza", false, false, "easy", 1, match), nullptr};
    const SaveDecodeResult r = RecordCodec::Decode(RecordCodec::EncodeMaps(maps));
    ASSERT_TRUE(r.content) << r.error;
    // The size must be checked first, since the lines below index up to 2. Trailing nulls count as
    // records here, unlike the unused capacity behind _size.
    ASSERT_EQ(Maps(r).size(), 3u);
    EXPECT_EQ(Maps(r)[0], nullptr);
    EXPECT_EQ(Maps(r)[2], nullptr);
    EXPECT_EQ(*Maps(r)[1]->GetMapProgressData(), match);
}

// Builds the expected stream by hand, so that a change of layout shows even if encoder and decoder
// change together. The order is library, class description, then the values.
TEST(RecordCodec, WritesStatsInThePublishedLayout) {
    StreamBytes s;
    // The library takes id 2 although it is written before object 1; the class description names
    // it again by that id further down.
    s.Header(1).Record(RecordType::BinaryLibrary).I32(2).Str(RecordCodec::kLibraryName);
    s.Record(RecordType::ClassWithMembersAndTypes).I32(1).Str("Stats").I32(8);
    // The order of the names matters: types and values carry no names and are matched to these by
    // position.
    for (const char* name : {"enemiesKilled", "damageDealt", "totalMoneyEarned", "totalMoneySpent",
                             "mapsCompleted", "timesFailed", "sandstormsUsed", "ironMaidensUsed"}) {
        // C# stores an auto-implemented property in a field of this form, so enemiesKilled is
        // written as <enemiesKilled>k__BackingField.
        s.Str(std::string("<") + name + ">k__BackingField");
    }
    // The format groups the type information: first the kind of all eight members, then the extra
    // detail for each, which for a primitive is its exact type.
    for (int i = 0; i < 8; ++i) s.Type(BinaryType::Primitive);
    for (int i = 0; i < 8; ++i) s.Type(PrimitiveType::Int32);
    // Closes the class description with the id of the library that defines the class.
    s.I32(2);
    const Stats stats = testing::SampleStats();
    for (int32_t v :
         {stats.enemiesKilled, stats.damageDealt, stats.totalMoneyEarned, stats.totalMoneySpent,
          stats.mapsCompleted, stats.timesFailed, stats.sandstormsUsed, stats.ironMaidensUsed}) {
        // Values of primitive members follow bare, without a record tag, because the description
        // above has already fixed their type.
        s.I32(v);
    }
    s.End();
    EXPECT_EQ(RecordCodec::EncodeStats(stats), s.bytes);
}

// An empty list still takes two objects: the list as object 1 and its backing array as object 3,
// with id 2 used by the library.
TEST(RecordCodec, WritesTheEmptyListAsDotNetDoes) {
    const std::string lib(RecordCodec::kLibraryName);
    StreamBytes s;
    s.Header(1).Record(RecordType::BinaryLibrary).I32(2).Str(lib);
    // A system class record has no library id of its own, so none follows the member types here,
    // unlike in the statistics layout.
    s.Record(RecordType::SystemClassWithMembersAndTypes).I32(1);
    s.Str("System.Collections.Generic.List`1[[MapData, " + lib + "]]").I32(3);
    s.Str("_items").Str("_size").Str("_version");
    // Three kinds come first, then their details: the class name and library id for _items, and
    // Int32 for both _size and _version.
    s.Type(BinaryType::Class).Type(BinaryType::Primitive).Type(BinaryType::Primitive);
    s.Str("MapData[]").I32(2).Type(PrimitiveType::Int32).Type(PrimitiveType::Int32);
    // Object 3 is referred to before it is written. The two zeros after the reference are _size
    // and _version.
    s.Record(RecordType::MemberReference).I32(3).I32(0).I32(0);
    // The array has id 3, the single-dimension kind 0, rank 1 and length 0; its element class and
    // library follow.
    s.Record(RecordType::BinaryArray).I32(3).U8(0).I32(1).I32(0);
    s.Type(BinaryType::Class).Str("MapData").I32(2);
    s.End();
    EXPECT_EQ(RecordCodec::EncodeMaps({}), s.bytes);
}

// .NET lists grow from 4 to 8 slots when a fifth element is added, and the unused slots are
// written as nulls. This looks at the graph directly, because decoding gives back just the records
// within _size.
TEST(RecordCodec, KeepsListCapacityAndSetLayoutOfDotNet) {
    // Five records: a capacity of 8 with three null slots; sets with and without elements.
    MapDataList maps;
    for (int i = 0; i < 5; ++i) maps.push_back(std::make_shared<MapData>("m" + std::to_string(i)));
    // Gives one set an element, so the five sets do not all have the same shape.
    maps[1]->SetChallengeWon(4);
    const std::string bytes = RecordCodec::EncodeMaps(maps);
    const nrbf::ReadResult r = nrbf::ReadGraph(bytes);
    ASSERT_TRUE(r.graph) << r.error;
    const nrbf::Graph& g = *r.graph;
    // The values follow the member order _items, _size, _version, so index 0 is the backing array
    // and index 1 the count of records.
    const nrbf::Object& list = g.At(g.root);
    const nrbf::Object& items = g.At(list.values[0].GetObject());
    EXPECT_EQ(items.values.size(), 8u);
    EXPECT_EQ(list.values[1].AsInt32(), 5);
    EXPECT_TRUE(items.values[5].IsNull() && items.values[7].IsNull());
    std::vector<size_t> setMembers;
    // Collects the member count of each set in the order the objects stand in the graph, which the
    // final comparison relies on.
    for (const nrbf::Object& o : g.objects) {
        if (o.kind == nrbf::ObjectKind::Class &&
            g.ClassOf(o).name.starts_with("System.Collections.Generic.HashSet`1")) {
            setMembers.push_back(o.values.size());
            EXPECT_EQ(
                g.libraries[g.ClassOf(o).library],
                "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089");
        }
    }
    // A .NET HashSet writes its Elements member only when it has storage for elements. The second
    // set holds the 4 and has four members; the empty ones have three.
    EXPECT_EQ(setMembers, (std::vector<size_t>{3, 4, 3, 3, 3}));
}

// Reads an encoded file as a graph, changes it and writes it again: a sound stream whose
// records are wrong in one way.
std::string Mutated(const std::string& bytes, const std::function<void(nrbf::Graph&)>& change) {
    // EXPECT is used because a fatal assertion returns without a value and cannot stand in a
    // function that returns a string.
    nrbf::ReadResult r = nrbf::ReadGraph(bytes);
    EXPECT_TRUE(r.graph) << r.error;
    change(*r.graph);
    std::string out, error;
    EXPECT_TRUE(nrbf::WriteGraph(*r.graph, out, &error)) << error;
    return out;
}

// Finds the nth object of a class, counting from 0 in graph order. The name is tested before nth
// is lowered, so other classes do not count: with nth 1 the first match lowers it to 0 and the
// second is returned. If none is found, the test is marked as failed and object 0 is returned, so
// that callers can dereference the result.
nrbf::Object* FindClass(nrbf::Graph& g, std::string_view name, int nth = 0) {
    for (nrbf::Object& o : g.objects) {
        if (o.kind == nrbf::ObjectKind::Class && g.ClassOf(o).name == name && nth-- == 0) return &o;
    }
    ADD_FAILURE() << "no " << name;
    return &g.objects[0];
}

// Members are described once per class while each object holds just its values, so the index found
// here is also the index into o.values. An unknown name fails the test and gives 0.
int MemberIndex(const nrbf::Graph& g, const nrbf::Object& o, std::string_view name) {
    const auto& members = g.ClassOf(o).members;
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == name) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no member " << name;
    return 0;
}

// Each case alters a valid file in one way and names a part of the error it must produce. None of
// them may set wrongRoot, because the root is still a list of maps.
TEST(RecordCodec, RejectsRecordsOfTheWrongShape) {
    struct Case {
        const char* name;
        std::function<void(nrbf::Graph&)> change;
        const char* error;
    };
    // Returns a reference into the graph, so a case can assign to a member by name. The trailing
    // auto& matters: a plain auto would give a copy and the assignment would be lost.
    const auto member =
        [](nrbf::Graph & g, std::string_view cls, std::string_view name, int nth = 0) -> auto& {
        nrbf::Object& o = *FindClass(g, cls, nth);
        return o.values[MemberIndex(g, o, name)];
    };
    const Case cases[] = {
        {"unknown member",
         [](nrbf::Graph& g) {
             // The class description is shared, so this renames the member for all objects that
             // use it.
             g.classes[FindClass(g, "TowerData")->info].members[3].name = "kills";
         },
         "unknown member kills in TowerData"},
        {"missing member",
         [](nrbf::Graph& g) {
             nrbf::Object& o = *FindClass(g, "Placeable");
             auto& c = g.classes[o.info];
             // The description and the objects' values must shrink together; otherwise the stream
             // itself would be malformed and the codec's own check for missing members would not
             // be reached.
             c.members.pop_back();
             for (nrbf::Object& p : g.objects) {
                 if (p.kind == nrbf::ObjectKind::Class && p.info == o.info) p.values.pop_back();
             }
         },
         "member type is missing"},
        {"member twice",
         [](nrbf::Graph& g) {
             // The renamed second member now collides with the one already called position.
             g.classes[FindClass(g, "Placeable")->info].members[1].name = "position";
         },
         "member position appears twice"},
        {"wrong primitive type",
         [&](nrbf::Graph& g) {
             nrbf::Object& o = *FindClass(g, "MapData");
             // The declared type and the stored values are changed in step, in each object of the
             // class, so that the stream stays readable and the mismatch is found by the record
             // check.
             g.classes[o.info].members[MemberIndex(g, o, "highScore")].type =
                 nrbf::TypeInfo::Primitive(PrimitiveType::Single);
             for (nrbf::Object& m : g.objects) {
                 if (m.kind == nrbf::ObjectKind::Class && m.info == o.info)
                     m.values[5] = nrbf::Value::Single(1);
             }
         },
         "maps[0]: highScore: expected an Int32"},
        {"string where a number belongs",
         [&](nrbf::Graph& g) {
             nrbf::Object& o = *FindClass(g, "MapData");
             // The same approach for the first member, mapName: its description now says Int32,
             // and the objects hold one.
             g.classes[o.info].members[0].type = nrbf::TypeInfo::Primitive(PrimitiveType::Int32);
             for (nrbf::Object& m : g.objects) {
                 if (m.kind == nrbf::ObjectKind::Class && m.info == o.info)
                     m.values[0] = nrbf::Value::Int32(1);
             }
         },
         "maps[0]: mapName: expected a string"},
        {"size beyond the items",
         [&](nrbf::Graph& g) {
             // The sample's backing array has 8 slots, so a _size of 9 points one past its end.
             member(g,
                    "System.Collections.Generic.List`1[[MapData, " +
                        std::string(RecordCodec::kLibraryName) + "]]",
                    "_size") = nrbf::Value::Int32(9);
         },
         "_size 9 does not fit an array of 8"},
        {"negative size",
         [&](nrbf::Graph& g) {
             // A negative count needs its own case, since it would pass a check that looks only at
             // the upper limit.
             member(g,
                    "System.Collections.Generic.List`1[[MapData, " +
                        std::string(RecordCodec::kLibraryName) + "]]",
                    "_size") = nrbf::Value::Int32(-1);
         },
         "_size -1"},
        {"another record class in the list",
         [](nrbf::Graph& g) { g.classes[FindClass(g, "MapData")->info].name = "MapData2"; },
         "maps[0]: expected a MapData, found a MapData2"},
        {"a list of the wrong element type",
         [&](nrbf::Graph& g) {
             // Both lists have the same members and differ only in the element class, so this
             // passes unless the element type is checked.
             member(g, "MapProgressData", "ironMaidens") =
                 member(g, "MapProgressData", "towersData");
         },
         "expected a List of Placeable"},
        {"set without elements",
         [&](nrbf::Graph& g) {
             // Takes the first set, Giza's, which has elements and therefore an Elements member to
             // set to null.
             nrbf::Object& set =
                 *FindClass(g,
                            "System.Collections.Generic.HashSet`1[[System.Int32, mscorlib, "
                            "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]",
                            0);
             for (size_t i = 0; i < set.values.size(); ++i) {
                 if (g.ClassOf(set).members[i].name == "Elements")
                     set.values[i] = nrbf::Value::Null();
             }
         },
         "Elements: expected an array of Int32"},
    };
    // Giza's match (with towers, iron maidens and a challenge set) comes first.
    const std::string valid = RecordCodec::EncodeMaps(testing::SampleMaps());
    // Each case starts again from the same valid bytes, so the changes do not add up.
    for (const Case& c : cases) {
        const SaveDecodeResult r = RecordCodec::Decode(Mutated(valid, c.change));
        EXPECT_FALSE(r.content) << c.name;
        EXPECT_FALSE(r.wrongRoot) << c.name;
        // Looks for a part of the message, as the full text may also say where in the records the
        // fault was found.
        EXPECT_NE(r.error.find(c.error), std::string::npos)
            << c.name << ": error was \"" << r.error << "\"";
    }
}

// Well-formed files the game never writes read as they stand; the dump shows them so.
TEST(RecordCodec, ReadsOddButWellFormedFilesAsTheyStand) {
    // The return type is written out so that cases can assign through the result; without it the
    // lambda would return a copy.
    const auto member = [](nrbf::Graph& g, std::string_view cls, std::string_view name,
                           int nth = 0) -> nrbf::Value& {
        nrbf::Object& o = *FindClass(g, cls, nth);
        return o.values[static_cast<size_t>(MemberIndex(g, o, name))];
    };
    // Shorthand for tower i of the first map. It needs a first map with a saved match and a towers
    // list longer than i.
    const auto tower = [](const SaveDecodeResult& r, size_t i) -> const std::optional<TowerData>& {
        return (*Maps(r)[0]->GetMapProgressData()->towersData)[i];
    };
    struct Case {
        const char* name;
        std::function<void(nrbf::Graph&)> change;
        std::function<void(const SaveDecodeResult&)> check;
        std::vector<std::string> dumped;  // texts the JSON dump shows
    };
    const std::vector<Case> cases = {
        {"short position",
         [&](nrbf::Graph& g) {
             // Two floats must come back as two, neither padded nor refused. In the assignment
             // below the right side is evaluated first, so the new array is in the graph before
             // the member is looked up.
             const float two[] = {1, 2};
             member(g, "TowerData", "position", 1) = nrbf::Value::Ref(g.AddSingleArray(two));
         },
         [&](const SaveDecodeResult& r) {
             EXPECT_EQ(tower(r, 1)->position, (std::vector<float>{1, 2}));
         },
         {"\"position\": [\n            1.0,\n            2.0\n          ]"}},
        {"empty rotation",
         [&](nrbf::Graph& g) {
             member(g, "TowerData", "rotation") = nrbf::Value::Ref(g.AddSingleArray({}));
         },
         [&](const SaveDecodeResult& r) { EXPECT_TRUE(tower(r, 0)->rotation.empty()); },
         {"\"rotation\": []"}},
        {"absent rotation reads as empty",
         [&](nrbf::Graph& g) { member(g, "TowerData", "rotation") = nrbf::Value::Null(); },
         [&](const SaveDecodeResult& r) { EXPECT_TRUE(tower(r, 0)->rotation.empty()); },
         {"\"rotation\": []"}},
        {"null tower in the list",
         [](nrbf::Graph& g) {
             // Stops at the first array of towers, which belongs to the first map. The kind is
             // tested first, so the element type is asked of arrays only.
             for (nrbf::Object& o : g.objects) {
                 if (o.kind == nrbf::ObjectKind::Array &&
                     g.ElementTypeOf(o).className == "TowerData") {
                     o.values[0] = nrbf::Value::Null();
                     return;
                 }
             }
         },
         [&](const SaveDecodeResult& r) {
             EXPECT_FALSE(tower(r, 0).has_value());
             EXPECT_TRUE(tower(r, 1).has_value());
         },
         {"\"towersData\": [\n        null,"}},
        {"one saved match referenced by two maps",
         [&](nrbf::Graph& g) {
             // The third map now refers to the object the first one uses. Sharing is legal in the
             // format, and both maps must come back with equal matches.
             member(g, "MapData", "mapProgressData", 2) =
                 member(g, "MapData", "mapProgressData", 0);
         },
         [](const SaveDecodeResult& r) {
             ASSERT_TRUE(Maps(r)[2]->GetMapProgressData());
             EXPECT_EQ(*Maps(r)[2]->GetMapProgressData(), *Maps(r)[0]->GetMapProgressData());
         },
         {}},
        {"one tower referenced twice",
         [](nrbf::Graph& g) {
             for (nrbf::Object& o : g.objects) {
                 if (o.kind == nrbf::ObjectKind::Array &&
                     g.ElementTypeOf(o).className == "TowerData") {
                     // Slots 1 and 2 now name one object, which must be read for both.
                     o.values[2] = o.values[1];
                     return;
                 }
             }
         },
         [&](const SaveDecodeResult& r) { EXPECT_EQ(tower(r, 2), tower(r, 1)); },
         {}},
        {"one position array shared by two towers",
         [&](nrbf::Graph& g) {
             member(g, "TowerData", "position", 1) = member(g, "TowerData", "position", 0);
         },
         [&](const SaveDecodeResult& r) {
             EXPECT_EQ(tower(r, 1)->position, tower(r, 0)->position);
         },
         {}},
    };
    const std::string valid = RecordCodec::EncodeMaps(testing::SampleMaps());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveDecodeResult r = RecordCodec::Decode(Mutated(valid, c.change));
        ASSERT_TRUE(r.content) << r.error;
        c.check(r);
        const std::string json = SaveJson::Dump(*r.content);
        // The expected texts include line breaks and indentation, so they also fix how the dump is
        // laid out.
        for (const std::string& text : c.dumped) {
            EXPECT_NE(json.find(text), std::string::npos) << text << " not in\n" << json;
        }
        // The dump builds the same records again.
        const SaveJson::ParseResult back = SaveJson::Parse(json);
        ASSERT_TRUE(back.content) << back.error;
        EXPECT_EQ(SaveJson::Dump(*back.content), json);
        // Compared with a fresh encoding of the decoded records, not with the altered bytes, which
        // the encoder would not have to reproduce.
        EXPECT_EQ(RecordCodec::EncodeMaps(std::get<MapDataList>(*back.content)),
                  RecordCodec::EncodeMaps(Maps(r)));
    }
}

// Members are matched by name and the library name is not compared, so a file with another version
// in it and a different field order gives the same records.
TEST(RecordCodec, AcceptsMembersInAnyOrderAndAnyLibraryName) {
    const MapDataList maps = testing::SampleMaps();
    const std::string bytes = Mutated(RecordCodec::EncodeMaps(maps), [](nrbf::Graph& g) {
        g.libraries[0] = "SaveRecords, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null";
        nrbf::Object& tower = *FindClass(g, "TowerData");
        auto& members = g.classes[tower.info].members;
        // The names and the values of each object must be reversed together, or the names would be
        // paired with the wrong values.
        std::reverse(members.begin(), members.end());
        for (nrbf::Object& o : g.objects) {
            if (o.kind == nrbf::ObjectKind::Class && o.info == tower.info) {
                std::reverse(o.values.begin(), o.values.end());
            }
        }
    });
    const SaveDecodeResult r = RecordCodec::Decode(bytes);
    ASSERT_TRUE(r.content) << r.error;
    ExpectSameMaps(Maps(r), maps);
}

// Separates a sound file that holds something else from bytes that cannot be read at all. Both
// leave content empty; wrongRoot tells them apart.
TEST(RecordCodec, TellsAWrongRootFromDamage) {
    const std::string towersList =
        Mutated(RecordCodec::EncodeMaps(testing::SampleMaps()), [](nrbf::Graph& g) {
            // Makes the first list of towers the root. The graph stays valid, but its root is
            // neither a maps list nor a statistics record.
            for (nrbf::ObjectIndex i = 0; i < g.objects.size(); ++i) {
                const nrbf::Object& o = g.objects[i];
                if (o.kind == nrbf::ObjectKind::Class &&
                    g.ClassOf(o).name.find("[[TowerData") != std::string::npos) {
                    g.root = i;
                    return;
                }
            }
        });
    nrbf::Graph text;
    // A graph of a single string is the simplest sound stream with a foreign root.
    text.root = text.AddString("hello");
    std::string textFile;
    ASSERT_TRUE(nrbf::WriteGraph(text, textFile));
    for (const std::string& bytes : {towersList, textFile}) {
        const SaveDecodeResult r = RecordCodec::Decode(bytes);
        EXPECT_FALSE(r.content);
        EXPECT_TRUE(r.wrongRoot) << r.error;
    }
    // These bytes fail before there is a root to judge, so wrongRoot stays false.
    const SaveDecodeResult garbled = RecordCodec::Decode("garbage");
    EXPECT_FALSE(garbled.content);
    EXPECT_FALSE(garbled.wrongRoot);
}

TEST(RecordCodec, BoundsTheCopiesOfAStringSharedManyTimes) {
    // Two thousand records naming one 100 KB string: a small file that would expand to 200 MB.
    const std::string good = RecordCodec::EncodeMaps({std::make_shared<MapData>("x")});
    nrbf::ReadResult base = nrbf::ReadGraph(good);
    ASSERT_TRUE(base.graph);
    nrbf::Graph& h = *base.graph;
    const nrbf::ObjectIndex name = h.AddString(std::string(100'000, 'n'));
    nrbf::Object& first = *FindClass(h, "MapData");
    first.values[0] = nrbf::Value::Ref(name);
    std::vector<nrbf::Value> items;
    for (int i = 0; i < 2000; ++i) {
        nrbf::Object copy = first;
        copy.values[9] = nrbf::Value::Null();
        h.objects.push_back(copy);
        items.push_back(nrbf::Value::Ref(static_cast<nrbf::ObjectIndex>(h.objects.size() - 1)));
    }
    nrbf::Object& list = h.objects[h.root];
    nrbf::Object& array = h.objects[list.values[0].GetObject()];
    // The array gets exactly 2000 slots, and _size is set to match, so the count itself is no
    // reason to refuse the file.
    array.values = items;
    list.values[1] = nrbf::Value::Int32(2000);
    std::string bytes;
    ASSERT_TRUE(nrbf::WriteGraph(h, bytes));
    // Proves that the string is stored once: its 100,000 bytes leave less than 50 for each of the
    // 2000 records. Decoding would copy it into each record, 2000 times 100,000 bytes.
    ASSERT_LT(bytes.size(), 200'000u);
    const SaveDecodeResult r = RecordCodec::Decode(bytes);
    EXPECT_FALSE(r.content);
    EXPECT_NE(r.error.find("more data than its size allows"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace dw
