// Rectangles of interface objects: anchors, pivot, nesting, the object's own turn and scale,
// and the mapping of the reference canvas onto the window.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/application.h"
#include "ui_fixture.h"

namespace dw::testing {
namespace {

// The table's numbers follow one rule. Size is (anchorMax - anchorMin) times the parent's size,
// plus sizeDelta. The pivot point lies between the two anchors in the pivot's own proportion,
// moved by anchoredPosition, and the lower left corner is that point minus pivot times size. Y
// grows upwards.
struct Layout {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// Filled by position in the table below, so the order of the fields is part of every case.
struct LayoutCase {
    const char* name;
    std::optional<Layout> parent;  // none: directly on the canvas
    Layout child;
    Rect expected;
};

void Apply(RectTransform& rt, const Layout& l) {
    rt.anchorMin = l.anchorMin;
    rt.anchorMax = l.anchorMax;
    rt.pivot = l.pivot;
    rt.anchoredPosition = l.anchoredPosition;
    rt.sizeDelta = l.sizeDelta;
}

const Layout kParentBox{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}};  // (100,100) 400x200

// StretchBothWithInsets on the 1920x1080 canvas: the size is 1920 - 40 by 1080 - 60, so 1880x1020.
// The pivot point is (960 - 10, 540 - 10) = (950, 530), and half the size back from it gives the
// corner (10, 20).
const LayoutCase kLayoutCases[] = {
    {"PointCentreDefaultPivot",
     {},
     {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}},
     {860, 490, 200, 100}},
    {"PointLowerLeft", {}, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50}},
    {"PointUpperRightPivotCorner",
     {},
     {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
     {1810, 1020, 100, 50}},
    {"PivotMovesTheRectangle",
     {},
     {{.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 100}},
     {960, 440, 100, 100}},
    {"StretchBothWithInsets",
     {},
     {{0, 0}, {1, 1}, {.5f, .5f}, {-10, -10}, {-40, -60}},
     {10, 20, 1880, 1020}},
    {"StretchWidthPinnedToTop",
     {},
     {{0, 1}, {1, 1}, {.5f, 1}, {0, -20}, {-40, 100}},
     {20, 960, 1880, 100}},
    {"NestedStretchInset",
     kParentBox,
     {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}},
     {110, 110, 380, 180}},
    {"NestedPointCentre",
     kParentBox,
     {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {50, 50}},
     {275, 175, 50, 50}},
    {"NestedRightHalf",
     kParentBox,
     {{.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}},
     {300, 100, 200, 200}},
};

class RectLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, PlacesTheRectangleOnTheCanvas) {
    const LayoutCase& c = GetParam();
    GameObject* parent = canvas;
    // Without a parent layout the child hangs directly on the canvas and its anchors are fractions
    // of 1920x1080. With one they are fractions of the 400x200 parent box.
    if (c.parent) {
        parent = &game.scene().CreateObject("Parent", canvas);
        Apply(parent->AddComponent<RectTransform>(), *c.parent);
    }
    GameObject& o = game.scene().CreateObject("Child", parent);
    auto& rt = o.AddComponent<RectTransform>();
    Apply(rt, c.child);
    Rect r = rt.WorldRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    // The local rectangle has the pivot at its origin.
    Rect local = rt.rect();
    // The local corner depends on pivot and size alone, not on anchors or position. A 200x100
    // child with a centre pivot starts at (-100, -50).
    EXPECT_NEAR(local.x, -c.child.pivot.x * c.expected.width, 1e-3f);
    EXPECT_NEAR(local.y, -c.child.pivot.y * c.expected.height, 1e-3f);
}

// The case name becomes part of the test name, so it must be unique and hold only characters that
// GoogleTest accepts there, without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, RectLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, OffsetsKeepTheOppositeCornerAndCanvasIgnoresItsOwnFields) {
    auto& rt = *Box("B", {100, 100, 200, 100}).GetComponent<RectTransform>();
    // The box spans (100, 100) to (300, 200). Moving only its lower left corner to (50, 60) must
    // change position and size together, giving 250x140.
    rt.SetOffsetMin({50, 60});
    Rect r = rt.WorldRect();
    EXPECT_EQ(r, (Rect{50, 60, 250, 140})) << "the upper right corner stays at (300, 200)";
    rt.SetOffsetMax({400, 300});
    EXPECT_EQ(rt.WorldRect(), (Rect{50, 60, 350, 240}));

    auto& crt = *canvas->GetComponent<RectTransform>();
    crt.sizeDelta = {10, 10};
    crt.anchoredPosition = {500, 500};
    EXPECT_EQ(crt.WorldRect(), (Rect{0, 0, 1920, 1080})) << "a root canvas covers the canvas";
}

TEST_F(UiTest, ScaleAndTurnApplyAboutThePivotAndCarryToChildren) {
    GameObject& parent = game.scene().CreateObject("Parent", canvas);
    auto& prt = parent.AddComponent<RectTransform>();
    prt.Place({0, 0}, {200, 100}, {500, 500});  // centre pivot at (500, 500)
    GameObject& child = game.scene().CreateObject("Child", &parent);
    auto& crt = child.AddComponent<RectTransform>();
    // The 200x100 parent spans (400, 450) to (600, 550), so insets of 10 leave the child 180x80
    // around the same centre.
    crt.Stretch(10, 10, 10, 10);

    parent.transform().SetLocalScale({2, 2, 1});
    // Doubling about the pivot (500, 500) puts the parent's left edge at 500 - 2 * 100 = 300. The
    // child's goes to 500 - 2 * 90 = 320, an inset of 20 on the canvas.
    EXPECT_EQ(prt.WorldRect(), (Rect{300, 400, 400, 200}));
    EXPECT_EQ(crt.WorldRect(), (Rect{320, 420, 360, 160})) << "insets scale with the parent";

    // Back to unit scale, so the checks below measure the turn alone.
    parent.transform().SetLocalScale({1, 1, 1});
    parent.transform().SetLocalRotation(Quaternion::AngleZ(90));
    // After a quarter turn the world rectangle is the upright box around the turned shape, so
    // width and height change places.
    Rect turned = prt.WorldRect();
    EXPECT_NEAR(turned.width, 100, 1e-3f);
    EXPECT_NEAR(turned.height, 200, 1e-3f);
    EXPECT_TRUE(prt.ContainsCanvasPoint({500, 590})) << "the long side now points up";
    EXPECT_FALSE(prt.ContainsCanvasPoint({590, 500}));
    // The point lies 80 above the shared centre. Undoing the parent's quarter turn lays that
    // distance along the child's own x axis.
    Vector2 local = crt.CanvasToLocal({500, 580});
    EXPECT_NEAR(local.x, 80, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
}

struct SpaceCase {
    int w, h;
    Vector2 canvas, screen;
    float scale;
};

// Scale is window height / 1080 whatever the width. At 2560x1080 the canvas stays 1920 wide and
// leaves (2560 - 1920) / 2 = 320 on each side. At 1024x768 it is about 1365 wide, so its sides
// fall outside the window.
TEST(CanvasSpace, MatchesHeightAndCentresTheWidth) {
    const SpaceCase cases[] = {
        {1920, 1080, {960, 540}, {960, 540}, 1},
        {1280, 720, {1920, 1080}, {1280, 720}, 2.0f / 3},
        {2560, 1080, {0, 0}, {320, 0}, 1},               // bands left and right
        {1024, 768, {960, 0}, {512, 0}, 768.0f / 1080},  // sides cut
    };
    for (const SpaceCase& c : cases) {
        Application::SetScreenSize(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(CanvasScale(), c.scale, 1e-5f);
        Vector2 s = CanvasToScreen(c.canvas);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        // The way back starts from the computed point, so the two mappings must be inverses of
        // each other.
        Vector2 back = ScreenToCanvas(s);
        EXPECT_NEAR(back.x, c.canvas.x, 1e-3f);
        EXPECT_NEAR(back.y, c.canvas.y, 1e-3f);
        Rect r = CanvasRectOnScreen();
        EXPECT_NEAR(r.x + r.width * 0.5f, c.w * 0.5f, 1e-3f);
        EXPECT_NEAR(r.height, static_cast<float>(c.h), 1e-3f);
    }
    // The screen size is static state that outlives this test. The checks above do not return
    // early, so this line is reached even when one of them fails.
    Application::SetScreenSize(1920, 1080);
}

}  // namespace
}  // namespace dw::testing
