/*
 * Checks the helpers that write, read, find and delete single files, on real files in a temporary
 * folder. Failures come back as false or an empty optional, so each test looks at both the result
 * and what is left on disk. Writes go through a temporary file beside the target, and the
 * fixture's sorted listing of the folder reveals one that was not cleaned up. The log is silenced
 * for the length of each test, since many of the calls are meant to fail.
 */
#include "platform/store/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log.h"
#include "testkit/temp_dir.h"

namespace dw::store {
namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetLogSink([](std::string_view) {});
    }
    void TearDown() override { SetLogSink(nullptr); }

    // Every name in the folder, so a leftover temporary file shows up.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Lists the top level only: a file inside a subfolder does not appear.
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::TempDir temp;
};

TEST_F(FilesTest, AtomicWriteCreatesAndReplacesLeavingNoTempFile) {
    const std::filesystem::path file = temp.Path() / "maps.dat";
    // Both rounds use the same file, so the second starts with the empty file left by the first.
    for (const bool sync : {false, true}) {
        // The length of 12 covers 5 letters, the zero byte and 6 more letters, proving that
        // content is not cut at a zero byte.
        const std::string first = std::string("first\0binary", 12);
        ASSERT_TRUE(WriteFileAtomic(file, first, sync));
        EXPECT_EQ(ReadFile(file), first);
        ASSERT_TRUE(WriteFileAtomic(file, "second, longer than the first one", sync));
        EXPECT_EQ(ReadFile(file), "second, longer than the first one");
        // Writing nothing must leave an empty file, which reads as an empty string and not as a
        // failure.
        ASSERT_TRUE(WriteFileAtomic(file, "", sync));
        EXPECT_EQ(ReadFile(file), "") << "sync=" << sync;
        EXPECT_EQ(Names(), std::vector<std::string>{"maps.dat"}) << "sync=" << sync;
    }
}

TEST_F(FilesTest, FailedAtomicWriteKeepsTargetAndRemovesTempFile) {
    // The target is a folder: the rename fails after the temporary file was written.
    const std::filesystem::path folder = temp.Path() / "stats.dat";
    std::filesystem::create_directory(folder);
    // The inner file shows later that the folder was neither replaced nor emptied.
    temp.Write("stats.dat/inside", "keep");
    EXPECT_FALSE(WriteFileAtomic(folder, "new bytes"));
    EXPECT_EQ(Names(), std::vector<std::string>{"stats.dat"});
    EXPECT_EQ(ReadFile(folder / "inside"), "keep");

    // The missing parent is not created for the caller; the listing below would show it.
    EXPECT_FALSE(WriteFileAtomic(temp.Path() / "no-such-folder" / "x.dat", "bytes"));
    EXPECT_FALSE(WriteFileAtomic({}, "bytes"));
    EXPECT_EQ(Names(), std::vector<std::string>{"stats.dat"});
}

TEST_F(FilesTest, StaleTempFileOfOurIdIsReplacedNotFollowed) {
    const std::filesystem::path file = temp.Path() / "maps.dat";
    const std::filesystem::path victim = temp.Path() / "victim";
    temp.Write("victim", "untouched");
    std::filesystem::path temp_name = file;
    // This must match the name the writer builds: target path, ".tmp-" and the process id. With +=
    // the suffix joins the file name, where / would start a new path element.
    temp_name += ".tmp-" + std::to_string(getpid());
    // If the writer opened this link and followed it, the data would land in the victim file.
    std::filesystem::create_symlink(victim, temp_name);
    ASSERT_TRUE(WriteFileAtomic(file, "data"));
    EXPECT_EQ(ReadFile(file), "data");
    EXPECT_EQ(ReadFile(victim), "untouched");
    EXPECT_EQ(Names(), (std::vector<std::string>{"maps.dat", "victim"}));
}

TEST_F(FilesTest, ReadFileRefusesWhatIsNotASmallRegularFile) {
    const std::filesystem::path file = temp.Write("ten", "0123456789");
    // The limit is inclusive: 10 bytes pass a limit of 10, and a limit of 9 refuses the file
    // rather than cutting it.
    EXPECT_EQ(ReadFile(file, 10), "0123456789");
    EXPECT_EQ(ReadFile(file, 9), std::nullopt) << "over the size limit";
    EXPECT_EQ(ReadFile(temp.Path() / "missing"), std::nullopt);
    EXPECT_EQ(ReadFile(temp.Path()), std::nullopt) << "a folder";
    const std::filesystem::path fifo = temp.Path() / "fifo";
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadFile(fifo), std::nullopt) << "a pipe must neither hang nor be read";
    EXPECT_FALSE(FileExists(fifo));
}

TEST_F(FilesTest, ExistsAndDelete) {
    const std::filesystem::path file = temp.Write("maps.dat", "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(temp.Path())) << "a folder is not a file";
    EXPECT_FALSE(FileExists({}));
    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
    EXPECT_TRUE(DeleteFile(file)) << "already gone counts as deleted";

    const std::filesystem::path folder = temp.Path() / "folder";
    // The folder is empty, so a plain remove would succeed; the refusal has to come from a check
    // of the file type.
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(DeleteFile(folder)) << "folders are never deleted";
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace dw::store
