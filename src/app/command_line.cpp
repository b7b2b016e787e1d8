#include "app/command_line.h"

#include <charconv>

namespace dw::app {

namespace {

bool ParseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    auto num = [](const char* b, const char* e, int& v) {
        auto r = std::from_chars(b, e, v);
        return r.ec == std::errc() && r.ptr == e && v >= 16 && v <= 16384;
    };
    const char* d = s.data();
    return num(d, d + x, w) && num(d + x + 1, d + s.size(), h);
}

}  // namespace

std::string Usage() {
    return "Usage: dunewatch [options]\n"
           "       dunewatch save dump FILE | save build JSON FILE\n"
           "\n"
           "Options:\n"
           "  --help              show this text and exit\n"
           "  --version           show the version and exit\n"
           "  --windowed          open in a window (the default)\n"
           "  --fullscreen        open fullscreen on the desktop (F11 or Alt+Enter switch)\n"
           "  --data-dir DIR      keep saves and settings in DIR\n"
           "  --resources DIR     read the game's resources from DIR\n"
           "  --scene NAME        open the scene NAME\n"
           "  --screenshot FILE   draw the first frames without a window, save them as PNG, exit\n"
           "  --size WxH          picture size for --screenshot and window size (1280x720)\n"
           "  --software          draw without the graphics card\n"
           "  --editor            turn on the development tools\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--windowed") {
            out.fullscreen = false;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--editor") {
            out.editor = true;
        } else if (a == "--software") {
            out.software = true;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--resources") {
            if (!value(out.resourcesDir)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--size") {
            std::string s;
            if (!value(s)) return false;
            if (!ParseSize(s, out.width, out.height)) {
                error = "--size wants WIDTHxHEIGHT between 16 and 16384, not " + s;
                return false;
            }
            out.sizeGiven = true;
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    return true;
}

}  // namespace dw::app
