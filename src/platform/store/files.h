#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dw::store {

// True when a regular file (or a link to one) is at the path.
bool FileExists(const std::filesystem::path& path);

// Removes the file at the path (never a folder). True when no file is there afterwards,
// including when there was none to begin with.
bool DeleteFile(const std::filesystem::path& path);

// The whole content of a regular file; nothing when it is missing, not a regular file,
// unreadable, or larger than maxBytes.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    size_t maxBytes = size_t{64} << 20);

// Replaces the file with `bytes` so that a reader, or a crash, sees either the old content or
// the new one, never a mix: the bytes go to "<name>.tmp-<pid>" in the same folder, which is
// renamed over the target. With `sync` the data (and the rename) are also forced to disk
// before returning. On any failure the temporary file is removed, the target is untouched and
// the result is false. A failure is logged once for its folder: later failures in the same
// folder stay silent until a write there succeeds again (the game rewrites some files every
// second, and an unwritable folder must not fill the log).
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, bool sync = false);

// Counts the folder's write failures as reported already (its owner has said why the folder
// cannot be written), so that they stay silent until a write there succeeds.
void NoteUnwritableFolder(const std::filesystem::path& folder);

// Renames the file to "<name>.corrupt-<n>" beside it, with the first n from 1 that is free;
// the new path, or empty (and the reason in `error`) when it could not be kept.
std::filesystem::path KeepAside(const std::filesystem::path& path, std::string* error = nullptr);

// Removes the temporary files that writes killed part-way left in the folder: regular files
// named "<name>.tmp-<pid>" whose process is gone (or is this one, which has written nothing
// yet when it calls this at start). The number of files removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace dw::store
