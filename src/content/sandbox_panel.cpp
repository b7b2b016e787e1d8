/*
 * Builds the sandbox's enemy panel with its toggle button, and the guide page with its button in
 * the pause menu. The panel is a grid of enemy buttons over two number fields; each button carries
 * its own spawner, but all of them share the same two fields and the same title text. The builders
 * hand the finished objects to the UI and the game controller, which keep references for showing,
 * hiding and reading them later. Panel, toggle and guide start inactive, so nothing appears until
 * other code activates it.
 */
#include "content/sandbox_panel.h"

#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "content/enemy_prefabs.h"
#include "content/ui_kit.h"
#include "enemies/enemy_templates.h"
#include "match/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/render/animator.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "ui/press_button.h"
#include "ui/sandbox_enemy_name_displayer.h"
#include "ui/ui.h"
#include "waves/sandbox_enemy_spawner.h"

namespace dw {

namespace {

using kit::kInk;

// What a player reads for each kind, in the order of the kind table.
constexpr std::array<std::string_view, enemy_templates::kKinds.size()> kEnemyNames{
    "Scarred Mummy",   "Mint Mummy",   "Armored Mummy",  "Skeleton",
    "Golden Skeleton", "Mummy Wagon",  "Skeleton Wagon", "Stone Man",
    "Sandman",         "Dark Sandman", "Ibis",           "Undead Chariot",
    "Mummy King",      "Anubis",       "Khnum",          "Sobek"};

// Decides just the cell's frame picture; bosses are otherwise built and spawned like the rest.
bool IsBoss(EnemyKindId id) {
    return id == EnemyKindId::MummyKing || id == EnemyKindId::Anubis || id == EnemyKindId::Khnum ||
           id == EnemyKindId::Sobek;
}

// Panel layout, canvas units from the panel's top left corner: the title, a grid of four
// columns (the kind table's order, so the bosses fill the last row) and the two field rows.
constexpr float kPanelWidth = 356, kPad = 20;
constexpr float kTitleHeight = 56;
constexpr int kColumns = 4;
// The pitch includes a gap of 4 between cells. Four columns fill the width exactly: 20 + 3 * 80 +
// 76 + 20 = 356, so a change to one of these sizes must be matched in kPanelWidth.
constexpr float kCell = 76, kPitch = 80;
constexpr float kGridTop = -84;
// Adding kColumns - 1 before the whole-number division rounds the row count up, so a part-filled
// last row still gets its space. The last row's gap is given back at the end. With 16 kinds there
// are 4 rows, and the grid ends at -84 - 320 + 4 = -400.
constexpr float kGridBottom = kGridTop -
                              (enemy_templates::kKinds.size() + kColumns - 1) / kColumns * kPitch +
                              (kPitch - kCell);
constexpr float kRowHeight = 56, kRowPitch = 66;
constexpr float kFieldsTop = kGridBottom - 18;
// Y runs downwards as negative numbers, hence the minus sign. With 16 kinds the fields start at
// -418, the second row ends at -418 - 66 - 56 = -540, and the padding makes the height 560.
constexpr float kPanelHeight = -(kFieldsTop - kRowPitch - kRowHeight) + kPad;
constexpr float kFieldWidth = 120;
// The panel hangs from the top of the screen beside the shop, below the pause button.
constexpr float kPanelTop = -110;
// Raised by its own height and 20 more, the closed panel lies wholly above the top of the screen.
constexpr float kPanelHidden = kPanelHeight + 20;
constexpr float kSlide = 0.3f;

// The open and close clips share their end positions, so one starts where the other finished. Clip
// and trigger bear the same name, and code that raises a trigger must use that exact string.
Animator& PanelAnimator(GameObject& panel) {
    auto& anim = panel.AddComponent<Animator>();
    // In game time, like the delayed hide that follows the closing slide.
    AnimationClip hidden{"Hidden", 0.1f, false, {}, {}, {}, {}};
    hidden.Track(AnimatedProperty::PositionY, {{0, kPanelHidden}});
    AnimationClip open{"Open", kSlide, false, {}, {}, {}, {}};
    open.Track(AnimatedProperty::PositionY, {{0, kPanelHidden}, {kSlide, kPanelTop}});
    AnimationClip close{"Close", kSlide, false, {}, {}, {}, {}};
    close.Track(AnimatedProperty::PositionY, {{0, kPanelTop}, {kSlide, kPanelHidden}});
    anim.AddClip(std::move(hidden));
    anim.AddClip(std::move(open));
    anim.AddClip(std::move(close));
    anim.AddTransition({"", "Open", "Open", {}, false});
    anim.AddTransition({"", "Close", "Close", {}, false});
    return anim;
}

InputField& Field(GameObject& parent, std::string name, Vector2 position,
                  InputField::ContentType type, int characterLimit) {
    GameObject& o = kit::Panel(parent, std::move(name), {0, 1}, {kFieldWidth, kRowHeight}, position,
                               {"ui/slider_track"}, Color::Rgb(255, 250, 238));
    Text& text = kit::Label(o, "Text", "", 32, {0.5f, 0.5f}, {kFieldWidth - 24, kRowHeight - 8}, {},
                            TextAlign::MiddleCenter, kInk, true);
    text.wrap = false;
    Text& hint =
        kit::Label(o, "Placeholder", "1", 32, {0.5f, 0.5f}, {kFieldWidth - 24, kRowHeight - 8}, {},
                   TextAlign::MiddleCenter, Color::Rgb(150, 128, 100));
    InputField& field = o.AddComponent<InputField>();
    field.textComponent = text;
    field.placeholder = hint;
    field.contentType = type;
    field.characterLimit = characterLimit;
    field.colors.highlightedColor = Color::Rgb(255, 248, 225);
    // Both fields start with a real 1, so an enemy can be spawned before anything is typed;
    // setting it this way raises no change event.
    field.SetTextWithoutNotify("1");
    return field;
}

// `index` is the kind's place in the kind table. It sets the cell and also picks the name from
// kEnemyNames, so a reordered table needs its names reordered too.
void EnemyButton(GameObject& panel, GameController& gc, Text& title, InputField& amount,
                 InputField& interval, const enemy_templates::KindTemplate& kind, int index) {
    // Fills row by row: index 6 gives column 2, row 1, and so the corner (20 + 160, -84 - 80) =
    // (180, -164).
    const int column = index % kColumns, row = index / kColumns;
    const Vector2 at{kPad + column * kPitch, kGridTop - row * kPitch};
    // This one string names the object and looks up both the picture and the prefab, so a new kind
    // needs all of them under the same type name.
    const std::string type(kind.enemyType);
    GameObject& o = kit::Panel(panel, type + "EnemyButton", {0, 1}, {kCell, kCell}, at,
                               {IsBoss(kind.id) ? "ui/slot_boss" : "ui/slot"});
    auto& button = o.AddComponent<Button>();
    button.colors.highlightedColor = Color::Rgb(255, 236, 200);
    button.colors.pressedColor = Color::Rgb(214, 190, 150);
    Image& art =
        kit::Picture(o, "Picture", EnemyPicture(type), {0.5f, 0.5f}, {kCell - 12, kCell - 12});
    // The picture covers most of the cell and must let presses through to the button beneath.
    art.raycastTarget = false;
    auto& spawner = o.AddComponent<SandboxEnemySpawner>();
    spawner.enemy = EnemyPrefab(type);
    spawner.gameController = &gc;
    spawner.enemyAmountInputField = amount;
    spawner.enemyIntervalInputField = interval;
    auto& names = o.AddComponent<SandboxEnemyNameDisplayer>();
    names.enemyName = std::string(kEnemyNames[index]);
    names.enemyNameText = title;
    o.AddComponent<PressButton>();
    // The listener holds a Ref and asks it at each press, so a spawner that is gone makes the
    // press do nothing.
    Ref<SandboxEnemySpawner> press = spawner;
    button.onClick.AddListener([press] {
        if (SandboxEnemySpawner* s = press.Get()) s->StartSpawningEnemies();
    });
}

}  // namespace

void BuildSandboxEnemyPanel(GameObject& hud, GameController& gc, UI& ui, float shopLeft) {
    const float left = shopLeft - 14 - kPanelWidth;
    // Drawn before the rest of the interface, so that it slides in behind the buttons above it.
    GameObject& panel = kit::Panel(hud, "EnemySpawnMenu", {0, 1}, {kPanelWidth, kPanelHeight},
                                   {left, kPanelHidden});
    panel.transform().SetAsFirstSibling();
    Text& title = kit::Label(panel, "EnemyNameText", "Enemies", 40, {0.5f, 1},
                             {kPanelWidth - 2 * kPad, kTitleHeight}, {0, -18},
                             TextAlign::MiddleCenter, kInk, true);
    title.wrap = false;
    // The title also shows enemy names of differing length on one line, so its size may drop from
    // 40 to 24 instead of wrapping.
    title.autoSize = true;
    title.fontSizeMin = 24;

    // The label's width is what the field leaves over: 356 - 40 - 120 - 8 = 188, the 8 being the
    // gap between them.
    auto label = [&](const char* name, const char* text, float top) {
        Text& t = kit::Label(panel, name, text, 30, {0, 1},
                             {kPanelWidth - 2 * kPad - kFieldWidth - 8, kRowHeight}, {kPad, top},
                             TextAlign::MiddleLeft, kInk, true);
        t.wrap = false;
        t.autoSize = true;
        t.fontSizeMin = 20;
    };
    const float fieldX = kPanelWidth - kPad - kFieldWidth;
    label("AmountLabel", "Amount", kFieldsTop);
    // Four characters allow amounts up to 9999. The fields are made before the enemy buttons
    // because each button's spawner is wired to them.
    InputField& amount = Field(panel, "EnemyAmountInputField", {fieldX, kFieldsTop},
                               InputField::ContentType::IntegerNumber, 4);
    label("IntervalLabel", "Interval (s)", kFieldsTop - kRowPitch);
    InputField& interval =
        Field(panel, "EnemySpawnDurationInputField", {fieldX, kFieldsTop - kRowPitch},
              InputField::ContentType::DecimalNumber, 5);
    gc.enemyAmountInputField = amount;
    gc.enemySpawnDurationInputField = interval;

    for (size_t i = 0; i < enemy_templates::kKinds.size(); ++i)
        EnemyButton(panel, gc, title, amount, interval, enemy_templates::kKinds[i],
                    static_cast<int>(i));

    ui.enemySpawnMenu = panel;
    ui.enemySpawnMenuAnimator = PanelAnimator(panel);
    panel.SetActive(false);

    ui.sandboxEnemySpawnMenuButtonSprite = {"ui/icon_enemies"};
    ui.sandboxTowerSpawnMenuButtonSprite = {"ui/icon_close"};
    // The button spans y -12 to -96, which leaves 14 units above the opened panel's top at -110.
    Button& toggle =
        kit::IconButton(hud, "SandboxEnemySpawnMenuButton", ui.sandboxEnemySpawnMenuButtonSprite,
                        {0, 1}, {84, 84}, {shopLeft - 196, -12});
    toggle.gameObject().SetActive(false);
    ui.sandboxEnemySpawnMenuButton = toggle;
}

// The listeners capture `gc` by reference, so the controller must outlive these buttons.
void BuildSandboxGuide(GameObject& screens, GameObject& optionsMenu, GameController& gc, UI& ui) {
    Button& open = kit::TextButton(optionsMenu, "SandboxGuideButton", "Sandbox guide", {0, 1},
                                   {360, 64}, {344, -422}, 30);
    open.onClick.AddListener([&gc] { gc.OpenSandboxGuide(); });
    ui.sandboxGuideButton = open;

    GameObject& guide = kit::Group(screens, "SandboxGuide", {0.5f, 0.5f}, {1920, 1080});
    // A press beside the page closes it too; the page itself takes presses without closing.
    Button& backdrop = kit::Backdrop(guide, "SandboxGuideBackround");
    backdrop.onClick.AddListener([&gc] { gc.CloseSandboxGuide(); });
    // This kRowPitch hides the enemy panel's constant of the same name, which is 66, for the rest
    // of the function.
    constexpr float kWidth = 1000, kRowTop = -128, kRowPitch = 92;
    struct Line {
        const char* icon;
        const char* text;
    };
    constexpr Line kLines[] = {
        {"hud/coin", "You start with a million in money: build whatever you like."},
        {"ui/icon_next",
         "Pick any round from 1 to 100 with the arrows beside the round, then press play."},
        {"hud/heart", "Tap the heart to switch invulnerability on or off."},
        {"ui/icon_enemies",
         "Open the enemy panel to spawn any enemy: choose the amount and the "
         "interval, then press an enemy."},
    };
    constexpr float kNoteHeight = 60;
    // Adds up the title area, the lines, the note and 140 for the close button: 128 + 4 * 92 + 60
    // + 140 = 696. The height follows the number of lines, so a new one needs no other change
    // here.
    constexpr float kHeight = -kRowTop + std::size(kLines) * kRowPitch + kNoteHeight + 140;
    // Made after the backdrop, so that it lies over it and receives presses first.
    GameObject& page = kit::Panel(guide, "Page", {0.5f, 0.5f}, {kWidth, kHeight}, {}, {"ui/panel"},
                                  kit::kParchment);
    kit::Label(page, "Title", "Sandbox guide", 56, {0.5f, 1}, {700, 80}, {0, -30},
               TextAlign::MiddleCenter, kInk, true);
    for (size_t i = 0; i < std::size(kLines); ++i) {
        const float top = kRowTop - static_cast<float>(i) * kRowPitch;
        GameObject& row = kit::Group(page, "Line" + std::to_string(i + 1), {0.5f, 1},
                                     {kWidth - 100, 84}, {0, top});
        kit::Picture(row, "Icon", Sprite{kLines[i].icon}, {0, 0.5f}, {60, 60}, {0, 0});
        // The text starts at 90, clear of the 60 wide icon, and ends at 890 inside the 900 wide
        // row.
        kit::Label(row, "Text", kLines[i].text, 30, {0, 0.5f}, {kWidth - 200, 84}, {90, 0},
                   TextAlign::MiddleLeft, kInk);
    }
    kit::Label(page, "Note", "Nothing in a sandbox match is saved.", 30, {0.5f, 1},
               {kWidth - 100, kNoteHeight}, {0, kRowTop - std::size(kLines) * kRowPitch - 4},
               TextAlign::MiddleCenter, Color::Rgb(120, 72, 28), true);
    Button& close =
        kit::TextButton(page, "CloseSandboxGuideButton", "Close", {0.5f, 0}, {300, 84}, {0, 36});
    close.onClick.AddListener([&gc] { gc.CloseSandboxGuide(); });
    guide.SetActive(false);
    ui.sandboxGuide = guide;
}

}  // namespace dw
