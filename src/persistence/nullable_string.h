#pragma once

#include <optional>
#include <string>

namespace dw {

// A string member of a save record: absent (the format's null) or a UTF-8 text.
using NullableString = std::optional<std::string>;

}  // namespace dw
