/*
 * Encodes a Graph as a stream of NRBF records. Write emits the header, then works through a queue
 * that starts with the root; writing an object adds the objects it refers to for the first time,
 * so objects that cannot be reached from the root are left out. Strings are the exception and are
 * written in place at their first use. Tables parallel to the graph's objects, libraries and
 * classes remember which ids have been handed out, and a graph that breaks the rules unwinds as a
 * WriteError to WriteGraph.
 */
#include "platform/nrbf/writer.h"

#include <limits>

#include "platform/nrbf/utf8.h"

namespace dw::nrbf {

namespace {

struct WriteError {
    std::string message;
};

class StreamWriter {
  public:
    // The tables match the graph's lists in length, so a graph index that has been range-checked
    // can be used on them directly. The graph and the output must outlive the writer.
    StreamWriter(const Graph& graph, std::string& out)
        : g_(graph),
          out_(out),
          objectIds_(graph.objects.size(), 0),
          libraryIds_(graph.libraries.size(), 0),
          classMetadata_(graph.classes.size(), 0) {}

    void Write() {
        out_.clear();
        out_.reserve(64 * g_.objects.size() + 256);
        // Has to come before IdFor, which uses the index without checking it.
        CheckObject(g_.root);
        const int32_t rootId = IdFor(g_.root);
        Byte(RecordType::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1);
        // Major version 1 and minor version 0, the only pair the reader accepts.
        Int32(1);
        Int32(0);
        queue_.push_back(g_.root);
        // Loops by position because WriteObject appends to the queue, which would invalidate
        // iterators. Queueing instead of recursing also keeps a long chain of objects from using
        // up the call stack.
        for (size_t next = 0; next < queue_.size(); ++next) WriteObject(queue_[next]);
        Byte(RecordType::MessageEnd);
    }

  private:
    const Graph& g_;
    std::string& out_;
    std::vector<int32_t> objectIds_;      // 0 until an object has its id
    std::vector<int32_t> libraryIds_;     // 0 until a library record is written
    std::vector<int32_t> classMetadata_;  // id of the object that carried the class record
    std::vector<ObjectIndex> queue_;
    // Objects and libraries draw from this one counter, so their ids never coincide.
    int32_t nextId_ = 1;

    [[noreturn]] static void Fail(std::string message) { throw WriteError{std::move(message)}; }

    void Byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void Byte(RecordType r) { Byte(static_cast<uint8_t>(r)); }
    void Int32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        const char bytes[4] = {static_cast<char>(u), static_cast<char>(u >> 8),
                               static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
        out_.append(bytes, 4);
    }
    // `size` must not exceed the 8 bytes of the buffer. The low byte goes first, matching Raw in
    // the reader.
    void Raw(uint64_t bits, int size) {
        char bytes[8];
        for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(bits >> (8 * i));
        out_.append(bytes, static_cast<size_t>(size));
    }
    void Length(size_t n) {
        if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max())) Fail("length too large");
        Int32(static_cast<int32_t>(n));
    }
    // Malformed text is repaired instead of rejected. The inner call gets well-formed text, so the
    // recursion goes one level deep.
    void String(std::string_view text) {
        if (!IsValidUtf8(text)) {
            String(SanitizeUtf8(text));
            return;
        }
        if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            Fail("string too long");
        }
        auto n = static_cast<uint32_t>(text.size());
        // 300 becomes AC 02: the low seven bits, 0x2C, with the high bit set because more follows,
        // and then 2. Testing at the end of the loop makes an empty text write its single zero
        // byte.
        do {
            uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            Byte(b);
        } while (n);
        out_.append(text);
    }

    void CheckObject(ObjectIndex index) const {
        if (index >= g_.objects.size()) Fail("reference to object index out of range");
    }
    static void CheckPrimitive(PrimitiveType type) {
        if (PrimitiveSize(type) == 0) {
            Fail("unsupported primitive type " + std::string(PrimitiveTypeName(type)));
        }
    }

    int32_t IdFor(ObjectIndex index) {
        if (objectIds_[index] == 0) objectIds_[index] = nextId_++;
        return objectIds_[index];
    }

    // Writes the library record at the first use only. A negative index means the class belongs to
    // no library. As this emits a whole record, it must be called before the record that needs the
    // library is begun.
    void EnsureLibrary(int32_t library) {
        if (library < 0) return;
        if (static_cast<size_t>(library) >= g_.libraries.size()) Fail("library index out of range");
        if (libraryIds_[library] != 0) return;
        libraryIds_[library] = nextId_++;
        Byte(RecordType::BinaryLibrary);
        Int32(libraryIds_[library]);
        String(g_.libraries[library]);
    }

    // Must run before AdditionalInfo for the same type, which uses the library index unchecked and
    // expects the id to be assigned.
    void EnsureTypeLibraries(const TypeInfo& type) {
        if (type.type == BinaryType::Class) {
            if (type.library < 0) Fail("class type without a library: " + type.className);
            EnsureLibrary(type.library);
        }
    }

    void AdditionalInfo(const TypeInfo& type) {
        switch (type.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                CheckPrimitive(type.primitive);
                Byte(static_cast<uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                String(type.className);
                break;
            case BinaryType::Class:
                String(type.className);
                Int32(libraryIds_[type.library]);
                break;
            default:
                break;
        }
    }

    void WriteObject(ObjectIndex index) {
        const Object& o = g_.objects[index];
        const int32_t id = IdFor(index);
        switch (o.kind) {
            case ObjectKind::Class:
                WriteClass(o, id);
                break;
            case ObjectKind::String:
                Byte(RecordType::BinaryObjectString);
                Int32(id);
                String(o.text);
                break;
            case ObjectKind::PrimitiveArray: {
                CheckPrimitive(o.primitive);
                const size_t size = static_cast<size_t>(PrimitiveSize(o.primitive));
                // Ten bytes of a 4-byte type leave a remainder of 2 and fail, as the length field
                // counts whole elements.
                if (o.text.size() % size != 0) Fail("primitive array of partial elements");
                Byte(RecordType::ArraySinglePrimitive);
                Int32(id);
                Length(o.text.size() / size);
                Byte(static_cast<uint8_t>(o.primitive));
                out_.append(o.text);
                break;
            }
            case ObjectKind::Array:
                WriteArray(o, id);
                break;
        }
    }

    // Checks all members before writing, then emits either the full class description or a link to
    // an earlier one, followed by the values.
    void WriteClass(const Object& o, int32_t id) {
        if (o.info >= g_.classes.size()) Fail("class index out of range");
        const ClassInfo& c = g_.classes[o.info];
        if (o.values.size() != c.members.size()) Fail("member count differs from class " + c.name);
        for (size_t i = 0; i < c.members.size(); ++i) {
            const Value& v = o.values[i];
            // The index is checked first so that Conforms gets only references within the object
            // table.
            if (v.IsObject()) CheckObject(v.GetObject());
            const TypeInfo& declared = c.typed ? c.members[i].type : TypeInfo::AnyObject();
            if (!g_.Conforms(declared, v)) {
                Fail("value of " + c.name + "." + c.members[i].name + " does not fit its type");
            }
        }
        // The first object of a class carries the description; later ones name that object's id
        // and go straight to their values.
        if (classMetadata_[o.info] != 0) {
            Byte(RecordType::ClassWithId);
            Int32(id);
            Int32(classMetadata_[o.info]);
        } else {
            // Libraries have to be out before the class record's first byte, since no other record
            // may come between its names and types.
            EnsureLibrary(c.library);
            if (c.typed) {
                for (const MemberInfo& m : c.members) EnsureTypeLibraries(m.type);
            }
            const bool system = c.library < 0;
            if (c.typed) {
                Byte(system ? RecordType::SystemClassWithMembersAndTypes
                            : RecordType::ClassWithMembersAndTypes);
            } else {
                Byte(system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
            }
            Int32(id);
            String(c.name);
            Length(c.members.size());
            for (const MemberInfo& m : c.members) String(m.name);
            if (c.typed) {
                for (const MemberInfo& m : c.members) Byte(static_cast<uint8_t>(m.type.type));
                for (const MemberInfo& m : c.members) AdditionalInfo(m.type);
            }
            if (!system) Int32(libraryIds_[c.library]);
            classMetadata_[o.info] = id;
        }
        for (size_t i = 0; i < c.members.size(); ++i) {
            const Value& v = o.values[i];
            // A declared primitive needs no record type, because the class description already
            // tells the reader its size. The check above has ensured that the value fits the
            // declaration.
            if (c.typed && c.members[i].type.type == BinaryType::Primitive) {
                Raw(v.GetBits(), PrimitiveSize(v.GetPrimitiveType()));
            } else {
                WriteValue(v);
            }
        }
    }

    void WriteArray(const Object& o, int32_t id) {
        if (o.info >= g_.arrayTypes.size()) Fail("array type index out of range");
        const TypeInfo& element = g_.arrayTypes[o.info];
        if (element.type == BinaryType::Primitive) {
            Fail("an array of primitives is a primitive array");
        }
        for (const Value& v : o.values) {
            if (v.IsObject()) CheckObject(v.GetObject());
            if (!g_.Conforms(element, v)) Fail("array element does not fit the element type");
        }
        if (element.type == BinaryType::Object) {
            Byte(RecordType::ArraySingleObject);
            Int32(id);
            Length(o.values.size());
        } else if (element.type == BinaryType::String) {
            Byte(RecordType::ArraySingleString);
            Int32(id);
            Length(o.values.size());
        } else {
            // The general array record is needed only when the element type is neither Object nor
            // String; those have shorter records that imply it.
            EnsureTypeLibraries(element);
            Byte(RecordType::BinaryArray);
            Int32(id);
            Byte(static_cast<uint8_t>(BinaryArrayType::Single));
            Int32(1);
            Length(o.values.size());
            Byte(static_cast<uint8_t>(element.type));
            AdditionalInfo(element);
        }
        // Nulls are counted and written as one run when the next value or the end arrives. For
        // null, null, A, null this gives a run of two, A and a single null.
        size_t nulls = 0;
        for (const Value& v : o.values) {
            if (v.IsNull()) {
                ++nulls;
                continue;
            }
            WriteNulls(nulls);
            nulls = 0;
            WriteValue(v);
        }
        // Without this call, nulls at the end of the array would be missing and the reader would
        // look for more elements.
        WriteNulls(nulls);
    }

    // Picks the shortest form: one byte for a single null, two bytes for 2 to 255, five bytes from
    // 256 upwards.
    void WriteNulls(size_t count) {
        if (count == 0) return;
        if (count == 1) {
            Byte(RecordType::ObjectNull);
        } else if (count < 256) {
            Byte(RecordType::ObjectNullMultiple256);
            Byte(static_cast<uint8_t>(count));
        } else {
            Byte(RecordType::ObjectNullMultiple);
            Length(count);
        }
    }

    // A member or element value written as a record.
    void WriteValue(const Value& v) {
        switch (v.GetKind()) {
            case Value::Kind::Null:
                Byte(RecordType::ObjectNull);
                return;
            case Value::Kind::Primitive:
                CheckPrimitive(v.GetPrimitiveType());
                Byte(RecordType::MemberPrimitiveTyped);
                Byte(static_cast<uint8_t>(v.GetPrimitiveType()));
                Raw(v.GetBits(), PrimitiveSize(v.GetPrimitiveType()));
                return;
            case Value::Kind::Object:
                break;
        }
        const ObjectIndex index = v.GetObject();
        // An id may belong to an object that is still waiting in the queue, so this can be a
        // forward reference.
        if (objectIds_[index] != 0) {
            Byte(RecordType::MemberReference);
            Int32(objectIds_[index]);
            return;
        }
        const Object& o = g_.objects[index];
        // Writing a string in place nests no deeper, because a string refers to no other objects.
        if (o.kind == ObjectKind::String) {
            WriteObject(index);
            return;
        }
        // Assigning the id at the moment of queueing makes later references take the branch above.
        // Each object is thus queued once, and cycles come to an end.
        const int32_t id = IdFor(index);
        queue_.push_back(index);
        Byte(RecordType::MemberReference);
        Int32(id);
    }
};

}  // namespace

// On failure `out` is emptied, so a partly written stream is not left behind. `error` may be null
// and is left untouched on success.
bool WriteGraph(const Graph& graph, std::string& out, std::string* error) {
    try {
        StreamWriter(graph, out).Write();
        return true;
    } catch (const WriteError& e) {
        out.clear();
        if (error) *error = e.message;
        return false;
    }
}

}  // namespace dw::nrbf
