#pragma once

#include <string>
#include <string_view>

namespace dw::nrbf {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The text with every byte that is not part of a well-formed sequence replaced by U+FFFD, as
// .NET's encoder treats unpaired surrogates; well-formed text comes back unchanged.
std::string SanitizeUtf8(std::string_view text);

}  // namespace dw::nrbf
