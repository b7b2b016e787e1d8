#pragma once
// An SVG document rasterised to a square PNG of a given size (the application icon's hicolor
// sizes are made this way at build time, from the one SVG kept in the source tree).

#include <string>

namespace dw::sdl {

// Rasterises `svgFile` at size x size pixels and writes it to `pngFile`. False with `error`
// saying why when the SVG cannot be read or the PNG cannot be written.
bool WriteSvgAsPng(const std::string& svgFile, int size, const std::string& pngFile,
                   std::string* error);

}  // namespace dw::sdl
