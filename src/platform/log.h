#pragma once

#include <functional>
#include <string_view>

namespace dw {

// Writes one development line to stderr as "[dunewatch] <line>\n". There are no log levels.
// Safe to call from any thread; lines are never interleaved.
void Log(std::string_view line);

// Redirects every following Log line to `sink` (which receives the line without the prefix or
// newline) instead of stderr; nullptr restores stderr. Meant for tests. The sink must not call
// Log itself.
void SetLogSink(std::function<void(std::string_view)> sink);

}  // namespace dw
