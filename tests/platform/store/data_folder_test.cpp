/*
 * Checks how the folder for stored data is chosen, created and tidied, using real directories
 * below a temporary one. SetDataFolder changes state that outlives a single test, so the fixture
 * points it at a parked folder in the temporary directory when each test ends. Tests of the
 * default swap environment variables through a scoped guard, then pass an empty path and read the
 * result back with DataFolder. The last test plants leftover files before choosing the folder and
 * lists what remains.
 */
#include "platform/store/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <optional>
#include <string>

#include "platform/log.h"
#include "testkit/temp_dir.h"

namespace dw::store {
namespace {

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
  public:
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    // Empty optional means the variable was unset, which differs from set to an empty string and
    // is restored with unsetenv.
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetLogSink([](std::string_view) {});
    }
    void TearDown() override {
        SetDataFolder(temp.Path() / "parked");  // never leave the store on the real home folder
        SetLogSink(nullptr);
    }

    testing::TempDir temp;
};

// Returns the permission bits alone, or 0 when stat fails, so a missing path cannot pass a check
// for 0700.
unsigned Mode(const std::filesystem::path& p) {
    struct stat st {};
    if (stat(p.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

TEST_F(DataFolderTest, DefaultFollowsXdgDataHomeOnlyWhenAbsolute) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::filesystem::path expected;
    };
    const std::filesystem::path home = temp.Path() / "home";
    const Case cases[] = {
        {"absolute XDG_DATA_HOME", (temp.Path() / "xdg").string(),
         temp.Path() / "xdg" / "dunewatch"},
        {"relative XDG_DATA_HOME", std::string("relative/data"), home / ".local/share/dunewatch"},
        {"empty XDG_DATA_HOME", std::string(""), home / ".local/share/dunewatch"},
        {"unset XDG_DATA_HOME", std::nullopt, home / ".local/share/dunewatch"},
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        // A case without a value passes null, which unsets the variable instead of making it
        // empty.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        // An empty path selects the default; it is passed again for each case, after the
        // environment has changed.
        SetDataFolder({});
        EXPECT_EQ(DataFolder(), c.expected) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.name;
        EXPECT_EQ(Mode(c.expected), 0700u) << c.name;
    }
    EXPECT_EQ(Mode(home / ".local"), 0700u) << "created parents are private too";
}

TEST_F(DataFolderTest, ChosenFolderIsCreatedAndNamesStayInside) {
    SetDataFolder(temp.Path() / "a" / "b");
    EXPECT_EQ(DataFolder(), temp.Path() / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a" / "b"));
    EXPECT_EQ(InDataFolder("maps.dat"), temp.Path() / "a" / "b" / "maps.dat");

    // The explicit length of 3 keeps the zero byte in the name; without it the string would be
    // just "a", a valid name.
    const std::string refused[] = {
        "", ".", "..", "../maps.dat", "sub/maps.dat", "/etc/passwd", std::string("a\0b", 3)};
    for (const std::string& name : refused) {
        EXPECT_TRUE(InDataFolder(name).empty()) << "name: " << name;
    }
}

TEST_F(DataFolderTest, RelativeChoiceIsFixedAgainstTheCurrentFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(temp.Path());
    SetDataFolder("rel");
    // Going back before the check tells the two readings apart: a path resolved only on use would
    // give before/rel.
    std::filesystem::current_path(before);
    EXPECT_EQ(DataFolder(), temp.Path() / "rel");
}

TEST_F(DataFolderTest, TemporaryFilesOfCutShortWritesAreRemovedAtStart) {
    const std::filesystem::path dir = temp.Path() / "data";
    std::filesystem::create_directories(dir);
    // ASSERT_NE needs a function returning void, and on failure it leaves only this lambda, not
    // the test.
    const auto write = [&](const std::string& name) {
        FILE* f = std::fopen((dir / name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    };
    // Process ids above any the kernel hands out (4194304) belong to no running process.
    const std::string ours = std::to_string(getpid());
    // Three names end in a process id that counts as stale, the test's own id among them. The
    // others must stay: no suffix, letters for an id, no id at all, and an id that is in use.
    for (const std::string& name : std::vector<std::string>{
             "mapsData.data.tmp-999999999", "settings.txt.tmp-" + ours, "stats.data.tmp-77777777",
             "stats.data", "notes.tmp-abc", "notes.tmp-", "init.tmp-1"}) {
        write(name);
    }
    // The id is as dead as the others, but this is a folder, and only files are removed.
    std::filesystem::create_directory(dir / "folder.tmp-88888888");
    SetDataFolder(dir);
    EXPECT_EQ(DataFolder(), dir);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        left.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so sort before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder.tmp-88888888", "init.tmp-1", "notes.tmp-",
                                              "notes.tmp-abc", "stats.data"}))
        << "only files of writes whose process is gone; process 1 is running";
}

}  // namespace
}  // namespace dw::store
