// Linked into every benchmark program: before main() runs, the data folder is pointed at a new
// folder under the system's temporary folder (through XDG_DATA_HOME, which the data folder
// falls back to even after a benchmark resets its own choice), and the folder is removed at
// exit. No benchmark reads or writes the player's own progress and settings.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct TemporaryDataHome {
    std::filesystem::path path;
    TemporaryDataHome() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "dw-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("benchmark: cannot make a temporary data folder");
            std::exit(1);
        }
        path = pattern;
        setenv("XDG_DATA_HOME", path.c_str(), 1);
    }
    ~TemporaryDataHome() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TemporaryDataHome(const TemporaryDataHome&) = delete;
    TemporaryDataHome& operator=(const TemporaryDataHome&) = delete;
};

const TemporaryDataHome kDataHome;

}  // namespace
