// The command line: what it accepts, and what it refuses with a message.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dw::app {
namespace {

TEST(CommandLine, PictureSizesStayWithinWhatTheRendererDraws) {
    struct Case {
        const char* size;
        bool accepted;
        int width, height;
    };
    // Both limits are inclusive and hold for each side by itself: 16 and 8192 pass, 15 and 8193 do
    // not. The eleven-digit width does not fit a 32-bit int and must be refused like any other
    // size, not wrapped into range.
    const Case cases[] = {
        {"1280x720", true, 1280, 720},
        {"16x16", true, 16, 16},
        {"8192x8192", true, 8192, 8192},
        {"7680x4320", true, 7680, 4320},
        {"1280x8193", false, 0, 0},
        {"1280x9000", false, 0, 0},
        {"16384x720", false, 0, 0},
        {"15x720", false, 0, 0},
        {"1280x-720", false, 0, 0},
        {"1280x", false, 0, 0},
        {"x720", false, 0, 0},
        {"1280*720", false, 0, 0},
        {"99999999999x720", false, 0, 0},
        {"1280x720x3", false, 0, 0},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        bool ok = ParseCommandLine({"--size", c.size}, cl, error);
        EXPECT_EQ(ok, c.accepted) << c.size << ": " << error;
        // The zeros in the refused rows are fillers; what a refused size leaves in cl is not
        // checked.
        if (c.accepted) {
            EXPECT_EQ(cl.width, c.width) << c.size;
            EXPECT_EQ(cl.height, c.height) << c.size;
        } else {
            // The whole message is compared, so a change of the limits has to change this text as
            // well as the rows above.
            EXPECT_EQ(error, std::string("--size wants WIDTHxHEIGHT, each from 16 to 8192, not ") +
                                 c.size);
        }
    }
}

// No --headless is given here: the script and the screenshot together switch it on.
TEST(CommandLine, AScriptWithAScreenshotRunsWithoutAWindow) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--map", "Cheops", "--script", "s.txt", "--screenshot", "x.png"},
                                 cl, error))
        << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.screenshot, "x.png");

    // The counterpart without a script keeps its window, so the screenshot by itself must not set
    // headless.
    CommandLine plain;
    ASSERT_TRUE(ParseCommandLine({"--scene", "gallery", "--screenshot", "x.png"}, plain, error));
    EXPECT_FALSE(plain.headless) << "a screenshot alone draws the first frames, as before";
}

// Here --map is what makes --ai with --headless acceptable; the same pair without a map is refused
// in the table of the next test.
TEST(CommandLine, TheAutomaticPlayerPlaysAMapHeadlessWithoutAScript) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--ai", "--headless", "--map", "Cheops"}, cl, error)) << error;
    EXPECT_TRUE(cl.ai);
    EXPECT_TRUE(cl.headless);
    // Without the flag the automatic player stays off, so a plain --map start is played by hand.
    CommandLine plain;
    ASSERT_TRUE(ParseCommandLine({"--map", "Cheops"}, plain, error));
    EXPECT_FALSE(plain.ai);
}

TEST(CommandLine, RefusesCombinationsThatMeanNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Each row breaks one rule, and its text is the start of the message expected. Where a line
    // could offend in several ways, the text also fixes which complaint comes first: --mode
    // sandbox with --challenge 0 is refused for the mode, not for the number.
    const Case cases[] = {
        {{"--headless"}, "--headless goes with --script"},
        {{"--ai", "--headless"}, "--headless goes with --script or --bot, or with --ai and --map"},
        {{"--map", "Cheops", "--bot", "--script", "s.txt"},
         "--bot plays the match itself; it does not go with --script"},
        {{"--bot", "--headless"}, "--bot goes with --map"},
        {{"--map", "Cheops", "--bot", "--bot-speed", "4"}, "--bot-speed wants 1, 2 or 3"},
        {{"--scene", "gallery", "--script", "s.txt"},
         "--script goes with --map, or alone to start in the main menu"},
        {{"--map", "Cheops", "--scene", "gallery"}, "--map and --scene open different things"},
        {{"--map"}, "--map needs a value"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--fly"}, "unknown argument --fly"},
        {{"--challenge", "2"}, "--difficulty, --mode and --challenge go with --map"},
        {{"--map", "Cheops", "--challenge", "2", "--mode", "survival"},
         "--challenge is a mode of its own; it does not go with --mode survival"},
        {{"--map", "Cheops", "--mode", "sandbox", "--challenge", "0"},
         "--challenge is a mode of its own; it does not go with --mode sandbox"},
        {{"--map", "Cheops", "--challenge", "1", "--difficulty", "easy"},
         "--challenge is always played at hard, not easy"},
        {{"--map", "Cheops", "--challenge", "-1"}, "--challenge wants the number of a challenge"},
        {{"--map", "Cheops", "--challenge", "two"}, "--challenge wants the number of a challenge"},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, cl, error)) << c.args[0];
        // rfind from position 0 returns 0 only when the message begins with the expected text. So
        // "--headless goes with --script" in the first row also accepts a message that goes on
        // with further choices.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.args[0] << " gave " << error;
    }
}

// As the main menu starts one: at "hard", with or without --difficulty hard. Whether the map has
// the challenge is known once its file loads (match_launch.h).
TEST(CommandLine, AChallengeIsPlayedAtHard) {
    // The second line names hard itself and puts --map last, so the check that a challenge has its
    // map must not depend on the order of the arguments.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--map", "Cheops", "--challenge", "7"},
          std::vector<std::string>{"--difficulty", "hard", "--challenge", "7", "--map", "Giza"}}) {
        CommandLine cl;
        std::string error;
        ASSERT_TRUE(ParseCommandLine(args, cl, error)) << error;
        EXPECT_EQ(cl.challenge, 7);
        EXPECT_EQ(cl.difficulty, "hard");
        // A challenge does not change the mode text, so code that must tell one from a plain
        // campaign has to look at `challenge`.
        EXPECT_EQ(cl.mode, "campaign");
    }
    // -1 marks that no challenge was asked for. It cannot clash with a typed number, since
    // --challenge -1 is refused, and 0 is left free as the first id.
    CommandLine none;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--map", "Cheops"}, none, error));
    EXPECT_EQ(none.challenge, -1);
}

}  // namespace
}  // namespace dw::app
