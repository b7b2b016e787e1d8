#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "persistence/map_data.h"
#include "persistence/stats.h"

namespace dw {

// The two save files in the data folder: the maps file ("mapsData" + extension + ".data", a
// list of MapData) and the statistics file ("stats" + extension + ".data", one Stats), where
// the extension is "Editor" in development runs so that they never touch a player's files.
//
// Each file is written whole and atomically: the bytes go to a temporary file in the same
// folder that is renamed over the old one, so a crash leaves the old file or the new one,
// never a mix or an empty file. The maps file, written at each round end, is forced to disk
// before its rename, so a power cut keeps the last completed round. The statistics file is
// rewritten every second during play and is not forced (a sync can take longer than a frame);
// losing its last second or two to a power cut is harmless.
//
// Loading reads the file as hostile input. A missing file reads as absent. A file that cannot
// be read, is larger than kMaxFileBytes, cannot be decoded, or holds the other file's record
// (or any other root) also reads as absent, and is renamed to "<name>.corrupt-<n>" (the first
// free n) with a line in the log, so that nothing of the player's is lost and the game goes on
// as with no file. A file that decodes is used as far as its values make sense (see
// CheckMapRecords and CheckStats): what cannot be used is left out with a log line each, the
// file stays where it is. The folder is taken from the store at every call.
class SaveLoad {
  public:
    // Many times the largest real file (a maps file of every map with a full saved match is
    // some tens of KiB); it also bounds what the reader may allocate.
    static constexpr size_t kMaxFileBytes = size_t{4} << 20;

    // True when the file was written; a failure is logged and leaves the old file.
    static bool SaveMapData(const MapDataList& progress);
    static std::optional<MapDataList> LoadMapData();
    static bool SaveStats(const Stats& stats);
    static std::optional<Stats> LoadStats();
    // No error when the file is missing.
    static void DeleteMapsData();
    static void DeleteStats();

    // "Editor" in development runs, else empty.
    static std::string GetEditorPathExtension();
    static std::filesystem::path MapsFilePath();
    static std::filesystem::path StatsFilePath();
};

}  // namespace dw
