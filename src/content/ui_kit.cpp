/*
 * Builds the standard pieces of a canvas UI as game objects with their components already set up.
 * A canvas root comes first, and the other builders then hang children under whatever parent they
 * are given. Most pass through Group, which creates the child and places its rectangle, and then
 * add an image, text or control on top. Backdrop builds on Cover instead, which fills its parent.
 * The builders return references to objects or components that belong to the scene tree, so
 * callers can go on adjusting them but do not own them.
 */
#include "content/ui_kit.h"

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace dw::kit {

namespace {
// The anchor is handed to Place twice, as the first and the last argument, so one value from the
// caller settles both.
RectTransform& Rect(GameObject& o, Vector2 anchor, Vector2 size, Vector2 position) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.Place(anchor, size, position, anchor);
    return rt;
}
}  // namespace

GameObject& CanvasRoot(Scene& scene, std::string name, int sortingOrder) {
    GameObject& o = scene.CreateObject(std::move(name));
    o.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return o;
}

GameObject& Group(GameObject& parent, std::string name, Vector2 anchor, Vector2 size,
                  Vector2 position) {
    GameObject& o = parent.CreateChild(std::move(name));
    Rect(o, anchor, size, position);
    return o;
}

GameObject& Panel(GameObject& parent, std::string name, Vector2 anchor, Vector2 size,
                  Vector2 position, Sprite sprite, Color color) {
    GameObject& o = Group(parent, std::move(name), anchor, size, position);
    auto& img = o.AddComponent<Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    return o;
}

// Takes no anchor or size because the rectangle stretches over the parent. The image gets a colour
// but no sprite.
GameObject& Cover(GameObject& parent, std::string name, Color color) {
    GameObject& o = parent.CreateChild(std::move(name));
    o.AddComponent<RectTransform>().Stretch();
    o.AddComponent<Image>().color = color;
    return o;
}

Text& Label(GameObject& parent, std::string name, std::string text, float fontSize, Vector2 anchor,
            Vector2 size, Vector2 position, TextAlign align, Color color, bool bold) {
    GameObject& o = Group(parent, std::move(name), anchor, size, position);
    auto& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = color;
    t.bold = bold;
    // Text stays out of pointer hits, so a label lying on a button does not take the click meant
    // for the button.
    t.raycastTarget = false;
    return t;
}

Image& Picture(GameObject& parent, std::string name, Sprite sprite, Vector2 anchor, Vector2 size,
               Vector2 position) {
    GameObject& o = Group(parent, std::move(name), anchor, size, position);
    auto& img = o.AddComponent<Image>();
    img.sprite = std::move(sprite);
    // The picture keeps its own proportions, so `size` is a box to fit into and not always the
    // drawn size.
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

Button& TextButton(GameObject& parent, std::string name, std::string label, Vector2 anchor,
                   Vector2 size, Vector2 position, float fontSize) {
    GameObject& o = Group(parent, std::move(name), anchor, size, position);
    auto& img = o.AddComponent<Image>();
    img.sprite = {"ui/button"};
    auto& b = o.AddComponent<Button>();
    b.transition = Selectable::Transition::SpriteSwap;
    b.spriteState = {{"ui/button_hover"}, {"ui/button_pressed"}, {"ui/button_disabled"}};
    // The label is inset from the button's edges: a 200 by 60 button gets a 176 by 52 text box. A
    // button must therefore be wider than 24 and taller than 8 to leave room for text.
    Text& t = Label(o, "Text", std::move(label), fontSize, {0.5f, 0.5f}, {size.x - 24, size.y - 8},
                    {0, 2}, TextAlign::MiddleCenter, kParchment, true);
    // A caption stays on one line, and auto-sizing deals with one too long for its box.
    t.wrap = false;
    t.autoSize = true;
    return b;
}

Button& IconButton(GameObject& parent, std::string name, Sprite icon, Vector2 anchor, Vector2 size,
                   Vector2 position) {
    GameObject& o = Group(parent, std::move(name), anchor, size, position);
    auto& img = o.AddComponent<Image>();
    img.sprite = std::move(icon);
    img.preserveAspect = true;
    return o.AddComponent<Button>();
}

Slider& MakeSlider(GameObject& parent, std::string name, Vector2 anchor, Vector2 size,
                   Vector2 position) {
    GameObject& root = Group(parent, std::move(name), anchor, size, position);
    root.AddComponent<Image>().sprite = {"ui/slider_track"};
    GameObject& fillArea = root.CreateChild("Fill Area");
    fillArea.AddComponent<RectTransform>().Stretch(10, 12, 10, 12);
    GameObject& fill = fillArea.CreateChild("Fill");
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.Stretch();
    fill.AddComponent<Image>().color = kTurquoise;
    GameObject& handleArea = root.CreateChild("Handle Area");
    // The inset is half the handle's width, so the knob stays within the track at both ends. With
    // a height of 40, the inset is 24 on each side and the handle is 48 wide.
    handleArea.AddComponent<RectTransform>().Stretch(size.y * 0.6f, 0, size.y * 0.6f, 0);
    GameObject& handle = handleArea.CreateChild("Handle");
    auto& handleRect = handle.AddComponent<RectTransform>();
    handleRect.anchorMin = {0, 0};
    handleRect.anchorMax = {0, 1};
    // The anchors span the area's full height, so the 10 in sizeDelta is added to that height,
    // while the width is taken as given.
    handleRect.sizeDelta = {size.y * 1.2f, 10};
    Image& knob = handle.AddComponent<Image>();
    knob.sprite = {"ui/slider_handle"};
    knob.preserveAspect = true;
    Slider& slider = root.AddComponent<Slider>();
    // The slider refers to the fill and handle rectangles built above, so those children must stay
    // in place as long as the slider is used.
    slider.fillRect = &fillRect;
    slider.handleRect = &handleRect;
    slider.transition = Selectable::Transition::ColorTint;
    slider.targetGraphic = &knob;
    return slider;
}

Button& Backdrop(GameObject& parent, std::string name) {
    GameObject& o = Cover(parent, std::move(name), kDim);
    auto& b = o.AddComponent<Button>();
    // Without a transition the dimming colour stays the same when the backdrop is hovered or
    // pressed.
    b.transition = Selectable::Transition::None;
    return b;
}

}  // namespace dw::kit
