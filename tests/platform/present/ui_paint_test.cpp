// What the canvases paint: order, what is skipped, clipping, fills, text areas and sizes.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/recording_painter.h"
#include "platform/resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_paint.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/text.h"
#include "testkit/temp_dir.h"
#include "ui_fixture.h"

namespace dw::testing {
namespace {

using Kind = RecordingPainter::Kind;

// One line per call: kind and rectangle (or text), for comparing whole sequences.
std::vector<std::string> Describe(const RecordingPainter& p) {
    std::vector<std::string> out;
    for (const auto& c : p.calls) {
        // Coordinates are cut to whole numbers, not rounded: 99.99 would read as 99. Scenes
        // compared through these lines therefore need whole-number rectangles, and fractions need
        // EXPECT_NEAR on the calls themselves.
        auto r = [&] {
            return std::to_string(int(c.rect.x)) + "," + std::to_string(int(c.rect.y)) + "," +
                   std::to_string(int(c.rect.width)) + "," + std::to_string(int(c.rect.height));
        };
        switch (c.kind) {
            case Kind::SpriteCanvas:
                out.push_back("sprite " + c.draw.sprite.name + " " + r());
                break;
            case Kind::RectCanvas:
                out.push_back("rect " + r());
                break;
            case Kind::TextCanvas:
                out.push_back("text " + c.text + " " + r());
                break;
            case Kind::PushClip:
                out.push_back("clip " + r());
                break;
            case Kind::PopClip:
                out.push_back("unclip");
                break;
            // Any other kind still yields a line, so an unexpected call breaks the comparison
            // instead of vanishing from it.
            default:
                out.push_back("other");
                break;
        }
    }
    return out;
}

// Four calls must remain, in this order: the lower canvas's panel, then Panel, Child1 and the text
// of Plain. An Image without a sprite is recorded as a plain rectangle, one with a sprite as a
// sprite call. Child1 at (10, 10) inside Panel at (100, 100) lands at (110, 110).
TEST_F(UiTest, PaintsCanvasesInOrderChildrenAfterParentsSkippingHiddenParts) {
    Image& panel = Panel("Panel", {100, 100, 400, 300});
    panel.sprite = {"ui/panel"};
    Panel("Child1", {10, 10, 50, 50}, &panel.gameObject());
    GameObject& hidden = Panel("Hidden", {0, 0, 10, 10}, &panel.gameObject()).gameObject();
    Panel("UnderHidden", {0, 0, 5, 5}, &hidden);
    // Only the parent is deactivated. UnderHidden stays active itself and must still be left out.
    hidden.SetActive(false);
    Image& off = Panel("Off", {0, 0, 20, 20}, &panel.gameObject());
    // Here the component is switched off rather than its object, which must silence the image just
    // the same.
    off.SetEnabled(false);
    // No rectangle of its own: draws into its parent's.
    GameObject& plain = game.scene().CreateObject("Plain", &panel.gameObject());
    plain.AddComponent<Text>().text = "Hi";
    // A second canvas, created later but sorted below.
    GameObject& below = game.Create("Below");
    // Created last but painted first, since the sorting order decides between canvases and not the
    // order of creation.
    below.AddComponent<Canvas>().sortingOrder = -1;
    Panel("Back", {0, 0, 1920, 1080}, &below);
    // Not under any canvas: not part of the interface.
    game.Create("Loose").AddComponent<Image>();

    RecordingPainter painter;
    PaintCanvases(game.scene(), painter);
    EXPECT_EQ(Describe(painter),
              (std::vector<std::string>{"rect 0,0,1920,1080", "sprite ui/panel 100,100,400,300",
                                        "rect 110,110,50,50", "text Hi 100,100,400,300"}));
}

// The clip must open before the masked object's children and close before its next sibling, or
// After would be cut as well. Item reaches up to y = 350, past the view's edge at 300, yet its
// rectangle is passed on whole: the cutting is left to the painter's clip.
TEST_F(UiTest, MasksClipTheirSubtree) {
    GameObject& view = Box("View", {100, 100, 200, 200});
    view.AddComponent<RectMask2D>();
    Panel("Item", {0, 150, 200, 100}, &view);
    Panel("After", {0, 0, 10, 10});
    RecordingPainter painter;
    PaintCanvases(game.scene(), painter);
    EXPECT_EQ(Describe(painter),
              (std::vector<std::string>{"clip 100,100,200,200", "rect 100,250,200,100", "unclip",
                                        "rect 0,0,10,10"}));
}

TEST_F(UiTest, ImagesPassFillTintAndTurn) {
    Image& radial = Panel("Radial", {100, 100, 100, 100});
    radial.sprite = {"ui/icon_play"};
    radial.type = Image::Type::Filled;
    radial.fillMethod = FillMethod::Radial360;
    // The setter has to bring 1.7 down to 1, which the recorded fill amount shows further down.
    radial.SetFillAmount(1.7f);
    radial.color = Color::Rgb(255, 128, 0);
    radial.tint = {0.5f, 0.5f, 0.5f, 1};
    Image& bar = Panel("Bar", {300, 100, 400, 20});
    // With no sprite the fill is worked out before the painter is called. The bar spans 300 to
    // 700, a quarter of it is 100 wide, and filling from the right leaves 600 to 700.
    bar.type = Image::Type::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    bar.fillOrigin = true;  // from the right
    Image& turned = Panel("Turned", {800, 100, 100, 50});
    turned.sprite = {"ui/button"};
    // Turn and scale travel differently: scale is already in the recorded rectangle, 100x50
    // becoming 200x100, while the turn is handed over as an angle with the pivot to turn about.
    turned.transform().SetLocalRotation(Quaternion::AngleZ(30));
    turned.transform().SetLocalScale({2, 2, 1});

    RecordingPainter painter;
    PaintCanvases(game.scene(), painter);
    auto sprites = painter.Of(Kind::SpriteCanvas);
    // The elements are indexed below, so a wrong count has to stop the test here. Radial comes
    // first and Turned second, in the order they were created.
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_TRUE(sprites[0].draw.filled);
    EXPECT_EQ(sprites[0].draw.fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(sprites[0].draw.fillAmount, 1) << "fill amounts stay within 0..1";
    EXPECT_FLOAT_EQ(sprites[0].draw.color.g, 128 / 255.0f * 0.5f) << "colour times tint";
    EXPECT_NEAR(sprites[1].draw.rotationDegrees, 30, 1e-3f);
    EXPECT_EQ(sprites[1].draw.pivot, (Vector2{0, 0}));
    EXPECT_NEAR(sprites[1].rect.x, 800, 1e-3f) << "turned about its pivot corner";
    EXPECT_NEAR(sprites[1].rect.width, 200, 1e-3f);
    EXPECT_NEAR(sprites[1].rect.height, 100, 1e-3f);
    auto rects = painter.Of(Kind::RectCanvas);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, (Rect{600, 100, 100, 20})) << "the right quarter of the bar";
}

TEST_F(UiTest, PreserveAspectReadsThePictureProportions) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "sprites" / "test");
    // The stream is a temporary that closes at the end of this statement, so the picture is
    // completely written before anything reads it.
    std::ofstream(dir.Path() / "sprites" / "test" / "wide_for_aspect.svg")
        << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "viewBox=\"0 0 200 100\"></svg>\n";
    // Must come before painting, because the sprite name is looked up below this root to learn the
    // picture's proportions.
    Resources::SetRoot(dir.Path());
    Image& img = Panel("Img", {0, 0, 100, 100});
    img.sprite = {"test/wide_for_aspect"};
    img.preserveAspect = true;
    RecordingPainter painter;
    PaintCanvases(game.scene(), painter);
    // Reset before the assertions: ASSERT_EQ returns at once on failure and would otherwise leave
    // the root on this test's folder.
    Resources::SetRoot({});
    auto sprites = painter.Of(Kind::SpriteCanvas);
    ASSERT_EQ(sprites.size(), 1u);
    // At the full width of 100 a 2:1 picture is 50 high, and (100 - 50) / 2 = 25 is left below and
    // above it.
    EXPECT_EQ(sprites[0].rect, (Rect{0, 25, 100, 50})) << "2:1 picture centred in a square";
}

TEST_F(UiTest, TextLaysOutInsideItsMarginsAndMeasuresItself) {
    GameObject& o = Box("Label", {100, 100, 300, 200});
    Text& t = o.AddComponent<Text>();
    t.text = "aaaa bbbb cccc";  // 14 characters: 280 wide at size 40 on one line
    t.fontSize = 40;
    // Left, top, right, bottom. In the 300x200 box at (100, 100) the area starts at (100 + 10, 100
    // + 40) and measures 300 - 40 by 200 - 60.
    t.margins = {10, 20, 30, 40};
    t.alignment = TextAlign::MiddleCenter;
    t.bold = true;
    RecordingPainter painter;
    EXPECT_EQ(t.TextArea(), (Rect{110, 140, 260, 140}));
    // The preferred width is that of the unbroken line plus the side margins, even though only 260
    // is available.
    EXPECT_NEAR(t.PreferredWidth(painter), 280 + 40, 1e-3f);
    // 280 does not fit into 260, so the text wraps. Two lines of 48 and the 20 + 40 of top and
    // bottom margin make 156.
    EXPECT_NEAR(t.PreferredHeight(painter), 2 * 48 + 60, 1e-3f) << "breaks into two lines";
    PaintCanvases(game.scene(), painter);
    auto texts = painter.Of(Kind::TextCanvas);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rect, (Rect{110, 140, 260, 140}));
    EXPECT_EQ(texts[0].style.align, TextAlign::MiddleCenter);
    EXPECT_TRUE(texts[0].style.bold);
    EXPECT_FLOAT_EQ(texts[0].style.fontSize, 40);

    // Shrinks to fit a small box, but not below its minimum.
    t.margins = {};
    // Without wrapping the only way to fit is a smaller font.
    t.wrap = false;
    t.autoSize = true;
    t.fontSizeMin = 10;
    o.GetComponent<RectTransform>()->sizeDelta = {140, 100};
    TextStyle s = t.Style(painter);
    // Each character measures half the font size, so 14 of them fit into 140 at size 20 at most.
    // The lower bound of 18 keeps the search from shrinking much further than needed.
    EXPECT_LE(s.fontSize * 0.5f * 14, 140.5f);
    EXPECT_GT(s.fontSize, 18);
    // A width of 10 would need a size of about 1.4, so the minimum wins and the text runs over its
    // box.
    o.GetComponent<RectTransform>()->sizeDelta = {10, 100};
    EXPECT_FLOAT_EQ(t.Style(painter).fontSize, 10);
}

// The point (150, 150) lies in both buttons, with the window in front. The same click therefore
// tells whether the front button, the window or the button behind received it.
TEST_F(UiTest, CanvasGroupsFadeLockAndLetThePointerThrough) {
    int behind = 0, inside = 0;
    MakeButton("Behind", {100, 100, 200, 200}, &behind);
    GameObject& window = Box("Window", {100, 100, 400, 400});
    auto& outer = window.AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    GameObject& inner = Box("Inner", {0, 0, 400, 400}, &window);
    // Inside lies under both groups, so its alpha is 0.5 * 0.5 = 0.25. Window and Inner have no
    // image, so the only rectangles are Behind and then Inside.
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Button& b = MakeButton("Inside", {0, 0, 100, 100}, &inside, &inner);

    RecordingPainter painter;
    PaintCanvases(game.scene(), painter);
    auto rects = painter.Of(Kind::RectCanvas);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_FLOAT_EQ(rects[1].color.a, 0.25f) << "nested groups multiply";

    // Set on the outer group only, so the lock has to reach the button through the inner group,
    // which is left as it was.
    outer.interactable = false;
    Click({150, 150});
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(behind, 0) << "a locked window still catches the pointer";
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Disabled);

    outer.blocksRaycasts = false;
    Click({150, 150});
    EXPECT_EQ(behind, 1) << "the pointer passes through to what lies behind";

    outer.alpha = 0;
    // The painter keeps adding to its calls, so the count below would include the earlier pass
    // without this.
    painter.Reset();
    PaintCanvases(game.scene(), painter);
    EXPECT_EQ(painter.Of(Kind::RectCanvas).size(), 1u) << "a faded-out window draws nothing";
}

TEST_F(UiTest, FocusedFieldPaintsABlinkingCaretAfterItsText) {
    GameObject& root = Box("Field", {100, 100, 400, 60});
    root.AddComponent<Image>();
    GameObject& label = game.scene().CreateObject("Text", &root);
    label.AddComponent<RectTransform>().Stretch(10, 10, 10, 10);
    Text& text = label.AddComponent<Text>();
    text.fontSize = 20;
    InputField& f = root.AddComponent<InputField>();
    f.textComponent = &text;
    // Four characters at half of size 20 are 40 wide, which fixes where the caret belongs.
    f.SetText("abcd");  // 40 wide

    RecordingPainter painter;
    PaintCanvases(game.scene(), painter);
    EXPECT_EQ(painter.Of(Kind::RectCanvas).size(), 1u) << "no caret without focus";
    // The click inside the field gives it focus. At x = 200 it lies beyond the end of the text at
    // 150, so the caret belongs after the last letter.
    Click({200, 130});
    painter.Reset();
    PaintCanvases(game.scene(), painter);
    auto rects = painter.Of(Kind::RectCanvas);
    // The first rectangle is the field's own background, the second the caret. The label's text is
    // recorded as another kind of call.
    ASSERT_EQ(rects.size(), 2u);
    // The label starts at 100 + 10, the text takes 40, and the caret stands one unit after it.
    EXPECT_NEAR(rects[1].rect.x, 110 + 40 + 1, 1e-3f);
    EXPECT_EQ(rects[1].color, f.caretColor);
}

}  // namespace
}  // namespace dw::testing
