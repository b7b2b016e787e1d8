#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "persistence/map_data.h"
#include "persistence/stats.h"
#include "platform/nrbf/reader.h"

namespace dw {

// What a save file holds: the maps list or the statistics record.
using SaveContent = std::variant<MapDataList, Stats>;

struct SaveDecodeResult {
    std::optional<SaveContent> content;
    // The stream is sound but its root is neither a maps list nor a Stats record.
    bool wrongRoot = false;
    std::string error;  // what is wrong, and where, when there is no content
};

// Turns the save records into MS-NRBF streams and back.
//
// The record classes belong to the library kLibraryName. The maps list is written as .NET
// writes a List<MapData> (members _items, an array of the capacity with unused slots null,
// _size and _version) and the won challenges as .NET writes a HashSet<int> from System.Core
// (Version, Comparer, Capacity, Elements; an empty set without Elements), so .NET and Mono read
// our files into classes with the same members, and we read theirs.
//
// Decoding treats the bytes as hostile. It accepts any library name and members in any order,
// and creates nothing but the five record classes and the two containers: another class, a
// member missing, unknown or of the wrong type, or more data than the memory budget of the
// input's size allows is an error that names the place. Whatever else is well-formed reads as
// it stands, also what the game never writes: a null entry of a list reads as an absent entry,
// a record or array referenced twice reads as two equal copies (the budget is charged for each),
// a float array of any length keeps its length (a null one reads as empty). Whether the values
// make sense is not checked here (see CheckMapRecords).
class RecordCodec {
  public:
    static constexpr std::string_view kLibraryName =
        "Dunewatch, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    // Absent entries of the lists are written as nulls.
    static std::string EncodeMaps(const MapDataList& maps);
    static std::string EncodeStats(const Stats& stats);

    static SaveDecodeResult Decode(std::string_view bytes, const nrbf::ReadLimits& limits = {});
};

}  // namespace dw
