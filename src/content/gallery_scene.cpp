/*
 * Builds one scene that lays out interface controls in fixed positions on a canvas, with a few
 * world sprites beside them. Small helpers create an object, place its rectangle and return the
 * new component or object, so each section builder only supplies numbers and settings. Rectangles
 * are measured from the lower left corner of the parent, which is the canvas for a section and the
 * panel for what lies in it. The only running behaviour added here is a spinning component and the
 * listeners that rewrite two labels; the rest comes from the platform's widgets. Registration
 * hands the top builder to the engine under the scene's name.
 */
#include "content/gallery_scene.h"

#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/camera.h"
#include "platform/render/animator.h"
#include "platform/render/camera_adjuster.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace dw {

namespace {

// The default colour of AddLabel, for text on the light panels; captions on buttons take kLightInk
// instead.
constexpr Color kInk = Color::Rgb(46, 32, 20);
constexpr Color kLightInk = Color::Rgb(252, 244, 224);
constexpr Color kSandGround = Color::Rgb(226, 196, 142);
constexpr Color kDuneShade = Color::Rgb(212, 178, 122);
constexpr Color kTurquoise = Color::Rgb(38, 166, 154);
constexpr Color kBronze = Color::Rgb(168, 112, 52);

// The sand the world sprites stand on: the whole view in warm sand with a few long dunes.
class SandGround : public Renderer {
  public:
    // The same rectangle that Draw fills, x from -10 to 10 and y from -6 to 6. Change the two
    // together, so the bounds keep enclosing everything painted.
    Rect worldBounds() const override { return {-10, -6, 20, 12}; }
    void Draw(Painter& painter) const override {
        const Vector2 ground[] = {{-10, -6}, {10, -6}, {10, 6}, {-10, 6}};
        painter.PolygonWorld(ground, 4, kSandGround);
        const Vector2 dunes[][4] = {{{-10, -6}, {10, -6}, {10, -4.4f}, {-10, -5.1f}},
                                    {{-10, 3.9f}, {10, 4.6f}, {10, 5.0f}, {-10, 4.2f}}};
        // Painted after the ground, or the ground would cover them. The first dune runs along the
        // bottom edge and rises from -5.1 on the left to -4.4 on the right; the second is a thin
        // band near the top.
        for (const auto& d : dunes) painter.PolygonWorld(d, 4, kDuneShade);
    }
};

// Turns its object at a steady rate, in real time, so it moves in every picture.
class Spinner : public Component {
  public:
    float degreesPerSecond = 45;
    void Update() override {
        Engine& e = gameObject().scene().engine();
        // Unscaled time keeps the turn going at the same speed when the game's clock is slowed,
        // sped up or paused.
        angle_ += degreesPerSecond * e.clock().UnscaledDeltaTime();
        // Sets the rotation outright from the summed angle, so a rotation given to the object
        // beforehand is lost at the first update.
        transform().SetLocalRotation(Quaternion::AngleZ(angle_));
    }

  private:
    float angle_ = 0;
};

// An object with a rectangle at `r` (lower left corner and size) inside its parent's.
GameObject& AddBox(Scene& scene, GameObject& parent, const std::string& name, Rect r) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Place({0, 0}, {r.width, r.height}, {r.x, r.y}, {0, 0});
    return o;
}

Image& AddImage(Scene& scene, GameObject& parent, const std::string& name, Rect r, Sprite s) {
    Image& img = AddBox(scene, parent, name, r).AddComponent<Image>();
    img.sprite = std::move(s);
    return img;
}

// Text in a box of its own, without wrapping unless the caller turns it on through the returned
// reference.
Text& AddLabel(Scene& scene, GameObject& parent, const std::string& name, Rect r, std::string text,
               float size, TextAlign align = TextAlign::MiddleLeft, Color color = kInk,
               bool bold = false) {
    Text& t = AddBox(scene, parent, name, r).AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = align;
    t.color = color;
    t.bold = bold;
    // Labels lie on top of buttons and fields. As raycast targets they could take the pointer from
    // the control beneath them.
    t.raycastTarget = false;
    return t;
}

// A button whose label fills it; its pictures swap with its state.
Button& AddButton(Scene& scene, GameObject& parent, const std::string& name, Rect r,
                  std::string label, float fontSize = 32) {
    // The normal picture is the image's own sprite; the sprite state below holds only the other
    // three.
    Image& img = AddImage(scene, parent, name, r, {"ui/button"});
    Button& b = img.gameObject().AddComponent<Button>();
    b.transition = Selectable::Transition::SpriteSwap;
    b.spriteState = {{"ui/button_hover"}, {"ui/button_pressed"}, {"ui/button_disabled"}};
    // An empty caption makes no "Label" child, so code that looks that child up must have passed
    // some text.
    if (!label.empty()) {
        Text& t = AddLabel(scene, img.gameObject(), "Label", {0, 0, r.width, r.height},
                           std::move(label), fontSize, TextAlign::MiddleCenter, kLightInk, true);
        // Replaces the rectangle given to AddLabel: the label now follows the button's size, 12 in
        // from the sides and 8 from the top and bottom.
        t.gameObject().GetComponent<RectTransform>()->Stretch(12, 8, 12, 8);
        t.autoSize = true;
        // The lower limit for automatic sizing, so a long caption is not shrunk until it can't be
        // read.
        t.fontSizeMin = 22;
    }
    return b;
}

// A titled panel, returned so that the caller can add its contents. The title fills the band from
// 76 to 24 below the top edge, so contents should end below height - 76: in the panel 340 high
// that is 264, and its upper buttons end at 236.
GameObject& AddSection(Scene& scene, GameObject& canvas, const std::string& name, Rect r,
                       const std::string& title) {
    GameObject& panel = AddImage(scene, canvas, name, r, {"ui/panel"}).gameObject();
    AddLabel(scene, panel, "Title", {32, r.height - 76, r.width - 64, 52}, title, 38,
             TextAlign::MiddleLeft, kInk, true);
    return panel;
}

void BuildButtons(Scene& scene, GameObject& canvas) {
    GameObject& panel = AddSection(scene, canvas, "Buttons", {40, 640, 580, 340}, "Buttons");
    AddButton(scene, panel, "Normal", {32, 140, 248, 96}, "Normal");
    // Hover and pressed are shown by their pictures so that a still picture holds every state.
    Button& hover = AddButton(scene, panel, "Hover", {300, 140, 248, 96}, "Hover");
    hover.gameObject().GetComponent<Image>()->sprite = {"ui/button_hover"};
    Button& pressed = AddButton(scene, panel, "Pressed", {32, 32, 248, 96}, "Pressed");
    pressed.gameObject().GetComponent<Image>()->sprite = {"ui/button_pressed"};
    Button& disabled = AddButton(scene, panel, "Disabled", {300, 32, 248, 96}, "Disabled");
    // Unlike the two buttons above, this one needs no picture set by hand, since the button itself
    // is really in the disabled state.
    disabled.interactable = false;
    // The sprite state holds pictures only, so the caption's colour is changed separately. The
    // lookup is used unchecked and relies on AddButton having made the label.
    disabled.gameObject().FindChild("Label")->GetComponent<Text>()->color =
        Color::Rgb(236, 226, 206);
}

void BuildControls(Scene& scene, GameObject& canvas) {
    GameObject& panel = AddSection(scene, canvas, "Controls", {40, 80, 580, 530}, "Controls");

    // Slider with its value beside it.
    Text& value = AddLabel(scene, panel, "VolumeText", {32, 398, 516, 40}, "Volume 40%", 30);
    GameObject& root = AddBox(scene, panel, "Slider", {32, 346, 516, 44});
    Image& track = root.AddComponent<Image>();
    track.sprite = {"ui/slider_track"};
    GameObject& fillArea = scene.CreateObject("Fill Area", &root);
    fillArea.AddComponent<RectTransform>().Stretch(10, 12, 10, 12);
    GameObject& fill = scene.CreateObject("Fill", &fillArea);
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.Stretch();
    fill.AddComponent<Image>().color = kTurquoise;
    GameObject& handleArea = scene.CreateObject("Handle Area", &root);
    // The inset of 28 on each side is half the knob's width of 56, which leaves room for the knob
    // to overhang the area at both ends and still stay on the track.
    handleArea.AddComponent<RectTransform>().Stretch(28, 0, 28, 0);
    GameObject& handle = scene.CreateObject("Handle", &handleArea);
    auto& handleRect = handle.AddComponent<RectTransform>();
    handleRect.anchorMin = {0, 0};
    handleRect.anchorMax = {0, 1};
    // The anchors span the full height of the area, so 12 is added to its 44 and the knob becomes
    // 56 by 56. The width is 56 outright, because both anchors share the same x.
    handleRect.sizeDelta = {56, 12};
    Image& knob = handle.AddComponent<Image>();
    knob.sprite = {"ui/slider_handle"};
    knob.preserveAspect = true;
    Slider& slider = root.AddComponent<Slider>();
    slider.fillRect = &fillRect;
    slider.handleRect = &handleRect;
    slider.transition = Selectable::Transition::ColorTint;
    slider.targetGraphic = handle.GetComponent<Image>();
    // Sets the start without calling listeners, so the label's first text, "Volume 40%", is
    // written by hand and must be changed along with this value.
    slider.SetValueWithoutNotify(0.4f);
    // The listener keeps a Ref and tests it at each call, so it does nothing if the label is gone
    // by then. A plain reference to the local name could not be tested.
    Ref<Text> valueRef = &value;
    slider.onValueChanged.AddListener([valueRef](float v) {
        char buf[32];
        // Adding 0.5 before the cast rounds to the nearest percent: 0.376 gives 38.1 and shows 38,
        // where the cast alone would show 37.
        std::snprintf(buf, sizeof buf, "Volume %d%%", static_cast<int>(v * 100 + 0.5f));
        if (Text* t = valueRef.Get()) t->text = buf;
    });

    // Toggle with a label that follows it.
    GameObject& toggleObj = AddBox(scene, panel, "MusicToggle", {32, 262, 64, 64});
    Image& toggleImage = toggleObj.AddComponent<Image>();
    toggleImage.preserveAspect = true;
    Toggle& toggle = toggleObj.AddComponent<Toggle>();
    toggle.onSprite = {"ui/toggle_on"};
    toggle.offSprite = {"ui/toggle_off"};
    // Matches the label's first text, "Music on"; the listener rewrites that text only on later
    // changes.
    toggle.SetIsOnWithoutNotify(true);
    Text& toggleText = AddLabel(scene, panel, "MusicText", {112, 262, 200, 64}, "Music on", 30);
    Ref<Text> toggleRef = &toggleText;
    toggle.onValueChanged.AddListener([toggleRef](bool on) {
        if (Text* t = toggleRef.Get()) t->text = on ? "Music on" : "Music off";
    });
    GameObject& offObj = AddBox(scene, panel, "SoundToggle", {300, 262, 64, 64});
    Image& offImage = offObj.AddComponent<Image>();
    offImage.preserveAspect = true;
    Toggle& off = offObj.AddComponent<Toggle>();
    off.onSprite = {"ui/toggle_on"};
    off.offSprite = {"ui/toggle_off"};
    // Starts off, so that a still picture holds both toggle states.
    off.SetIsOnWithoutNotify(false);
    AddLabel(scene, panel, "SoundText", {380, 262, 170, 64}, "Sound off", 30);

    // Text input with a placeholder.
    GameObject& fieldObj = AddBox(scene, panel, "NameField", {32, 172, 516, 72});
    Image& fieldBack = fieldObj.AddComponent<Image>();
    fieldBack.sprite = {"ui/slider_track"};
    fieldBack.color = Color::Rgb(255, 250, 238);
    Text& fieldText = AddLabel(scene, fieldObj, "Text", {0, 0, 516, 72}, "", 30);
    fieldText.gameObject().GetComponent<RectTransform>()->Stretch(24, 6, 24, 6);
    Text& hint = AddLabel(scene, fieldObj, "Placeholder", {0, 0, 516, 72}, "Type a name", 30,
                          TextAlign::MiddleLeft, Color::Rgb(120, 100, 78));
    // The same insets as the typed text, so the hint and the entry begin at the same place in the
    // field.
    hint.gameObject().GetComponent<RectTransform>()->Stretch(24, 6, 24, 6);
    InputField& field = fieldObj.AddComponent<InputField>();
    field.textComponent = &fieldText;
    field.placeholder = &hint;
    field.characterLimit = 24;
    field.SetTextWithoutNotify("Nefertari");

    // Every icon, as icon buttons in two rows.
    const char* icons[] = {"ui/icon_play",      "ui/icon_speed1",   "ui/icon_speed2",
                           "ui/icon_speed3",    "ui/icon_pause",    "ui/icon_music_on",
                           "ui/icon_music_off", "ui/icon_sound_on", "ui/icon_sound_off",
                           "ui/icon_close"};
    // The count must equal the length of the icon list above, and the five per row must agree in
    // both expressions below.
    for (int i = 0; i < 10; ++i) {
        // Columns are 104 apart, and the first five icons form the upper row. Icon 7 is in column
        // 2 of the lower row, at x = 42 + 208 = 250 and y = 32. The upper row ends at 160, just
        // under the name field at 172.
        float x = 42 + (i % 5) * 104.0f, y = i < 5 ? 100.0f : 32.0f;
        Image& img = AddImage(scene, panel, icons[i], {x, y, 60, 60}, {icons[i]});
        img.preserveAspect = true;
        img.gameObject().AddComponent<Button>();
    }
}

void BuildList(Scene& scene, GameObject& canvas) {
    GameObject& panel = AddSection(scene, canvas, "List", {660, 80, 440, 900}, "Scroll view");
    GameObject& view = AddBox(scene, panel, "Viewport", {24, 28, 392, 778});
    Image& back = view.AddComponent<Image>();
    back.color = Color::Rgb(110, 84, 56, 60);
    // Clips the rows to the viewport; the content is taller than the view and would otherwise run
    // out over the panel and beyond.
    view.AddComponent<RectMask2D>();
    GameObject& content = scene.CreateObject("Content", &view);
    auto& crt = content.AddComponent<RectTransform>();
    // Anchors and pivot at the top edge make the content hang from the top of the viewport, so the
    // list opens at its first row and grows downwards.
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0.5f, 1};
    const int kItems = 14;
    const float kStep = 84, kItemHeight = 72;
    // A width of 0 adds nothing to the stretched anchors, so the content is as wide as the
    // viewport. The height is 14 * 84 + 12 = 1188 against a view of 778, which leaves 410 to
    // scroll.
    crt.sizeDelta = {0, kItems * kStep + 12};
    for (int i = 0; i < kItems; ++i) {
        // Rows are placed from the content's lower edge, so the first gets the largest y. Row 0 is
        // at 1188 - 12 - 84 + 12 = 1104 and ends at 1176, 12 below the top; row 13 is at 12,
        // leaving the same margin at the bottom.
        float y = crt.sizeDelta.y - 12 - (i + 1) * kStep + (kStep - kItemHeight);
        AddButton(scene, content, "Item" + std::to_string(i + 1), {12, y, 368, kItemHeight},
                  "Round " + std::to_string(i + 1), 30);
    }
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    // The scroll view moves this rectangle, so it has to be the parent of all the rows. It sits on
    // the same object as the mask, which itself stays still.
    scroll.content = &crt;
    scroll.vertical = true;
    scroll.horizontal = false;
}

void BuildTexts(Scene& scene, GameObject& canvas) {
    GameObject& panel = AddSection(scene, canvas, "Texts", {1140, 560, 740, 420}, "Text");
    // One framed row per size, each aligned differently within its frame.
    struct Row {
        const char* name;
        const char* text;
        // Here y is the frame's lower edge in the panel. The frames are spaced 8 apart: the middle
        // one ends at 226 + 56 = 282 and the top one starts at 290.
        float size, y, height;
        TextAlign align;
        Color color;
    };
    const Row rows[] = {
        {"UpperLeft", "Upper left, 26", 26, 290, 46, TextAlign::UpperLeft, kInk},
        {"Centre", "Centred, 34", 34, 226, 56, TextAlign::MiddleCenter, kBronze},
        {"LowerRight", "Lower right, 44", 44, 152, 66, TextAlign::LowerRight, kTurquoise},
    };
    for (const Row& r : rows) {
        GameObject& frame =
            AddBox(scene, panel, std::string(r.name) + "Frame", {32, r.y, 676, r.height});
        frame.AddComponent<Image>().color = Color::Rgb(255, 248, 230, 120);
        // The label has exactly the frame's size, so its alignment can be judged against the
        // visible edges. Sizes above 30 are bold, which here means the second and third rows.
        Text& t = AddLabel(scene, frame, r.name, {0, 0, 676, r.height}, r.text, r.size, r.align,
                           r.color, r.size > 30);
        // Keeps the text off the frame's edges without making the label smaller than its frame.
        t.margins = {12, 4, 12, 2};
    }
    AddLabel(scene, panel, "Paragraph", {32, 24, 676, 116},
             "Long lines break at the width of their box and keep the same margin on both "
             "sides, as journal pages do.",
             28, TextAlign::UpperLeft)
        .wrap = true;
}

void BuildFills(Scene& scene, GameObject& canvas) {
    GameObject& panel = AddSection(scene, canvas, "Fills", {1140, 80, 360, 460}, "Fills");
    // A radial clock over a dim copy of itself, as the melee tower's cooldown shows.
    Image& dial = AddImage(scene, panel, "ClockBack", {32, 186, 180, 180}, {"ui/slider_handle"});
    // The low alpha leaves this copy faint, so the part of the circle that the clock does not fill
    // still shows.
    dial.color = Color::Rgb(255, 255, 255, 80);
    dial.preserveAspect = true;
    Image& clock = AddImage(scene, panel, "RadialClock", {32, 186, 180, 180}, {"ui/slider_handle"});
    clock.type = Image::Type::Filled;
    clock.fillMethod = FillMethod::Radial360;
    // The caption "65%" beside it is fixed text, as is "Health 60%" for the bar below; change a
    // caption together with its amount.
    clock.fillAmount = 0.65f;
    clock.preserveAspect = true;
    AddLabel(scene, panel, "RadialText", {224, 246, 120, 60}, "65%", 36, TextAlign::MiddleLeft,
             kInk, true);
    // A horizontal bar: track, then the fill over it.
    AddLabel(scene, panel, "BarText", {32, 116, 296, 44}, "Health 60%", 30);
    GameObject& bar = AddBox(scene, panel, "Bar", {32, 60, 296, 44});
    Image& barBack = bar.AddComponent<Image>();
    barBack.color = Color::Rgb(90, 64, 40);
    // Inset by 4 on every side of the 296 by 44 track, which leaves a dark border. The fill amount
    // applies to the inner width, so 0.6 covers about 173 of 288.
    Image& barFill = AddImage(scene, bar, "BarFill", {4, 4, 288, 36}, {});
    barFill.color = kTurquoise;
    barFill.type = Image::Type::Filled;
    barFill.fillMethod = FillMethod::Horizontal;
    barFill.fillAmount = 0.6f;
}

void BuildWorld(Scene& scene, GameObject& canvas) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<Camera>();
    cam.AddComponent<CameraAdjuster>();
    GameObject& ground = scene.CreateObject("Ground");
    // A layer far below that of the sprites, which keep their default, so the sand is drawn behind
    // them whatever order the objects are made in.
    ground.AddComponent<SandGround>().sortingLayer = -100;

    // A caption on the canvas above the sprites (canvas x 1520..1880 is world x 5.2..8.5).
    AddLabel(scene, canvas, "WorldCaption", {1530, 470, 340, 60}, "World sprites", 34,
             TextAlign::MiddleCenter, kInk, true);

    GameObject& turned = scene.CreateObject("Turned");
    turned.transform().SetPosition({6.0f, -1.6f, 0});
    turned.transform().SetRotation(Quaternion::AngleZ(30));
    auto& turnedSprite = turned.AddComponent<SpriteRenderer>();
    turnedSprite.sprite = {"ui/icon_speed2"};
    turnedSprite.size = {1.3f, 1.3f};

    GameObject& spinning = scene.CreateObject("Spinning");
    spinning.transform().SetPosition({7.7f, -1.6f, 0});
    auto& spinSprite = spinning.AddComponent<SpriteRenderer>();
    spinSprite.sprite = {"ui/icon_close"};
    spinSprite.size = {1.3f, 1.3f};
    spinning.AddComponent<Spinner>().degreesPerSecond = 60;

    GameObject& pulsing = scene.CreateObject("Pulsing");
    // Midway between the two sprites above, at x 6.0 and 7.7. The position tracks below repeat
    // these coordinates, so moving the sprite means changing both places.
    pulsing.transform().SetPosition({6.85f, -3.3f, 0});
    auto& pulseSprite = pulsing.AddComponent<SpriteRenderer>();
    pulseSprite.sprite = {"ui/icon_play"};
    pulseSprite.size = {1.3f, 1.3f};
    Animator& anim = pulsing.AddComponent<Animator>();
    AnimationClip pulse;
    pulse.name = "Pulse";
    pulse.length = 1.2f;
    pulse.loop = true;
    // Each track ends at the clip's length of 1.2 with the value it began with, so the loop
    // restarts without a jump. The sprite grows by 15 percent and rises by 0.2 at the middle,
    // while the x track holds it in its column.
    pulse.Track(AnimatedProperty::ScaleX, {{0, 1}, {0.6f, 1.15f}, {1.2f, 1}})
        .Track(AnimatedProperty::ScaleY, {{0, 1}, {0.6f, 1.15f}, {1.2f, 1}})
        .Track(AnimatedProperty::PositionX, {{0, 6.85f}, {1.2f, 6.85f}})
        .Track(AnimatedProperty::PositionY, {{0, -3.3f}, {0.6f, -3.1f}, {1.2f, -3.3f}});
    anim.AddClip(std::move(pulse));
}

// The canvas comes first because every section is parented to it. Sections stand in columns from x
// 40 to 620, 660 to 1100 and 1140 to 1880, under the heading at 996; the space right of "Fills"
// stays free of panels for the world sprites.
void BuildGallery(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    // Delivers pointer and keyboard input to the controls; without it the widgets would be drawn
    // but not respond.
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();

    AddLabel(scene, canvas, "Heading", {40, 996, 1100, 64}, "Widget gallery", 48,
             TextAlign::MiddleLeft, kInk, true);
    BuildButtons(scene, canvas);
    BuildControls(scene, canvas);
    BuildList(scene, canvas);
    BuildTexts(scene, canvas);
    BuildFills(scene, canvas);
    BuildWorld(scene, canvas);
}

}  // namespace

void RegisterGalleryScene() {
    // The builder keeps nothing between calls, so the scene can be built again from the start each
    // time it is opened.
    Engine::RegisterScene(kGallerySceneName, BuildGallery);
}

}  // namespace dw
