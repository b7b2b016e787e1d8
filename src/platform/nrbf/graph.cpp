/*
 * Builds and queries an object graph whose parts refer to each other by index into the graph's
 * tables. The Add functions only append or reuse an entry, so indexes handed out earlier stay
 * valid. Primitive arrays are kept as packed bytes in `text`, written by Pack and read back
 * through Unpack32. Conforms follows a value's index to the object to compare it with a declared
 * type.
 */
#include "platform/nrbf/graph.h"

namespace dw::nrbf {

std::string_view PrimitiveTypeName(PrimitiveType type) {
    // Without a default case a compiler can warn when a new enumerator is not handled; a value
    // outside the enumerators falls through to "unknown".
    switch (type) {
        case PrimitiveType::None:
            return "None";
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    return "unknown";
}

std::string_view BinaryTypeName(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive:
            return "Primitive";
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass";
        case BinaryType::Class:
            return "Class";
        case BinaryType::ObjectArray:
            return "ObjectArray";
        case BinaryType::StringArray:
            return "StringArray";
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray";
    }
    return "unknown";
}

int32_t Graph::AddLibrary(std::string_view name) {
    // A linear search keeps each name once, so adding a known library returns its first index and
    // leaves the table alone.
    for (size_t i = 0; i < libraries.size(); ++i) {
        if (libraries[i] == name) return static_cast<int32_t>(i);
    }
    libraries.emplace_back(name);
    return static_cast<int32_t>(libraries.size() - 1);
}

uint32_t Graph::AddClass(ClassInfo info) {
    // Unlike libraries, classes are not compared: adding an equal ClassInfo twice gives two
    // indexes.
    classes.push_back(std::move(info));
    return static_cast<uint32_t>(classes.size() - 1);
}

// `classIndex` must come from this graph's class table, since ClassOf uses it directly. The
// members are stored as given, without a check of their number or types against the class.
ObjectIndex Graph::AddClassObject(uint32_t classIndex, std::vector<Value> members) {
    Object& o = objects.emplace_back();
    o.kind = ObjectKind::Class;
    o.info = classIndex;
    o.values = std::move(members);
    // The index is taken after the append, so the first object gets 0, which is also the default
    // root.
    return static_cast<ObjectIndex>(objects.size() - 1);
}

ObjectIndex Graph::AddString(std::string text) {
    Object& o = objects.emplace_back();
    o.kind = ObjectKind::String;
    o.text = std::move(text);
    return static_cast<ObjectIndex>(objects.size() - 1);
}

ObjectIndex Graph::AddPrimitiveArray(PrimitiveType type, std::string packed) {
    Object& o = objects.emplace_back();
    o.kind = ObjectKind::PrimitiveArray;
    o.primitive = type;
    // Stored as given: the caller supplies the elements already packed in little-endian order.
    o.text = std::move(packed);
    return static_cast<ObjectIndex>(objects.size() - 1);
}

namespace {
// Writes the low byte of each element first by shifting, so the bytes are the same whatever the
// host's byte order. 1.0f has the bits 0x3F800000 and becomes 00 00 80 3F. Copying the bits with
// memcpy keeps a NaN's payload.
template <class T>
std::string Pack(std::span<const T> values) {
    static_assert(sizeof(T) == 4);
    std::string out(values.size() * 4, '\0');
    for (size_t i = 0; i < values.size(); ++i) {
        uint32_t raw;
        std::memcpy(&raw, &values[i], 4);
        for (int b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<char>((raw >> (8 * b)) & 0xff);
    }
    return out;
}

// Reverses Pack for element i, reading bytes i * 4 to i * 4 + 3 without a bounds check. The cast
// to uint8_t comes first because a signed char such as 0x80 would otherwise widen with its upper
// bits set and spoil the higher bytes.
uint32_t Unpack32(const std::string& packed, size_t i) {
    uint32_t raw = 0;
    for (int b = 0; b < 4; ++b) {
        raw |= static_cast<uint32_t>(static_cast<uint8_t>(packed[i * 4 + b])) << (8 * b);
    }
    return raw;
}
}  // namespace

ObjectIndex Graph::AddSingleArray(std::span<const float> values) {
    return AddPrimitiveArray(PrimitiveType::Single, Pack(values));
}

ObjectIndex Graph::AddInt32Array(std::span<const int32_t> values) {
    return AddPrimitiveArray(PrimitiveType::Int32, Pack(values));
}

ObjectIndex Graph::AddArray(TypeInfo elementType, std::vector<Value> elements) {
    // Looks for an equal element type to share. With three types and no match the loop ends at 3,
    // and the push below puts the new type at exactly that index.
    uint32_t typeIndex = 0;
    while (typeIndex < arrayTypes.size() && !(arrayTypes[typeIndex] == elementType)) ++typeIndex;
    if (typeIndex == arrayTypes.size()) arrayTypes.push_back(std::move(elementType));
    Object& o = objects.emplace_back();
    o.kind = ObjectKind::Array;
    o.info = typeIndex;
    o.values = std::move(elements);
    return static_cast<ObjectIndex>(objects.size() - 1);
}

size_t Graph::PrimitiveArrayLength(const Object& array) {
    const int size = PrimitiveSize(array.primitive);
    // A type without a positive size gives length 0 instead of a division by zero. Bytes beyond
    // the last whole element are not counted: 10 bytes at size 4 make 2 elements.
    return size > 0 ? array.text.size() / static_cast<size_t>(size) : 0;
}

int32_t Graph::Int32At(const Object& array, size_t i) {
    return static_cast<int32_t>(Unpack32(array.text, i));
}

float Graph::SingleAt(const Object& array, size_t i) {
    const uint32_t raw = Unpack32(array.text, i);
    float f;
    std::memcpy(&f, &raw, sizeof f);
    return f;
}

bool Graph::Conforms(const TypeInfo& declared, const Value& value) const {
    // The order of these checks carries the rules. Primitive comes before the null test, so a null
    // is refused there; Object comes before the reference test, so it accepts primitives too.
    if (declared.type == BinaryType::Primitive) return value.IsPrimitive(declared.primitive);
    if (declared.type == BinaryType::Object) return true;
    if (value.IsNull()) return true;
    if (!value.IsObject()) return false;
    // Only object references get this far, and their index must lie within `objects`.
    const Object& o = objects[value.GetObject()];
    switch (declared.type) {
        case BinaryType::String:
            return o.kind == ObjectKind::String;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            // A class-typed member may hold an array (a field of type T[] is declared as the
            // class "T[]") or, through an interface type, a string.
            return true;
        case BinaryType::PrimitiveArray:
            return o.kind == ObjectKind::PrimitiveArray && o.primitive == declared.primitive;
        case BinaryType::ObjectArray:
            // The element type must be declared as Object itself: an array declared with a class
            // as its element type does not match.
            return o.kind == ObjectKind::Array && arrayTypes[o.info].type == BinaryType::Object;
        case BinaryType::StringArray:
            return o.kind == ObjectKind::Array && arrayTypes[o.info].type == BinaryType::String;
        // Primitive and Object have returned above, so this is reached only by a value outside the
        // enumerators.
        default:
            return false;
    }
}

}  // namespace dw::nrbf
