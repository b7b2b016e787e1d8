/*
 * Shows the player which key does what: a label on each shop item, a hover note beside the shop,
 * and a help panel opened from the pause menu. The bindings are loaded into the UI first and all
 * key texts are made from them while the scene is built, so a binding changed afterwards does not
 * alter what is already on screen. The shop items, the pause menu and the canvases must exist
 * beforehand, as they are looked up and not created here; where one is absent, its part is left
 * out.
 */
#include "content/match_keys.h"

#include <string>
#include <vector>

#include "content/tower_hud.h"
#include "content/ui_kit.h"
#include "data/attribute_manager.h"
#include "data/tower_kinds.h"
#include "match/game_controller.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "towers/tower_stats.h"
#include "ui/key_bindings.h"
#include "ui/shop_tooltip.h"
#include "ui/ui.h"

namespace dw {

namespace {

using kit::kInk;

// The key on a shop item's upper left corner (the free count takes the right one).
void KeyCorner(GameObject& cell, std::string_view key) {
    // An action without a key has an empty name and gets no box at all, rather than an empty one.
    if (key.empty()) return;
    GameObject& box = kit::Panel(cell, "KeyLabel", {0, 1}, {34, 34}, {4, 2}, {"ui/panel"},
                                 Color::Rgb(70, 48, 30));
    // The box is only 34 wide, so a name of several characters such as "Esc" is set in size 14, a
    // single letter such as "Q" in 22.
    Text& t = kit::Label(box, "Text", std::string(key), key.size() > 1 ? 14 : 22, {0.5f, 0.5f},
                         {34, 34}, {}, TextAlign::MiddleCenter, kit::kParchment, true);
    // Neither the text nor its box may take the pointer. A press on the corner has to reach the
    // item's button, and addNote below picks the first graphic that does take it, which would
    // otherwise be able to land on this label.
    t.raycastTarget = false;
    for (Graphic* g : box.GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
}

// One row of the help: the key in its box, then what it does.
void HelpRow(GameObject& column, int row, std::string_view key, std::string_view what) {
    // Rows are 42 high and 46 apart, so row 3 starts at -138. The place depends only on the row
    // number, and rows can therefore be added in any order.
    constexpr float kPitch = 46;
    GameObject& line = kit::Group(column, "Row", {0, 1}, {500, 42}, {0, -row * kPitch});
    GameObject& box =
        kit::Panel(line, "Key", {0, 0.5f}, {110, 40}, {0, 0}, {"ui/panel"}, Color::Rgb(70, 48, 30));
    kit::Label(box, "Text", std::string(key), 24, {0.5f, 0.5f}, {106, 38}, {},
               TextAlign::MiddleCenter, kit::kParchment, true);
    kit::Label(line, "What", std::string(what), 24, {0, 0.5f}, {380, 42}, {124, 0},
               TextAlign::MiddleLeft, kInk);
}

// The hover note's texts for a tower kind that is not bought yet.
std::string TowerNote(const TowerKind& kind, const KeyBindings& keys) {
    std::string stats = StatsLine(KindStats(kind.id, 0, 0));
    // A quarry's line of stats is replaced as a whole by what it does for the player.
    if (kind.id == TowerKindId::Quarry) stats = "Earns gold during rounds";
    std::string key(KeyName(keys.Key(BuyTowerAction(kind.index()))));
    // The key goes on a line of its own, as in "\nKey Q". Without a key the line break is dropped
    // too, so the note does not end in an empty line.
    return stats + (key.empty() ? "" : "\nKey " + key);
}

}  // namespace

// Builds the help switched off and returns its root, which the caller keeps in order to show it.
// `keys` is only read while building. BuildMatchKeys finds the closing button through the names
// "KeyHelpPanel" and "CloseButton", so these have to stay as they are.
GameObject& BuildKeyHelp(GameObject& parent, const KeyBindings& keys) {
    GameObject& root = kit::Group(parent, "KeyHelp", {0.5f, 0.5f}, {1920, 1080});
    Button& backdrop = kit::Backdrop(root, "KeyHelpBackdrop");
    GameObject& panel =
        kit::Panel(root, "KeyHelpPanel", {0.5f, 0.5f}, {1160, 800}, {}, {"ui/panel"});
    kit::Label(panel, "Title", "Keys", 52, {0.5f, 1}, {600, 70}, {0, -26}, TextAlign::MiddleCenter,
               kInk, true);
    // Two columns of 500 in a panel of 1160: one from 60 to 560, the other from 600 to 1100.
    GameObject& match = kit::Group(panel, "MatchKeys", {0, 1}, {500, 600}, {60, -150});
    GameObject& shop = kit::Group(panel, "ShopKeys", {0, 1}, {500, 600}, {600, -150});
    kit::Label(panel, "MatchTitle", "In the match", 30, {0, 1}, {500, 44}, {60, -100},
               TextAlign::MiddleLeft, kInk, true);
    kit::Label(panel, "ShopTitle", "Shop", 30, {0, 1}, {500, 44}, {600, -100},
               TextAlign::MiddleLeft, kInk, true);
    int matchRow = 0;
    for (const HotkeyActionInfo& a : HotkeyActions()) {
        // Relies on the order of the enum: BuyCrossbow and everything after it counts as a shop
        // action. An action that is not for the shop has to stand before it to appear in the left
        // column.
        bool inShop = static_cast<int>(a.action) >= static_cast<int>(HotkeyAction::BuyCrossbow);
        if (inShop) {
            // The shop's keys in the order of its grid.
            int slot = a.action == HotkeyAction::BuySandstorm    ? kSandstormShopSlot
                       : a.action == HotkeyAction::BuyIronMaiden ? kIronMaidenShopSlot
                                                                 : 0;
            // Towers take the slot of the kind whose buy action matches, while the sandstorm and
            // the iron maiden have fixed slots above. A shop action that matches none of these
            // stays in row 0.
            for (const TowerKind& kind : TowerKinds())
                if (BuyTowerAction(kind.index()) == a.action) slot = kind.shopSlot;
            HelpRow(shop, slot, KeyName(keys.Key(a.action)), a.description);
        } else {
            HelpRow(match, matchRow++, KeyName(keys.Key(a.action)), a.description);
        }
    }
    kit::Label(panel, "FileNote", "Change them in keys.txt in the game's data folder", 22, {0, 0},
               {640, 40}, {60, 40}, TextAlign::MiddleLeft, kInk);
    Button& close =
        kit::TextButton(panel, "CloseButton", "Close", {1, 0}, {220, 70}, {-50, 30}, 30);
    // The listeners hold a handle instead of a plain reference and test it on each click, so a
    // click after the panel is gone does nothing.
    Ref<GameObject> handle(root);
    auto hide = [handle] {
        if (GameObject* o = handle.Get()) o->SetActive(false);
    };
    backdrop.onClick.AddListener(hide);
    close.onClick.AddListener(hide);
    root.SetActive(false);
    return root;
}

void BuildMatchKeys(Scene& scene, GameController& gc, UI& ui) {
    (void)gc;
    // The bindings are stored in `ui` before anything else, and `keys` refers to that stored copy,
    // so the labels and the match's hotkeys come from the same set.
    ui.hotkeys.bindings = KeyBindings::LoadFromDataFolder();
    const KeyBindings& keys = ui.hotkeys.bindings;

    // The keys on the shop's items, and the hover note beside the shop.
    GameObject* shop = scene.Find("Shop");
    // Without a shop this stays empty, and addNote then returns at once; the key labels do not
    // depend on it.
    Ref<GameObject> note;
    Ref<Text> noteTitle, noteBody;
    if (shop) {
        // The note is 420 wide and starts 430 left of the shop's edge, so it ends 10 units short
        // of it. There is one panel for all items: each item's ShopTooltip carries its own title
        // and text and points to this panel.
        GameObject& panel = kit::Panel(*shop, "ShopTooltip", {0, 1}, {420, 124}, {-430, 0},
                                       {"ui/panel"}, kit::kParchment);
        noteTitle = kit::Label(panel, "Title", "", 28, {0, 1}, {390, 40}, {16, -10},
                               TextAlign::MiddleLeft, kInk, true);
        noteBody = kit::Label(panel, "Body", "", 22, {0, 1}, {390, 66}, {16, -50},
                              TextAlign::UpperLeft, kInk);
        // The note must not take the pointer itself, or it could cover what lies under it and cut
        // the hover short.
        for (Graphic* g : panel.GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
        panel.SetActive(false);
        note = panel;
    }
    auto addNote = [&](GameObject& cell, std::string title, std::string body) {
        if (!note) return;
        // The note sits on the picture's button: the first raycast target of the cell.
        for (Graphic* g : cell.GetComponentsInChildren<Graphic>(true)) {
            if (!g->raycastTarget) continue;
            auto& tip = g->gameObject().AddComponent<ShopTooltip>();
            tip.panel = note;
            tip.titleText = noteTitle;
            tip.bodyText = noteBody;
            tip.title = std::move(title);
            tip.body = std::move(body);
            // Keeps the item's own height, so that the shared note can appear level with the item
            // it describes.
            if (RectTransform* r = cell.GetComponent<RectTransform>())
                tip.panelY = r->anchoredPosition.y;
            return;
        }
    };
    for (const TowerKind& kind : TowerKinds()) {
        GameObject* cell = ui.towerButtons[kind.index()].Get();
        // A kind without a button in the shop gets neither label nor note. For the others the
        // label comes first, with its graphics already closed to the pointer when addNote searches
        // the cell.
        if (!cell) continue;
        KeyCorner(*cell, KeyName(keys.Key(BuyTowerAction(kind.index()))));
        addNote(*cell, std::string(kind.towerType), TowerNote(kind, keys));
    }
    auto keyLine = [&keys](HotkeyAction a) {
        std::string key(KeyName(keys.Key(a)));
        return key.empty() ? std::string() : "\nKey " + key;
    };
    if (GameObject* cell = ui.sandstormShopItem.Get()) {
        KeyCorner(*cell, KeyName(keys.Key(HotkeyAction::BuySandstorm)));
        addNote(*cell, "Sandstorm",
                "Slows every enemy for a while" + keyLine(HotkeyAction::BuySandstorm));
    }
    if (GameObject* cell = ui.ironMaidenButton.Get()) {
        KeyCorner(*cell, KeyName(keys.Key(HotkeyAction::BuyIronMaiden)));
        // The damage is read once, while the scene is built, so the note keeps that number for the
        // whole match.
        addNote(*cell, "Iron maiden",
                "Damage " + std::to_string(AttributeManager::ironmaidenBaseDamage) +
                    " on the road" + keyLine(HotkeyAction::BuyIronMaiden));
    }

    // The help, over every other screen, and its button in the pause menu's corner.
    GameObject* screens = scene.Find("Screens");
    if (screens) {
        GameObject& help = BuildKeyHelp(*screens, keys);
        ui.hotkeys.keyHelp = help;
        // The closing button is reached by name, level by level. If either name is not found,
        // ui.closeKeyHelpButton just stays unset.
        if (GameObject* close = help.FindChild("KeyHelpPanel"))
            if (GameObject* b = close->FindChild("CloseButton"))
                ui.closeKeyHelpButton = b->GetComponent<Button>();
    }
    if (GameObject* options = ui.optionsMenu.Get()) {
        std::string label = "Keys";
        // With Help on "H" the button reads "Keys (H)"; without a key it is plain "Keys", with no
        // empty brackets.
        if (std::string_view k = KeyName(keys.Key(HotkeyAction::Help)); !k.empty())
            label += " (" + std::string(k) + ")";
        Button& b =
            kit::TextButton(*options, "KeysButton", label, {1, 1}, {200, 60}, {-28, -28}, 26);
        // Opens the help through the same hotkeys object that holds keyHelp. The listener keeps a
        // reference to `ui`, which must therefore live as long as the button.
        b.onClick.AddListener([&ui] { ui.hotkeys.ToggleKeyHelp(); });
        ui.keyHelpButton = b;
    }

    ui.pausedButtonSprite = {"ui/icon_speed_paused"};
}

}  // namespace dw
