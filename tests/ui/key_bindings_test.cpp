// The bindings file: `action = Key` lines over the default keys, every broken line leaving its
// action on the default, the problems said once.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "testkit/temp_dir.h"
#include "ui/key_bindings.h"

namespace dw::testing {
namespace {

using A = HotkeyAction;

// One bindings text with the keys and problems it must lead to. Problems are matched by position,
// so their order in the list matters.
struct BindingCase {
    const char* name;
    // A C string, so a NUL byte inside a case ends the text that Apply gets to see.
    const char* text;
    // The keys that must hold afterwards.
    std::vector<std::pair<A, KeyCode>> keys;
    // A piece of each problem expected (none: no problem).
    std::vector<std::string> problems;
};

class Bindings : public ::testing::TestWithParam<BindingCase> {};

TEST_P(Bindings, BindOrFallBackPerAction) {
    const BindingCase& c = GetParam();
    // Starts out on the default keys; Apply lays the text over them.
    KeyBindings keys;
    std::vector<std::string> problems = keys.Apply(c.text);
    // Compares key names instead of raw codes so that a failure prints something readable.
    for (const auto& [action, key] : c.keys)
        EXPECT_EQ(KeyName(keys.Key(action)), KeyName(key)) << HotkeyActionOf(action).name;
    // Must be an ASSERT: the loop below indexes c.problems by the position in `problems`.
    ASSERT_EQ(problems.size(), c.problems.size()) << ::testing::PrintToString(problems);
    for (size_t i = 0; i < problems.size(); ++i)
        EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
    // Whatever the file says, no key serves two actions.
    for (size_t i = 0; i < kHotkeyActionCount; ++i)
        for (size_t j = i + 1; j < kHotkeyActionCount; ++j)
            EXPECT_NE(keys.Key(static_cast<A>(i)), keys.Key(static_cast<A>(j)))
                << HotkeyActions()[i].name << " and " << HotkeyActions()[j].name;
}

// Clashes are judged over the whole file, not line by line. "crossbow = W" with "quarry = Q" is
// accepted because both actions move, while "help = Q" alone is refused because crossbow still
// holds Q, so help stays on H. When two lines ask for the same key, as help and spin do with Z,
// the earlier one gets it and spin stays on D.
INSTANTIATE_TEST_SUITE_P(
    KeyFile, Bindings,
    ::testing::Values(
        BindingCase{"GoodRemap",
                    "# mine\ncrossbow = Z\n  help=f1  \r\nsell = Backspace # comment\n",
                    {{A::BuyCrossbow, KeyCode::Z},
                     {A::Help, KeyCode::F1},
                     {A::Sell, KeyCode::Backspace},
                     {A::Play, KeyCode::Space}},
                    {}},
        BindingCase{"SwapOfTwoDefaults",
                    "crossbow = W\nquarry = Q\n",
                    {{A::BuyCrossbow, KeyCode::W}, {A::BuyQuarry, KeyCode::Q}},
                    {}},
        BindingCase{"KeyBoundTwiceKeepsTheEarlierLine",
                    "help = Z\nspin = Z\n",
                    {{A::Help, KeyCode::Z}, {A::Spin, KeyCode::D}},
                    {"\"spin\" keeps D"}},
        BindingCase{"KeyOfAnotherActionsDefault",
                    "help = Q\n",
                    {{A::Help, KeyCode::H}, {A::BuyCrossbow, KeyCode::Q}},
                    {"Q is bound to \"crossbow\" already, \"help\" keeps H"}},
        BindingCase{"UnknownKey",
                    "play = Spacebar\nspeed = F11\n",
                    {{A::Play, KeyCode::Space}, {A::Speed, KeyCode::F}},
                    {"no key is named \"Spacebar\"", "no key is named \"F11\""}},
        BindingCase{"UnknownActionAndActionTwice",
                    "jump = J\nhelp = J\nhelp = K\n",
                    {{A::Help, KeyCode::J}},
                    {"\"help\" is bound again", "no action is named \"jump\""}},
        BindingCase{"Garbage",
                    "\x01\x02\xff\xfe = = =\nnot a line\n=\n\0\0",
                    {{A::Play, KeyCode::Space}, {A::Pause, KeyCode::Escape}},
                    {"line 1: \"??"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the file written for the player: every default key needs a name that parses back to the
// same key, or the file would report problems or change a binding when read.
TEST(KeyBindingsFile, TheDefaultFileReadsAsTheDefaults) {
    KeyBindings keys;
    EXPECT_TRUE(keys.Apply(KeyBindings::DefaultFileText()).empty());
    KeyBindings defaults;
    for (const HotkeyActionInfo& a : HotkeyActions()) {
        EXPECT_EQ(keys.Key(a.action), a.defaultKey) << a.name;
        EXPECT_EQ(ParseKeyName(KeyName(a.defaultKey)), a.defaultKey) << a.name;
    }
}

// Gives each test its own empty folder and collects what is logged while the bindings load.
class KeyBindingsLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each line is copied into a string, because the view need not outlive the call.
        SetLogSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    // The sink captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { SetLogSink(nullptr); }
    void Write(const std::string& text) {
        // Binary mode keeps line ends and the byte count exactly as the test gives them.
        std::ofstream(dir.Path() / "keys.txt", std::ios::binary) << text;
    }
    TempDir dir;
    std::vector<std::string> logged;
};

TEST_F(KeyBindingsLoad, AMissingFileGivesTheDefaultsAndIsWrittenForThePlayer) {
    KeyBindings keys = KeyBindings::Load(dir.Path());
    EXPECT_EQ(keys.Key(A::BuyCrossbow), KeyCode::Q);
    // A missing file is the normal first start and not a problem, so nothing is logged.
    EXPECT_TRUE(logged.empty());
    std::ifstream in(dir.Path() / "keys.txt");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, KeyBindings::DefaultFileText());
}

TEST_F(KeyBindingsLoad, ProblemsAreSaidOnceInOneLine) {
    // One good line, one unknown key and one unknown action.
    Write("crossbow = Z\nhelp = Nope\nfly = K\n");
    KeyBindings keys = KeyBindings::Load(dir.Path());
    // The good line counts although the others are broken.
    EXPECT_EQ(keys.Key(A::BuyCrossbow), KeyCode::Z);
    EXPECT_EQ(keys.Key(A::Help), KeyCode::H);
    // Two problems share one log entry, so the count is 1 and both names are looked for in it.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("\"Nope\""), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("\"fly\""), std::string::npos) << logged[0];
    // Only the log matters here, so the result is dropped. What was already reported is remembered
    // outside any one KeyBindings object, since each Load returns a new one.
    KeyBindings::Load(dir.Path());
    EXPECT_EQ(logged.size(), 1u) << "the same file is not reported again";
}

TEST_F(KeyBindingsLoad, AnOversizedFileIsNotReadAtAll) {
    // The first line adds 13 bytes to a run of '#' that is kMaxKeyFileBytes long, so the file is
    // 13 over the limit. The run is itself a comment, which leaves the size as the only ground for
    // refusal.
    Write("crossbow = Z\n" + std::string(kMaxKeyFileBytes, '#'));
    KeyBindings keys = KeyBindings::Load(dir.Path());
    // The valid first line lies within the limit and still has no effect: the file is refused
    // whole, not cut short.
    EXPECT_EQ(keys.Key(A::BuyCrossbow), KeyCode::Q);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("default keys hold"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace dw::testing
