/*
 * Decodes a stream of NRBF records into a Graph in two phases. Read loops over the top-level
 * records, while ReadObject and ReadValueRecord call each other for records nested in members and
 * elements, appending to the graph's objects, classes and libraries as they go. During this phase
 * a reference holds the id found in the stream. After the end record, Resolve swaps those ids for
 * positions in the object table and checks the values against their declared types. The methods
 * share the read position, the id tables and the memory budget, and a fault they detect unwinds as
 * a ParseError to ReadGraph.
 */
#include "platform/nrbf/reader.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/nrbf/utf8.h"

namespace dw::nrbf {

namespace {

// Carries the text of a failure from Fail through the nested record calls to ReadGraph. It does
// not derive from std::exception, so a handler for that type would not catch it.
struct ParseError {
    std::string message;
};

// Rough heap cost of the structures the reader builds, charged before building them.
constexpr size_t kObjectCost = sizeof(Object) + 16;
// Two pairs per object leave room for the spare capacity that a growing ids_ vector can hold.
constexpr size_t kIdCost = 2 * sizeof(std::pair<int32_t, ObjectIndex>);
constexpr size_t kMapEntryCost = 64;

// Text of up to 15 bytes counts as free because common standard libraries keep it inside the
// std::string itself. Longer text costs its bytes plus the terminator, so 15 bytes cost 0 and 16
// cost 17.
size_t StringCost(size_t length) {
    return length > 15 ? length + 1 : 0;
}

class StreamReader {
  public:
    // The limits and the budget are held by reference and the input as a view, so all three must
    // outlive the reader.
    StreamReader(std::string_view input, const ReadLimits& limits, MemoryBudget& budget)
        : in_(input), limits_(limits), budget_(budget) {}

    // Good for one call per reader, since it moves the graph out and leaves the position at the
    // end of the input.
    Graph Read() {
        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            Fail("not a serialisation stream (no header record)");
        }
        // The root id is only kept here, because the object it names has not been read yet.
        // Resolve looks it up at the end.
        const int32_t rootId = I32();
        I32();  // header id: unused by object graphs
        const int32_t major = I32();
        const int32_t minor = I32();
        if (major != 1 || minor != 0) Fail("unsupported format version");
        // At this level only libraries, objects and the end record may appear. A null or a
        // reference has no member or element to belong to here, so it fails.
        for (;;) {
            const uint8_t rt = U8();
            if (rt == static_cast<uint8_t>(RecordType::MessageEnd)) break;
            if (rt == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
            } else if (IsObjectRecord(rt)) {
                ReadObject(static_cast<RecordType>(rt));
            } else {
                Fail("unexpected record type " + std::to_string(rt));
            }
        }
        if (pos_ != in_.size()) Fail("data after the end record");
        // This has to wait for the end record, because a reference may name an object that is
        // defined by a later record.
        Resolve(rootId);
        // g_ is a member, not a local, so without the explicit move the whole graph would be
        // copied.
        return std::move(g_);
    }

  private:
    std::string_view in_;
    size_t pos_ = 0;
    const ReadLimits& limits_;
    MemoryBudget& budget_;
    Graph g_;
    // Only full class records add an entry. A ClassWithId record must therefore name the object
    // that carried the class description, not another object that reused it.
    std::unordered_map<int32_t, uint32_t> metadata_;   // id of a class record -> class index
    std::unordered_map<int32_t, int32_t> libraryIds_;  // stream library id -> library index
    // One entry per object in creation order. Duplicate ids stay in here until Resolve looks for
    // them.
    std::vector<std::pair<int32_t, ObjectIndex>> ids_;
    // minId_ and maxId_ mean something only once ids_ has an entry.
    int32_t minId_ = 0;
    int32_t maxId_ = 0;
    // Counts records nested in members or elements; a top-level record is read at depth 0.
    int depth_ = 0;
    // Once set, Fail leaves out the byte position, which by then merely points at the end of the
    // input.
    bool resolving_ = false;

    [[noreturn]] void Fail(const std::string& what) const {
        if (resolving_) throw ParseError{what};
        throw ParseError{"byte " + std::to_string(pos_) + ": " + what};
    }

    void Charge(size_t bytes) {
        if (!budget_.Take(bytes)) Fail("the stream describes more data than its size allows");
    }

    // Subtracting from the input size cannot wrap, as pos_ never passes the end, whereas pos_ + n
    // could overflow for a large n.
    void Need(size_t n) const {
        if (in_.size() - pos_ < n) Fail("truncated");
    }

    uint8_t U8() {
        Need(1);
        return static_cast<uint8_t>(in_[pos_++]);
    }

    // Assembles a little-endian value of at most 8 bytes, zero-extended to 64 bits. The bytes 2C
    // 01 00 00 give 0x2C + (0x01 << 8) = 300.
    uint64_t Raw(int size) {
        Need(static_cast<size_t>(size));
        uint64_t v = 0;
        for (int i = 0; i < size; ++i) {
            v |= static_cast<uint64_t>(static_cast<uint8_t>(in_[pos_ + i])) << (8 * i);
        }
        pos_ += static_cast<size_t>(size);
        return v;
    }

    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Raw(4))); }

    // A non-negative count no larger than `max`.
    size_t Count(size_t max, const char* what) {
        const int32_t v = I32();
        if (v < 0) Fail(std::string("negative ") + what);
        if (static_cast<size_t>(v) > max) Fail(std::string(what) + " over the limit");
        return static_cast<size_t>(v);
    }

    // The length prefix holds 7 bits per byte, lowest group first, with the high bit set while
    // more follow. AC 02 gives 44 + (2 << 7) = 300. The length counts bytes, not characters.
    std::string String() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t b = U8();
            // The fifth byte may add only three bits, which caps the length at 2^31 - 1. The test
            // also rejects a continuation bit here, so the loop ends after five bytes at the
            // latest.
            if (shift == 28 && b > 0x07) Fail("string length out of range");
            length |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > limits_.maxStringBytes) Fail("string over the length limit");
        Need(length);
        const std::string_view text = in_.substr(pos_, length);
        if (!IsValidUtf8(text)) Fail("string is not UTF-8");
        // The budget is charged before the copy is made, and pos_ moves only afterwards, so errors
        // up to here report the byte where the text starts.
        Charge(StringCost(length));
        pos_ += length;
        return std::string(text);
    }

    // Keep the ranges in step with the cases of ReadObject. A code that passes here without a case
    // there ends in that switch's default branch and fails.
    static bool IsObjectRecord(uint8_t rt) {
        return (rt >= 1 && rt <= 7) || (rt >= 15 && rt <= 17);
    }

    // A size of 0 marks a code as unsupported, so a type returned from here takes at least one
    // byte per value.
    PrimitiveType ReadPrimitiveType() {
        const auto type = static_cast<PrimitiveType>(U8());
        if (PrimitiveSize(type) == 0) {
            Fail("unsupported primitive type " + std::to_string(static_cast<int>(type)));
        }
        return type;
    }

    // The single comparison relies on PrimitiveArray being the highest member type code.
    BinaryType ReadBinaryType() {
        const uint8_t b = U8();
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
            Fail("unknown member type " + std::to_string(b));
        }
        return static_cast<BinaryType>(b);
    }

    // Turns the stream's own library number into a position in g_.libraries. Unlike an object
    // reference, a library must be defined before the record that uses it.
    int32_t LibraryIndex(int32_t streamId) {
        const auto it = libraryIds_.find(streamId);
        if (it == libraryIds_.end())
            Fail("library id " + std::to_string(streamId) + " not defined");
        return it->second;
    }

    void ReadLibrary() {
        const int32_t id = I32();
        std::string name = String();
        if (libraryIds_.count(id)) Fail("library id " + std::to_string(id) + " defined twice");
        Charge(kMapEntryCost + sizeof(std::string));
        // The size before the push_back below is the position the new name will get, so these two
        // lines must keep their order.
        libraryIds_.emplace(id, static_cast<int32_t>(g_.libraries.size()));
        g_.libraries.push_back(std::move(name));
    }

    // Additional type information that follows the member types of a class record or the
    // element type of a binary array.
    void ReadAdditionalInfo(TypeInfo& type) {
        // Types outside these cases, such as String and Object, have no further bytes in the
        // stream, so nothing is consumed for them.
        switch (type.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = ReadPrimitiveType();
                break;
            case BinaryType::SystemClass:
                type.className = String();
                break;
            case BinaryType::Class:
                type.className = String();
                type.library = LibraryIndex(I32());
                break;
            default:
                break;
        }
    }

    // Appends an empty object and records its id. Callers hold on to the returned index and look
    // the object up again after nested reads, because those append to g_.objects too. A repeated
    // id is accepted here and reported by Resolve.
    ObjectIndex NewObject(int32_t id, ObjectKind kind) {
        if (id == 0) Fail("object id 0");
        if (g_.objects.size() >= limits_.maxObjects) Fail("more objects than the limit");
        Charge(kObjectCost + kIdCost);
        const auto index = static_cast<ObjectIndex>(g_.objects.size());
        Object& o = g_.objects.emplace_back();
        o.kind = kind;
        o.id = id;
        // The test for an empty list lets the first id set both bounds, whatever the initial zeros
        // would say, for example when all ids are negative.
        if (ids_.empty() || id < minId_) minId_ = id;
        if (ids_.empty() || id > maxId_) maxId_ = id;
        ids_.emplace_back(id, index);
        return index;
    }

    // Reads the record of one referenceable object; returns its id.
    int32_t ReadObject(RecordType rt) {
        switch (rt) {
            case RecordType::ClassWithId: {
                const int32_t id = I32();
                const int32_t metadataId = I32();
                const auto it = metadata_.find(metadataId);
                if (it == metadata_.end()) {
                    Fail("class record " + std::to_string(metadataId) + " not defined");
                }
                // The record carries no names or types of its own, so the members are read by the
                // layout of the earlier class.
                ReadClassMembers(id, it->second);
                return id;
            }
            case RecordType::SystemClassWithMembers:
                return ReadClassRecord(false, false);
            case RecordType::ClassWithMembers:
                return ReadClassRecord(false, true);
            case RecordType::SystemClassWithMembersAndTypes:
                return ReadClassRecord(true, false);
            case RecordType::ClassWithMembersAndTypes:
                return ReadClassRecord(true, true);
            case RecordType::BinaryObjectString: {
                const int32_t id = I32();
                std::string text = String();
                const ObjectIndex index = NewObject(id, ObjectKind::String);
                g_.objects[index].text = std::move(text);
                return id;
            }
            case RecordType::ArraySinglePrimitive: {
                const int32_t id = I32();
                const size_t length = Count(limits_.maxArrayLength, "array length");
                const PrimitiveType type = ReadPrimitiveType();
                ReadPrimitiveElements(id, length, type);
                return id;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const int32_t id = I32();
                const size_t length = Count(limits_.maxArrayLength, "array length");
                // These two records state no element type in the stream; the record type alone
                // implies it.
                TypeInfo element = rt == RecordType::ArraySingleObject ? TypeInfo::AnyObject()
                                                                       : TypeInfo::String();
                ReadElements(id, length, std::move(element));
                return id;
            }
            case RecordType::BinaryArray:
                return ReadBinaryArray();
            default:
                Fail("unexpected record type " + std::to_string(static_cast<int>(rt)));
        }
    }

    // Reads a class description and then the first object that uses it. `typed` and `withLibrary`
    // say which optional parts the record has, and the parts must be consumed in exactly this
    // order: names, type codes, additional information, library id.
    int32_t ReadClassRecord(bool typed, bool withLibrary) {
        const int32_t id = I32();
        ClassInfo c;
        c.typed = typed;
        c.name = String();
        const size_t count = Count(limits_.maxMembers, "member count");
        // An empty name still takes one length byte, so 1000 typed members need at least 2000 more
        // bytes. Checking this first keeps a short stream from causing a large resize.
        Need(count * (typed ? 2 : 1));  // every member has a name (and a type byte)
        Charge(sizeof(ClassInfo) + count * sizeof(MemberInfo) + kMapEntryCost);
        c.members.resize(count);
        for (MemberInfo& m : c.members) m.name = String();
        if (typed) {
            // The stream groups all type codes before the first piece of additional information,
            // hence two loops instead of one.
            for (MemberInfo& m : c.members) m.type.type = ReadBinaryType();
            for (MemberInfo& m : c.members) ReadAdditionalInfo(m.type);
        }
        if (withLibrary) c.library = LibraryIndex(I32());
        // Finds only a clash between two class records. A clash with another kind of object comes
        // to light in Resolve.
        if (metadata_.count(id)) Fail("object id " + std::to_string(id) + " defined twice");
        const auto classIndex = static_cast<uint32_t>(g_.classes.size());
        g_.classes.push_back(std::move(c));
        // The class is registered before its members are read, so that an object nested in them
        // can already refer to this id for its layout.
        metadata_.emplace(id, classIndex);
        ReadClassMembers(id, classIndex);
        return id;
    }

    // The object is created before its members are read, so it gets a lower index than the objects
    // nested in it.
    void ReadClassMembers(int32_t id, uint32_t classIndex) {
        const ObjectIndex index = NewObject(id, ObjectKind::Class);
        g_.objects[index].info = classIndex;
        const size_t count = g_.classes[classIndex].members.size();
        Charge(count * sizeof(Value));
        g_.objects[index].values.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            // Nested records may add classes, so the member's type is looked up afresh.
            const ClassInfo& c = g_.classes[classIndex];
            Value v;
            // A member declared as primitive is stored as bare bytes without a record type in
            // front, so the declared type decides how many bytes to take. Other members, and all
            // members of an untyped class, are full records.
            if (c.typed && c.members[i].type.type == BinaryType::Primitive) {
                v = ReadPrimitive(c.members[i].type.primitive);
            } else {
                // Only fills the parameter; with `inArray` false a null run fails before it could
                // set a count.
                size_t nulls = 0;
                v = ReadValueRecord(false, nulls);
            }
            g_.objects[index].values.push_back(v);
        }
    }

    Value ReadPrimitive(PrimitiveType type) {
        const uint64_t bits = Raw(PrimitiveSize(type));
        if (type == PrimitiveType::Boolean && bits > 1) Fail("Boolean value other than 0 or 1");
        return Value::Primitive(type, bits);
    }

    // A member or element written as a record. In arrays a null-run record sets `nulls` to
    // its count (and gives Null).
    Value ReadValueRecord(bool inArray, size_t& nulls) {
        // A library record may come before the actual value. It is stored and the loop goes on to
        // the next record, until one yields a value.
        for (;;) {
            const uint8_t rt = U8();
            switch (static_cast<RecordType>(rt)) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case RecordType::ObjectNull:
                    return Value::Null();
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!inArray) Fail("null run outside an array");
                    const size_t n = rt == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)
                                         ? U8()
                                         : Count(limits_.maxArrayLength, "null count");
                    // With a count of 0 the caller could not tell the run from a single null and
                    // would add an element.
                    if (n == 0) Fail("empty null run");
                    nulls = n;
                    return Value::Null();
                }
                case RecordType::MemberReference:
                    // Holds the stream id for now, not an index. The cast to unsigned is undone in
                    // Resolve, so negative ids survive the round trip.
                    return Value::Ref(static_cast<uint32_t>(I32()));
                case RecordType::MemberPrimitiveTyped:
                    return ReadPrimitive(ReadPrimitiveType());
                default:
                    break;
            }
            if (!IsObjectRecord(rt)) Fail("unexpected record type " + std::to_string(rt));
            // ReadObject and this method call each other, so the limit bounds the use of the call
            // stack. With maxDepth at 64, the 65th nested level fails.
            if (++depth_ > limits_.maxDepth) Fail("records nested too deep");
            const int32_t id = ReadObject(static_cast<RecordType>(rt));
            --depth_;
            // A nested object is stored by its id just like an explicit reference, so Resolve can
            // treat both alike.
            return Value::Ref(static_cast<uint32_t>(id));
        }
    }

    // Keeps the elements as one block of raw stream bytes in `text` instead of one Value each.
    // Three 4-byte elements become 12 bytes.
    void ReadPrimitiveElements(int32_t id, size_t length, PrimitiveType type) {
        const size_t bytes = length * static_cast<size_t>(PrimitiveSize(type));
        Need(bytes);
        Charge(StringCost(bytes));
        const ObjectIndex index = NewObject(id, ObjectKind::PrimitiveArray);
        // Holding a reference is fine in this method because no further object is created before
        // it returns.
        Object& o = g_.objects[index];
        o.primitive = type;
        o.text.assign(in_.substr(pos_, bytes));
        if (type == PrimitiveType::Boolean) {
            for (char c : o.text) {
                if (static_cast<uint8_t>(c) > 1) Fail("Boolean value other than 0 or 1");
            }
        }
        pos_ += bytes;
    }

    void ReadElements(int32_t id, size_t length, TypeInfo element) {
        // The full length is charged up front. The bytes left cannot bound it, because a null run
        // describes many elements in a few bytes.
        Charge(sizeof(TypeInfo) * 2 + length * sizeof(Value));
        const ObjectIndex index = NewObject(id, ObjectKind::Array);
        g_.objects[index].info = static_cast<uint32_t>(g_.arrayTypes.size());
        g_.arrayTypes.push_back(std::move(element));
        g_.objects[index].values.reserve(length);
        size_t filled = 0;
        while (filled < length) {
            size_t nulls = 0;
            const Value v = ReadValueRecord(true, nulls);
            if (nulls > 0) {
                // With length 10 and 7 elements filled, a run of 3 fits and a run of 4 fails. The
                // subtraction cannot wrap, since the loop runs only while filled is below length.
                if (nulls > length - filled) Fail("null run past the end of the array");
                // Relies on a default-constructed Value being null.
                g_.objects[index].values.resize(filled + nulls);
                filled += nulls;
            } else {
                g_.objects[index].values.push_back(v);
                ++filled;
            }
        }
    }

    // Single and jagged arrays are laid out alike, so the shape is checked but not kept. Primitive
    // elements have no record types between them and go the packed way, which makes the result a
    // PrimitiveArray object.
    int32_t ReadBinaryArray() {
        const int32_t id = I32();
        const uint8_t shape = U8();
        if (shape != static_cast<uint8_t>(BinaryArrayType::Single) &&
            shape != static_cast<uint8_t>(BinaryArrayType::Jagged)) {
            Fail("unsupported array shape " + std::to_string(shape));
        }
        if (I32() != 1) Fail("unsupported array rank");
        const size_t length = Count(limits_.maxArrayLength, "array length");
        TypeInfo element;
        element.type = ReadBinaryType();
        ReadAdditionalInfo(element);
        if (element.type == BinaryType::Primitive) {
            ReadPrimitiveElements(id, length, element.primitive);
        } else {
            ReadElements(id, length, std::move(element));
        }
        return id;
    }

    // Builds the id lookup, replaces the ids in all values, checks the types and finally finds the
    // root. The type checks must come after the replacement, as only then do references hold
    // object indices.
    void Resolve(int32_t rootId) {
        resolving_ = true;
        // Writers number objects from 1 upwards, so a table indexed by id is the usual case;
        // sparse or negative ids fall back to a sorted list.
        constexpr ObjectIndex kNone = ~ObjectIndex{0};
        std::vector<ObjectIndex> byId;
        // The bound keeps the table in proportion to the number of objects: with 100 objects, the
        // highest id may be 4 * 100 + 64 = 464.
        const bool dense =
            !ids_.empty() && minId_ >= 1 && static_cast<size_t>(maxId_) <= 4 * ids_.size() + 64;
        if (dense) {
            Charge(sizeof(ObjectIndex) * (static_cast<size_t>(maxId_) + 1));
            // One slot more than the highest id lets the id serve as the subscript; slot 0 stays
            // unused.
            byId.assign(static_cast<size_t>(maxId_) + 1, kNone);
            for (const auto& [id, index] : ids_) {
                if (byId[static_cast<size_t>(id)] != kNone) {
                    Fail("object id " + std::to_string(id) + " defined twice");
                }
                byId[static_cast<size_t>(id)] = index;
            }
        } else {
            // Sorting puts equal ids next to each other for the duplicate check and prepares the
            // list for the binary search in `find`.
            std::sort(ids_.begin(), ids_.end());
            for (size_t i = 1; i < ids_.size(); ++i) {
                if (ids_[i].first == ids_[i - 1].first) {
                    Fail("object id " + std::to_string(ids_[i].first) + " defined twice");
                }
            }
        }
        const auto find = [&](int32_t id) -> ObjectIndex {
            if (dense) {
                if (id >= 1 && id <= maxId_ && byId[static_cast<size_t>(id)] != kNone) {
                    return byId[static_cast<size_t>(id)];
                }
            } else {
                const auto it = std::lower_bound(ids_.begin(), ids_.end(), id,
                                                 [](const std::pair<int32_t, ObjectIndex>& p,
                                                    int32_t key) { return p.first < key; });
                if (it != ids_.end() && it->first == id) return it->second;
            }
            Fail("reference to object id " + std::to_string(id) + ", which is not defined");
        };
        // Must run exactly once, because a second pass would take the new indices for ids.
        for (Object& o : g_.objects) {
            for (Value& v : o.values) {
                if (v.IsObject()) v = Value::Ref(find(static_cast<int32_t>(v.GetObject())));
            }
        }
        for (const Object& o : g_.objects) {
            if (o.kind == ObjectKind::Class) {
                const ClassInfo& c = g_.classes[o.info];
                // An untyped class declares nothing its values could be checked against.
                if (!c.typed) continue;
                for (size_t i = 0; i < o.values.size(); ++i) {
                    if (!g_.Conforms(c.members[i].type, o.values[i])) {
                        Fail("member " + c.members[i].name + " of " + c.name + " (object " +
                             std::to_string(o.id) + ") holds a value of another type than " +
                             std::string(BinaryTypeName(c.members[i].type.type)));
                    }
                }
            } else if (o.kind == ObjectKind::Array) {
                const TypeInfo& element = g_.arrayTypes[o.info];
                for (const Value& v : o.values) {
                    if (!g_.Conforms(element, v)) {
                        Fail("an element of array " + std::to_string(o.id) +
                             " does not fit its element type");
                    }
                }
            }
        }
        g_.root = find(rootId);
    }
};

}  // namespace

// A budget passed in keeps what was charged to it even when reading fails. Without one, the limit
// follows the input size: by default, 1000 bytes allow 10 * 1000 + 786432 = 796432. Exceptions
// other than ParseError, such as std::bad_alloc, reach the caller.
ReadResult ReadGraph(std::string_view bytes, const ReadLimits& limits, MemoryBudget* budget) {
    MemoryBudget own(limits.MemoryFor(bytes.size()));
    ReadResult result;
    try {
        result.graph = StreamReader(bytes, limits, budget ? *budget : own).Read();
    } catch (const ParseError& e) {
        result.graph.reset();
        result.error = e.message;
    }
    return result;
}

}  // namespace dw::nrbf
