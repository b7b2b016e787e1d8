// The 16:9 camera fit and the "seen by the camera" test.

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/input/camera.h"
#include "platform/render/camera_adjuster.h"
#include "platform/render/renderer_visibility.h"
#include "platform/render/sprite_renderer.h"
#include "testkit/headless_game.h"

namespace dw::testing {
namespace {

// Checks how a 16:9 picture is fitted into a screen and when a renderer counts as seen. The fit is
// tried first as a plain function over a table of screen sizes, then through a component that
// refits the camera as frames run. The visibility tests place sprites around the camera's view,
// which reaches 5 units up and down, and ask each renderer directly. The screen size is global
// state in Application, so the resize test puts back 1920x1080, the size the visibility numbers
// are based on.
struct FitCase {
    const char* name;
    float w, h;
    Rect expected;
};

TEST(CameraAdjuster, FitsA16By9PictureWithBands) {
    const FitCase cases[] = {
        {"16:9 fills the screen", 1920, 1080, {0, 0, 1, 1}},
        {"4:3 gets bands above and below", 1024, 768, {0, 0.125f, 1, 0.75f}},
        {"16:10 gets thin bands above and below", 1680, 1050, {0, 0.05f, 1, 0.9f}},
        {"21:9 gets bands left and right", 2560, 1080, {0.125f, 0, 0.75f, 1}},
        {"portrait keeps the full width", 1080, 1920, {0, 0.341797f, 1, 0.316406f}},
        {"no screen gives the full screen", 0, 0, {0, 0, 1, 1}},
    };
    for (const FitCase& c : cases) {
        // For 1024x768 the full width allows a picture 1024 * 9 / 16 = 576 high. That is 0.75 of
        // 768, and the remaining 0.25 is split into two bands of 0.125.
        Rect r = CameraAdjuster::FitViewport(c.w, c.h);
        EXPECT_NEAR(r.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(r.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(r.width, c.expected.width, 1e-4f) << c.name;
        EXPECT_NEAR(r.height, c.expected.height, 1e-4f) << c.name;
        // The row without a screen would divide 0 by 0 here, and EXPECT_NEAR fails on NaN.
        if (c.w > 0) {
            EXPECT_NEAR(r.width * c.w / (r.height * c.h), 16.0f / 9.0f, 1e-3f)
                << c.name << ": the picture itself is 16:9";
        }
    }
}

TEST(CameraAdjuster, FitsBeforeTheFirstFrameAndAgainAfterAResize) {
    HeadlessGame game;
    Application::SetScreenSize(1024, 768);
    GameObject& cam = game.Create("Main Camera");
    Camera& camera = cam.AddComponent<Camera>();
    cam.AddComponent<CameraAdjuster>();
    EXPECT_EQ(camera.rect, (Rect{0, 0, 1, 1})) << "nothing happens before the first frame";
    game.Frame();
    EXPECT_NEAR(camera.rect.y, 0.125f, 1e-5f);
    EXPECT_NEAR(camera.aspect(), 16.0f / 9.0f, 1e-3f);
    Application::SetScreenSize(2560, 1080);
    game.Frame();
    EXPECT_NEAR(camera.rect.x, 0.125f, 1e-5f);
    // The bands move from top and bottom to the sides, so the earlier y offset must go back to 0
    // and not linger.
    EXPECT_NEAR(camera.rect.y, 0.0f, 1e-5f);
    // The world under a screen point inside the picture does not depend on the bands.
    Vector3 topRight = camera.ScreenToWorldPoint({2560 * 0.875f, 1080, 0});
    // The picture covers 0.125 to 0.875 of the width, so pixel 2240 is its right edge, and that
    // edge is 5 * 16 / 9 = 8.889 units from the centre.
    EXPECT_NEAR(topRight.x, 5 * 16.0f / 9.0f, 1e-3f);
    EXPECT_NEAR(topRight.y, 5, 1e-4f);
    Application::SetScreenSize(1920, 1080);
}

// One sprite placement and the expected answer. The position is where the pivot lands, and the
// size is the one before the turn.
struct SeenCase {
    const char* name;
    Vector3 position;
    float degrees;
    Vector2 size;
    Vector2 pivot;
    bool seen;
};

TEST(Visibility, SpritesAreSeenWhileTheirBoundsOverlapThePicture) {
    HeadlessGame game;  // 1920x1080: the view is x in [-8.889, 8.889], y in [-5, 5]
    game.Create("Main Camera").AddComponent<Camera>();
    const float right = 5 * 16.0f / 9.0f;
    const SeenCase cases[] = {
        {"at the centre", {0, 0}, 0, {1, 1}, {0.5f, 0.5f}, true},
        {"half out on the right", {right + 0.4f, 0}, 0, {1, 1}, {0.5f, 0.5f}, true},
        {"just out on the right", {right + 0.6f, 0}, 0, {1, 1}, {0.5f, 0.5f}, false},
        {"just out below", {0, -5.51f}, 0, {1, 1}, {0.5f, 0.5f}, false},
        {"a long sprite reaching in from above", {0, 6}, 0, {1, 3}, {0.5f, 0.5f}, true},
        {"the same sprite turned flat stays out", {0, 6}, 90, {1, 3}, {0.5f, 0.5f}, false},
        {"a pivot at its bottom reaching in", {0, 5.9f}, 180, {1, 1}, {0.5f, 0}, true},
        {"far away", {100, 100}, 45, {1, 1}, {0.5f, 0.5f}, false},
    };
    // The 1x3 sprite at y 6 spans 4.5 to 7.5 and dips below the top edge at 5; turned by 90
    // degrees it spans 5.5 to 6.5 and misses. The sprite hung from its bottom pivot at 5.9 reaches
    // down to 4.9.
    for (const SeenCase& c : cases) {
        GameObject& o = game.Create(c.name);
        o.transform().SetPosition(c.position);
        o.transform().SetRotation(Quaternion::AngleZ(c.degrees));
        auto& r = o.AddComponent<SpriteRenderer>();
        r.size = c.size;
        r.pivot = c.pivot;
        EXPECT_EQ(r.isVisible(), c.seen) << c.name;
    }
}

TEST(Visibility, FollowsScaleActivityAndTheCamera) {
    HeadlessGame game;
    GameObject& o = game.Create("shot");
    auto& r = o.AddComponent<SpriteRenderer>();
    o.transform().SetPosition({10, 0});
    EXPECT_FALSE(r.isVisible()) << "no camera, nothing is seen";
    GameObject& cam = game.Create("Main Camera");
    cam.AddComponent<Camera>();
    // Unscaled, the sprite covers x 9.5 to 10.5, beyond the view's edge at 8.889.
    EXPECT_FALSE(r.isVisible());
    o.transform().SetLocalScale({4, 1, 1});  // now reaches x = 8
    EXPECT_TRUE(r.isVisible());
    Rect b = r.worldBounds();
    EXPECT_FLOAT_EQ(b.x, 8);
    EXPECT_FLOAT_EQ(b.width, 4);
    cam.transform().SetPosition({20, 0});
    EXPECT_TRUE(r.isVisible()) << "the view follows the camera's position";
    o.SetActive(false);
    EXPECT_FALSE(r.isVisible()) << "an inactive renderer is not seen";
    o.SetActive(true);
    r.SetEnabled(false);
    EXPECT_FALSE(r.isVisible()) << "a disabled renderer is not seen";
}

TEST(Visibility, RotatedBoundsTurnAboutThePivot) {
    // A 2x1 rectangle whose left-middle sits on the origin, turned a quarter: it points up.
    Rect b = RotatedBounds({0, 0}, {2, 1}, {0, 0.5f}, 90);
    // Before the turn the rectangle covers x 0 to 2 and y -0.5 to 0.5. A quarter turn takes (x, y)
    // to (-y, x), which gives x -0.5 to 0.5 and y 0 to 2.
    EXPECT_NEAR(b.x, -0.5f, 1e-5f);
    EXPECT_NEAR(b.y, 0, 1e-5f);
    EXPECT_NEAR(b.width, 1, 1e-5f);
    EXPECT_NEAR(b.height, 2, 1e-5f);
}

}  // namespace
}  // namespace dw::testing
