/*
 * Builds the shop's tower buttons, the menu of the selected tower and the collider behind the map,
 * and hands the match its tower and projectile templates. BuildTowerInterface runs the builders in
 * turn; they make their widgets under `shop` or `hud` and store references to them in UI or
 * GameController, through which the match reaches them later. Widgets that depend on the state of
 * play are made here once and start hidden. AddTowerContent looks the pooler up by name, so that
 * object must exist first.
 */
#include "content/tower_hud.h"

#include <string>

#include "content/hud_layout.h"
#include "content/iron_maiden_prefab.h"
#include "content/map_file.h"
#include "content/tower_prefabs.h"
#include "content/ui_kit.h"
#include "data/tower_kinds.h"
#include "match/game_controller.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/animator.h"
#include "towers/cancel_modifying.h"
#include "towers/tower_spawner.h"
#include "ui/press_button.h"
#include "ui/ui.h"
#include "waves/object_pooler.h"

namespace dw {

namespace {

using hud::kShopLeft;

using kit::kBronze;
using kit::kInk;

// The tower menu's numbers: a dark turquoise that reads on the parchment.
constexpr Color kNumbersInk = Color::Rgb(18, 104, 96);

constexpr float kMenuWidth = 1420, kMenuHeight = 290, kMenuBottom = 18;
// Hidden means wholly off the screen with 20 to spare: -290 - 20 = -310, so the panel's upper edge
// lies at -20. The top place mirrors this, resting at 1080 - 100 - 290 = 690 and hiding at 1100.
constexpr float kMenuHidden = -kMenuHeight - 20;
// The menu's place along the top of the screen, under the money and round boxes, for towers
// that the bottom place would hide.
constexpr float kMenuTop = 1080 - 100 - kMenuHeight, kMenuHiddenTop = 1080 + 20;

// The shop grid between the title and the play button: two columns of six rows, one slot per
// item of the kind table (and the sandstorm's and iron maiden's, which their own builders
// fill). A kind without a template keeps its slot empty.
constexpr float kShopTop = -96, kShopRowPitch = 118, kShopColumnX = 54;
constexpr float kShopCellWidth = 104, kShopCellHeight = 112;

}  // namespace

// Slots count along the rows, left to right and then down. With two columns, slot 3 is column 1,
// row 1, so its cell goes to x = 54, y = -96 - 118 = -214, measured from the middle of the shop's
// top edge.
GameObject& ShopCell(GameObject& shop, int slot, std::string name) {
    int column = slot % kShopColumns, row = slot / kShopColumns;
    Vector2 top{column == 0 ? -kShopColumnX : kShopColumnX, kShopTop - row * kShopRowPitch};
    return kit::Group(shop, std::move(name), {0.5f, 1}, {kShopCellWidth, kShopCellHeight}, top);
}

// Both texts start empty, and the references let the match fill them in later. The price's box
// begins 2 below the picture and ends with the cell: 74 + 2 + 36 = 112.
void ShopTexts(GameObject& cell, Ref<Text>& price, Ref<Text>& freeCount) {
    price = kit::Label(cell, "PriceText", "", 28, {0.5f, 1}, {kShopCellWidth, 36},
                       {0, -kShopIcon - 2}, TextAlign::MiddleCenter, kInk, true);
    Text& free = kit::Label(cell, "FreeCount", "", 24, {1, 1}, {40, 34}, {8, 6},
                            TextAlign::MiddleCenter, kit::kTurquoise, true);
    free.gameObject().SetActive(false);
    freeCount = free;
}

namespace {

// A kind without a template is skipped before its cell is made, so its entries in
// `ui.towerButtons` and the two text lists stay unset; code that walks those lists by kind index
// must allow for that.
void BuildShop(UI& ui, GameObject& shop) {
    for (const TowerKind& kind : TowerKinds()) {
        const Prefab* prefab = TowerPrefab(kind.towerType);
        if (!prefab) continue;
        GameObject& cell = ShopCell(shop, kind.shopSlot, std::string(kind.scriptName) + "ShopItem");
        ui.towerButtons[kind.index()] = cell;
        // Water towers' items are hidden on maps without water.
        if (kind.water) cell.SetTag("waterTower");
        Image& icon =
            kit::Picture(cell, std::string(kind.shopButton), Sprite{std::string(kind.picture)},
                         {0.5f, 1}, {kShopIcon, kShopIcon}, {0, 0});
        icon.raycastTarget = true;
        auto& spawner = icon.gameObject().AddComponent<TowerSpawner>();
        spawner.towerToPlace = prefab;
        spawner.towerType = std::string(kind.towerType);
        icon.gameObject().AddComponent<PressButton>();
        ShopTexts(cell, ui.towerPriceTexts[kind.index()], ui.towerFreeTexts[kind.index()]);
    }
}

// The iron maiden's item in its slot: the button that takes a trap in hand, its price and free
// count, and, over the button, the sign that this round's allowance is used up.
void BuildIronMaidenItem(GameController& gc, UI& ui, GameObject& shop) {
    // This is ShopCell's sum written out again, so a change to how slots map to places has to be
    // made in both.
    int column = kIronMaidenShopSlot % kShopColumns, row = kIronMaidenShopSlot / kShopColumns;
    Vector2 top{column == 0 ? -kShopColumnX : kShopColumnX, kShopTop - row * kShopRowPitch};
    GameObject& cell =
        kit::Group(shop, "IronMaidenShopItem", {0.5f, 1}, {kShopCellWidth, kShopCellHeight}, top);
    ui.ironMaidenButton = cell;
    Image& icon = kit::Picture(cell, "IronMaidenButton", Sprite{"towers/icon_iron_maiden"},
                               {0.5f, 1}, {kShopIcon, kShopIcon}, {0, 0});
    icon.raycastTarget = true;
    auto& spawner = icon.gameObject().AddComponent<TowerSpawner>();
    spawner.towerToPlace = &IronMaidenPrefab();
    icon.gameObject().AddComponent<PressButton>();
    // The sign lets presses through: the button refuses them itself.
    Image& out =
        kit::Picture(icon.gameObject(), "OutOfIronMaidensIndicator",
                     Sprite{"towers/iron_maiden_out"}, {0.5f, 0.5f}, {kShopIcon, kShopIcon});
    out.raycastTarget = false;
    out.gameObject().SetActive(false);
    gc.outOfIronMaidensIndicator = out.gameObject();
    ui.ironMaidenText = kit::Label(cell, "PriceText", "", 28, {0.5f, 1}, {kShopCellWidth, 36},
                                   {0, -kShopIcon - 2}, TextAlign::MiddleCenter, kInk, true);
    Text& free = kit::Label(cell, "FreeCount", "", 24, {1, 1}, {40, 34}, {8, 6},
                            TextAlign::MiddleCenter, kit::kTurquoise, true);
    free.gameObject().SetActive(false);
    ui.freeIronMaidens = free;
}

// Finds the label by the child name "Text" and dereferences both lookups unchecked, so it may be
// given only buttons that have such a child, as those from kit::TextButton do.
Text& ButtonLabel(Button& b) {
    return *b.gameObject().FindChild("Text")->GetComponent<Text>();
}

// Gives the menu two pairs of slides, one for each resting place. No transition leads to Open or
// OpenTop, so they have to be started by name, which also chooses the place; the trigger "Close"
// then picks the way out that matches the current clip.
Animator& MenuAnimator(GameObject& menu) {
    auto& anim = menu.AddComponent<Animator>();
    // On unscaled time the menu slides at the same pace while game time is stopped or sped up.
    anim.useUnscaledTime = true;
    AnimationClip open{"Open", 0.25f, false, {}, {}, {}, {}};
    open.Track(AnimatedProperty::PositionY, {{0, kMenuHidden}, {0.25f, kMenuBottom}});
    AnimationClip close{"Close", 0.3f, false, {}, {}, {}, {}};
    close.Track(AnimatedProperty::PositionY, {{0, kMenuBottom}, {0.3f, kMenuHidden}});
    AnimationClip openTop{"OpenTop", 0.25f, false, {}, {}, {}, {}};
    openTop.Track(AnimatedProperty::PositionY, {{0, kMenuHiddenTop}, {0.25f, kMenuTop}});
    AnimationClip closeTop{"CloseTop", 0.3f, false, {}, {}, {}, {}};
    closeTop.Track(AnimatedProperty::PositionY, {{0, kMenuTop}, {0.3f, kMenuHiddenTop}});
    anim.AddClip(std::move(open));
    anim.AddClip(std::move(close));
    anim.AddClip(std::move(openTop));
    anim.AddClip(std::move(closeTop));
    // The top place slides away upwards.
    anim.AddTransition({"OpenTop", "CloseTop", "Close", {}, false});
    // A second "Close" during the upward slide stays with that slide. Without this entry the one
    // below, whose empty source stands for whichever clip is current, would apply and throw the
    // menu to the bottom.
    anim.AddTransition({"CloseTop", "CloseTop", "Close", {}, false});
    anim.AddTransition({"", "Close", "Close", {}, false});
    return anim;
}

// Makes one upgrade column; the two calls differ in `prefix`, used in the object names, and in
// `x`. A column is 470 wide: the first runs from 440 to 910, the second from 930 to 1400, inside
// the menu's 1420.
void UpgradePath(GameObject& menu, float x, Ref<Text>& name, Ref<Text>& description,
                 Ref<Text>& change, Ref<Button>& button, Ref<Text>& buttonText,
                 Ref<GameObject>& ankh, const char* prefix) {
    std::string p = prefix;
    name = kit::Label(menu, p + "UpgradeNameText", "", 30, {0, 1}, {470, 44}, {x, -16},
                      TextAlign::MiddleLeft, kInk, true);
    Text& d = kit::Label(menu, p + "UpgradeDescriptionText", "", 24, {0, 1}, {470, 86}, {x, -62},
                         TextAlign::UpperLeft, kInk);
    description = d;
    Text& c = kit::Label(menu, p + "UpgradeChangeText", "", 24, {0, 1}, {470, 36}, {x, -150},
                         TextAlign::MiddleLeft, kNumbersInk, true);
    // The change text is kept on one line and shrinks instead, from 24 down to 16 at the least,
    // because the button follows closely below.
    c.wrap = false;
    c.autoSize = true;
    c.fontSizeMin = 16;
    change = c;
    Button& b = kit::TextButton(menu, p + "UpgradeButton", "", {0, 1}, {320, 66}, {x, -200}, 28);
    button = b;
    buttonText = ButtonLabel(b);
    Text& a = kit::Label(menu, p + "UpgradeAnkh", "\u2625", 56, {0, 1}, {70, 70}, {x + 340, -198},
                         TextAlign::MiddleCenter, kBronze, true);
    a.gameObject().SetActive(false);
    ankh = a.gameObject();
}

// The melee tower's row, in the targeting row's place: the spinning-direction button with its
// arrow and, over it, the survival cooldown as a closing clock; during a round in the campaign a
// note replaces the row.
void BuildMeleeOptions(UI& ui, GameObject& menu) {
    // Placed to match the targeting row: the group starts at x = 24, so its button at 114 lands on
    // 24 + 114 = 138, where BuildTowerMenu puts the targeting button. The two rows would overlap
    // if shown together.
    GameObject& options = kit::Group(menu, "MeleeOptions", {0, 1}, {300, 54}, {24, -144});
    kit::Label(options, "MeleeDirectionText", "Spin", 26, {0, 1}, {110, 50}, {0, -2},
               TextAlign::MiddleLeft, kInk);
    Button& direction =
        kit::TextButton(options, "MeleeDirectionButton", "", {0, 1}, {186, 54}, {114, 0}, 28);
    ui.meleeDirectionButton = direction;
    Image& right = kit::Picture(direction.gameObject(), "MeleeRightArrow",
                                Sprite{"ui/icon_spin_right"}, {0.5f, 0.5f}, {50, 50});
    Image& left = kit::Picture(direction.gameObject(), "MeleeLeftArrow",
                               Sprite{"ui/icon_spin_left"}, {0.5f, 0.5f}, {50, 50});
    left.gameObject().SetActive(false);
    ui.meleeRightArrow = right.gameObject();
    ui.meleeLeftArrow = left.gameObject();
    // Made after the arrows so that it is drawn over them. With a radial fill of 0 nothing of it
    // shows; raising `fillAmount` uncovers the face as a growing sector.
    Image& clock = kit::Picture(direction.gameObject(), "RadialClock", Sprite{"ui/clock_face"},
                                {0.5f, 0.5f}, {48, 48});
    clock.color = kit::kDim;
    clock.type = Image::Type::Filled;
    clock.fillMethod = FillMethod::Radial360;
    clock.fillAmount = 0;
    ui.radialClock = clock;
    options.SetActive(false);
    ui.meleeOptions = options;
    Text& note = kit::Label(menu, "MeleeBetweenRoundsText", "Turn it between rounds", 24, {0, 1},
                            {300, 50}, {24, -146}, TextAlign::MiddleLeft, kInk);
    note.gameObject().SetActive(false);
    ui.meleeBetweenRoundsText = note.gameObject();
}

void BuildTowerMenu(UI& ui, GameObject& hud) {
    GameObject& menu = kit::Panel(hud, "UpgradeMenu", {0, 0}, {kMenuWidth, kMenuHeight},
                                  {kShopLeft / 2 - kMenuWidth / 2, kMenuBottom}, {"ui/panel"});
    ui.upgradeMenu = menu;
    ui.upgradeMenuAnimator = MenuAnimator(menu);
    ui.towerNameText = kit::Label(menu, "TowerNameText", "", 36, {0, 1}, {300, 46}, {24, -14},
                                  TextAlign::MiddleLeft, kInk, true);
    ui.killCountText = kit::Label(menu, "KillCountText", "Kills: 0", 28, {0, 1}, {300, 40},
                                  {24, -60}, TextAlign::MiddleLeft, kInk);
    Text& stats = kit::Label(menu, "TowerStatsText", "", 22, {0, 1}, {390, 34}, {24, -100},
                             TextAlign::MiddleLeft, kNumbersInk, true);
    stats.wrap = false;
    stats.autoSize = true;
    stats.fontSizeMin = 15;
    ui.towerStatsText = stats;
    ui.targetingText = kit::Label(menu, "TargetingText", "Target", 26, {0, 1}, {110, 50},
                                  {24, -146}, TextAlign::MiddleLeft, kInk);
    Button& targeting =
        kit::TextButton(menu, "TargetingModeButton", "First", {0, 1}, {186, 54}, {138, -144}, 28);
    ui.targetingModeButton = targeting;
    ui.targetingModeText = ButtonLabel(targeting);
    BuildMeleeOptions(ui, menu);
    Button& sell =
        kit::TextButton(menu, "SellButton", "Sell for 0", {0, 1}, {300, 64}, {24, -210}, 28);
    ui.sellButton = sell;
    ui.sellButtonText = ButtonLabel(sell);
    UpgradePath(menu, 440, ui.firstUpgradeNameText, ui.firstUpgradeDescriptionText,
                ui.firstUpgradeChangeText, ui.firstUpgradeButton, ui.firstUpgradeButtonText,
                ui.upgradeAnkh1, "First");
    UpgradePath(menu, 930, ui.secondUpgradeNameText, ui.secondUpgradeDescriptionText,
                ui.secondUpgradeChangeText, ui.secondUpgradeButton, ui.secondUpgradeButtonText,
                ui.upgradeAnkh2, "Second");
    // These are the same two heights at which the opening clips end, so the menu's logic and its
    // animation agree on where it rests.
    ui.towerMenu.SetPlaces(kMenuBottom, kMenuTop);
    menu.SetActive(false);
}

}  // namespace

void BuildTowerInterface(Scene& scene, GameController& gc, UI& ui, GameObject& hud,
                         GameObject& shop) {
    BuildShop(ui, shop);
    BuildIronMaidenItem(gc, ui, shop);
    BuildTowerMenu(ui, hud);
    // The tap catcher behind the placed towers: a tap on the map beside them deselects.
    GameObject& catcher = scene.CreateObject("CancelModifyingTrigger");
    auto& box = catcher.AddComponent<BoxCollider2D>();
    // The box covers the play area: its size is the distance between the edges, its offset their
    // midpoint. With edges at -8 and 6, for instance, it would be 14 wide and centred on -1.
    box.size = {kPlayRight - kPlayLeft, kPlayTop - kPlayBottom};
    box.offset = {(kPlayLeft + kPlayRight) / 2, (kPlayBottom + kPlayTop) / 2};
    catcher.AddComponent<CancelModifying>();
    catcher.SetActive(false);
    gc.cancelModifyingTrigger = catcher;
}

void AddTowerContent(Scene& scene, GameController& gc) {
    // Each kind's entry is written, with null for a kind that has no template. Without an object
    // "ObjectPooler", or without the component on it, no pools are added and nothing is reported.
    for (const TowerKind& kind : TowerKinds())
        gc.towerTemplates[kind.index()] = TowerPrefab(kind.towerType);
    gc.ironMaiden = &IronMaidenPrefab();
    if (GameObject* o = scene.Find("ObjectPooler"))
        if (ObjectPooler* pooler = o->GetComponent<ObjectPooler>()) AddProjectilePools(*pooler);
}

}  // namespace dw
