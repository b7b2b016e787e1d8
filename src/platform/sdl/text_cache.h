#pragma once
// Text for one renderer with the DejaVu fonts: line breaking, measuring and cached line
// textures.
//
// Lines are broken on the reference canvas (the font at its canvas size), so a text takes the
// same lines at every window size and MeasureText agrees with what is drawn. Each line is
// rasterised once in white at the pixel size it is drawn and tinted when drawn, so a label is
// re-rasterised only when its text, pixel size, weight or wrap width changes; colour changes
// cost nothing. Labels not drawn for a few seconds are dropped.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace dw::sdl {

class TextCache {
  public:
    struct Line {
        SDL_Texture* texture = nullptr;  // null for an empty line
        int width = 0, height = 0;
    };
    struct Block {
        std::vector<Line> lines;
        int lineSkip = 0;  // pixels from one line to the next at the drawn size
        uint64_t lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False when no font could be opened (the caller draws a placeholder).
    bool available();

    // Lines of `text` broken at `maxWidth` canvas units (<= 0: only at '\n') for a font of
    // `fontSize` canvas units.
    std::vector<std::string> BreakLines(std::string_view text, float fontSize, bool bold,
                                        float maxWidth);
    // Width and height in canvas units of the broken text, lines `lineSpacing` apart.
    Vector2 Measure(std::string_view text, float fontSize, bool bold, float maxWidth,
                    float lineSpacing);
    // The rasterised lines of the text at `pixelSize`, broken as BreakLines does.
    const Block& Get(std::string_view text, float fontSize, int pixelSize, bool bold,
                     float maxWidth);

    // Marks the start of a frame and drops labels unused for a while.
    void NextFrame();
    uint64_t rasterCount() const { return rasterCount_; }

  private:
    TTF_Font* Font(int pixelSize, bool bold);
    int Width(TTF_Font* font, std::string_view s);

    struct Key {
        std::string text;
        int pixelSize;
        int refSize;
        bool bold;
        int wrap;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    SDL_Renderer* renderer_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<Key, Block, KeyHash> blocks_;
    std::unordered_map<Key, Vector2, KeyHash> measures_;
    bool fontsChecked_ = false, fontsOk_ = false;
    bool toldMissingFont_ = false;
    uint64_t frame_ = 0;
    uint64_t rasterCount_ = 0;
};

}  // namespace dw::sdl
