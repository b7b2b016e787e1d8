#pragma once

#include <filesystem>
#include <string_view>

namespace dw::store {

// The application's private persistent folder: save files and stored settings live here.
// Unless SetDataFolder chose one it is $XDG_DATA_HOME/dunewatch when XDG_DATA_HOME is an
// absolute path, else $HOME/.local/share/dunewatch (the account's home folder when HOME is
// unset or relative). The folder and any missing parents are created with mode 0700 on first
// use, and the temporary files of writes that were cut short are removed from it then; a
// failure to create it is logged once, creation is tried again at each use, and file
// operations in it fail meanwhile.
const std::filesystem::path& DataFolder();

// Chooses the data folder (--data-dir, tests); a relative path is taken against the current
// folder now, and an empty path returns to the default. StoredSettings re-reads its file from
// the new place.
void SetDataFolder(std::filesystem::path dir);

// The path of a file directly inside the data folder. The name must be a plain file name (no
// '/', not "." or "..", no NUL); any other name is logged and gives an empty path, which every
// file operation refuses.
std::filesystem::path InDataFolder(std::string_view fileName);

}  // namespace dw::store
