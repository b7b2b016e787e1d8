/*
 * Finds the resources folder and reads whole text files from it. Root works the folder out on
 * first use and keeps it in ChosenRoot until SetRoot replaces it, and LoadText joins a checked
 * name onto that folder. File system queries use the error_code forms, so a missing or unreadable
 * path gives a false or empty result instead of an exception.
 */
#include "platform/resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/log.h"

#ifndef DW_RESOURCE_DIR
#define DW_RESOURCE_DIR "resources"
#endif
// The installed resources folder relative to the installed program's folder.
#ifndef DW_INSTALLED_RESOURCES
#define DW_INSTALLED_RESOURCES "../share/dunewatch"
#endif

namespace dw {
namespace {

// Shipped resources are small; this only stops a wrong file from exhausting memory.
constexpr std::uintmax_t kMaxResourceBytes = 64u << 20;

// The one shared copy of the chosen folder; an empty path means that none is chosen yet. As a
// function-local static it is built on first use, whatever the order of static initialisation.
std::filesystem::path& ChosenRoot() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path DefaultRoot() {
    const char* env = std::getenv("DUNEWATCH_RESOURCES");
    // The environment's folder is taken as it stands, without a HoldsGameFiles check.
    if (env != nullptr && env[0] != '\0') return std::filesystem::path(env);
    const std::vector<std::filesystem::path> folders = Resources::SearchedFolders();
    for (const std::filesystem::path& folder : folders) {
        if (Resources::HoldsGameFiles(folder)) return folder;
    }
    // SearchedFolders adds the build's folder unconditionally, so the list has a last element.
    return folders.back();
}

bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    if (name.find('\\') != std::string_view::npos) return false;
    const std::filesystem::path path{std::string(name)};
    if (path.is_absolute() || path.has_root_path()) return false;
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    // Turns down names that end in a slash, such as "maps/", which name a folder and not a file.
    return path.has_filename();
}

}  // namespace

std::filesystem::path Resources::Root() {
    if (ChosenRoot().empty()) ChosenRoot() = DefaultRoot();
    return ChosenRoot();
}

void Resources::SetRoot(std::filesystem::path root) {
    ChosenRoot() = std::move(root);
}

std::vector<std::filesystem::path> Resources::SearchedFolders(std::filesystem::path executable) {
    std::vector<std::filesystem::path> folders;
    std::error_code ec;
    if (executable.empty()) executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    // ec is set only if reading the link failed; the installed folder is then left out and the
    // build's folder remains.
    if (!ec && !executable.empty()) {
        // An executable at /usr/bin/game with the default setting gives /usr/share/dunewatch.
        folders.push_back((executable.parent_path() / DW_INSTALLED_RESOURCES).lexically_normal());
    }
    folders.emplace_back(DW_RESOURCE_DIR);
    return folders;
}

bool Resources::HoldsGameFiles(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "rounds.txt", ec) &&
           std::filesystem::is_directory(dir / "maps", ec);
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!IsPlainName(name)) {
        Log("Resources: refused resource name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    std::filesystem::path file = Root() / std::filesystem::path(std::string(name));
    // "hints" becomes "hints.txt", while "maps/Giza.json" is kept as it is.
    if (!file.filename().has_extension()) file += ".txt";

    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxResourceBytes) return std::nullopt;

    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace dw
