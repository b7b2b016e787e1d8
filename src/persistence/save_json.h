#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "persistence/record_codec.h"

namespace dw {

// The save records as JSON, for players and modders who look into or repair their progress.
// A maps file is an array of MapData objects, a statistics file one Stats object. Every member
// appears under its name (Stats without the "k__BackingField" decoration) in stream order;
// lists are arrays (an absent entry is null), the won challenge ids a sorted array, absent
// values null, float arrays as long as the file has them; a record the file references twice
// appears in full at each place. Floats are
// written so that they read back to the same float: finite ones as the shortest number that
// does, the others as the strings "Infinity", "-Infinity", "NaN" (the default quiet NaN) or
// "NaN:xxxxxxxx" (any other NaN, with its bits in hex).
class SaveJson {
  public:
    static std::string Dump(const SaveContent& content);

    struct ParseResult {
        std::optional<SaveContent> content;
        std::string error;  // where and what, when there is no content
    };
    // The reverse of Dump, strict: every member present, none unknown, each of its type
    // (integers within Int32). Like Dump it takes what the game would never write (null list
    // entries, short float arrays), so that any file can be rebuilt as it stood.
    static ParseResult Parse(std::string_view json);
};

}  // namespace dw
