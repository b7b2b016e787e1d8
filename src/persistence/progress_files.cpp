/*
 * Deletes both progress files in three passes over the same two paths. The first pass only looks,
 * so an obstacle found there ends the call with nothing touched. The second renames each file that
 * exists and records the pair in `moved`, which is also the undo list if a rename fails. The last
 * pass removes the renamed files, and a failure there is logged but no longer changes the result.
 */
#include "persistence/progress_files.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "persistence/save_load.h"
#include "platform/log.h"

namespace dw {

namespace {

namespace fs = std::filesystem;

struct MovedProgressFile {
    fs::path from, aside;
};

std::string ProgressFileCannotRemove(const fs::path& file, const std::string& why) {
    return "Nothing was deleted: " + file.filename().string() + " cannot be removed (" + why + ").";
}

}  // namespace

std::string DeleteProgressFiles() {
    const fs::path files[] = {SaveLoad::MapsFilePath(), SaveLoad::StatsFilePath()};

    // Check first: what is at either path must be a file (or a link) that can be renamed.
    for (const fs::path& file : files) {
        std::error_code ec;
        // This looks at a link itself and not at its target, so a dangling link still counts as
        // present and is moved like a file.
        const fs::file_status st = fs::symlink_status(file, ec);
        // A missing file is no obstacle: the player may have maps progress but no statistics yet.
        if (ec && ec != std::errc::no_such_file_or_directory)
            return ProgressFileCannotRemove(file, ec.message());
        if (!fs::exists(st)) continue;
        if (!fs::is_regular_file(st) && !fs::is_symlink(st))
            return ProgressFileCannotRemove(file, "not a file");
    }

    std::vector<MovedProgressFile> moved;
    auto putBack = [&moved] {
        for (const MovedProgressFile& m : moved) {
            std::error_code ec;
            fs::rename(m.aside, m.from, ec);
            if (ec) Log("progress: could not put " + m.from.string() + " back: " + ec.message());
        }
    };
    for (const fs::path& file : files) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(file, ec))) continue;
        fs::path aside = file;
        // Appending to the full path keeps the file in its folder, so the rename need not cross
        // file systems.
        aside += ".deleting.tmp-" + std::to_string(getpid());
        fs::rename(file, aside, ec);
        if (ec) {
            putBack();
            return ProgressFileCannotRemove(file, ec.message());
        }
        moved.push_back({file, aside});
    }

    // Both are out of the game's sight now; what cannot be removed is left to the clean-up.
    for (const MovedProgressFile& m : moved) {
        std::error_code ec;
        fs::remove(m.aside, ec);
        if (ec) Log("progress: could not remove " + m.aside.string() + ": " + ec.message());
    }
    return {};
}

}  // namespace dw
