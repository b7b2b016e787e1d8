#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

// Text resources shipped with the game (round lists, hint lines, journal texts, map files),
// read whole by name from one resources folder.
class Resources {
  public:
    // The whole text of a resource: "<root>/<name>.txt", or "<root>/<name>" when the name's last
    // component has an extension ("maps/Giza.json"). Nothing when the file is missing or
    // unreadable, or when the name is not a plain relative name inside the folder (empty,
    // absolute, containing a ".." component, a backslash or a NUL character).
    static std::optional<std::string> LoadText(std::string_view name);

    // The resources folder. Unless SetRoot chose one: $DUNEWATCH_RESOURCES when set and not
    // empty, else the first of SearchedFolders() that holds the game's files, else the last of
    // them (which then fails HoldsGameFiles, and the caller says where it looked).
    static std::filesystem::path Root();

    // Chooses the resources folder (tests, --resources); an empty path returns to the default.
    static void SetRoot(std::filesystem::path root);

    // Where the game looks for its resources when nothing chose the folder, in order: the
    // installed layout relative to the executable ("<bin>/../share/dunewatch", as laid out by
    // the install target, so an installed or relocated prefix works), then the resources folder
    // of the source tree the build was configured with (running from a build tree).
    // `executable` is the program's own path; empty means /proc/self/exe.
    static std::vector<std::filesystem::path> SearchedFolders(
        std::filesystem::path executable = {});

    // True when `dir` holds the game's files: the round list and the maps folder. A folder
    // without them would start a game of placeholder pictures and empty maps.
    static bool HoldsGameFiles(const std::filesystem::path& dir);
};

}  // namespace dw
