/*
 * Works out where the application keeps its files, creates that folder on demand and builds paths
 * inside it. One shared state holds the chosen folder and whether it has been created;
 * SetDataFolder resets it and DataFolder fills it in again at the next use. InDataFolder goes
 * through DataFolder, so asking for a path may itself create the folder.
 */
#include "platform/store/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "platform/log.h"
#include "platform/store/files.h"
#include "platform/store/stored_settings.h"

namespace dw::store {
namespace {

struct FolderState {
    std::filesystem::path dir;
    bool created = false;
    bool failureReported = false;  // creating `dir` failed and was logged
};

FolderState& State() {
    static FolderState state;
    return state;
}

// Empty when neither HOME nor the account entry gives an absolute path.
std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::filesystem::path(home);
    if (const passwd* pw = getpwuid(getuid());
        pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') {
        return std::filesystem::path(pw->pw_dir);
    }
    return {};
}

std::filesystem::path DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "dunewatch";
    const std::filesystem::path home = HomeFolder();
    if (!home.empty()) return home / ".local" / "share" / "dunewatch";
    // No home at all (a stripped-down service account): keep the data beside the current folder
    // rather than failing every save.
    std::error_code ec;
    return std::filesystem::current_path(ec) / "dunewatch-data";
}

// mkdir -p with mode 0700 for every folder it has to create; existing folders are left as they
// are.
// The reason it failed, or empty.
std::string CreateFolders(const std::filesystem::path& dir) {
    std::filesystem::path sofar;
    for (const auto& part : dir) {
        sofar /= part;
        // For /a/b the parts are "/", "a" and "b", so mkdir is called for /a and then /a/b; a
        // trailing slash yields an empty part.
        if (part == sofar.root_path() || part.empty()) continue;
        if (mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
            return "cannot create data folder " + sofar.string() + ": " + std::strerror(errno);
        }
    }
    std::error_code ec;
    // EEXIST is also what mkdir reports for a plain file of that name, so the type is checked at
    // the end.
    if (!std::filesystem::is_directory(dir, ec)) {
        return "data folder " + dir.string() + " is not a folder";
    }
    return {};
}

}  // namespace

const std::filesystem::path& DataFolder() {
    FolderState& state = State();
    if (state.dir.empty()) state.dir = DefaultFolder();
    if (!state.created) {
        // Tried again at each use (the folder may become creatable), reported once.
        const std::string failure = CreateFolders(state.dir);
        state.created = failure.empty();
        if (state.created) {
            // Reached once per chosen folder, as `created` then stays true until SetDataFolder.
            RemoveStaleTemporaryFiles(state.dir);
        } else if (!state.failureReported) {
            Log("store: " + failure + "; progress and settings are not saved");
            state.failureReported = true;
            // Keeps the first failed write in this folder from being logged on top of the message
            // above.
            NoteUnwritableFolder(state.dir);
        }
    }
    return state.dir;
}

void SetDataFolder(std::filesystem::path dir) {
    if (dir.empty()) {
        State().dir.clear();
    } else {
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
        State().dir = ec ? std::move(dir) : std::move(absolute);
    }
    State().created = false;
    State().failureReported = false;
    // Comes last, so that the settings are read with the new folder already in place.
    StoredSettings::Reload();
}

std::filesystem::path InDataFolder(std::string_view fileName) {
    // A NUL would cut the name short when it reaches the system as a C string.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find('/') != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos) {
        Log("store: refused data file name \"" + std::string(fileName) + "\"");
        return {};
    }
    return DataFolder() / std::filesystem::path(std::string(fileName));
}

}  // namespace dw::store
