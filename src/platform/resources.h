#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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
    // empty, else "<folder of the executable>/resources" when that exists, else the folder the
    // build was configured with.
    static std::filesystem::path Root();

    // Chooses the resources folder (tests, --resources); an empty path returns to the default.
    static void SetRoot(std::filesystem::path root);
};

}  // namespace dw
