/*
 * Turns the two progress records into files and back. Saving encodes the whole record in memory,
 * then hands the bytes to one write. Loading goes through a size-limited read, the decoder, a test
 * of which record came out and a check of its values. A file that fails before the value check is
 * moved aside, and the caller gets the same empty result as for a missing file. No state is kept
 * here between calls.
 */
#include "persistence/save_load.h"

#include <system_error>

#include "persistence/record_checks.h"
#include "persistence/record_codec.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/files.h"

namespace dw {

namespace {

// Renames a damaged file out of the way, keeping it beside where it was.
void SetAside(const std::filesystem::path& path, const std::string& reason) {
    const std::string name = path.filename().string();
    std::string error;
    // An empty path back means the file could not be kept aside. That is only logged, since the
    // callers return an absent result either way.
    const std::filesystem::path kept = store::KeepAside(path, &error);
    if (kept.empty()) {
        Log("Save file " + name + " is damaged (" + reason + ") and could not be kept aside (" +
            error + "); going on without it");
    } else {
        Log("Save file " + name + " is damaged (" + reason + "); kept as " +
            kept.filename().string() + ", going on without it");
    }
}

// The content of the file at `path`; absent when it is missing, or damaged (then set aside).
std::optional<SaveContent> Load(const std::filesystem::path& path) {
    // Tested before the read, so that a missing file, as on a first start, is not taken for an
    // unreadable one below, which would log it as damaged.
    if (path.empty() || !store::FileExists(path)) return std::nullopt;
    std::optional<std::string> bytes = store::ReadFile(path, SaveLoad::kMaxFileBytes);
    if (!bytes) {
        // The shift turns the limit from bytes into MiB: 4 << 20 is 4194304, and >> 20 gives 4
        // again.
        SetAside(path, "unreadable or larger than " +
                           std::to_string(SaveLoad::kMaxFileBytes >> 20) + " MiB");
        return std::nullopt;
    }
    SaveDecodeResult r = RecordCodec::Decode(*bytes);
    if (!r.content) {
        SetAside(path, r.error);
        return std::nullopt;
    }
    return std::move(r.content);
}

// The store reports a failed write itself, once for as long as the folder stays unwritable.
bool Save(const std::filesystem::path& path, const std::string& bytes, bool sync) {
    return !path.empty() && store::WriteFileAtomic(path, bytes, sync);
}

}  // namespace

std::string SaveLoad::GetEditorPathExtension() {
    return Application::IsEditor() ? "Editor" : "";
}

std::filesystem::path SaveLoad::MapsFilePath() {
    return store::InDataFolder("mapsData" + GetEditorPathExtension() + ".data");
}

std::filesystem::path SaveLoad::StatsFilePath() {
    return store::InDataFolder("stats" + GetEditorPathExtension() + ".data");
}

bool SaveLoad::SaveMapData(const MapDataList& progress) {
    return Save(MapsFilePath(), RecordCodec::EncodeMaps(progress), true);
}

bool SaveLoad::SaveStats(const Stats& stats) {
    return Save(StatsFilePath(), RecordCodec::EncodeStats(stats), false);
}

std::optional<MapDataList> SaveLoad::LoadMapData() {
    const std::filesystem::path path = MapsFilePath();
    std::optional<SaveContent> content = Load(path);
    if (!content) return std::nullopt;
    // A file can decode without error and still hold the other record, for example a statistics
    // file renamed to the maps file's name.
    if (auto* maps = std::get_if<MapDataList>(&*content)) {
        // Works on the list in place, so it has to run before the list is moved out; CheckStats
        // returns the record to use instead.
        CheckMapRecords(*maps, path.filename().string());
        return std::move(*maps);
    }
    SetAside(path, "it holds a statistics record, not the maps list");
    return std::nullopt;
}

std::optional<Stats> SaveLoad::LoadStats() {
    const std::filesystem::path path = StatsFilePath();
    std::optional<SaveContent> content = Load(path);
    if (!content) return std::nullopt;
    if (auto* stats = std::get_if<Stats>(&*content)) {
        return CheckStats(*stats, path.filename().string());
    }
    SetAside(path, "it holds the maps list, not a statistics record");
    return std::nullopt;
}

void SaveLoad::DeleteMapsData() {
    store::DeleteFile(MapsFilePath());
}

void SaveLoad::DeleteStats() {
    store::DeleteFile(StatsFilePath());
}

}  // namespace dw
