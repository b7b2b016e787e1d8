/*
 * Checks the store of named int and float settings through the text file it keeps in the data
 * folder. Each change is written out at once, so tests compare the file's exact text, or call
 * Reload to drop the values in memory and read them back from disk. Other tests damage the file or
 * block writing, then check the defaults, the copy kept aside and the log. The settings are static
 * and follow the current data folder, so the fixture sets a fresh folder for each test and
 * collects log lines in a string.
 */
#include "platform/store/stored_settings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/files.h"
#include "testkit/temp_dir.h"

namespace dw {
namespace {

class StoredSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each message gets a newline, so counting newlines in the string counts messages.
        SetLogSink([this](std::string_view line) { logged += std::string(line) + "\n"; });
        store::SetDataFolder(temp.Path());
    }
    void TearDown() override {
        store::SetDataFolder(temp.Path() / "parked");
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        SetLogSink(nullptr);
    }

    std::filesystem::path SettingsFile() const { return temp.Path() / "settings.txt"; }
    // The marker tells a missing or unreadable file apart from an empty one.
    std::string FileText() const { return store::ReadFile(SettingsFile()).value_or("<none>"); }

    testing::TempDir temp;
    std::string logged;
};

// Comparing bits is stricter than ==, which says NaN differs from itself and -0 equals +0.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

TEST_F(StoredSettingsTest, ValuesSurviveReloadBitForBit) {
    struct IntCase {
        const char* key;
        int value;
    };
    struct FloatCase {
        const char* key;
        float value;
    };
    const IntCase ints[] = {{"secondsPlayed", 123456},
                            {"pyramidPointerEnabled", -1},
                            {"min", INT_MIN},
                            {"max", INT_MAX},
                            {"zero", 0}};
    // These are values that text formats tend to lose: the sign of zero, the smallest subnormal,
    // the largest finite float, a fraction without a short decimal form, infinity and NaN.
    const FloatCase floats[] = {
        {"musicVolume", 0.2f},
        {"map1x", -1234.5678f},
        {"negZero", -0.0f},
        {"tiny", FLT_TRUE_MIN},
        {"huge", FLT_MAX},
        {"third", 1.0f / 3.0f},
        {"inf", std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
    };
    for (const IntCase& c : ints) StoredSettings::SetInt(c.key, c.value);
    for (const FloatCase& c : floats) StoredSettings::SetFloat(c.key, c.value);
    // Without the reload the values would come from memory and the file would go untested.
    StoredSettings::Reload();
    for (const IntCase& c : ints) {
        // The default of 77 matches none of the stored values, so a lost key cannot pass
        // unnoticed.
        EXPECT_EQ(StoredSettings::GetInt(c.key, 77), c.value) << c.key;
    }
    for (const FloatCase& c : floats) {
        EXPECT_EQ(Bits(StoredSettings::GetFloat(c.key, 77.0f)), Bits(c.value)) << c.key;
    }
    EXPECT_EQ(logged, "");
}

TEST_F(StoredSettingsTest, FileFormatIsStable) {
    StoredSettings::SetFloat("soundVolume", 0.5f);
    StoredSettings::SetInt("firstStartup", 0);
    StoredSettings::SetFloat("musicVolume", 0.2f);
    // Lines are sorted by key, not by type or by order of writing: soundVolume was set first and
    // comes last. Floats use a short decimal that still reads back exactly, so 0.2f is written as
    // 0.2.
    EXPECT_EQ(FileText(),
              "dunewatch-settings 1\n"
              "i firstStartup 0\n"
              "f musicVolume 0.2\n"
              "f soundVolume 0.5\n");
}

TEST_F(StoredSettingsTest, MissingOrOtherTypeReadsTheCallersDefault) {
    EXPECT_EQ(StoredSettings::GetInt("firstStartup", 1), 1);
    EXPECT_EQ(StoredSettings::GetFloat("musicVolume", 0.2f), 0.2f);
    EXPECT_FALSE(StoredSettings::HasKey("firstStartup"));

    StoredSettings::SetInt("counter", 5);
    // An int is not converted when read as a float: the caller gets 0.25, not 5. HasKey looks at
    // the name alone and still finds it.
    EXPECT_EQ(StoredSettings::GetFloat("counter", 0.25f), 0.25f);
    EXPECT_TRUE(StoredSettings::HasKey("counter"));

    StoredSettings::SetFloat("counter", 1.5f);  // a key holds one type: the float replaces the int
    StoredSettings::Reload();
    EXPECT_EQ(StoredSettings::GetInt("counter", -3), -3);
    EXPECT_EQ(StoredSettings::GetFloat("counter", 0.25f), 1.5f);
}

TEST_F(StoredSettingsTest, DeleteKeyPersists) {
    StoredSettings::SetInt("firstStartup", 0);
    StoredSettings::SetInt("tutorialPlayed", 1);
    StoredSettings::DeleteKey("firstStartup");
    // Deleting a key that does not exist must do no harm to the others.
    StoredSettings::DeleteKey("neverWritten");
    StoredSettings::Reload();
    EXPECT_FALSE(StoredSettings::HasKey("firstStartup"));
    EXPECT_EQ(StoredSettings::GetInt("firstStartup", 1), 1);
    EXPECT_EQ(StoredSettings::GetInt("tutorialPlayed"), 1);
}

TEST_F(StoredSettingsTest, EachDataFolderHasItsOwnSettings) {
    StoredSettings::SetInt("secondsPlayed", 10);
    const std::filesystem::path other = temp.Path() / "other";
    // No Reload follows a change of folder; the settings have to notice it themselves, or the
    // value 10 would leak into the new folder.
    store::SetDataFolder(other);
    EXPECT_FALSE(StoredSettings::HasKey("secondsPlayed"));
    StoredSettings::SetInt("secondsPlayed", 20);
    store::SetDataFolder(temp.Path());
    EXPECT_EQ(StoredSettings::GetInt("secondsPlayed"), 10);
    store::SetDataFolder(other);
    EXPECT_EQ(StoredSettings::GetInt("secondsPlayed"), 20);
}

TEST_F(StoredSettingsTest, DamagedFileReadsDefaultsAndNextWriteRepairsIt) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The garbage case passes an explicit length because its first byte is zero and would
    // otherwise end the string at once. An empty file counts as damaged too, unlike a missing one.
    const Case cases[] = {
        {"empty", ""},
        {"binary garbage", std::string("\x00\xff\x13garbage\n\x01", 13)},
        {"header cut short", "dunewatch-sett"},
        {"header without newline", "dunewatch-settings 1"},
        {"values without header", "i secondsPlayed 50\n"},
        {"other format version", "dunewatch-settings 2\ni secondsPlayed 50\n"},
    };
    // All cases share one folder, so the copies kept aside add up: the first case makes corrupt-1
    // and the sixth corrupt-6.
    int kept = 0;
    for (const Case& c : cases) {
        temp.Write("settings.txt", c.content);
        // The file was replaced behind the store's back, so it has to be read again.
        StoredSettings::Reload();
        EXPECT_EQ(StoredSettings::GetInt("secondsPlayed", -1), -1) << c.name;
        EXPECT_FALSE(StoredSettings::HasKey("secondsPlayed")) << c.name;

        StoredSettings::SetInt("mummiesBullied", 3);
        EXPECT_EQ(FileText(), "dunewatch-settings 1\ni mummiesBullied 3\n") << c.name;
        // The damaged file is kept aside, byte for byte, before the rewrite.
        const auto aside = temp.Path() / ("settings.txt.corrupt-" + std::to_string(++kept));
        EXPECT_EQ(store::ReadFile(aside).value_or("<none>"), c.content) << c.name;
        // This causes a second write, now over a sound file, which must not produce another copy.
        StoredSettings::DeleteKey("mummiesBullied");
        EXPECT_FALSE(
            store::FileExists(temp.Path() / ("settings.txt.corrupt-" + std::to_string(kept + 1))))
            << c.name << ": a sound file is not kept aside";
    }
    EXPECT_NE(logged, "") << "damage should be reported in the log";
}

TEST_F(StoredSettingsTest, DamagedLinesAreSkippedAndGoodLinesKept) {
    // Apart from the header, only good and goodFloat are valid. For example, 12abc has text after
    // the number, and 99999999999 is beyond the int maximum of 2147483647. The last line could be
    // the start of a longer number, such as 12345.
    temp.Write("settings.txt",
               "dunewatch-settings 1\n"
               "i good 7\n"
               "i noValue\n"
               "x unknownType 1\n"
               "i trailing 12abc\n"
               "i overflow 99999999999\n"
               "f badFloat 1.2.3\n"
               "i  doubleSpace 1\n"
               "i extra 1 2\n"
               "f hexNotAllowed 0x1p-3\n"
               "i tab\tkey 1\n"
               "f goodFloat 0.25\n"
               "i cutShort 1234");  // the last line lost its end: not trusted even if it parses
    StoredSettings::Reload();
    EXPECT_EQ(StoredSettings::GetInt("good"), 7);
    EXPECT_EQ(StoredSettings::GetFloat("goodFloat"), 0.25f);
    // The key with a tab is not in this list; the exact file text compared below shows that its
    // line was dropped.
    for (const char* key : {"noValue", "unknownType", "trailing", "overflow", "badFloat",
                            "doubleSpace", "extra", "hexNotAllowed", "cutShort"}) {
        EXPECT_FALSE(StoredSettings::HasKey(key)) << key;
    }
    // Repair happens on the next change even when that change stores an equal value, and the
    // damaged file is kept aside first.
    const std::string damaged = FileText();
    StoredSettings::SetInt("good", 7);
    EXPECT_EQ(FileText(), "dunewatch-settings 1\ni good 7\nf goodFloat 0.25\n");
    EXPECT_EQ(store::ReadFile(temp.Path() / "settings.txt.corrupt-1").value_or("<none>"), damaged);
}

TEST_F(StoredSettingsTest, AnUnwritableFolderIsReportedOnce) {
    // A file where the folder should be: every write fails, as in a read-only folder.
    temp.Write("blocked", "");
    // Clears anything logged so far, so that the count below covers the blocked folder alone.
    logged.clear();
    store::SetDataFolder(temp.Path() / "blocked");
    // Each value differs from the one before, so no call can be skipped as unchanged.
    for (int second = 0; second < 30; ++second) StoredSettings::SetInt("secondsPlayed", second);
    const std::string first = logged;
    EXPECT_NE(first, "");
    for (int second = 30; second < 60; ++second) StoredSettings::SetInt("secondsPlayed", second);
    EXPECT_EQ(logged, first) << "a failure every second must not fill the log";
    // One line in total, for the change of folder and the thirty failed writes together.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
    EXPECT_EQ(StoredSettings::GetInt("secondsPlayed"), 59) << "the values live on in memory";
}

TEST_F(StoredSettingsTest, UnchangedValueIsNotWrittenAgain) {
    StoredSettings::SetInt("secondsPlayed", 5);
    StoredSettings::SetFloat("musicVolume", 0.2f);
    // With the file gone, any write would bring it back, so its absence shows that nothing was
    // written.
    ASSERT_TRUE(store::DeleteFile(SettingsFile()));
    StoredSettings::SetInt("secondsPlayed", 5);
    StoredSettings::SetFloat("musicVolume", 0.2f);
    EXPECT_FALSE(store::FileExists(SettingsFile())) << "an unchanged value caused a write";
    StoredSettings::SetFloat("musicVolume", -0.0f);
    // If the two zeros were taken as equal, this call would be skipped and the file would say -0.
    StoredSettings::SetFloat("musicVolume", 0.0f);  // +0 and -0 differ
    // The file is rebuilt whole from memory, so secondsPlayed returns although its own value did
    // not change.
    EXPECT_EQ(FileText(), "dunewatch-settings 1\nf musicVolume 0\ni secondsPlayed 5\n");
}

TEST_F(StoredSettingsTest, FailedWriteKeepsTheValueAndIsRetried) {
    std::filesystem::create_directory(SettingsFile());  // makes the rename fail
    StoredSettings::SetInt("secondsPlayed", 9);
    EXPECT_EQ(StoredSettings::GetInt("secondsPlayed"), 9);
    EXPECT_NE(logged, "");
    std::filesystem::remove(SettingsFile());
    // The same value again would normally cause no write. Here it must, because the earlier one
    // never reached the disk.
    StoredSettings::SetInt("secondsPlayed", 9);
    EXPECT_EQ(FileText(), "dunewatch-settings 1\ni secondsPlayed 9\n");
}

TEST_F(StoredSettingsTest, InvalidKeysAreRefusedAndLogged) {
    // Covers the separators of the file format, a byte outside ASCII, a zero byte kept by its
    // explicit length, and a key one character over the limit of 256.
    const std::string keys[] = {"",
                                "has space",
                                "tab\tkey",
                                "new\nline",
                                "caf\xc3\xa9",
                                std::string("nul\0key", 7),
                                std::string(257, 'k')};
    for (const std::string& key : keys) {
        // Cleared for each key, so every refusal has to produce its own message.
        logged.clear();
        StoredSettings::SetInt(key, 1);
        StoredSettings::SetFloat(key, 1.0f);
        EXPECT_FALSE(StoredSettings::HasKey(key)) << "key: " << key;
        EXPECT_EQ(StoredSettings::GetInt(key, 4), 4) << "key: " << key;
        EXPECT_NE(logged, "") << "key: " << key;
    }
    EXPECT_FALSE(store::FileExists(SettingsFile())) << "a refused change reached the file";
    // Exactly 256 characters is still allowed and must survive the trip through the file.
    StoredSettings::SetInt(std::string(256, 'k'), 2);
    StoredSettings::SetInt("OutroTriggeredFromTreasury", 1);
    StoredSettings::Reload();
    EXPECT_EQ(StoredSettings::GetInt(std::string(256, 'k')), 2);
    EXPECT_EQ(StoredSettings::GetInt("OutroTriggeredFromTreasury"), 1);
}

}  // namespace
}  // namespace dw
