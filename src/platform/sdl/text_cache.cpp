/*
 * Breaks text into lines at a reference font size, measures them, and renders each line to a
 * texture at the size it is drawn. Get and Measure both take their lines from BreakLines, which
 * measures with the font opened at the rounded canvas size, so the two agree on where a line ends.
 * Fonts, measurements and rendered blocks sit in three maps that fill on demand. NextFrame
 * advances the counter that Get stamps on blocks, and destroys the textures of those left unused
 * too long.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/log.h"
#include "platform/sdl/sdl_libraries.h"

namespace dw::sdl {

namespace {
constexpr uint64_t kKeepFrames = 300;  // about five seconds at 60 frames per second
constexpr size_t kMaxMeasures = 4096;

// At least 1, so that a tiny size still asks for a usable font: 0.3 gives 1, and 15.5 gives 16.
int RefSize(float fontSize) {
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}
}  // namespace

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    h ^= std::hash<int>()(k.pixelSize * 131 + k.refSize) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(k.wrap * 2 + (k.bold ? 1 : 0)) + 0x9e3779b9 + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache() {
    for (auto& [k, b] : blocks_)
        for (Line& l : b.lines)
            if (l.texture) SDL_DestroyTexture(l.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

bool TextCache::available() {
    if (!fontsChecked_) {
        fontsChecked_ = true;
        fontsOk_ = InitLibraries() && Font(16, false) != nullptr;
    }
    return fontsOk_;
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    // Null results are stored as well, so a size that failed to open is not tried again at each
    // call.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (InitLibraries()) {
        std::string file = FontFile(bold).string();
        f = TTF_OpenFont(file.c_str(), pixelSize);
        if (!f && bold)
            f = Font(pixelSize, false);  // plain text beats none
        else if (!f) {
            if (!toldMissingFont_)
                Log("cannot open font " + file + ": " + TTF_GetError() +
                    "; text shows as a placeholder");
            toldMissingFont_ = true;
        }
    }
    fonts_[key] = f;
    return f;
}

int TextCache::Width(TTF_Font* font, std::string_view s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    std::string line(s);
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<std::string> TextCache::BreakLines(std::string_view text, float fontSize, bool bold,
                                               float maxWidth) {
    std::vector<std::string> lines;
    TTF_Font* font = Font(RefSize(fontSize), bold);
    size_t start = 0;
    // Runs once even for empty text, which gives one empty line; a text ending in a newline gets
    // an empty last line.
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (maxWidth <= 0 || !font) {
            lines.emplace_back(para);
        } else {
            // Greedy: as many words as fit; a word wider than the line stays whole.
            std::string line;
            size_t pos = 0;
            // The `<=` gives a trailing space one last empty word, so it can stay on the line.
            // Leading spaces are dropped, because an empty line takes the next word without a
            // separator.
            while (pos <= para.size()) {
                size_t sp = para.find(' ', pos);
                std::string_view word = para.substr(
                    pos, sp == std::string_view::npos ? std::string_view::npos : sp - pos);
                std::string candidate =
                    line.empty() ? std::string(word) : line + " " + std::string(word);
                // At maxWidth 100 a candidate of exactly 100 still fits, while one of 110 closes
                // the line and its last word opens the next.
                if (!line.empty() && Width(font, candidate) > maxWidth) {
                    lines.push_back(std::move(line));
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                if (sp == std::string_view::npos) break;
                pos = sp + 1;
            }
            lines.push_back(std::move(line));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

Vector2 TextCache::Measure(std::string_view text, float fontSize, bool bold, float maxWidth,
                           float lineSpacing) {
    // Pixel size is 0 here because a measurement does not depend on the size drawn.
    Key key{std::string(text), 0, RefSize(fontSize), bold,
            maxWidth > 0 ? static_cast<int>(std::lround(maxWidth)) : 0};
    // Heights are stored before lineSpacing is applied, so one entry serves every spacing: 60
    // comes back as 72 at 1.2.
    if (auto it = measures_.find(key); it != measures_.end())
        return {it->second.x, it->second.y * lineSpacing};
    TTF_Font* font = Font(key.refSize, bold);
    if (!font) return {0, 0};
    float widest = 0;
    auto lines = BreakLines(text, fontSize, bold, maxWidth);
    for (const std::string& l : lines)
        widest = std::max(widest, static_cast<float>(Width(font, l)));
    // In canvas units: the font was opened at the canvas size, so pixels are canvas units.
    Vector2 size{widest, static_cast<float>(lines.size() * TTF_FontLineSkip(font))};
    // Emptied whole, since entries carry no age and can be worked out again.
    if (measures_.size() > kMaxMeasures) measures_.clear();
    measures_[key] = size;
    return {size.x, size.y * lineSpacing};
}

// The reference stays good while other labels are added, as unordered_map does not move its
// elements, but NextFrame may erase the block.
const TextCache::Block& TextCache::Get(std::string_view text, float fontSize, int pixelSize,
                                       bool bold, float maxWidth) {
    Key key{std::string(text), pixelSize, RefSize(fontSize), bold,
            maxWidth > 0 ? static_cast<int>(std::lround(maxWidth)) : 0};
    auto it = blocks_.find(key);
    if (it != blocks_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    Block block;
    block.lastUsed = frame_;
    TTF_Font* font = Font(pixelSize, bold);
    if (font) {
        block.lineSkip = TTF_FontLineSkip(font);
        for (const std::string& l : BreakLines(text, fontSize, bold, maxWidth)) {
            Line line;
            line.height = TTF_FontHeight(font);
            if (!l.empty()) {
                SDL_Surface* s =
                    TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255});
                if (s) {
                    line.texture = SDL_CreateTextureFromSurface(renderer_, s);
                    line.width = s->w;
                    line.height = s->h;
                    SDL_FreeSurface(s);
                    if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
                    ++rasterCount_;
                }
            }
            // Lines without a texture are added too, so that an index in `lines` matches the
            // line's position in the text.
            block.lines.push_back(line);
        }
    }
    return blocks_.emplace(std::move(key), std::move(block)).first->second;
}

void TextCache::NextFrame() {
    ++frame_;
    // Sweeping every 60th frame means a label goes 301 to 360 frames after its last use: one used
    // in frame 59 goes in frame 360, one from frame 60 in frame 420.
    if (frame_ % 60 != 0) return;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            for (Line& l : it->second.lines)
                if (l.texture) SDL_DestroyTexture(l.texture);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace dw::sdl
