#pragma once
// Headless pictures: the current scene of an engine drawn into memory by SDL's software
// renderer (no window and no video driver needed), kept as pixels or saved as a PNG.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dw {

class Engine;

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

// A picture in memory. Pixel positions use the game's screen convention: x from the left,
// y from the bottom.
struct Picture {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;  // rows from the top
    Pixel At(int x, int y) const { return pixels[(height - 1 - y) * width + x]; }
};

// Draws the engine's current scene (world, then canvases) at w x h pixels. The screen size
// seen by the scene is w x h while drawing and is restored afterwards. Nothing (with one log
// line) when the picture cannot be made.
std::optional<Picture> RenderToPicture(Engine& engine, int w, int h);

// The same picture written to `path` as PNG. False (with one log line) on failure.
bool RenderToPng(Engine& engine, const std::string& path, int w, int h);

// Reads a PNG back (tests look at what RenderToPng wrote).
std::optional<Picture> LoadPng(const std::string& path);

}  // namespace dw
