// Pointer routing: the topmost widget wins, clicks need the release over the pressed control,
// disabled controls stay silent, sliders follow drags, text goes to the focused field only,
// scroll views scroll and clamp, and presses that no widget takes reach the world.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/camera.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace dw::testing {
namespace {

using Log = std::vector<std::string>;

// Writes every pointer event it gets as "<object>.<event>".
class EventLog : public Component, public PointerHandler {
  public:
    EventLog(Log* log, unsigned events) : log_(log), events_(events) {}
    unsigned handledPointerEvents() const override { return events_; }
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(const PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }

  private:
    void Note(const char* what) { log_->push_back(gameObject().name() + "." + what); }
    Log* log_;
    unsigned events_;
};

TEST_F(UiTest, TopmostWidgetWins) {
    int a = 0, b = 0, c = 0;
    Button& first = MakeButton("A", {100, 100, 300, 100}, &a);
    Button& second = MakeButton("B", {200, 100, 300, 100}, &b);
    Click({250, 150});  // both cover it; B is drawn later
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    second.transform().SetAsFirstSibling();
    Click({250, 150});
    EXPECT_EQ(a, 1) << "sibling order is drawing order";

    // A label on a button catches the pointer for the button under it.
    GameObject& label = Box("Label", {10, 10, 100, 50}, &first.gameObject());
    label.AddComponent<Text>().text = "Go";
    Click({150, 130});
    EXPECT_EQ(a, 2);

    // Graphics that do not catch the pointer, and hidden ones, do not block.
    Image& glass = Panel("Glass", {0, 0, 1920, 1080});
    glass.raycastTarget = false;
    Image& hidden = Panel("Hidden", {0, 0, 1920, 1080});
    hidden.gameObject().SetActive(false);
    Click({150, 130});
    EXPECT_EQ(a, 3);

    // A canvas with a higher sorting order lies above, even when created earlier.
    GameObject& overlay = game.Create("Overlay");
    overlay.AddComponent<Canvas>().sortingOrder = 5;
    overlay.transform().SetAsFirstSibling();
    MakeButton("C", {0, 0, 400, 400}, &c, &overlay);
    Click({150, 130});
    EXPECT_EQ(c, 1);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
}

struct PathCase {
    const char* name;
    std::vector<Vector2> path;  // press at the first point, move through, release at the last
    int clicksA, clicksB;
};

const Vector2 kOnA{150, 150}, kOnB{650, 150}, kOnNothing{1500, 900};

class ClickPath : public UiTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ClickPath, ClicksOnlyWhenReleasedOverThePressedButton) {
    int a = 0, b = 0;
    MakeButton("A", {100, 100, 200, 100}, &a);
    MakeButton("B", {600, 100, 200, 100}, &b);
    const auto& path = GetParam().path;
    Down(path.front());
    for (size_t i = 1; i + 1 < path.size(); ++i) MoveTo(path[i]);
    Up(path.back());
    EXPECT_EQ(a, GetParam().clicksA);
    EXPECT_EQ(b, GetParam().clicksB);
}

const PathCase kPaths[] = {
    {"PressAndReleaseOnA", {kOnA, kOnA}, 1, 0},
    {"PressOnAReleaseOnB", {kOnA, kOnB}, 0, 0},
    {"PressOnALeaveAndComeBack", {kOnA, kOnNothing, kOnB, kOnA}, 1, 0},
    {"PressOnNothingReleaseOnA", {kOnNothing, kOnA}, 0, 0},
    {"PressOnAReleaseOnNothing", {kOnA, kOnNothing}, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Paths, ClickPath, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, PointerEventsReachTheNearestHandlerInOrder) {
    Log log;
    GameObject& outer = Box("Outer", {100, 100, 400, 400});
    outer.AddComponent<Image>();
    outer.AddComponent<EventLog>(&log, PointerEvents::kPress | PointerEvents::kDragAll);
    GameObject& inner = Box("Inner", {50, 50, 100, 100}, &outer);
    inner.AddComponent<Image>();
    inner.AddComponent<EventLog>(&log, PointerEvents::kPress);

    MoveTo({400, 400});
    MoveTo({200, 200});
    Down({200, 200});
    Up({200, 200});
    EXPECT_EQ(log, (Log{"Outer.Enter", "Inner.Enter", "Inner.Down", "Inner.Up", "Inner.Click"}));

    // The drag belongs to Outer: when it begins, Inner's press ends without a click.
    log.clear();
    DragTo({200, 200}, {200, 260}, 3);
    // Hover changes come first in a frame: the pointer leaves Inner on the last move.
    EXPECT_EQ(log, (Log{"Inner.Down", "Outer.BeginDrag", "Inner.Up", "Outer.Drag", "Outer.Drag",
                        "Inner.Exit", "Outer.Drag", "Outer.EndDrag"}));

    log.clear();
    MoveTo({1000, 1000});
    EXPECT_EQ(log, (Log{"Outer.Exit"}));
}

TEST_F(UiTest, StatesShowOnTheButtonAndADisabledOneStaysSilent) {
    int clicks = 0;
    Button& button = MakeButton("B", {100, 100, 200, 100}, &clicks);
    Image& image = *button.gameObject().GetComponent<Image>();
    button.colors.highlightedColor = Color::Rgb(255, 0, 0);
    button.colors.pressedColor = Color::Rgb(0, 255, 0);
    button.colors.disabledColor = Color::Rgb(0, 0, 255);
    game.Frame();
    EXPECT_EQ(image.tint, Color::White());
    MoveTo({150, 150});
    EXPECT_EQ(image.tint, button.colors.highlightedColor);
    Down({150, 150});
    EXPECT_EQ(image.tint, button.colors.pressedColor);
    MoveTo({1000, 1000});
    EXPECT_EQ(image.tint, Color::White()) << "pressed but the pointer left";
    Up({1000, 1000});

    button.interactable = false;
    Click({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.tint, button.colors.disabledColor);
    button.Press();
    EXPECT_EQ(clicks, 0) << "a raised click needs an interactable button too";

    // Sprite swap shows the state's sprite and keeps the image's own one underneath.
    button.interactable = true;
    button.transition = Selectable::Transition::SpriteSwap;
    button.spriteState.pressedSprite = {"ui/button_pressed"};
    image.sprite = {"ui/button"};
    image.tint = Color::White();
    Down({150, 150});
    EXPECT_EQ(image.activeSprite(), (Sprite{"ui/button_pressed"}));
    Up({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.activeSprite(), (Sprite{"ui/button"})) << "back to normal once released";
}

TEST_F(UiTest, TouchesPressLikeTheMouseAndCountOnce) {
    int clicks = 0;
    MakeButton("B", {100, 100, 200, 100}, &clicks);
    // A touch, and the mouse press a window system makes of it in the same frames.
    game.input().SetTouches({{0, CanvasToScreen({150, 150})}});
    game.input().MouseMove(CanvasToScreen({150, 150}));
    game.input().MouseButton(0, true);
    game.Frame();
    game.input().SetTouches({});
    game.input().MouseButton(0, false);
    game.Frame();
    EXPECT_EQ(clicks, 1);
    // A press and release within one frame still clicks.
    game.input().MouseButton(0, true);
    game.input().MouseButton(0, false);
    game.Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, HandlersMayDestroyOrHideWhatTheyStandOn) {
    int clicks = 0;
    Button& closer = MakeButton("Close", {100, 100, 200, 100}, &clicks);
    GameObject& window = Box("Window", {400, 100, 300, 300});
    window.AddComponent<Image>();
    Button& hider = MakeButton("Hide", {10, 10, 100, 100}, &clicks, &window);
    closer.onClick.AddListener([&] { Destroy(closer.gameObject()); });
    hider.onClick.AddListener([&] { window.SetActive(false); });
    Click({150, 150});
    Click({450, 150});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(window.activeSelf());
    Click({150, 150});
    Click({450, 150});
    EXPECT_EQ(clicks, 2) << "nothing is left to click";
}

// Under a resting pointer the hover follows what changes in the interface: a panel shown over
// it, moved by its transform or by its rectangle, a graphic added over it and destroyed.
TEST_F(UiTest, HoverFollowsTheInterfaceUnderARestingPointer) {
    Log log;
    GameObject& below = Box("Below", {100, 100, 400, 400});
    below.AddComponent<Image>();
    below.AddComponent<EventLog>(&log, PointerEvents::kEnter | PointerEvents::kExit);
    GameObject& cover = Box("Cover", {100, 100, 400, 400});
    cover.AddComponent<Image>();
    cover.AddComponent<EventLog>(&log, PointerEvents::kEnter | PointerEvents::kExit);
    cover.SetActive(false);
    MoveTo({200, 200});
    game.Frames(3);
    EXPECT_EQ(log, (Log{"Below.Enter"}));

    struct Step {
        const char* what;
        std::function<void()> change;
        Log events;
    };
    auto* rect = cover.GetComponent<RectTransform>();
    const Step steps[] = {
        {"shown over it", [&] { cover.SetActive(true); }, {"Below.Exit", "Cover.Enter"}},
        {"moved away by its transform",
         [&] {
             cover.transform().SetLocalPosition({800, 0, 0});
         },
         {"Cover.Exit", "Below.Enter"}},
        {"moved back by its transform",
         [&] { cover.transform().SetLocalPosition({}); },
         {"Below.Exit", "Cover.Enter"}},
        {"moved away by its rectangle",
         [&] {
             rect->anchoredPosition = {900, 100};
             rect->LayoutChanged();
         },
         {"Cover.Exit", "Below.Enter"}},
        {"a graphic added over it",
         [&] {
             Box("Top", {0, 0, 1920, 1080}).AddComponent<Image>();
         },
         {"Below.Exit"}},
        {"that graphic destroyed", [&] { Destroy(*game.scene().Find("Top")); }, {"Below.Enter"}},
    };
    for (const Step& step : steps) {
        log.clear();
        step.change();
        game.Frames(2);
        EXPECT_EQ(log, step.events) << step.what;
    }
}

// Without a pointer nothing is hovered, however the interface changes.
TEST_F(UiTest, NoPointerNoHover) {
    Log log;
    GameObject& corner = Box("Corner", {0, 0, 400, 400});
    corner.AddComponent<Image>();
    corner.AddComponent<EventLog>(&log, PointerEvents::kEnter | PointerEvents::kExit);
    game.Frames(2);
    corner.SetActive(false);
    corner.SetActive(true);
    game.Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(events->IsPointerOverGameObject());
    MoveTo({10, 10});
    EXPECT_EQ(log, (Log{"Corner.Enter"}));
}

// A button held down reports its press and its end exactly once each: released elsewhere,
// hidden while held, never while it is not interactable.
TEST_F(UiTest, HeldButtonsReportPressAndReleaseOnce) {
    Button& b = MakeButton("Hold", {100, 100, 200, 100}, nullptr);
    Log log;
    b.onPointerDown.AddListener([&] { log.push_back("down"); });
    b.onPointerUp.AddListener([&] { log.push_back("up"); });
    Down({150, 150});
    Up({900, 900});
    EXPECT_EQ(log, (Log{"down", "up"})) << "released away from the button";

    log.clear();
    Down({150, 150});
    b.gameObject().SetActive(false);
    b.gameObject().SetActive(true);
    Up({150, 150});
    EXPECT_EQ(log, (Log{"down", "up"})) << "hiding ends the hold once";

    log.clear();
    b.SetInteractable(false);
    Click({150, 150});
    EXPECT_TRUE(log.empty());
}

// A horizontal slider: track 100..500 at y 200..240, fill and handle inside a handle area.
struct SliderParts {
    Slider* slider;
    RectTransform* handle;
    RectTransform* fill;
};

SliderParts BuildSlider(UiTest& t, GameObject& root) {
    (void)t;
    root.AddComponent<Image>();
    GameObject& fillArea = root.scene().CreateObject("FillArea", &root);
    fillArea.AddComponent<RectTransform>().Stretch();
    GameObject& fill = root.scene().CreateObject("Fill", &fillArea);
    auto& fillRt = fill.AddComponent<RectTransform>();
    fillRt.Stretch();
    fill.AddComponent<Image>();
    GameObject& area = root.scene().CreateObject("HandleArea", &root);
    area.AddComponent<RectTransform>().Stretch();
    GameObject& handle = root.scene().CreateObject("Handle", &area);
    auto& handleRt = handle.AddComponent<RectTransform>();
    handleRt.anchorMin = {0, 0};
    handleRt.anchorMax = {0, 1};
    handleRt.sizeDelta = {20, 20};
    handle.AddComponent<Image>();
    Slider& s = root.AddComponent<Slider>();
    s.fillRect = &fillRt;
    s.handleRect = &handleRt;
    return {&s, &handleRt, &fillRt};
}

TEST_F(UiTest, SliderFollowsTrackPressesAndHandleDrags) {
    GameObject& root = Box("Slider", {100, 200, 400, 40});
    SliderParts p = BuildSlider(*this, root);
    std::vector<float> events;
    p.slider->onValueChanged.AddListener([&](float v) { events.push_back(v); });
    game.Frame();

    Click({200, 220});  // a quarter along the track
    EXPECT_NEAR(p.slider->value(), 0.25f, 1e-4f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(p.handle->WorldRect().x + 10, 200, 1e-3f) << "the handle jumps to the press";
    EXPECT_NEAR(p.fill->WorldRect().width, 100, 1e-3f) << "the fill reaches the value";

    // Taking the handle a little off its centre does not move it; dragging carries it along.
    Down({205, 225});
    EXPECT_NEAR(p.slider->value(), 0.25f, 1e-4f);
    for (float x : {250.0f, 300.0f, 405.0f}) MoveTo({x, 260});
    Up({405, 260});
    EXPECT_NEAR(p.slider->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(events.back(), 0.75f, 1e-4f);
    size_t before = events.size();
    MoveTo({900, 900});
    EXPECT_EQ(events.size(), before) << "released: moving no longer changes it";

    // Whole numbers between 0 and 10, dragged past the end: clamped, one event per change.
    p.slider->SetMaxValue(10);
    p.slider->SetWholeNumbers(true);
    events.clear();
    DragTo({405, 220}, {900, 220}, 4);
    EXPECT_EQ(p.slider->value(), 10.0f);
    for (float v : events) EXPECT_EQ(v, std::round(v));
    for (size_t i = 1; i < events.size(); ++i) EXPECT_NE(events[i], events[i - 1]);
    p.slider->SetValue(-3);
    EXPECT_EQ(p.slider->value(), 0.0f);

    p.slider->interactable = false;
    Click({300, 220});
    EXPECT_EQ(p.slider->value(), 0.0f) << "a disabled slider ignores the pointer";
}

TEST_F(UiTest, ToggleFlipsOnClick) {
    GameObject& o = Box("Toggle", {100, 100, 60, 60});
    Image& img = o.AddComponent<Image>();
    Toggle& t = o.AddComponent<Toggle>();
    t.onSprite = {"ui/toggle_on"};
    t.offSprite = {"ui/toggle_off"};
    std::vector<bool> seen;
    t.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    t.SetIsOnWithoutNotify(false);
    EXPECT_EQ(img.sprite, (Sprite{"ui/toggle_off"}));
    Click({130, 130});
    Click({130, 130});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    t.SetIsOn(true);
    EXPECT_EQ(img.sprite, (Sprite{"ui/toggle_on"}));
}

struct Field {
    InputField* field;
    Text* text;
};

Field BuildField(UiTest& t, GameObject& root) {
    (void)t;
    root.AddComponent<Image>();
    GameObject& label = root.scene().CreateObject("Text", &root);
    label.AddComponent<RectTransform>().Stretch(10, 5, 10, 5);
    Text& text = label.AddComponent<Text>();
    InputField& f = root.AddComponent<InputField>();
    f.textComponent = &text;
    return {&f, &text};
}

TEST_F(UiTest, TypingGoesToTheFocusedFieldOnly) {
    Field a = BuildField(*this, Box("A", {100, 100, 300, 60}));
    Field b = BuildField(*this, Box("B", {100, 300, 300, 60}));
    Log changes, ends;
    a.field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    a.field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

    game.input().TextInput("ignored");
    game.Frame();
    EXPECT_EQ(a.field->text(), "");

    Click({200, 130});
    ASSERT_TRUE(a.field->isFocused());
    EXPECT_EQ(events->focusedInputField(), a.field);
    game.input().TextInput("h\xC3\xA9");  // "hé"
    game.Frame();
    game.input().TextInput("y\n\t");
    game.Frame();
    EXPECT_EQ(a.field->text(), "h\xC3\xA9y") << "control characters are dropped";
    EXPECT_EQ(a.text->text, a.field->text());
    game.input().KeyDown(KeyCode::Backspace);
    game.Frame();
    game.input().KeyUp(KeyCode::Backspace);
    game.input().KeyDown(KeyCode::Backspace);
    game.Frame();
    game.input().KeyUp(KeyCode::Backspace);
    EXPECT_EQ(a.field->text(), "h") << "backspace removes whole characters";
    EXPECT_EQ(changes, (Log{"h\xC3\xA9", "h\xC3\xA9y", "h\xC3\xA9", "h"}));
    EXPECT_EQ(b.field->text(), "");

    // A press on the other field moves the focus and ends the edit.
    Click({200, 330});
    EXPECT_FALSE(a.field->isFocused());
    EXPECT_TRUE(b.field->isFocused());
    EXPECT_EQ(ends, (Log{"h"}));
    game.input().TextInput("b");
    game.Frame();
    EXPECT_EQ(a.field->text(), "h");
    EXPECT_EQ(b.field->text(), "b");

    // A press on nothing takes the focus away; Return ends the edit too.
    Click({1500, 900});
    EXPECT_FALSE(b.field->isFocused());
    Click({200, 130});
    game.input().KeyDown(KeyCode::Return);
    game.Frame();
    game.input().KeyUp(KeyCode::Return);
    EXPECT_FALSE(a.field->isFocused());
    EXPECT_EQ(ends, (Log{"h", "h"}));
}

TEST_F(UiTest, FieldLimitsContentEscapeAndCaret) {
    Field f = BuildField(*this, Box("F", {100, 100, 300, 60}));
    f.field->characterLimit = 4;
    f.field->contentType = InputField::ContentType::IntegerNumber;
    f.field->SetText("12");
    Click({200, 130});
    game.input().TextInput("3a-4567");
    game.Frame();
    EXPECT_EQ(f.field->text(), "1234") << "digits only, four at most";
    game.input().KeyDown(KeyCode::Escape);
    game.Frame();
    game.input().KeyUp(KeyCode::Escape);
    EXPECT_EQ(f.field->text(), "12") << "escape puts back the text from before the edit";
    EXPECT_FALSE(f.field->isFocused());

    // The caret blinks in real time: 0.85 blinks a second, lit for the first half of each.
    Click({200, 130});
    EXPECT_TRUE(f.field->caretVisible());
    int changesOfLight = 0;
    bool lit = true;
    for (int i = 0; i < 120; ++i) {  // two seconds
        game.Frame();
        if (f.field->caretVisible() != lit) ++changesOfLight, lit = !lit;
    }
    EXPECT_EQ(changesOfLight, 3);
    f.field->interactable = false;
    game.Frame();
    EXPECT_FALSE(f.field->isFocused()) << "a field that stops being interactable loses focus";
}

// A list of ten 100-unit buttons in a 300-unit viewport at (100, 100).
struct List {
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<int> clicks = std::vector<int>(10, 0);
};

TEST_F(UiTest, ScrollViewScrollsByWheelAndDragAndClamps) {
    List list;
    GameObject& view = Box("Scroll", {100, 100, 400, 300});
    view.AddComponent<Image>();
    view.AddComponent<RectMask2D>();
    GameObject& content = game.scene().CreateObject("Content", &view);
    auto& crt = content.AddComponent<RectTransform>();
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0.5f, 1};
    crt.sizeDelta = {0, 1000};
    for (int i = 0; i < 10; ++i)
        MakeButton("Item" + std::to_string(i), {0, 900.0f - 100.0f * i, 400, 100}, &list.clicks[i],
                   &content);
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &crt;
    game.Frame();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1) << "starts at the top";

    Click({300, 350});  // the first item sits at the top of the viewport
    EXPECT_EQ(list.clicks[0], 1);
    Click({300, 50});  // item 3 lies below the viewport: clipped away, nothing is hit
    EXPECT_EQ(list.clicks[3], 0);

    MoveTo({300, 250});
    game.input().Wheel(-2);  // towards the player: further down the list
    game.Frame();
    EXPECT_NEAR(crt.WorldRect().y, 100 - 700 + 120, 1e-3f);
    game.input().Wheel(-50);
    game.Frame();
    EXPECT_NEAR(crt.WorldRect().y, 100, 1e-3f) << "the bottom of the content stops at the bottom";
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
    game.input().Wheel(3);
    game.Frame();
    EXPECT_NEAR(crt.WorldRect().y, 100 - 180, 1e-3f);

    // A drag that starts on a list button scrolls the list and clicks nothing.
    std::vector<int> before = list.clicks;
    DragTo({300, 150}, {300, 350}, 4);
    EXPECT_EQ(list.clicks, before);
    EXPECT_NEAR(crt.WorldRect().y, 100, 1e-3f) << "dragged up by 200, clamped at the bottom";
    DragTo({300, 395}, {300, 105}, 4);
    EXPECT_NEAR(crt.WorldRect().y, 100 - 290, 1e-3f) << "the content follows the pointer";
    DragTo({300, 395}, {300, -300}, 4);  // the drag goes on outside the view
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1) << "clamped at the top";
    EXPECT_EQ(list.clicks, before);
}

// Counts the taps its object gets.
class TapCount : public Component {
  public:
    int taps = 0;
    void OnTapped() override { ++taps; }
};

TEST_F(UiTest, PressesNoWidgetTakesReachTheFrontMostCollider) {
    GameObject& cam = game.Create("Main Camera");
    cam.AddComponent<Camera>();
    // The tap catcher covers the map; a tower stands on it, drawn in front.
    GameObject& catcher = game.Create("Catcher");
    catcher.AddComponent<BoxCollider2D>().size = {20, 12};
    auto& catcherTaps = catcher.AddComponent<TapCount>();
    GameObject& tower = game.Create("Tower");
    tower.transform().SetPosition({2, 1, 0});
    tower.AddComponent<CircleCollider2D>().radius = 0.5f;
    tower.AddComponent<SpriteRenderer>().sortingOrder = 2;
    auto& towerTaps = tower.AddComponent<TapCount>();
    // Behind the catcher by its sorting order, although created later.
    GameObject& under = game.Create("Under");
    under.transform().SetPosition({-3, 0, 0});
    under.AddComponent<CircleCollider2D>().radius = 0.5f;
    under.AddComponent<SpriteRenderer>().sortingOrder = -1;
    auto& underTaps = under.AddComponent<TapCount>();
    Image& panel = Panel("Panel", {0, 0, 400, 1080});  // covers world x < -5.2
    game.Frame();

    auto screenOf = [&](Vector2 w) {
        Vector3 s = cam.GetComponent<Camera>()->WorldToScreenPoint({w.x, w.y, 0});
        return ScreenToCanvas({s.x, s.y});
    };
    Click(screenOf({2, 1}));
    EXPECT_EQ(towerTaps.taps, 1);
    EXPECT_EQ(catcherTaps.taps, 0) << "only the front-most collider is tapped";
    Click(screenOf({-3, 0}));
    EXPECT_EQ(underTaps.taps, 0);
    EXPECT_EQ(catcherTaps.taps, 1);
    Click(screenOf({-7, 0}));
    EXPECT_EQ(catcherTaps.taps, 1) << "a press on the panel stays in the interface";
    panel.raycastTarget = false;
    Click(screenOf({-7, 0}));
    EXPECT_EQ(catcherTaps.taps, 2);
    EXPECT_EQ(towerTaps.taps, 1);
}

}  // namespace
}  // namespace dw::testing
