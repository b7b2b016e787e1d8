// Input as game code reads it, and the camera's screen/world conversion.

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "testkit/headless_game.h"

namespace dw::testing {
namespace {

TEST(Input, WentDownHeldAndWentUpLastOneFrame) {
    HeadlessGame game;
    InputState& in = game.input();
    in.KeyDown(KeyCode::Escape);
    in.MouseButton(0, true);
    // Two notches of 0.1 each give the 0.2 expected below.
    in.Wheel(2);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    EXPECT_TRUE(in.anyKeyDown());
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(in.mouseScrollDelta(), 0.2f) << "one notch reads 0.1";
    // The frame ends the went-down and wheel readings, while the held state lasts until the
    // release.
    game.Frame();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FLOAT_EQ(in.mouseScrollDelta(), 0);
    in.KeyUp(KeyCode::Escape);
    in.MouseButton(0, false);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    // A key has to be down when focus goes, or the check after it would pass without any release.
    in.KeyDown(KeyCode::Delete);
    game.engine().SetFocus(false);  // losing focus releases what was held
    EXPECT_FALSE(in.GetKey(KeyCode::Delete));
    EXPECT_FALSE(in.GetMouseButton(7)) << "unknown buttons read as up";
}

TEST(Input, TouchesAndTheStaticReaders) {
    HeadlessGame game;
    // The values are set on the game's input object and read back through the static Input
    // functions, so this also checks that the two are connected.
    game.input().SetTouches({{0, {100, 200}}, {1, {300, 400}}});
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{300, 400}));
    game.input().MouseMove({12, 34});
    EXPECT_EQ(Input::mousePosition(), (Vector2{12, 34}));
}

struct CameraCase {
    int screenW, screenH;
    Rect viewport;
    Vector3 screen;
    Vector3 world;
};

class CameraTest : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraTest, ConvertsBothWays) {
    HeadlessGame game;
    const CameraCase& c = GetParam();
    Application::SetScreenSize(c.screenW, c.screenH);
    Camera& cam = game.Create("Main Camera").AddComponent<Camera>();
    // The viewport is given in fractions of the screen. On 1024 by 768, a start of 0.125 and a
    // height of 0.75 mean 96 and 576 pixels, and 1024 by 576 is 16:9.
    cam.rect = c.viewport;
    ASSERT_EQ(Camera::main(), &cam);
    Vector3 w = cam.ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    Vector3 s = cam.WorldToScreenPoint(c.world);
    // The tolerance is wider in pixels because a world unit spans many of them: 1080 pixels over
    // 10 units make 108 per unit.
    EXPECT_NEAR(s.x, c.screen.x, 1e-2);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2);
}

// About 8.889, from the half height 5 times 16/9.
constexpr float k169 = 5.0f * 16.0f / 9.0f;  // half width of a 16:9 picture 10 units tall
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraTest,
    ::testing::Values(CameraCase{1920, 1080, {0, 0, 1, 1}, {960, 540, 0}, {0, 0, 0}},
                      CameraCase{1920, 1080, {0, 0, 1, 1}, {1920, 1080, 0}, {k169, 5, 0}},
                      CameraCase{1280, 720, {0, 0, 1, 1}, {0, 0, 0}, {-k169, -5, 0}},
                      // 4:3 screen with bands above and below: the picture keeps 16:9
                      CameraCase{1024, 768, {0, 0.125f, 1, 0.75f}, {1024, 96, 0}, {k169, -5, 0}},
                      CameraCase{1024, 768, {0, 0.125f, 1, 0.75f}, {512, 384, 0}, {0, 0, 0}}));

}  // namespace
}  // namespace dw::testing
