#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/nrbf_types.h"

namespace dw::nrbf {

using ObjectIndex = uint32_t;

// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    int32_t library = -1;                           // Class: index into Graph::libraries

    static TypeInfo Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, -1}; }
    static TypeInfo PrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, -1};
    }
    static TypeInfo String() { return {BinaryType::String, PrimitiveType::None, {}, -1}; }
    static TypeInfo AnyObject() { return {BinaryType::Object, PrimitiveType::None, {}, -1}; }
    static TypeInfo SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), -1};
    }
    static TypeInfo Class(std::string name, int32_t library) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), library};
    }

    bool operator==(const TypeInfo&) const = default;
};

struct MemberInfo {
    std::string name;
    TypeInfo type;

    bool operator==(const MemberInfo&) const = default;
};

// A class as the stream describes it: its full name, the library that defines it, and its
// members in stream order.
struct ClassInfo {
    std::string name;
    int32_t library = -1;  // index into Graph::libraries; -1 for the runtime's core library
    std::vector<MemberInfo> members;
    // Members carry their declared types (the "...WithMembersAndTypes" records). Without types
    // every member is read and written as a record, primitives as typed primitive records.
    bool typed = true;

    bool operator==(const ClassInfo&) const = default;
};

// One member value or array element: null, a primitive, or a reference to an object of the
// graph. Primitive values keep their little-endian bit pattern, so a float NaN keeps its
// payload through a round trip.
class Value {
  public:
    enum class Kind : uint8_t { Null, Primitive, Object };

    constexpr Value() = default;
    static constexpr Value Null() { return Value(); }
    static constexpr Value Primitive(PrimitiveType type, uint64_t bits) {
        Value v;
        v.kind_ = Kind::Primitive;
        v.primitive_ = type;
        v.bits_ = bits;
        return v;
    }
    static constexpr Value Boolean(bool b) { return Primitive(PrimitiveType::Boolean, b ? 1 : 0); }
    static constexpr Value Int32(int32_t i) {
        return Primitive(PrimitiveType::Int32, static_cast<uint32_t>(i));
    }
    static Value Single(float f) {
        uint32_t raw;
        std::memcpy(&raw, &f, sizeof raw);
        return Primitive(PrimitiveType::Single, raw);
    }
    static constexpr Value Ref(ObjectIndex index) {
        Value v;
        v.kind_ = Kind::Object;
        v.object_ = index;
        return v;
    }

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool IsPrimitive(PrimitiveType type) const {
        return kind_ == Kind::Primitive && primitive_ == type;
    }
    PrimitiveType GetPrimitiveType() const { return primitive_; }
    ObjectIndex GetObject() const { return object_; }
    uint64_t GetBits() const { return bits_; }

    bool AsBoolean() const { return bits_ != 0; }
    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits_)); }
    float AsSingle() const {
        const uint32_t raw = static_cast<uint32_t>(bits_);
        float f;
        std::memcpy(&f, &raw, sizeof f);
        return f;
    }

    bool operator==(const Value&) const = default;

  private:
    Kind kind_ = Kind::Null;
    PrimitiveType primitive_ = PrimitiveType::None;
    ObjectIndex object_ = 0;
    uint64_t bits_ = 0;
};

enum class ObjectKind : uint8_t {
    Class,           // an instance of classes[info]; values are its members in member order
    String,          // text holds UTF-8
    PrimitiveArray,  // elements of type `primitive`, packed little-endian in text
    Array,           // values are the elements, declared as arrayTypes[info]
};

struct Object {
    ObjectKind kind = ObjectKind::Class;
    PrimitiveType primitive = PrimitiveType::None;
    uint32_t info = 0;
    int32_t id = 0;  // the object's id in the stream it was read from; 0 for a built object
    std::string text;
    std::vector<Value> values;
};

// An object graph of the format: libraries, classes, objects and the root. The reader builds
// one from bytes; code that writes a stream builds one with the Add functions. Objects live in
// a deque so that a growing graph never holds two copies of its table.
class Graph {
  public:
    std::vector<std::string> libraries;
    std::vector<ClassInfo> classes;
    std::vector<TypeInfo> arrayTypes;
    std::deque<Object> objects;
    ObjectIndex root = 0;

    // The index of the library with this name, added when new.
    int32_t AddLibrary(std::string_view name);
    uint32_t AddClass(ClassInfo info);
    ObjectIndex AddClassObject(uint32_t classIndex, std::vector<Value> members);
    ObjectIndex AddString(std::string text);
    ObjectIndex AddPrimitiveArray(PrimitiveType type, std::string packed);
    ObjectIndex AddSingleArray(std::span<const float> values);
    ObjectIndex AddInt32Array(std::span<const int32_t> values);
    ObjectIndex AddArray(TypeInfo elementType, std::vector<Value> elements);

    const Object& At(ObjectIndex index) const { return objects[index]; }
    const ClassInfo& ClassOf(const Object& object) const { return classes[object.info]; }
    const TypeInfo& ElementTypeOf(const Object& object) const { return arrayTypes[object.info]; }

    // Elements of a primitive array, and one element read as Int32 or Single (the caller
    // checks the array's type and the bounds).
    static size_t PrimitiveArrayLength(const Object& array);
    static int32_t Int32At(const Object& array, size_t i);
    static float SingleAt(const Object& array, size_t i);

    // True when `value` may stand where `declared` is declared: a null for any reference type,
    // a primitive of exactly the declared type, a string for String, any object for the class
    // types (they also declare arrays and interfaces), an array of the declared kind for the array
    // types, anything for Object.
    bool Conforms(const TypeInfo& declared, const Value& value) const;
};

}  // namespace dw::nrbf
