/*
 * Builds small object graphs, writes them with WriteGraph and checks the result in two ways:
 * against bytes spelled out with StreamBytes, and by reading the stream back with ReadGraph. The
 * byte comparisons pin record order, id numbering and the choice of null record, which a round
 * trip alone would not show. The last test damages one graph in several ways and expects the
 * writer to refuse it with an error and no output.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"
#include "stream_bytes.h"

namespace dw::nrbf {
namespace {

using testing::StreamBytes;

// Two instances of one class sharing a string, with a primitive array and a reference.
Graph PointGraph() {
    // Objects are added before whatever refers to them, so the root comes last in the graph. The
    // expected stream still gives it id 1, because ids follow the order of writing and not the
    // order of adding.
    Graph g;
    const int32_t lib = g.AddLibrary("Lib");
    const uint32_t point = g.AddClass({"Point",
                                       lib,
                                       {{"x", TypeInfo::Primitive(PrimitiveType::Int32)},
                                        {"label", TypeInfo::String()},
                                        {"tags", TypeInfo::PrimitiveArray(PrimitiveType::Int32)},
                                        {"next", TypeInfo::Class("Point", lib)}},
                                       true});
    const ObjectIndex label = g.AddString("a");
    const int32_t tags[] = {1, 2};
    const ObjectIndex tagArray = g.AddInt32Array(tags);
    const ObjectIndex second = g.AddClassObject(
        point, {Value::Int32(-1), Value::Ref(label), Value::Null(), Value::Null()});
    g.root = g.AddClassObject(
        point, {Value::Int32(7), Value::Ref(label), Value::Ref(tagArray), Value::Ref(second)});
    return g;
}

TEST(NrbfWriter, WritesThePublishedLayoutByteForByte) {
    StreamBytes expected;
    // Ids run in the order things are first met: root 1, library 2, label 3, tags 4 and the second
    // point 5. The library shares this numbering with the objects.
    expected.Header(1);
    expected.Record(RecordType::BinaryLibrary).I32(2).Str("Lib");
    expected.Record(RecordType::ClassWithMembersAndTypes).I32(1).Str("Point").I32(4);
    expected.Str("x").Str("label").Str("tags").Str("next");
    expected.Type(BinaryType::Primitive).Type(BinaryType::String);
    expected.Type(BinaryType::PrimitiveArray).Type(BinaryType::Class);
    // Only some member types carry extra information, and it follows the whole list of type codes:
    // Int32 for x, Int32 for the elements of tags, class name and library id for next. The string
    // member adds nothing here.
    expected.Type(PrimitiveType::Int32).Type(PrimitiveType::Int32).Str("Point").I32(2);
    expected.I32(2);                                                  // the class's library
    expected.I32(7);                                                  // x
    expected.Record(RecordType::BinaryObjectString).I32(3).Str("a");  // label, first use
    expected.Record(RecordType::MemberReference).I32(4);              // tags, deferred
    expected.Record(RecordType::MemberReference).I32(5);              // next, deferred
    // Deferred objects follow the root's complete record, in the order the root referred to them:
    // tags as 4, then next as 5.
    expected.Record(RecordType::ArraySinglePrimitive).I32(4).I32(2).Type(PrimitiveType::Int32);
    expected.I32(1).I32(2);
    // The first number is this object's own id, the second the id of the object that already
    // carried the class definition, so names and types are not repeated.
    expected.Record(RecordType::ClassWithId).I32(5).I32(1);  // second instance, same class
    expected.I32(-1);
    expected.Record(RecordType::MemberReference).I32(3);  // the repeated string
    // Two null members in a row stay two separate records; the runs merged in
    // CoalescesNullRunsByLength are array elements.
    expected.Record(RecordType::ObjectNull).Record(RecordType::ObjectNull);
    expected.End();

    std::string out, error;
    ASSERT_TRUE(WriteGraph(PointGraph(), out, &error)) << error;
    EXPECT_EQ(out, expected.bytes);
}

TEST(NrbfWriter, ReadsBackWhatItWrote) {
    std::string out;
    ASSERT_TRUE(WriteGraph(PointGraph(), out));
    const ReadResult r = ReadGraph(out);
    ASSERT_TRUE(r.graph) << r.error;
    const Graph& g = *r.graph;
    ASSERT_EQ(g.libraries, std::vector<std::string>{"Lib"});
    const Object& root = g.At(g.root);
    ASSERT_EQ(root.kind, ObjectKind::Class);
    EXPECT_EQ(g.ClassOf(root).name, "Point");
    EXPECT_EQ(g.ClassOf(root).members, PointGraph().classes[0].members);
    EXPECT_EQ(root.values[0].AsInt32(), 7);
    const Object& tags = g.At(root.values[2].GetObject());
    ASSERT_EQ(Graph::PrimitiveArrayLength(tags), 2u);
    EXPECT_EQ(Graph::Int32At(tags, 1), 2);
    const Object& second = g.At(root.values[3].GetObject());
    EXPECT_EQ(second.values[0].AsInt32(), -1);
    EXPECT_TRUE(second.values[2].IsNull());
    // The shared string is one object in the graph read back.
    EXPECT_EQ(root.values[1].GetObject(), second.values[1].GetObject());
    EXPECT_EQ(g.At(root.values[1].GetObject()).text, "a");
}

// The boundaries lie at 1, 2 and 256 nulls: a single null has its own record, 2 to 255 fit a
// one-byte count, and from 256 on the count takes four bytes.
TEST(NrbfWriter, CoalescesNullRunsByLength) {
    struct Case {
        size_t nulls;
        StreamBytes run;
    };
    const Case cases[] = {
        {1, StreamBytes().Record(RecordType::ObjectNull)},
        {2, StreamBytes().Record(RecordType::ObjectNullMultiple256).U8(2)},
        {255, StreamBytes().Record(RecordType::ObjectNullMultiple256).U8(255)},
        {256, StreamBytes().Record(RecordType::ObjectNullMultiple).I32(256)},
        {70000, StreamBytes().Record(RecordType::ObjectNullMultiple).I32(70000)},
    };
    for (const Case& c : cases) {
        Graph g;
        const ObjectIndex s = g.AddString("s");
        // Elements start out null, so replacing the first with a string leaves a run of exactly
        // c.nulls behind it, reaching to the end of the array.
        std::vector<Value> elements(c.nulls + 1);
        elements[0] = Value::Ref(s);
        g.root = g.AddArray(TypeInfo::AnyObject(), elements);
        std::string out;
        ASSERT_TRUE(WriteGraph(g, out));
        StreamBytes expected;
        expected.Header(1).Record(RecordType::ArraySingleObject).I32(1).I32(int32_t(c.nulls + 1));
        expected.Record(RecordType::BinaryObjectString).I32(2).Str("s");
        expected.bytes += c.run.bytes;
        expected.End();
        EXPECT_EQ(out, expected.bytes) << c.nulls << " nulls";
        ReadLimits roomy;  // a long null run costs more memory than its few bytes allow
        roomy.memoryBase = size_t{16} << 20;
        const ReadResult r = ReadGraph(out, roomy);
        ASSERT_TRUE(r.graph) << r.error;
        const std::vector<Value>& back = r.graph->At(r.graph->root).values;
        ASSERT_EQ(back.size(), elements.size());
        EXPECT_EQ(r.graph->At(back[0].GetObject()).text, "s");
        EXPECT_EQ(size_t(std::count(back.begin(), back.end(), Value::Null())), c.nulls);
    }
}

TEST(NrbfWriter, WritesClassArraysAsDotNetDoes) {
    // A T[] member is declared as the class "T[]" and the array is a single-dimension
    // binary array of class elements.
    Graph g;
    const int32_t lib = g.AddLibrary("Lib");
    // With no members, the class definition is written with a count of 0 and goes straight on to
    // its library id.
    const uint32_t item = g.AddClass({"Item", lib, {}, true});
    const ObjectIndex one = g.AddClassObject(item, {});
    g.root = g.AddArray(TypeInfo::Class("Item", lib), {Value::Ref(one), Value::Null()});
    std::string out;
    ASSERT_TRUE(WriteGraph(g, out));
    StreamBytes expected;
    expected.Header(1).Record(RecordType::BinaryLibrary).I32(2).Str("Lib");
    // After the array's id 1 come the shape byte 0, the rank 1 and the length 2, then the element
    // type with its class name and library id.
    expected.Record(RecordType::BinaryArray).I32(1).U8(0).I32(1).I32(2);
    expected.Type(BinaryType::Class).Str("Item").I32(2);
    // Class elements are deferred like class members: the array holds a reference to id 3, and the
    // object itself follows once the array is complete.
    expected.Record(RecordType::MemberReference).I32(3).Record(RecordType::ObjectNull);
    expected.Record(RecordType::ClassWithMembersAndTypes).I32(3).Str("Item").I32(0).I32(2);
    expected.End();
    EXPECT_EQ(out, expected.bytes);
}

TEST(NrbfWriter, ReplacesMalformedUtf8) {
    Graph g;
    // The literal is split because a hex escape takes in every hex digit after it, so the b would
    // become part of the escape. ED A0 80 would encode a surrogate, which UTF-8 forbids; each of
    // its three bytes is replaced on its own, giving one replacement character after a and three
    // after b.
    g.root = g.AddString(std::string("a\xff") + "b\xed\xa0\x80");
    std::string out;
    ASSERT_TRUE(WriteGraph(g, out));
    const ReadResult r = ReadGraph(out);
    ASSERT_TRUE(r.graph) << r.error;
    EXPECT_EQ(r.graph->At(r.graph->root).text,
              "a\xef\xbf\xbd"
              "b\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
}

// Each mutation starts from a fresh PointGraph and breaks one thing, such as three values for a
// class of four members, or index 999 in a graph of four objects.
TEST(NrbfWriter, RefusesGraphsItCannotWrite) {
    struct Case {
        const char* name;
        void (*mutate)(Graph&);
    };
    const Case cases[] = {
        {"member count", [](Graph& g) { g.objects[g.root].values.pop_back(); }},
        {"primitive type mismatch",
         [](Graph& g) { g.objects[g.root].values[0] = Value::Single(1.0f); }},
        {"string member holding an array",
         [](Graph& g) { g.objects[g.root].values[1] = g.objects[g.root].values[2]; }},
        {"object index out of range",
         [](Graph& g) { g.objects[g.root].values[3] = Value::Ref(999); }},
        {"root out of range", [](Graph& g) { g.root = 999; }},
        {"unsupported primitive",
         [](Graph& g) { g.classes[0].members[0].type.primitive = PrimitiveType::Decimal; }},
    };
    for (const Case& c : cases) {
        Graph g = PointGraph();
        c.mutate(g);
        // The output starts non-empty so that the last check proves a failed write clears it, and
        // does not merely leave it untouched.
        std::string out = "old", error;
        EXPECT_FALSE(WriteGraph(g, out, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
}

}  // namespace
}  // namespace dw::nrbf
