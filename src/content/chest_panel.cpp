/*
 * Builds the treasure button and the chest panel of the HUD. The widgets that the rest of the
 * interface works with are stored in UI, while the Treasure component on the panel receives the
 * item prefabs, pictures, sound and animator needed for a roll. The backdrop and the panel are
 * both left inactive, so after building only the button with its count shows. The backdrop's
 * listener refers to the given UI, which therefore must outlive the HUD's buttons.
 */
#include "content/chest_panel.h"

#include <string>

#include "content/tower_sounds.h"
#include "content/ui_kit.h"
#include "data/attribute_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "towers/treasure.h"
#include "ui/ui.h"

namespace dw {

namespace {

// The item a roll stops on is drawn larger than those passing by, 170 against 150.
constexpr float kItemSize = 150, kPrizeSize = 170;

// An item picture centred in "chest"; the chest sets its picture.
void Item(GameObject& root, float size) {
    root.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {size, size});
    // The picture takes no pointer hits, so it does not block what lies beneath it.
    root.AddComponent<Image>().raycastTarget = false;
}

// Treasure is given the addresses of these two prefabs, so they live at namespace scope and not
// inside BuildChestPanel, where they would be gone when it returns.
const Prefab kChestItem{"ChestItem", [](GameObject& root) { Item(root, kItemSize); }};
const Prefab kStoppingChestItem{"StoppingChestItem",
                                [](GameObject& root) { Item(root, kPrizeSize); }};

// Takes the file's part of the name: "crossbow" gives "towers/icon_crossbow".
Sprite TowerIcon(const char* icon) {
    return Sprite{std::string("towers/icon_") + icon};
}

}  // namespace

void BuildChestPanel(GameObject& hud, GameController& gc, UI& ui, float shopLeft) {
    (void)gc;
    // The treasure button, left of the shop strip at the bottom, with the count on its corner.
    Button& button = kit::IconButton(hud, "TreasureButton", {"ui/chest_closed"}, {0, 0}, {120, 120},
                                     {shopLeft - 136, 22});
    // This button, the close button and the +5 button are only stored in ui; no listener is
    // attached to them in this function.
    ui.treasureButton = button;
    // The count sits on a bronze badge so that it reads over sand and water alike.
    GameObject& badge = kit::Panel(button.gameObject(), "TreasuresBadge", {1, 1}, {50, 50},
                                   {10, 10}, {"ui/panel"}, kit::kBronze);
    // The badge overlaps the button's corner, so without this a press there would hit the badge
    // instead of the button.
    badge.GetComponent<Image>()->raycastTarget = false;
    ui.treasuresAmountText =
        kit::Label(badge, "TreasuresAmountText", "0", 30, {0.5f, 0.5f}, {50, 50}, {},
                   TextAlign::MiddleCenter, kit::kParchment, true);

    Button& backdrop = kit::Backdrop(hud, "ChestBackround");
    backdrop.onClick.AddListener([&ui] { ui.CloseChest(); });
    // The backdrop is a child of the HUD, not of the panel, so the two have to be shown and hidden
    // together.
    backdrop.gameObject().SetActive(false);
    ui.chestBackround = backdrop.gameObject();

    GameObject& panel = kit::Panel(hud, "Chest", {0.5f, 0.5f}, {760, 700}, {-110, 20}, {"ui/panel"},
                                   kit::kParchment);
    ui.chest = panel;
    kit::Label(panel, "Title", "Treasure chest", 44, {0.5f, 1}, {600, 64}, {0, -22},
               TextAlign::MiddleCenter, kit::kInk, true);
    ui.treasureAmountText = kit::Label(panel, "TreasureAmountText", "Treasures: 0", 32, {0.5f, 1},
                                       {400, 44}, {0, -88}, TextAlign::MiddleCenter, kit::kInk);
    ui.closeChestButton =
        kit::IconButton(panel, "CloseChestButton", {"ui/icon_close"}, {1, 1}, {64, 64}, {-14, -14});

    // The chest opens (a lift of the lid and a bounce) whenever a roll starts.
    Image& chestPicture =
        kit::Picture(panel, "ChestPicture", {"ui/chest_open"}, {0.5f, 0.5f}, {330, 300}, {0, -10});
    chestPicture.raycastTarget = false;
    auto& anim = chestPicture.gameObject().AddComponent<Animator>();
    // A looping clip without tracks: the chest rests in it between rolls.
    anim.AddClip(AnimationClip{"Idle", 1, true, {}, {}, {}, {}});
    AnimationClip open{"Open", 0.5f, false, {}, {}, {}, {}};
    // Width and height move in opposite directions: at 0.15 s the chest is 1.12 wide and 0.9 high,
    // at 0.3 s it is 0.95 wide and 1.08 high. Both tracks start and end at 1, so there is no jump
    // on entering or leaving the clip.
    open.Track(AnimatedProperty::ScaleX, {{0, 1}, {0.15f, 1.12f}, {0.3f, 0.95f}, {0.5f, 1}});
    open.Track(AnimatedProperty::ScaleY, {{0, 1}, {0.15f, 0.9f}, {0.3f, 1.08f}, {0.5f, 1}});
    anim.AddClip(std::move(open));
    // The trigger "play" leads from Idle to Open; the way back names no trigger. The clip names
    // here must match those added above.
    anim.AddTransition({"Idle", "Open", "play", {}, false});
    anim.AddTransition({"Open", "Idle", "", {}, true});

    // The items rise out of the chest: "chest" lies over the chest's mouth.
    GameObject& items = kit::Group(panel, "chest", {0.5f, 0.5f}, {kPrizeSize, kPrizeSize}, {0, 60});

    GameObject& name = kit::Group(panel, "ItemName", {0.5f, 0}, {600, 60}, {0, 150});
    Text& title = kit::Label(name, "ItemTitle", "", 40, {0.5f, 0.5f}, {600, 60}, {},
                             TextAlign::MiddleCenter, kit::kBronze, true);
    // Hiding the group hides the title inside it as well. Treasure gets both, the group to show
    // and the title to fill.
    name.SetActive(false);

    // The price is put into the label once, while building; a later change of treasureRollPrice
    // does not reach this text by itself.
    Button& roll = kit::TextButton(
        panel, "RollTreasure", "Open for " + std::to_string(AttributeManager::treasureRollPrice),
        {0.5f, 0}, {300, 80}, {0, 40}, 34);
    ui.addTreasuresButton =
        kit::TextButton(panel, "AddTreasuresButton", "+5", {0, 0}, {110, 80}, {30, 40}, 34);
    ui.addTreasuresButton->gameObject().SetActive(false);

    auto& chest = panel.AddComponent<Treasure>();
    chest.chestItem = &kChestItem;
    chest.stoppingChestItem = &kStoppingChestItem;
    chest.itemName = name;
    chest.itemTitle = title;
    chest.rollTreasure = roll;
    // Takes no argument and works from the component's own field, so it must come after
    // rollTreasure is set.
    chest.BindRollButton();
    chest.treasureChestAnimator = anim;
    chest.treasureItemSound = TowerSound("chest_roll");
    chest.crossbow = TowerIcon("crossbow");
    chest.melee = TowerIcon("melee");
    chest.slingshot = TowerIcon("slingshot");
    chest.catapult = TowerIcon("catapult");
    chest.quarry = TowerIcon("quarry");
    chest.flamethrower = TowerIcon("flamethrower");
    // The picture names do not always follow the fields: boat uses "warship", and dualBlaster and
    // ironMaiden use names with underscores.
    chest.boat = TowerIcon("warship");
    chest.minigun = TowerIcon("minigun");
    chest.dualBlaster = TowerIcon("dual_blaster");
    chest.camp = TowerIcon("camp");
    chest.ironMaiden = TowerIcon("iron_maiden");
    chest.sandstorm = TowerIcon("sandstorm");
    // The coin prizes have pictures of their own under ui/, so they bypass TowerIcon.
    chest.coins = {"ui/item_coins"};
    chest.moreCoins = {"ui/item_more_coins"};
    (void)items;
    // Switched off last, once every child and the Treasure component are in place.
    panel.SetActive(false);
}

}  // namespace dw
