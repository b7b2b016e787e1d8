#include "content/popup_content.h"

#include <string>

#include "content/ui_kit.h"
#include "ui/popup_layer.h"

namespace dw {

PopupLayer& BuildPopups(GameObject& main, GameObject& hud, GameObject& optionsMenu) {
    auto& layer = main.AddComponent<PopupLayer>();
    // Over the map, under every panel of the interface.
    GameObject& air = kit::Group(hud, "Popups", {0, 0}, {1920, 1080});
    air.transform().SetAsFirstSibling();
    constexpr int kPopupTexts = 48;
    for (int i = 0; i < kPopupTexts; ++i) {
        Text& t = kit::Label(air, "Popup" + std::to_string(i), "", 30, {0, 0}, {240, 56}, {},
                             TextAlign::MiddleCenter, kit::kInk, true);
        // Centred on the point it is placed at.
        if (RectTransform* r = t.rectTransform()) r->pivot = {0.5f, 0.5f};
        // The shadow is drawn first: a child with its own text under the parent's would be
        // drawn over it, so the pop-up's object holds the shadow and its child the text.
        Text& face = kit::Label(t.gameObject(), "Face", "", 30, {0.5f, 0.5f}, {240, 56}, {-2, 2},
                                TextAlign::MiddleCenter, kit::kInk, true);
        t.gameObject().SetActive(false);
        layer.texts.emplace_back(face);
        layer.shadows.emplace_back(t);
    }
    layer.toggleOn = {"ui/toggle_on"};
    layer.toggleOff = {"ui/toggle_off"};
    auto row = [&](const char* name, const char* label, float top) -> Button& {
        kit::Label(optionsMenu, std::string(name) + "Label", label, 34, {0, 1}, {335, 64},
                   {56, top}, TextAlign::MiddleLeft, kit::kInk, true);
        return kit::IconButton(optionsMenu, std::string(name) + "ToggleButton", layer.toggleOn,
                               {0, 1}, {64, 64}, {425, top});
    };
    layer.goldPopupsToggle = row("GoldPopups", "Gold pop-ups", -502);
    layer.damageNumbersToggle = row("DamageNumbers", "Damage numbers", -582);
    return layer;
}

}  // namespace dw
