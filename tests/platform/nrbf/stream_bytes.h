/*
 * Appends type and record codes, little-endian integers and length-prefixed strings to one growing
 * buffer; the methods return the builder, so a whole record reads as one chain. Bytes land in call
 * order, and nothing checks that they form a valid stream.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/nrbf/nrbf_types.h"

namespace dw::nrbf::testing {

// Builds a stream byte by byte, so that tests spell out the layout they expect.
class StreamBytes {
  public:
    StreamBytes& U8(uint8_t b) {
        bytes.push_back(static_cast<char>(b));
        return *this;
    }
    StreamBytes& Record(RecordType r) { return U8(static_cast<uint8_t>(r)); }
    StreamBytes& Type(BinaryType t) { return U8(static_cast<uint8_t>(t)); }
    StreamBytes& Type(PrimitiveType t) { return U8(static_cast<uint8_t>(t)); }
    StreamBytes& I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    StreamBytes& F32(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return I32(static_cast<int32_t>(u));
    }
    // A length-prefixed string.
    StreamBytes& Str(std::string_view s) {
        // The length goes out in groups of seven bits, low group first, with the top bit set while
        // more follow: 300 becomes AC 02, and an empty string still writes one zero byte.
        auto n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            U8(b);
        } while (n);
        bytes.append(s);
        return *this;
    }
    StreamBytes& Header(int32_t rootId) {
        return Record(RecordType::SerializedStreamHeader).I32(rootId).I32(-1).I32(1).I32(0);
    }
    StreamBytes& End() { return Record(RecordType::MessageEnd); }

    std::string bytes;
};

}  // namespace dw::nrbf::testing
