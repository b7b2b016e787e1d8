/*
 * Turns an image's settings into one painter call. Without a sprite it fills the canvas bounds,
 * cut directly by the fill amount; with one it computes a scaled rectangle and pivot, optionally
 * fits the picture's proportions, and leaves the fill cut to the painter. The proportions come
 * from SpriteAspect, which reads the start of the picture file once and caches the answer by
 * sprite name.
 */
#include "platform/ui/image.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>

#include "platform/resources.h"

namespace dw {

void Image::SetFillAmount(float amount) {
    fillAmount = mathf::Clamp01(amount);
}

void Image::PaintElement(Painter& painter) {
    RectFrame f = frame();
    Color c = drawColor();
    // Clamped again because fillAmount is public and can be set without SetFillAmount.
    float amount = mathf::Clamp01(fillAmount);
    const Sprite& s = activeSprite();
    if (s.empty()) {
        Rect r = f.CanvasBounds();
        if (type == Type::Filled) {
            if (fillMethod == FillMethod::Horizontal) {
                // Keeps the right edge in place: at width 200 and amount 0.25, x moves by 150 and
                // the width becomes 50.
                if (fillOrigin) r.x += r.width * (1 - amount);
                r.width *= amount;
            } else if (fillMethod == FillMethod::Vertical) {
                if (fillOrigin) r.y += r.height * (1 - amount);
                r.height *= amount;
            } else {
                return;  // a radial fill needs a picture to cut
            }
        }
        if (r.width > 0 && r.height > 0) painter.RectCanvas(r, c);
        return;
    }
    // The local rectangle's origin is the pivot, so the pivot fraction is -x / width.
    Vector2 pivot{0.5f, 0.5f};
    // A local x of -50 at width 200 gives 0.25. A zero width keeps the middle and avoids the
    // division.
    if (f.local.width != 0) pivot.x = -f.local.x / f.local.width;
    if (f.local.height != 0) pivot.y = -f.local.y / f.local.height;
    Rect r = f.ScaledRect(pivot);
    if (preserveAspect) {
        float aspect = SpriteAspect(s);
        if (aspect > 0 && r.width > 0 && r.height > 0) {
            float w = r.width, h = r.height;
            // The longer side is cut down to the aspect: a 300x100 rectangle with aspect 2 becomes
            // 200x100, moved 50 to the right. A pivot of 0 then becomes -50 / 200 = -0.25, the
            // same canvas point seen from the smaller rectangle.
            if (w / h > aspect) {
                w = h * aspect;
            } else {
                h = w / aspect;
            }
            // Centred; the pivot keeps its place on the canvas so a turn goes about it.
            Vector2 at{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
            r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
            pivot = {(at.x - r.x) / w, (at.y - r.y) / h};
        }
    }
    SpriteDraw d;
    d.sprite = s;
    d.color = c;
    d.rotationDegrees = f.toCanvas.RotationDegrees();
    d.pivot = pivot;
    Vector2 sc{f.toCanvas.a, f.toCanvas.d};
    // In a turned frame the diagonal also carries the cosine, which can be negative without any
    // mirroring, so the signs are read only when the axes are aligned.
    if (f.toCanvas.AxisAligned()) {
        d.flipX = sc.x < 0;
        d.flipY = sc.y < 0;
    }
    d.filled = type == Type::Filled;
    d.fillMethod = fillMethod;
    d.fillAmount = amount;
    d.fillOrigin = fillOrigin;
    painter.SpriteCanvas(d, r);
}

namespace {

// The whitespace required before the name keeps "stroke-width" from matching "width". A unit after
// the digits is ignored, so "24px" gives 24; a missing attribute gives 0.
float ParseLength(const std::string& text, const char* attribute) {
    std::regex re(std::string("\\s") + attribute + "\\s*=\\s*[\"']\\s*([0-9.]+)");
    std::smatch m;
    if (std::regex_search(text, m, re)) return std::strtof(m[1].str().c_str(), nullptr);
    return 0;
}

float ReadAspect(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path base = Resources::Root() / "sprites" / name;
    std::ifstream svg(base.string() + ".svg", std::ios::binary);
    if (svg) {
        // Only the first 4096 bytes are searched. If the tag does not close within them, what was
        // read of it is used.
        std::string head(4096, '\0');
        svg.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(svg.gcount()));
        size_t open = head.find("<svg");
        // An SVG that opens but yields no size ends the search with 0; the PNG is tried only when
        // no SVG could be opened.
        if (open == std::string::npos) return 0;
        size_t close = head.find('>', open);
        std::string tag =
            head.substr(open, close == std::string::npos ? std::string::npos : close - open);
        float w = ParseLength(tag, "width"), h = ParseLength(tag, "height");
        if (w > 0 && h > 0) return w / h;
        // Used when width or height is missing or zero: a view box of "0 0 64 32" gives 64 / 32 =
        // 2.
        std::regex vb(
            "viewBox\\s*=\\s*[\"']\\s*[-0-9.]+[\\s,]+[-0-9.]+[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)");
        std::smatch m;
        if (std::regex_search(tag, m, vb)) {
            w = std::strtof(m[1].str().c_str(), nullptr);
            h = std::strtof(m[2].str().c_str(), nullptr);
            if (w > 0 && h > 0) return w / h;
        }
        return 0;
    }
    std::ifstream png(base.string() + ".png", std::ios::binary);
    if (png) {
        unsigned char hdr[24];
        png.read(reinterpret_cast<char*>(hdr), sizeof hdr);
        if (png.gcount() != sizeof hdr || hdr[1] != 'P' || hdr[2] != 'N' || hdr[3] != 'G') return 0;
        // PNG stores its sizes most significant byte first, width at byte 16 and height at byte
        // 20: the bytes 0, 0, 1, 0 make 256.
        auto be = [&](int at) {
            return (uint32_t(hdr[at]) << 24) | (uint32_t(hdr[at + 1]) << 16) |
                   (uint32_t(hdr[at + 2]) << 8) | uint32_t(hdr[at + 3]);
        };
        uint32_t w = be(16), h = be(20);
        if (w > 0 && h > 0) return static_cast<float>(w) / static_cast<float>(h);
    }
    return 0;
}

}  // namespace

float SpriteAspect(const Sprite& sprite) {
    if (sprite.empty()) return 0;
    static std::map<std::string, float, std::less<>> cache;
    auto it = cache.find(sprite.name);
    if (it != cache.end()) return it->second;
    // Only plain relative names are looked up, like every other resource.
    float aspect = 0;
    if (sprite.name.find("..") == std::string::npos && sprite.name.front() != '/')
        aspect = ReadAspect(sprite.name);
    // An unknown aspect of 0 is cached as well, so a missing picture does not cost a file lookup
    // on every paint; a file added later is not noticed.
    cache.emplace(sprite.name, aspect);
    return aspect;
}

}  // namespace dw
