/*
 * Feeds hand-built byte streams to ReadGraph and checks the object graph or the error text that
 * comes back. StreamBytes appends one field after another, so a test can lay out exactly the bytes
 * it needs, sound or broken. ValidStream supplies one good stream, which the truncation,
 * byte-change and random tests then damage. The limit tests pass ReadLimits, and in one case a
 * MemoryBudget, to show where reading stops.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/nrbf/reader.h"
#include "platform/nrbf/writer.h"
#include "stream_bytes.h"

namespace dw::nrbf {
namespace {

using testing::StreamBytes;

TEST(NrbfReader, ReadsFormsOtherWritersUse) {
    StreamBytes s;
    // The header names object 1 as the root, which is the Box record that follows.
    s.Header(1);
    // Untyped system class: members are records, primitives as typed primitive records.
    s.Record(RecordType::SystemClassWithMembers).I32(1).Str("Box").I32(4);
    // Four names, so the next four values belong to them in this order: a typed Int16, a reference
    // to object 9, an inline class record and a string array.
    s.Str("n").Str("later").Str("inner").Str("names");
    // Low byte first, so 0xfe 0xff is 0xfffe, which is -2 as an Int16. The check on GetBits
    // expects 0xfffe, without the sign spread into higher bits.
    s.Record(RecordType::MemberPrimitiveTyped).Type(PrimitiveType::Int16).U8(0xfe).U8(0xff);
    s.Record(RecordType::MemberReference).I32(9);  // forward reference
    // An inline class record, its library record just before it.
    s.Record(RecordType::BinaryLibrary).I32(50).Str("Other");
    // Object 2 has one member, and the closing 50 ties the class to the library record just before
    // it.
    s.Record(RecordType::ClassWithMembers).I32(2).Str("Inner").I32(1).Str("flag").I32(50);
    s.Record(RecordType::MemberPrimitiveTyped).Type(PrimitiveType::Boolean).U8(1);
    // Array 3 has three elements: a new string with id 4, a null, and a reference back to string
    // 4.
    s.Record(RecordType::ArraySingleString).I32(3).I32(3);
    s.Record(RecordType::BinaryObjectString).I32(4).Str("é");
    s.Record(RecordType::ObjectNull);
    s.Record(RecordType::MemberReference).I32(4);
    // A jagged array of Int32 arrays, then a binary array of raw primitives.
    s.Record(RecordType::BinaryArray).I32(9).U8(1).I32(1).I32(2);
    // The element type of the outer array needs two parts: that its elements are primitive arrays,
    // and that those hold Int32.
    s.Type(BinaryType::PrimitiveArray).Type(PrimitiveType::Int32);
    s.Record(RecordType::MemberReference).I32(10).Record(RecordType::ObjectNull);
    // Shape 0 with rank 1 and length 2 is a plain one-dimensional array. Its elements follow as
    // bare numbers, with no record type in front of each.
    s.Record(RecordType::BinaryArray).I32(10).U8(0).I32(1).I32(2);
    s.Type(BinaryType::Primitive).Type(PrimitiveType::Int32).I32(5).I32(-6);
    s.End();

    const ReadResult r = ReadGraph(s.bytes);
    ASSERT_TRUE(r.graph) << r.error;
    const Graph& g = *r.graph;
    const Object& box = g.At(g.root);
    EXPECT_EQ(g.ClassOf(box).name, "Box");
    // The record gave member names without types, so each value had to bring its own type.
    EXPECT_FALSE(g.ClassOf(box).typed);
    ASSERT_EQ(box.values.size(), 4u);
    EXPECT_TRUE(box.values[0].IsPrimitive(PrimitiveType::Int16));
    EXPECT_EQ(box.values[0].GetBits(), 0xfffeu);

    const Object& jagged = g.At(box.values[1].GetObject());
    ASSERT_EQ(jagged.kind, ObjectKind::Array);
    EXPECT_EQ(g.ElementTypeOf(jagged), TypeInfo::PrimitiveArray(PrimitiveType::Int32));
    // Object 10 stands after the array that refers to it, so this works only if references are
    // resolved once the later records are known.
    const Object& ints = g.At(jagged.values[0].GetObject());
    ASSERT_EQ(Graph::PrimitiveArrayLength(ints), 2u);
    EXPECT_EQ(Graph::Int32At(ints, 1), -6);
    EXPECT_TRUE(jagged.values[1].IsNull());

    const Object& inner = g.At(box.values[2].GetObject());
    EXPECT_EQ(g.ClassOf(inner).name, "Inner");
    // The class holds a library id, and the name comes from the graph's table of libraries.
    EXPECT_EQ(g.libraries.at(g.ClassOf(inner).library), "Other");
    EXPECT_TRUE(inner.values[0].IsPrimitive(PrimitiveType::Boolean));
    EXPECT_TRUE(inner.values[0].AsBoolean());

    const Object& names = g.At(box.values[3].GetObject());
    ASSERT_EQ(names.values.size(), 3u);
    EXPECT_EQ(g.At(names.values[0].GetObject()).text, "é");
    EXPECT_TRUE(names.values[1].IsNull());
    // The first element defined the string and the third referred to it, so both must point at the
    // same object rather than at two equal copies.
    EXPECT_EQ(names.values[2], names.values[0]);
}

// A small valid stream with a class record, a string, a primitive array and a reference.
std::string ValidStream() {
    StreamBytes s;
    s.Header(1).Record(RecordType::BinaryLibrary).I32(2).Str("L");
    s.Record(RecordType::ClassWithMembersAndTypes).I32(1).Str("C").I32(3);
    s.Str("i").Str("s").Str("a");
    // Of these three member types, the primitive and the primitive array need a further type,
    // Int32 and Single, while the string needs none. That is why two types follow for three
    // members, and then the library id 2.
    s.Type(BinaryType::Primitive).Type(BinaryType::String).Type(BinaryType::PrimitiveArray);
    s.Type(PrimitiveType::Int32).Type(PrimitiveType::Single).I32(2);
    // The Int32 member was declared in the class record, so 42 stands as bare bytes. The string
    // member is a record of its own.
    s.I32(42).Record(RecordType::BinaryObjectString).I32(3).Str("text");
    // Refers to the array that comes next, so the stream also exercises a forward reference.
    s.Record(RecordType::MemberReference).I32(4);
    s.Record(RecordType::ArraySinglePrimitive).I32(4).I32(2).Type(PrimitiveType::Single);
    s.F32(1.5f).F32(-0.0f);
    s.End();
    return s.bytes;
}

TEST(NrbfReader, RejectsEveryTruncation) {
    const std::string valid = ValidStream();
    // The whole stream must read well first; otherwise the rejections below could have some other
    // cause than the missing bytes.
    ASSERT_TRUE(ReadGraph(valid).graph) << ReadGraph(valid).error;
    // Runs from the empty prefix to the one lacking just the last byte. The full stream is left
    // out because it is valid.
    for (size_t n = 0; n < valid.size(); ++n) {
        const ReadResult r = ReadGraph(std::string_view(valid).substr(0, n));
        EXPECT_FALSE(r.graph) << "prefix of " << n << " bytes";
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(NrbfReader, SurvivesEverySingleByteChange) {
    // Whatever one byte becomes, the reader gives a graph or an error; the sanitizers watch
    // for anything else.
    const std::string valid = ValidStream();
    const uint8_t replacements[] = {0x00, 0x01, 0x07, 0x0b, 0x7f, 0x80, 0xff};
    for (size_t i = 0; i < valid.size(); ++i) {
        for (uint8_t b : replacements) {
            // A fresh copy each time keeps the damage to one byte.
            std::string bytes = valid;
            bytes[i] = static_cast<char>(b);
            const ReadResult r = ReadGraph(bytes);
            // Exactly one of the two must hold: a graph without an error text, or an error text
            // without a graph. Some changes leave a readable stream, so the test does not demand a
            // failure.
            EXPECT_NE(r.graph.has_value(), !r.error.empty());
        }
    }
}

TEST(NrbfReader, NamesWhatIsWrongWithHostileStreams) {
    // The error field is a part of the expected message, not all of it, so the wording around it
    // may change without breaking the case.
    struct Case {
        const char* name;
        StreamBytes stream;
        const char* error;
    };
    // Gives a new stream on each call, since the builder's methods append to the stream they are
    // called on.
    const auto header = [] { return StreamBytes().Header(1); };
    // A string record without a header. Used alone it is a stream that lacks one, and elsewhere
    // its bytes are appended after a header.
    const auto str = [](int32_t id, const char* text) {
        return StreamBytes().Record(RecordType::BinaryObjectString).I32(id).Str(text);
    };
    std::vector<Case> cases;
    cases.push_back({"empty", StreamBytes(), "truncated"});
    cases.push_back({"no header", str(1, "x").End(), "no header"});
    // The last two numbers of the header are the major and minor version; 2 and 0 stand here where
    // the format has 1 and 0.
    cases.push_back(
        {"version",
         StreamBytes().Record(RecordType::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0),
         "version"});
    cases.push_back({"no end record",
                     header().Record(RecordType::BinaryObjectString).I32(1).Str("x"), "truncated"});
    {
        StreamBytes s = header();
        s.bytes += str(1, "x").bytes;
        // One byte more after the end record is enough to be refused.
        s.End().U8(0);
        cases.push_back({"trailing data", s, "after the end record"});
    }
    // 0x33 is 51, the number that the message gives.
    cases.push_back({"unknown record", header().U8(0x33).End(), "unexpected record type 51"});
    cases.push_back({"method call", header().U8(21).End(), "unexpected record type 21"});
    // A reference is accepted as a member or an element, but at the top level it defines nothing.
    cases.push_back({"reference at top level",
                     header().Record(RecordType::MemberReference).I32(1).End(),
                     "unexpected record type 9"});
    // The length is stored seven bits per byte, low bits first: 0x90 gives 16 and 0x4e gives 78
    // times 128, together 10000, far more than the bytes that follow.
    cases.push_back(
        {"string longer than the stream",
         header().Record(RecordType::BinaryObjectString).I32(1).U8(0x90).U8(0x4e).Str(""),
         "truncated"});
    // Four bytes of 0xff fill 28 bits, and 0x0f adds four more, so the length needs 32 bits and
    // would not fit a positive Int32.
    cases.push_back({"string length over 31 bits",
                     header()
                         .Record(RecordType::BinaryObjectString)
                         .I32(1)
                         .U8(0xff)
                         .U8(0xff)
                         .U8(0xff)
                         .U8(0xff)
                         .U8(0x0f),
                     "length out of range"});
    // These two bytes spell a slash in a longer form than needed, which UTF-8 forbids.
    cases.push_back({"bad UTF-8",
                     header().Record(RecordType::BinaryObjectString).I32(1).Str("\xc0\xaf").End(),
                     "not UTF-8"});
    cases.push_back({"negative array length",
                     header().Record(RecordType::ArraySingleObject).I32(1).I32(-1).End(),
                     "negative array length"});
    // The largest Int32. The expected message is about the limit and not about missing bytes, so
    // the count itself has to be checked before any element is read.
    cases.push_back({"array length over the limit",
                     header().Record(RecordType::ArraySingleObject).I32(1).I32(0x7fffffff).End(),
                     "over the limit"});
    // 1000 elements of 8 bytes each would need 8000 bytes, and the stream has almost none left.
    cases.push_back({"primitive array longer than the stream",
                     header()
                         .Record(RecordType::ArraySinglePrimitive)
                         .I32(1)
                         .I32(1000)
                         .Type(PrimitiveType::Int64)
                         .End(),
                     "truncated"});
    // A run of four nulls in an array of three would write beyond its last element.
    cases.push_back({"null run past the end",
                     header()
                         .Record(RecordType::ArraySingleObject)
                         .I32(1)
                         .I32(3)
                         .Record(RecordType::ObjectNullMultiple256)
                         .U8(4)
                         .End(),
                     "past the end"});
    // A run of zero fills no element, so it is refused instead of being skipped.
    cases.push_back({"empty null run",
                     header()
                         .Record(RecordType::ArraySingleObject)
                         .I32(1)
                         .I32(3)
                         .Record(RecordType::ObjectNullMultiple256)
                         .U8(0)
                         .End(),
                     "empty null run"});
    // A run stands for several elements in a row, which has no meaning for the members of a class.
    cases.push_back({"null run in a class",
                     header()
                         .Record(RecordType::SystemClassWithMembers)
                         .I32(1)
                         .Str("C")
                         .I32(1)
                         .Str("m")
                         .Record(RecordType::ObjectNullMultiple256)
                         .U8(2)
                         .End(),
                     "null run outside an array"});
    cases.push_back({"undefined reference",
                     header()
                         .Record(RecordType::ArraySingleObject)
                         .I32(1)
                         .I32(1)
                         .Record(RecordType::MemberReference)
                         .I32(77)
                         .End(),
                     "object id 77, which is not defined"});
    cases.push_back({"undefined root", str(1, "x").End(), "no header"});
    {
        // The header promises object 5 as the root, but the stream defines object 1.
        StreamBytes s = StreamBytes().Header(5);
        s.bytes += str(1, "x").bytes;
        cases.push_back({"root never defined", s.End(), "object id 5, which is not defined"});
    }
    {
        StreamBytes s = header();
        s.bytes += str(1, "x").bytes + str(1, "y").bytes;
        cases.push_back({"id defined twice", s.End(), "object id 1 defined twice"});
    }
    // The header and the record agree on the id here, so the refusal concerns the id 0 itself.
    cases.push_back(
        {"object id 0",
         StreamBytes().Header(0).Record(RecordType::BinaryObjectString).I32(0).Str("x").End(),
         "object id 0"});
    // This record borrows the member layout of an earlier class record by its id, 3, and no such
    // record came before.
    cases.push_back({"class id to no class record",
                     header().Record(RecordType::ClassWithId).I32(1).I32(3).End(),
                     "class record 3 not defined"});
    cases.push_back(
        {"undefined library",
         header().Record(RecordType::ClassWithMembers).I32(1).Str("C").I32(0).I32(8).End(),
         "library id 8 not defined"});
    cases.push_back({"library defined twice",
                     header()
                         .Record(RecordType::BinaryLibrary)
                         .I32(2)
                         .Str("a")
                         .Record(RecordType::BinaryLibrary)
                         .I32(2)
                         .Str("b")
                         .End(),
                     "library id 2 defined twice"});
    cases.push_back(
        {"negative member count",
         header().Record(RecordType::SystemClassWithMembers).I32(1).Str("C").I32(-3).End(),
         "negative member count"});
    // Each member name takes at least one length byte, so 9000 names cannot fit in what is left.
    cases.push_back(
        {"member count beyond the bytes",
         header().Record(RecordType::SystemClassWithMembers).I32(1).Str("C").I32(9000).End(),
         "truncated"});
    cases.push_back({"unknown member type",
                     header()
                         .Record(RecordType::SystemClassWithMembersAndTypes)
                         .I32(1)
                         .Str("C")
                         .I32(1)
                         .Str("m")
                         .U8(9)
                         .End(),
                     "unknown member type 9"});
    // Decimal has a type code in the format, 5, so the message calls it unsupported and not
    // unknown.
    cases.push_back({"decimal member",
                     header()
                         .Record(RecordType::SystemClassWithMembersAndTypes)
                         .I32(1)
                         .Str("C")
                         .I32(1)
                         .Str("m")
                         .Type(BinaryType::Primitive)
                         .Type(PrimitiveType::Decimal)
                         .End(),
                     "unsupported primitive type 5"});
    cases.push_back({"boolean 2",
                     header()
                         .Record(RecordType::SystemClassWithMembersAndTypes)
                         .I32(1)
                         .Str("C")
                         .I32(1)
                         .Str("m")
                         .Type(BinaryType::Primitive)
                         .Type(PrimitiveType::Boolean)
                         .U8(2)
                         .End(),
                     "Boolean value other than 0 or 1"});
    {
        StreamBytes s = header();
        s.Record(RecordType::SystemClassWithMembersAndTypes).I32(1).Str("C").I32(1).Str("m");
        // The member is declared as a string, but object 2 turns out to be an array further on.
        // The mismatch shows only when the reference is resolved, and the message still has to
        // name the member, class and object.
        s.Type(BinaryType::String).Record(RecordType::MemberReference).I32(2);
        s.Record(RecordType::ArraySinglePrimitive).I32(2).I32(0).Type(PrimitiveType::Int32).End();
        cases.push_back({"string member holding an array", s, "member m of C (object 1)"});
    }
    {
        StreamBytes s = header();
        s.Record(RecordType::SystemClassWithMembersAndTypes).I32(1).Str("C").I32(1).Str("m");
        s.Type(BinaryType::PrimitiveArray).Type(PrimitiveType::Int32);
        // The declared type promises an array of Int32, and a single Int32 is not accepted in its
        // place.
        s.Record(RecordType::MemberPrimitiveTyped).Type(PrimitiveType::Int32).I32(3).End();
        cases.push_back({"array member holding a primitive", s, "member m of C"});
    }
    // The array's record type fixes its elements as strings, so a number is refused even though it
    // brings its own valid type.
    cases.push_back({"string array holding a number",
                     header()
                         .Record(RecordType::ArraySingleString)
                         .I32(1)
                         .I32(1)
                         .Record(RecordType::MemberPrimitiveTyped)
                         .Type(PrimitiveType::Int32)
                         .I32(3)
                         .End(),
                     "does not fit its element type"});
    cases.push_back(
        {"rectangular array",
         header().Record(RecordType::BinaryArray).I32(1).U8(2).I32(2).I32(1).I32(1).End(),
         "unsupported array shape 2"});
    // Shape 0 means one dimension, so a rank of 2 contradicts it. The case above fails on the
    // shape, this one on the rank.
    cases.push_back({"rank 2", header().Record(RecordType::BinaryArray).I32(1).U8(0).I32(2).End(),
                     "unsupported array rank"});

    for (const Case& c : cases) {
        const ReadResult r = ReadGraph(c.stream.bytes);
        EXPECT_FALSE(r.graph) << c.name;
        EXPECT_NE(r.error.find(c.error), std::string::npos)
            << c.name << ": error was \"" << r.error << "\"";
    }
}

TEST(NrbfReader, ResolvesSparseAndNegativeIds) {
    // Ids far apart or below 1 take the sorted lookup instead of the table by id.
    StreamBytes s;
    s.Header(-7).Record(RecordType::ArraySingleObject).I32(-7).I32(2);
    s.Record(RecordType::MemberReference).I32(2'000'000'000);
    // The second element points back to the array that holds it, while the first points to an id
    // two billion away.
    s.Record(RecordType::MemberReference).I32(-7);
    s.Record(RecordType::BinaryObjectString).I32(2'000'000'000).Str("far");
    s.End();
    const ReadResult r = ReadGraph(s.bytes);
    ASSERT_TRUE(r.graph) << r.error;
    const Object& root = r.graph->At(r.graph->root);
    EXPECT_EQ(r.graph->At(root.values[0].GetObject()).text, "far");
    EXPECT_EQ(root.values[1].GetObject(), r.graph->root);  // a cycle is kept as it is

    StreamBytes twice;
    twice.Header(-1).Record(RecordType::BinaryObjectString).I32(-1).Str("a");
    twice.Record(RecordType::BinaryObjectString).I32(-1).Str("b").End();
    // Duplicate and undefined ids must be reported on this lookup path as well, not just for small
    // positive ids.
    EXPECT_NE(ReadGraph(twice.bytes).error.find("object id -1 defined twice"), std::string::npos);
    StreamBytes missing;
    missing.Header(-1).Record(RecordType::ArraySingleObject).I32(-1).I32(1);
    missing.Record(RecordType::MemberReference).I32(-2).End();
    EXPECT_NE(ReadGraph(missing.bytes).error.find("object id -2, which is not defined"),
              std::string::npos);
}

TEST(NrbfReader, EnforcesItsLimits) {
    // Nested inline arrays, each the only element of the one around it.
    const auto nested = [](int levels) {
        StreamBytes s;
        s.Header(1);
        // Each array has one element, and the next array stands in its place, so the depth grows
        // by one per round. The innermost element is a null.
        for (int i = 1; i <= levels; ++i) s.Record(RecordType::ArraySingleObject).I32(i).I32(1);
        s.Record(RecordType::ObjectNull);
        s.End();
        return s.bytes;
    };
    ReadLimits limits;
    limits.maxDepth = 8;
    // The outermost array does not count towards the depth: nine arrays are eight levels below the
    // root and pass with a limit of 8, while ten fail.
    EXPECT_TRUE(ReadGraph(nested(9), limits).graph);
    EXPECT_NE(ReadGraph(nested(10), limits).error.find("nested too deep"), std::string::npos);
    // The default depth holds against a stream that nests ten thousand levels.
    EXPECT_NE(ReadGraph(nested(10000)).error.find("nested too deep"), std::string::npos);

    // Starting from the defaults again keeps the small depth limit out of the next check.
    limits = ReadLimits();
    limits.maxObjects = 3;
    // The limit itself is still allowed: three objects pass and the fourth is refused.
    EXPECT_TRUE(ReadGraph(nested(3), limits).graph);
    EXPECT_NE(ReadGraph(nested(4), limits).error.find("more objects"), std::string::npos);

    limits = ReadLimits();
    limits.maxStringBytes = 4;
    StreamBytes s;
    // Five bytes against a limit of four.
    s.Header(1).Record(RecordType::BinaryObjectString).I32(1).Str("abcde").End();
    EXPECT_NE(ReadGraph(s.bytes, limits).error.find("length limit"), std::string::npos);
}

TEST(NrbfReader, ChargesNullRunsToTheMemoryBudget) {
    // A few bytes that describe a million null elements: cheap to state, costly to build.
    StreamBytes s;
    s.Header(1).Record(RecordType::ArraySingleObject).I32(1).I32(1'000'000);
    // One record fills all the elements, so the stream stays tiny while the graph needs a million
    // values.
    s.Record(RecordType::ObjectNullMultiple).I32(1'000'000).End();
    const ReadResult r = ReadGraph(s.bytes);
    EXPECT_FALSE(r.graph);
    EXPECT_NE(r.error.find("more data than its size allows"), std::string::npos) << r.error;

    ReadLimits generous;
    // 64 MiB, enough for a million values. Making the 64 a size_t lets the shift work in that type
    // instead of int.
    generous.memoryBase = size_t{64} << 20;
    const ReadResult ok = ReadGraph(s.bytes, generous);
    ASSERT_TRUE(ok.graph) << ok.error;
    EXPECT_EQ(ok.graph->At(ok.graph->root).values.size(), 1'000'000u);

    // A caller's budget is charged instead, and keeps what the graph used.
    MemoryBudget budget(generous.memoryBase);
    ASSERT_TRUE(ReadGraph(s.bytes, generous, &budget).graph);
    // The values alone take a million times the size of one, so a smaller figure would mean that
    // the null run was not charged in full.
    EXPECT_GT(budget.Used(), 1'000'000 * sizeof(Value));
}

TEST(NrbfReader, RandomStreamsNeverCrashIt) {
    // Random bytes behind a valid header, and random splices of a valid stream.
    std::mt19937 rng(1234);
    const std::string valid = ValidStream();
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        if (round % 2 == 0) {
            bytes = StreamBytes().Header(1).bytes;
            const size_t n = rng() % 64;
            // The format's record types end at 22, so bytes below 24 often begin a real record and
            // reach further into the reader than bytes from the full range would.
            for (size_t i = 0; i < n; ++i) bytes.push_back(static_cast<char>(rng() % 24));
        } else {
            bytes = valid;
            const size_t at = rng() % bytes.size();
            const size_t from = rng() % valid.size();
            // Copies up to 15 bytes of the valid stream into another place; substr stops at the
            // end when fewer remain. A length of 0 leaves the stream valid, so a graph is a proper
            // outcome here too.
            bytes.insert(at, valid.substr(from, rng() % 16));
        }
        const ReadResult r = ReadGraph(bytes);
        EXPECT_NE(r.graph.has_value(), !r.error.empty());
    }
}

}  // namespace
}  // namespace dw::nrbf
