/*
 * Answers platform queries and carries out desktop requests on Linux. Settings and hooks sit in
 * one unlocked state object reached through State(), while the quit flag is a separate atomic that
 * stays set until reset. A web address is checked first, then goes to the injected opener if one
 * is set, else to xdg-open in a detached process whose start-up result comes back over a pipe.
 */
#include "platform/application.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/log.h"

#ifndef DW_VERSION
#define DW_VERSION "0.0.0"
#endif

namespace dw {
namespace {

struct AppState {
    bool editor = false;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool keepAwake = false;
    std::function<void(bool)> keepAwakeHook;
    std::function<bool(const std::string&)> urlOpener;
};

AppState& State() {
    static AppState state;
    return state;
}

// Kept out of AppState because a signal handler may set it: State() runs a guarded initialisation
// on first use, while this flag is ready from the start and takes no lock.
std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free,
              "Quit must be callable from a signal handler");

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool IsAcceptableUrl(const std::string& url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (url.size() <= rest || url[rest] == '/') return false;  // no host
    for (const char ch : url) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // fail the test below, refusing UTF-8 text.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

// Starts xdg-open through a short-lived intermediate child so the launcher is adopted by init
// and never becomes our zombie. A close-on-exec pipe tells the parent whether exec succeeded.
bool LaunchXdgOpen(const std::string& url) {
    // Everything the children need is prepared before fork: after fork only
    // async-signal-safe calls are made.
    char program[] = "xdg-open";
    std::string urlCopy = url;
    char* argv[] = {program, urlCopy.data(), nullptr};

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;

    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        const pid_t grandchild = fork();
        if (grandchild < 0) {
            const int err = errno;
            (void)!write(fds[1], &err, sizeof err);
            _exit(1);
        }
        if (grandchild == 0) {
            execvp(program, argv);
            const int err = errno;
            (void)!write(fds[1], &err, sizeof err);
            _exit(127);
        }
        _exit(0);
    }

    // The parent's own write end must be closed before the read, or the pipe would never reach end
    // of file and the read would block after a successful exec.
    close(fds[1]);
    int status = 0;
    // The intermediate child exits right after its fork, so this wait is short. Its status is not
    // examined because failures travel through the pipe.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The read ends at exec (the write end closes) or brings the launcher's errno.
    int err = 0;
    ssize_t got;
    do {
        got = read(fds[0], &err, sizeof err);
    } while (got < 0 && errno == EINTR);
    close(fds[0]);
    if (got > 0) {
        Log(std::string("Application: could not start xdg-open: ") + std::strerror(err));
        return false;
    }
    // A negative count is a failed read and is reported as not started.
    return got == 0;
}

}  // namespace

bool Application::IsAndroid() {
    return false;
}

std::string Application::PlatformName() {
    return "Linux";
}

bool Application::IsEditor() {
    return State().editor;
}

void Application::SetEditor(bool on) {
    State().editor = on;
}

std::string Application::Version() {
    return DW_VERSION;
}

void Application::Quit() {
    quitRequested.store(true);
}

bool Application::QuitRequested() {
    return quitRequested.load();
}

void Application::ResetQuit() {
    quitRequested.store(false);
}

bool Application::OpenURL(const std::string& url) {
    if (!IsAcceptableUrl(url)) {
        Log("Application: refused to open a URL that is not a plain http(s) address");
        return false;
    }
    if (State().urlOpener) return State().urlOpener(url);
    return LaunchXdgOpen(url);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    State().urlOpener = std::move(opener);
}

int Application::ScreenWidth() {
    return State().screenWidth;
}

int Application::ScreenHeight() {
    return State().screenHeight;
}

void Application::SetScreenSize(int width, int height) {
    // One bad dimension discards both, so width and height always come from the same report.
    if (width <= 0 || height <= 0) return;
    State().screenWidth = width;
    State().screenHeight = height;
}

void Application::SetKeepAwake(bool on) {
    State().keepAwake = on;
    if (State().keepAwakeHook) State().keepAwakeHook(on);
}

void Application::SetKeepAwakeHook(std::function<void(bool)> hook) {
    // The new hook is not called here; it first hears the flag at the next SetKeepAwake.
    State().keepAwakeHook = std::move(hook);
}

bool Application::KeepAwake() {
    return State().keepAwake;
}

}  // namespace dw
