#pragma once
// Start-up of the SDL libraries the painter needs (SDL_image for PNG/SVG, SDL_ttf for text),
// once per process; safe to call again. Video and audio are started by their own backends.

#include <filesystem>

namespace dw::sdl {

// True when SDL_ttf could start (text is drawn); SDL_image needs no start-up for the formats
// used. Logs one line on failure.
bool InitLibraries();

// The DejaVu font file for regular or bold text: $DUNEWATCH_FONT_DIR when set, else the
// system's /usr/share/fonts/truetype/dejavu/.
std::filesystem::path FontFile(bool bold);

}  // namespace dw::sdl
