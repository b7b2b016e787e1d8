/*
 * Checks and repairs UTF-8 text. Both public functions walk the text from the front and use
 * SequenceLength to measure each multi-byte sequence, and repair starts with a check so that good
 * text is simply copied.
 */
#include "platform/nrbf/utf8.h"

#include <cstdint>

namespace dw::nrbf {

namespace {
// Length of the well-formed sequence starting at text[i], or 0 if there is none.
size_t SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t b0 = byte(i);
    if (b0 < 0x80) return 1;
    size_t len;
    uint8_t lo = 0x80, hi = 0xbf;  // bounds of the second byte
    // The lead bytes C0 and C1 are left out because they could only encode values below 0x80,
    // which need one byte.
    if (b0 >= 0xc2 && b0 <= 0xdf) {
        len = 2;
    } else if (b0 >= 0xe0 && b0 <= 0xef) {
        len = 3;
        if (b0 == 0xe0) lo = 0xa0;  // overlong
        if (b0 == 0xed) hi = 0x9f;  // surrogates
    } else if (b0 >= 0xf0 && b0 <= 0xf4) {
        len = 4;
        if (b0 == 0xf0) lo = 0x90;  // overlong
        if (b0 == 0xf4) hi = 0x8f;  // above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed, and the test keeps the reads
    // below in range.
    if (text.size() - i < len) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < len; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
    }
    return len;
}
}  // namespace

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        if (static_cast<uint8_t>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t len = SequenceLength(text, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    size_t i = 0;
    while (i < text.size()) {
        const size_t len = SequenceLength(text, i);
        if (len == 0) {
            out += "\xef\xbf\xbd";
            // Moves on by one byte only, so a cut-off E2 82 at the end gives two replacement
            // characters.
            ++i;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    return out;
}

}  // namespace dw::nrbf
