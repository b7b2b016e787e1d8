// Build tool: icon_png SVG SIZE PNG writes the SVG rasterised at SIZE x SIZE pixels as PNG.

#include <charconv>
#include <cstdio>
#include <string>

#include "platform/sdl/svg_png.h"

int main(int argc, char** argv) {
    int size = 0;
    const std::string sizeText = argc == 4 ? argv[2] : "";
    auto parsed = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (argc != 4 || parsed.ec != std::errc() || parsed.ptr != sizeText.data() + sizeText.size()) {
        std::fputs("usage: icon_png SVG SIZE PNG\n", stderr);
        return 2;
    }
    std::string error;
    if (!dw::sdl::WriteSvgAsPng(argv[1], size, argv[3], &error)) {
        std::fprintf(stderr, "icon_png: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
