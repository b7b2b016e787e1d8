/*
 * Checks how resource names become files under a root folder, which names are refused, how the
 * root is chosen, and how a folder is recognised as holding the game's files. The fixture builds a
 * small tree in a temporary folder, with one file deliberately outside the root, and points the
 * static root at it. Both the root and the log sink are process-wide, so TearDown puts them back.
 */
#include "platform/resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "testkit/temp_dir.h"

namespace dw {
namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = temp.Path() / "resources";
        temp.Write("resources/rounds.txt", "1:ScarredMummy,10,1\n");
        temp.Write("resources/maps/Giza.json", "{\"name\":\"Giza\"}");
        temp.Write("resources/hints", "no extension, never read by name");
        // Lies right beside the root, so "../secret" plus the added extension names a real file. A
        // name that slipped through would return this text instead of failing merely because
        // nothing was there.
        temp.Write("secret.txt", "outside the folder");
        Resources::SetRoot(root);
        // The sink writes into the fixture, so it must be removed before the fixture is destroyed.
        SetLogSink([this](std::string_view line) { logged += std::string(line) + "\n"; });
    }
    void TearDown() override {
        SetLogSink(nullptr);
        // An empty path drops the test's root and returns to the default choice.
        Resources::SetRoot({});
    }

    testing::TempDir temp;
    std::filesystem::path root;
    std::string logged;
};

TEST_F(ResourcesTest, LoadsByPlainNameAddingTxtOnlyWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("rounds"), "1:ScarredMummy,10,1\n");
    EXPECT_EQ(Resources::LoadText("maps/Giza.json"), "{\"name\":\"Giza\"}");
    EXPECT_EQ(Resources::LoadText("rounds.txt"), "1:ScarredMummy,10,1\n");
    EXPECT_EQ(Resources::LoadText("hints"), std::nullopt) << "hints means hints.txt";
    EXPECT_EQ(Resources::LoadText("missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("maps"), std::nullopt) << "a folder is not a resource";
}

TEST_F(ResourcesTest, RefusesNamesThatLeaveTheFolder) {
    // An absolute path without .txt, because LoadText adds the extension; the file it would lead
    // to exists.
    const std::string outside = (temp.Path() / "secret").string();
    // The last name passes its length, 8, to keep the NUL and the x after it. As a plain literal
    // it would end at "rounds", which is a valid resource.
    const std::string names[] = {
        "",
        "../secret",
        "maps/../../secret",
        "..",
        "maps/..",
        "/etc/passwd",
        outside,
        "..\\secret",
        "maps/",
        std::string("rounds\0x", 8),
    };
    for (const std::string& name : names) {
        logged.clear();
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << "name: " << name;
    }
    EXPECT_FALSE(logged.empty()) << "a refused name should leave a log line";
}

TEST_F(ResourcesTest, RootFollowsSetRootAndEnvironmentDefault) {
    EXPECT_EQ(Resources::Root(), root);

    const char* old = std::getenv("DUNEWATCH_RESOURCES");
    // Copies the text before setenv, which may invalidate the pointer from getenv. Afterwards the
    // old pointer only tells whether the variable was set at all.
    const std::string saved = old ? old : "";
    setenv("DUNEWATCH_RESOURCES", temp.Path().c_str(), 1);
    // The variable is changed before the root is cleared, so the default is worked out from the
    // new value.
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), temp.Path());
    EXPECT_EQ(Resources::LoadText("secret"), "outside the folder");
    // The environment belongs to the whole process, so later tests would otherwise see this
    // temporary folder. A variable that was unset is removed and not left as an empty string.
    if (old) {
        setenv("DUNEWATCH_RESOURCES", saved.c_str(), 1);
    } else {
        unsetenv("DUNEWATCH_RESOURCES");
    }
    Resources::SetRoot({});
    EXPECT_FALSE(Resources::Root().empty());
}

TEST_F(ResourcesTest, SearchesTheInstalledLayoutBesideTheProgramThenTheSourceTree) {
    const auto folders = Resources::SearchedFolders("/opt/games/bin/dunewatch");
    ASSERT_EQ(folders.size(), 2u);
    // The shared folder is found from the program's path: bin/dunewatch leads to share/dunewatch
    // under the same prefix.
    EXPECT_EQ(folders[0], std::filesystem::path("/opt/games/share/dunewatch"));
    EXPECT_EQ(folders[1], std::filesystem::path(DW_RESOURCE_DIR));
    EXPECT_EQ(Resources::SearchedFolders().front().filename(), "dunewatch")
        << "without a path the program's own location is used";
}

TEST_F(ResourcesTest, GameFilesAreTheRoundListAndTheMapsFolder) {
    struct Case {
        const char* name;
        std::vector<const char*> files;
        bool holds;
    };
    // Both parts are needed. The second case has a different subfolder, so having just any folder
    // beside the round list is not enough.
    const Case cases[] = {
        {"round list and maps", {"rounds.txt", "maps/Giza.json"}, true},
        {"no maps folder", {"rounds.txt", "sprites/a.svg"}, false},
        {"no round list", {"maps/Giza.json"}, false},
        {"empty folder", {}, false},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        // The empty case writes no files, so the folder itself is created here to tell empty from
        // missing.
        std::filesystem::create_directories(dir.Path());
        // The content is a mere "x", so the files have to be present but not well-formed.
        for (const char* f : c.files) dir.Write(f, "x");
        EXPECT_EQ(Resources::HoldsGameFiles(dir.Path()), c.holds) << c.name;
    }
    // A folder that does not exist gives false and not an exception.
    EXPECT_FALSE(Resources::HoldsGameFiles(temp.Path() / "missing"));
    EXPECT_TRUE(Resources::HoldsGameFiles(DW_RESOURCE_DIR)) << "the shipped folder";
}

}  // namespace
}  // namespace dw
