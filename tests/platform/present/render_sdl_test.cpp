// The SDL painter's caches (text rasterised once per label, sprites once per size step) and
// SDL events turned into the engine's input.

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/application.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_painter.h"
#include "testkit/headless_game.h"
#include "testkit/temp_dir.h"

namespace dw::testing {
namespace {

// A software renderer over a surface: the painter's caches without a window.
class OffscreenPainter : public ::testing::Test {
  protected:
    // Built from the bottom up: the libraries, the surface, a renderer that draws into it, then
    // the painter on that renderer. The screen size matches the surface and sets how many pixels a
    // canvas unit takes.
    OffscreenPainter() {
        sdl::InitLibraries();
        Application::SetScreenSize(1280, 720);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        painter = std::make_unique<sdl::SdlPainter>(renderer);
    }
    // Released in reverse, so nothing outlives what it draws with. The screen size and the
    // resource root are global and go back to their defaults for the tests that follow.
    ~OffscreenPainter() override {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        Application::SetScreenSize(1920, 1080);
        Resources::SetRoot({});
    }
    uint64_t TextRasters() { return painter->texts().rasterCount(); }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<sdl::SdlPainter> painter;
};

TEST_F(OffscreenPainter, LabelsAreRasterisedOnlyWhenTheirTextOrSizeChanges) {
    // Without fonts the raster counts below would mean nothing, so the test ends here.
    ASSERT_TRUE(painter->texts().available()) << "the DejaVu fonts are installed";
    TextStyle style;
    style.fontSize = 40;
    Rect box{100, 100, 600, 80};
    // Style and box are captured by reference: a change to the style between calls applies to the
    // next frame.
    auto frame = [&](const char* text) {
        painter->Clear(Color::Black());
        painter->TextCanvas(text, box, style);
    };
    frame("Round 12");
    const uint64_t once = TextRasters();
    EXPECT_EQ(once, 1u);
    for (int i = 0; i < 10; ++i) frame("Round 12");
    EXPECT_EQ(TextRasters(), once) << "an unchanged label is drawn from its cache";
    // Colour is applied when the finished raster is drawn, and alignment only moves it, so neither
    // may lead to a new raster.
    style.color = Color::Rgb(43, 181, 168);
    style.align = TextAlign::MiddleCenter;
    frame("Round 12");
    EXPECT_EQ(TextRasters(), once) << "colour and alignment cost no rasterisation";
    frame("Round 13");
    EXPECT_EQ(TextRasters(), once + 1) << "new text";
    style.fontSize = 48;
    frame("Round 13");
    EXPECT_EQ(TextRasters(), once + 2) << "new size";
    // The font size stays 48 canvas units, but the screen grows by 1920 / 1280 = 1.5, so the old
    // raster has too few pixels.
    Application::SetScreenSize(1920, 1080);
    frame("Round 13");
    EXPECT_EQ(TextRasters(), once + 3) << "a bigger window draws bigger pixels";
}

TEST_F(OffscreenPainter, MeasuredLinesMatchTheDrawnLines) {
    TextStyle style;
    style.fontSize = 30;
    const char* text = "Long lines break at the width of their box and keep their margins";
    Vector2 oneLine = painter->MeasureText(text, style, 0);
    Vector2 wrapped = painter->MeasureText(text, style, 400);
    // Makes sure that the text really has to wrap at 400; otherwise the checks below would prove
    // nothing.
    EXPECT_GT(oneLine.x, 400);
    EXPECT_LE(wrapped.x, 400);
    EXPECT_GT(wrapped.y, oneLine.y * 1.5f);
    // At 1280x720 a canvas unit is 2/3 of a pixel, so font size 30 is rasterised at 20 pixels. The
    // line breaks must still come from the size 30 measure.
    const auto& block = painter->texts().Get(text, 30, 20, false, 400);
    EXPECT_NEAR(wrapped.y / oneLine.y, static_cast<float>(block.lines.size()), 1e-3f)
        << "drawn at another pixel size, the text still breaks where it was measured";
    style.wrap = false;
    // With wrapping off the maximum width is ignored.
    EXPECT_FLOAT_EQ(painter->MeasureText(text, style, 400).x, oneLine.x);
    // A line break in the text counts even without a maximum width.
    Vector2 twoLines = painter->MeasureText("a\nb", TextStyle{}, 0);
    EXPECT_NEAR(twoLines.y, 2 * painter->MeasureText("a", TextStyle{}, 0).y, 1e-3f);
}

TEST_F(OffscreenPainter, ScalingSpritesReuseTheirRasterWithinASizeStep) {
    TempDir res;
    // The picture's own size is 100 by 20, and scales are relative to it: drawn 124 wide, it has
    // scale 1.24.
    res.Write("sprites/bar.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="20">)"
              R"(<rect width="100" height="20" fill="#2bb5a8"/></svg>)");
    Resources::SetRoot(res.Path());
    sdl::SpriteCache& cache = painter->sprites();
    // The counter runs on over the cache's life, so the checks below use the difference.
    uint64_t before = cache.rasterCount();
    // A health bar growing from 100 to 124 pixels wide, one pixel per frame: one step.
    for (int w = 101; w <= 124; ++w) cache.Get("bar", static_cast<float>(w), 20);
    EXPECT_EQ(cache.rasterCount() - before, 1u);
    const auto& t = cache.Get("bar", 124, 20);
    // Scale 1.24 is rounded up to the step at 1.25, which gives a raster about 125 wide. Rounding
    // up means that a sprite is shrunk and never blown up when drawn.
    EXPECT_GE(t.width, 124) << "rasterised at or above the drawn size";
    EXPECT_LE(t.width, 126);
    // Scale 1.5 lies above 1.25 and falls into the step that ends at 1.25 * 1.25 = 1.5625.
    cache.Get("bar", 150, 30);
    EXPECT_EQ(cache.rasterCount() - before, 2u) << "the next step up";
    cache.Get("bar", 110, 22);
    EXPECT_EQ(cache.rasterCount() - before, 2u) << "going back reuses the kept step";
    // Steps grow by a factor of 1.25 and a scale takes the first step that is not below it: 1.3
    // needs step 2, and 0.5 takes step -3, which is 0.512. The 1.0001 row shows that a rounding
    // error above 1 does not cost a step.
    struct Case {
        float scale;
        int bucket;
    } cases[] = {{1, 0}, {1.0001f, 0}, {1.2f, 1}, {1.25f, 1}, {1.3f, 2}, {0.8f, -1}, {0.5f, -3}};
    for (const Case& c : cases)
        EXPECT_EQ(sdl::SpriteCache::BucketFor(c.scale), c.bucket) << "scale " << c.scale;
}

// SDL events in, the engine's input out.
class Events : public ::testing::Test {
  protected:
    // The expected positions are worked out for 1280x720. The height matters most, because y is
    // flipped against it.
    Events() { Application::SetScreenSize(1280, 720); }
    ~Events() override { Application::SetScreenSize(1920, 1080); }
    // Hands the event straight to the handler without SDL's queue, so its effect can be read at
    // once, with no frame in between.
    void Send(SDL_Event e) { events.Handle(e, game.engine(), nullptr); }
    // SDL_Event is a union: the type tells the handler which member to read, so it must be a key
    // event type to fit the key filled in here.
    SDL_Event Key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        return e;
    }
    HeadlessGame game;
    sdl::SdlEvents events;
};

TEST_F(Events, MouseWheelAndTouchUseTheBottomLeftOrigin) {
    InputState& in = game.input();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 20;
    Send(e);
    // SDL counts y from the top, the engine from the bottom: 720 - 20 = 700.
    EXPECT_EQ(in.mousePosition(), (Vector2{10, 700}));
    // The event kinds share the union's storage, so the event is reset before another kind is
    // filled in.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 720;
    Send(e);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), (Vector2{640, 0}));
    e.button.button = SDL_BUTTON_RIGHT;
    Send(e);
    e.type = SDL_MOUSEBUTTONUP;
    Send(e);
    // SDL's right button is number 1 in the engine, after the left one at 0.
    EXPECT_TRUE(in.GetMouseButtonUp(1));
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -2;
    Send(e);
    EXPECT_FLOAT_EQ(in.mouseScrollDelta(), -0.2f) << "two notches towards the player";
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, from the top: x is 0.25 * 1280 = 320
    // and y is (1 - 0.25) * 720 = 540.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    Send(e);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).position, (Vector2{320, 540}));
    // The finger id is still 7, which is how the handler finds the existing touch instead of
    // adding a second one.
    e.type = SDL_FINGERMOTION;
    e.tfinger.x = 0.5f;
    Send(e);
    ASSERT_EQ(in.touchCount(), 1) << "the same finger moved";
    EXPECT_FLOAT_EQ(in.GetTouch(0).position.x, 640);
    e.type = SDL_FINGERUP;
    Send(e);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(Events, KeysTextAndFocus) {
    InputState& in = game.input();
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {{SDLK_ESCAPE, KeyCode::Escape},
                 {SDLK_DELETE, KeyCode::Delete},
                 {SDLK_BACKSPACE, KeyCode::Backspace},
                 {SDLK_KP_ENTER, KeyCode::Return},
                 {SDLK_LEFT, KeyCode::LeftArrow},
                 {SDLK_3, KeyCode::Alpha3},
                 {SDLK_F11, KeyCode::F11},
                 {SDLK_a, KeyCode::A},
                 {SDLK_F12, KeyCode::F12},
                 {SDLK_PAGEUP, KeyCode::Other}};
    // The keypad's Enter is treated as Return, and a key without a code of its own becomes Other.
    for (const Case& c : cases) EXPECT_EQ(sdl::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    // This key was never pressed before, so GetKey could only be true if the repeat had been taken
    // as a press.
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_1);
    repeat.key.repeat = 1;
    Send(repeat);
    EXPECT_FALSE(in.GetKey(KeyCode::Alpha1)) << "key repeats are not presses";
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text field is a fixed array: SDL_strlcpy stays within it and ends the string. The
    // accented letter is two bytes of UTF-8 and must arrive whole.
    SDL_strlcpy(text.text.text, "R\xC3\xA9", sizeof(text.text.text));
    Send(text);
    EXPECT_EQ(in.inputString(), "R\xC3\xA9");
    // The next frame ends the moment of the press, but the key stays held until its release
    // arrives.
    game.Frame();
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    Send(Key(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    // The arrow key gets no release event here; the loss of focus alone must let it go.
    Send(Key(SDL_KEYDOWN, SDLK_LEFT));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    EXPECT_FALSE(in.GetKey(KeyCode::LeftArrow)) << "losing focus lets go of held keys";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(Application::QuitRequested());
    // The quit request is global and would otherwise still be set for the tests that follow.
    Application::ResetQuit();
}

}  // namespace
}  // namespace dw::testing
