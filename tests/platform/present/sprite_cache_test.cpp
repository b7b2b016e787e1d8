// The sprite cache on a software renderer: exact rasters once a size is steady, turned pictures
// from the angle ladder that look as SDL turns them, tinted copies, the memory budget, and SVG
// documents too large to rasterise.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sdl/angle_ladder.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_painter.h"
#include "testkit/temp_dir.h"

namespace dw::testing {
namespace {

constexpr int kW = 320, kH = 180;

// An arrow-like picture with a dark outline: turning it wrongly or placing it a pixel off
// shows at once.
const char* kArrow =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">)"
    R"(<polygon points="2,10 44,10 44,2 62,16 44,30 44,22 2,22" fill="#c8a050" )"
    R"(stroke="#2b1d12" stroke-width="3"/></svg>)";

class SpriteCacheTest : public ::testing::Test {
  protected:
    SpriteCacheTest() {
        sdl::InitLibraries();
        Application::SetScreenSize(kW, kH);
        res.Write("sprites/arrow.svg", kArrow);
        Resources::SetRoot(res.Path());
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        painter = std::make_unique<sdl::SdlPainter>(renderer);
        SetLogSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    ~SpriteCacheTest() override {
        SetLogSink(nullptr);
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        Application::SetScreenSize(1920, 1080);
        Resources::SetRoot({});
    }
    sdl::SpriteCache& cache() { return painter->sprites(); }

    // One frame of `sprite` drawn by `p` with its bottom-left at (60, 50) screen pixels.
    std::vector<Uint32> Frame(sdl::SdlPainter& p, const std::string& sprite, float degrees,
                              Color color = Color::White(), float w = 96, float h = 48) {
        p.Clear(Color::Rgb(90, 140, 70));
        SpriteDraw d;
        d.sprite = {sprite};
        d.rotationDegrees = degrees;
        d.color = color;
        p.DrawPicture(d, 60.3f, 50.6f, w, h);
        SDL_RenderFlush(renderer);
        const auto* px = static_cast<const Uint32*>(surface->pixels);
        return {px, px + kW * kH};
    }
    // Pixels whose channels differ by more than 8 levels.
    static int Apart(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                             static_cast<int>((b[i] >> shift) & 0xFF)) > 8) {
                    ++n;
                    break;
                }
        return n;
    }
    static bool Far(Uint32 x, Uint32 y) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(static_cast<int>((x >> shift) & 0xFF) -
                         static_cast<int>((y >> shift) & 0xFF)) > 8)
                return true;
        return false;
    }
    // Pixels of `a` with a neighbour more than 8 levels away: the picture's edges.
    static std::vector<bool> Edges(const std::vector<Uint32>& a) {
        std::vector<bool> edge(a.size());
        for (int y = 1; y + 1 < kH; ++y)
            for (int x = 1; x + 1 < kW; ++x) {
                size_t i = static_cast<size_t>(y) * kW + x;
                edge[i] = Far(a[i], a[i - 1]) || Far(a[i], a[i + 1]) || Far(a[i], a[i - kW]) ||
                          Far(a[i], a[i + kW]);
            }
        return edge;
    }

    TempDir res;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<sdl::SdlPainter> painter;
    std::vector<std::string> logged;
};

TEST(AngleLadder, PicksTheNearestStep) {
    const double step = 360.0 / sdl::kAngleSteps;
    struct Case {
        double degrees;
        int step;
    } cases[] = {{0, 0},
                 {step * 0.49, 0},
                 {step * 0.51, 1},
                 {-step * 0.51, sdl::kAngleSteps - 1},
                 {90, sdl::kAngleSteps / 4},
                 {-90, 3 * sdl::kAngleSteps / 4},
                 {360 - step * 0.4, 0},
                 {720 + 180, sdl::kAngleSteps / 2},
                 {NAN, 0},
                 {INFINITY, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(sdl::AngleStep(c.degrees), c.step) << c.degrees << " degrees";
    EXPECT_GE(sdl::kAngleSteps, 64);
    EXPECT_DOUBLE_EQ(sdl::StepDegrees(sdl::kAngleSteps / 2), 180);
    EXPECT_DOUBLE_EQ(sdl::StepDegrees(-1), 360 - step);
}

TEST_F(SpriteCacheTest, ASteadySizeIsRasterisedExactlyAndAChangingOneNever) {
    for (int frame = 0; frame < sdl::SpriteCache::kSteadyFrames - 1; ++frame) {
        cache().NextFrame();
        EXPECT_FALSE(cache().Get("arrow", 96.4f, 47.6f).exact) << "frame " << frame;
    }
    cache().NextFrame();
    const sdl::SpriteTexture& steady = cache().Get("arrow", 96.4f, 47.6f);
    EXPECT_TRUE(steady.exact);
    EXPECT_EQ(steady.width, 96);
    EXPECT_EQ(steady.height, 48) << "stretched to the size asked for, not kept in proportion";
    // A pop-up growing every frame stays on the ladder: a few rasters, not one a frame.
    uint64_t before = cache().rasterCount();
    for (int frame = 0; frame < 40; ++frame) {
        cache().NextFrame();
        float w = 40 + static_cast<float>(frame);
        EXPECT_FALSE(cache().Get("arrow", w, w / 2).exact);
    }
    EXPECT_LE(cache().rasterCount() - before, 5u);
}

// Turned pictures are SDL's own turn of the exact raster at the nearest step, placed where SDL
// puts the exact angle's; the painter reuses them frame after frame.
TEST_F(SpriteCacheTest, TurnedSpritesLookAsSdlTurnsThemAndAreMadeOnce) {
    sdl::SdlPainter reference(renderer);
    reference.SetTurnedSprites(false);
    ASSERT_TRUE(painter->turnsSprites()) << "a software renderer turns from the ladder";
    struct Case {
        float degrees;
        bool onStep;  // exactly on a step of the ladder: the same pixels
    } cases[] = {{0, true},      {90, true},       {135, true},
                 {17.3f, false}, {-160.4f, false}, {271, false}};
    for (const Case& c : cases) {
        std::vector<Uint32> want, got;
        for (int i = 0; i < sdl::SpriteCache::kSteadyTurnFrames; ++i) {
            want = Frame(reference, "arrow", c.degrees);
            got = Frame(*painter, "arrow", c.degrees);
        }
        uint64_t made = cache().targetDraws();
        got = Frame(*painter, "arrow", c.degrees);
        EXPECT_EQ(cache().targetDraws(), made) << c.degrees << " degrees: drawn from the cache";
        std::vector<bool> edges = Edges(want);
        int edgeCount = 0, apart = 0, apartInside = 0;
        for (size_t i = 0; i < want.size(); ++i) {
            edgeCount += edges[i];
            bool moved = Far(want[i], got[i]);
            apart += moved;
            apartInside += moved && !edges[i];
        }
        ASSERT_GT(edgeCount, 300) << c.degrees << " degrees: the arrow is drawn";
        if (c.onStep) {
            EXPECT_EQ(apart, 0) << c.degrees << " degrees";
        } else {
            // A picture placed a pixel off would change nearly every edge pixel.
            EXPECT_EQ(apartInside, 0) << c.degrees << " degrees: only edges move";
            EXPECT_LT(apart, edgeCount / 2) << c.degrees << " degrees";
        }
    }
}

// A tower tracking its target turns a little every frame: it is drawn from the coarse steps,
// which are soon all made, not turned anew every frame.
TEST_F(SpriteCacheTest, ATurningSpriteIsDrawnFromCoarseSteps) {
    for (int i = 0; i < sdl::SpriteCache::kSteadyFrames; ++i) Frame(*painter, "arrow", 0);
    const uint64_t before = cache().targetDraws();
    const float perFrame = 0.7f;  // a fine step or more every frame
    const int frames = 120;
    for (int i = 0; i < frames; ++i) Frame(*painter, "arrow", perFrame * static_cast<float>(i));
    const double coarse = 360.0 / sdl::kTurningSteps;
    const auto spanned = static_cast<uint64_t>(std::ceil(perFrame * frames / coarse)) + 1;
    EXPECT_LE(cache().targetDraws() - before, spanned)
        << "one picture per coarse step passed, not one per frame";
    const uint64_t passed = cache().targetDraws();
    for (int i = 0; i < frames; ++i) Frame(*painter, "arrow", perFrame * static_cast<float>(i));
    EXPECT_EQ(cache().targetDraws(), passed) << "turning back over the same angles";
}

TEST_F(SpriteCacheTest, SteadyTintsAreCopiedFromTintedCopies) {
    sdl::SdlPainter reference(renderer);
    reference.SetPlainDrawing(true);
    const Color tint = Color::Rgb(255, 120, 60, 200);
    std::vector<Uint32> want, got;
    for (int i = 0; i < 3 * sdl::SpriteCache::kSteadyFrames; ++i) {
        want = Frame(reference, "arrow", 0, tint, 64, 32);
        got = Frame(*painter, "arrow", 0, tint, 64, 32);
    }
    uint64_t made = cache().targetDraws();
    got = Frame(*painter, "arrow", 0, tint, 64, 32);
    EXPECT_EQ(cache().targetDraws(), made) << "the tinted copy is kept";
    EXPECT_EQ(Apart(want, got), 0) << "a tinted copy blends as the tinted picture does";
}

// A disc copied in the circle's colour gives the pixels SDL2_gfx draws in place.
TEST_F(SpriteCacheTest, OpaqueCirclesFromDiscsMatchSdlGfx) {
    const SDL_Color c{200, 90, 40, 255};
    auto ground = [&] {
        SDL_SetRenderDrawColor(renderer, 90, 140, 70, 255);
        SDL_RenderClear(renderer);
    };
    auto pixels = [&] {
        SDL_RenderFlush(renderer);
        const auto* px = static_cast<const Uint32*>(surface->pixels);
        return std::vector<Uint32>(px, px + kW * kH);
    };
    for (int radius : {1, 3, 8, 34}) {
        ground();
        filledCircleRGBA(renderer, 150, 90, static_cast<Sint16>(radius), c.r, c.g, c.b, c.a);
        aacircleRGBA(renderer, 150, 90, static_cast<Sint16>(radius), c.r, c.g, c.b, c.a);
        std::vector<Uint32> want = pixels();
        const sdl::SpriteTexture* disc = cache().Disc(radius);
        ASSERT_NE(disc, nullptr);
        const int m = radius + sdl::SpriteCache::kDiscMargin;
        EXPECT_EQ(disc->width, 2 * m + 1);
        ground();
        SDL_SetTextureColorMod(disc->texture, c.r, c.g, c.b);
        SDL_Rect dst{150 - m, 90 - m, 2 * m + 1, 2 * m + 1};
        SDL_RenderCopy(renderer, disc->texture, nullptr, &dst);
        EXPECT_EQ(Apart(want, pixels()), 0) << "radius " << radius;
    }
    EXPECT_EQ(cache().Disc(sdl::SpriteCache::kMaxDiscRadius + 1), nullptr);
}

// Under a small budget the least recently drawn textures go first, at the start of a frame.
TEST_F(SpriteCacheTest, TheBudgetDropsTheLeastRecentlyDrawn) {
    auto steady = [&](float w) {
        for (int i = 0; i < sdl::SpriteCache::kSteadyFrames; ++i) {
            cache().NextFrame();
            cache().Get("arrow", w, w / 2);
        }
        return cache().Get("arrow", w, w / 2).exact;
    };
    ASSERT_TRUE(steady(100));
    ASSERT_TRUE(steady(120));
    const size_t big = cache().bytesInUse();
    ASSERT_GT(big, size_t{120 * 60 * 4});
    // Room for the 120-pixel raster alone: the ladder steps and the 100-pixel raster, drawn
    // before it, go.
    cache().SetBudget(120 * 60 * 4);
    cache().Get("arrow", 120, 60);
    cache().NextFrame();
    EXPECT_LE(cache().bytesInUse(), cache().budget());
    uint64_t before = cache().rasterCount();
    EXPECT_TRUE(cache().Get("arrow", 120, 60).exact) << "drawn last: kept";
    EXPECT_EQ(cache().rasterCount(), before);
    EXPECT_FALSE(cache().Get("arrow", 100, 50).exact) << "drawn first: dropped";
    // With no budget at all every frame starts empty, and drawing still works.
    cache().SetBudget(0);
    cache().NextFrame();
    EXPECT_EQ(cache().bytesInUse(), 0u);
    EXPECT_EQ(cache().textureCount(), 0u);
    EXPECT_NE(cache().Get("arrow", 120, 60).texture, nullptr);
}

TEST_F(SpriteCacheTest, SvgDocumentsTooLargeToRasteriseAreRefusedNamingTheField) {
    struct Case {
        const char* name;
        const char* root;
        const char* field;
    } cases[] = {
        {"wide", R"(width="100000" height="64")", "width"},
        {"tall", R"(width="64" height="5000px")", "height"},
        {"inches", R"(width="50in" height="64")", "width"},
        {"boxed", R"(viewBox="0 0 64 9000")", "viewBox height"},
        {"endless", R"(width="inf" height="64")", "width"},
    };
    for (const Case& c : cases) {
        res.Write(std::string("sprites/") + c.name + ".svg",
                  std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") + c.root +
                      R"(><rect width="10" height="10"/></svg>)");
        logged.clear();
        EXPECT_TRUE(cache().Get(c.name, 64, 64).placeholder) << c.name;
        ASSERT_EQ(logged.size(), 1u) << c.name;
        EXPECT_NE(logged[0].find(std::string(c.name) + ".svg"), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(c.field), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find("4096"), std::string::npos) << logged[0];
    }
    res.Write("sprites/edge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4096" )"
                                  R"(height="16"><rect width="10" height="10"/></svg>)");
    EXPECT_FALSE(cache().Get("edge", 64, 16).placeholder) << "4096 pixels is still allowed";
}

}  // namespace
}  // namespace dw::testing
