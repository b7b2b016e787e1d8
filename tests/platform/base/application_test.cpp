/*
 * Checks the process-wide application services (opening addresses, the quit flag, screen size,
 * keep-awake, platform facts) and the log sink. Their state is static and outlives a test, so the
 * fixture installs a recording opener and a silent log before a test and puts the hooks and flags
 * back after it. Screen size and editor mode are not covered by that, and the tests that change
 * them restore them themselves.
 */
#include "platform/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"

namespace dw {
namespace {

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fake opener records the address instead of launching anything. It captures the
        // fixture, so TearDown has to remove it before the fixture is destroyed.
        Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return openerResult;
        });
        SetLogSink([](std::string_view) {});
    }
    void TearDown() override {
        Application::SetUrlOpener(nullptr);
        // The hook goes first: a test's hook may refer to a local variable of the finished test
        // body, and the SetKeepAwake call below would otherwise run it.
        Application::SetKeepAwakeHook(nullptr);
        Application::SetKeepAwake(false);
        Application::ResetQuit();
        SetLogSink(nullptr);
    }

    std::vector<std::string> opened;
    // What the fake opener answers; a test sets it to false to play a failed launch.
    bool openerResult = true;
};

TEST_F(ApplicationTest, OpenUrlRefusesAnythingButPlainHttpAddresses) {
    // The entry with an embedded NUL passes its length, 22, because a plain literal would end at
    // the NUL and leave an acceptable address. Two entries have a permitted scheme but no host.
    const std::string refused[] = {
        "",
        "ftp://example.com/file",
        "file:///etc",
        "https://x\n--help",
        "https://example.com/\r\nHost: evil",
        "https://exa mple.com",
        "https://example.com/\t",
        std::string("https://example.com/\0x", 22),
        "https://example.com/\x7f",
        "javascript:alert(1)",
        "-https://example.com",
        " https://example.com",
        "http://",
        "https:///etc/passwd",
        "httpsx://example.com",
        "mailto:someone@example.com",
    };
    for (const std::string& url : refused) {
        EXPECT_FALSE(Application::OpenURL(url)) << "url: " << url;
    }
    // The message is evaluated only when the check fails, and then the list is not empty, so
    // front() is valid.
    EXPECT_TRUE(opened.empty()) << "refused address reached the opener: " << opened.front();
}

TEST_F(ApplicationTest, OpenUrlHandsAcceptedAddressesOverUnchanged) {
    // The scheme is accepted in any case, and shell characters in the query must reach the opener
    // exactly as given.
    const std::string accepted[] = {
        "https://example.com/privacy-policy",
        "http://example.com",
        "HTTPS://Example.com/a?b=1&c=$(id);`x`",
    };
    for (const std::string& url : accepted) {
        EXPECT_TRUE(Application::OpenURL(url)) << "url: " << url;
    }
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));

    openerResult = false;
    EXPECT_FALSE(Application::OpenURL("https://example.com")) << "a failed launch is no success";
}

TEST_F(ApplicationTest, QuitRequestIsLatchedUntilReset) {
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    // The second call shows that this is a flag and not a count, as a single reset clears it.
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    Application::ResetQuit();
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationTest, ScreenSizeDefaultsAndIgnoresNonPositiveSizes) {
    EXPECT_EQ(Application::ScreenWidth(), 1280);
    EXPECT_EQ(Application::ScreenHeight(), 720);
    Application::SetScreenSize(1920, 1080);
    // Each of the next two calls has one valid side, 500 and 800. Neither may be taken over, so a
    // bad size drops the whole call.
    Application::SetScreenSize(0, 500);
    Application::SetScreenSize(800, -1);
    EXPECT_EQ(Application::ScreenWidth(), 1920);
    EXPECT_EQ(Application::ScreenHeight(), 1080);
    // The fixture does not reset the size, and the defaults checked at the top depend on it.
    Application::SetScreenSize(1280, 720);
}

TEST_F(ApplicationTest, KeepAwakeRecordsTheFlagAndCallsTheHook) {
    Application::SetKeepAwake(true);  // no hook yet: only recorded
    EXPECT_TRUE(Application::KeepAwake());
    std::vector<bool> calls;
    Application::SetKeepAwakeHook([&calls](bool on) { calls.push_back(on); });
    Application::SetKeepAwake(false);
    Application::SetKeepAwake(true);
    EXPECT_TRUE(Application::KeepAwake());
    // The calls made before the hook was installed are not replayed to it. The extra parentheses
    // keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
}

TEST_F(ApplicationTest, DeviceFacts) {
    EXPECT_FALSE(Application::IsAndroid());
    // Ties this test to a Linux build.
    EXPECT_EQ(Application::PlatformName(), "Linux");
    EXPECT_EQ(Application::Version(), DW_VERSION);
    EXPECT_FALSE(Application::IsEditor());
    Application::SetEditor(true);
    EXPECT_TRUE(Application::IsEditor());
    Application::SetEditor(false);
}

TEST(LogTest, SinkCapturesLinesAndNullRestoresStderr) {
    std::vector<std::string> lines;
    SetLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    Log("first");
    Log("second");
    // Removes the sink before the local vector it refers to goes out of scope, and brings back the
    // stderr path tested next.
    SetLogSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second"}));

    ::testing::internal::CaptureStderr();
    Log("to stderr");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[dunewatch] to stderr\n");
    // Still two lines: the last message went to stderr, where it gained a prefix and a newline
    // that the sink does not receive.
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
}  // namespace dw
