/*
 * Builds what a developer needs in a map scene: a panel of cheat controls, and the template of an
 * automatic player. BuildDeveloperTools is the way in; it hands the controller the stored
 * automatic-player flag and the template on every run, then adds the panel only in the editor.
 * BuildPanel creates the widgets first, stores a reference to each in DebugTools, and calls Wire
 * once they are all in place. The automatic player's drop area and tower list are worked out by
 * the template's own builder function, from the scene that its root object belongs to.
 */
#include "content/developer_tools.h"

#include <string>

#include "content/enemy_prefabs.h"
#include "content/hud_layout.h"
#include "content/map_file.h"
#include "content/ui_kit.h"
#include "data/tower_kinds.h"
#include "devtools/ai_controller.h"
#include "devtools/debug_tools.h"
#include "match/game_controller.h"
#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/core/prefab.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"
#include "ui/ui.h"
#include "waves/round_controller.h"

namespace dw {

namespace {

using kit::kInk;

// Shared by the whole process and read only while a scene is being built, so a change does not
// reach a controller that has already been set up.
bool automaticPlayerOn = false;

// Panel layout, canvas units from the panel's top left corner: the title, the enemies in a
// grid of four columns, the six action buttons in two columns, then the god-mode switch, the
// round field and the speed slider.
constexpr float kDevPanelWidth = 340, kDevPanelLeft = 14, kDevPanelTop = -110;
constexpr float kDevPad = 16;
constexpr int kDevColumns = 4;
constexpr float kDevCell = 70, kDevPitch = 76;
// Centres the four columns: three pitches of 76 and one cell of 70 take 298 of the 340 units,
// which leaves 21 on each side.
constexpr float kDevGridLeft = (kDevPanelWidth - (kDevColumns - 1) * kDevPitch - kDevCell) / 2;
constexpr float kDevGridTop = -60;
// The tops below are chained, each derived from the block above it, so a taller block pushes the
// rest down. Here the grid has room for four rows: -60 - 3 * 76 - 70 - 14 = -372. A fifth row of
// enemies would run into the action buttons unless the 3 is raised.
constexpr float kDevActionsTop = kDevGridTop - 3 * kDevPitch - kDevCell - 14;
constexpr float kDevActionWidth = (kDevPanelWidth - 3 * kDevPad) / 2, kDevActionHeight = 52;
constexpr float kDevActionPitch = 60;
// Three rows of actions end here: -372 - 180 - 6 = -558. The 3 is the number of button rows and
// must follow the size of the action list in BuildPanel.
constexpr float kDevRowsTop = kDevActionsTop - 3 * kDevActionPitch - 6;
constexpr float kDevRowHeight = 48, kDevRowPitch = 56;
// Three setting rows lie between: -558 - 168 + 4 = -722. The panel height below turns this
// positive and adds the slider's 40 units and one pad, 778 in all.
constexpr float kDevSliderTop = kDevRowsTop - 3 * kDevRowPitch + 4;
constexpr float kDevPanelHeight = -kDevSliderTop + 40 + kDevPad;
// Where the automatic player drops towers: the play area less a margin, so that every tower
// stands wholly on the map and left of the shop.
constexpr float kDropMargin = 0.5f;

Text& RowLabel(GameObject& panel, const char* name, const char* text, float top) {
    Text& t = kit::Label(panel, name, text, 28, {0, 1}, {170, kDevRowHeight}, {kDevPad, top},
                         TextAlign::MiddleLeft, kInk, true);
    t.wrap = false;
    return t;
}

Toggle& GodModeSwitch(GameObject& panel, float top) {
    // The left edge is counted back from the panel's right edge, 340 - 16 - 96 = 228, so the
    // switch ends at 324, level with the round field and the right column of buttons.
    GameObject& o = kit::Group(panel, "ToggleGodMode", {0, 1}, {96, kDevRowHeight},
                               {kDevPanelWidth - kDevPad - 96, top});
    auto& img = o.AddComponent<Image>();
    img.sprite = {"ui/toggle_off"};
    img.preserveAspect = true;
    auto& toggle = o.AddComponent<Toggle>();
    toggle.targetGraphic = &img;
    toggle.onSprite = {"ui/toggle_on"};
    toggle.offSprite = {"ui/toggle_off"};
    return toggle;
}

InputField& RoundField(GameObject& panel, float top) {
    constexpr float kWidth = 110;
    GameObject& o = kit::Panel(panel, "RoundInputField", {0, 1}, {kWidth, kDevRowHeight},
                               {kDevPanelWidth - kDevPad - kWidth, top}, {"ui/slider_track"},
                               Color::Rgb(255, 250, 238));
    // The typed text and the hint share one box and alignment, so the first digit appears where
    // the dash stood.
    Text& text = kit::Label(o, "Text", "", 28, {0.5f, 0.5f}, {kWidth - 20, kDevRowHeight - 8}, {},
                            TextAlign::MiddleCenter, kInk, true);
    text.wrap = false;
    Text& hint =
        kit::Label(o, "Placeholder", "-", 28, {0.5f, 0.5f}, {kWidth - 20, kDevRowHeight - 8}, {},
                   TextAlign::MiddleCenter, Color::Rgb(150, 128, 100));
    auto& field = o.AddComponent<InputField>();
    field.textComponent = text;
    field.placeholder = hint;
    field.contentType = InputField::ContentType::IntegerNumber;
    field.characterLimit = 3;
    field.colors.highlightedColor = Color::Rgb(255, 248, 225);
    return field;
}

void BuildPanel(GameObject& canvas, GameController& gc, UI& ui) {
    GameObject& panel = kit::Panel(canvas, "DebugTools", {0, 1}, {kDevPanelWidth, kDevPanelHeight},
                                   {kDevPanelLeft, kDevPanelTop}, {"ui/panel"}, kit::kParchment);
    auto& tools = panel.AddComponent<DebugTools>();
    kit::Label(panel, "Title", "Developer", 32, {0.5f, 1}, {kDevPanelWidth - 2 * kDevPad, 44},
               {0, -12}, TextAlign::MiddleCenter, kInk, true);

    // Cells fill row by row in the order of the button table. Index 13 gives column 1 and row 3,
    // so its cell sits at x = 21 + 76 = 97 and y = -60 - 228 = -288; row 3 is also the one drawn
    // with the boss slot.
    for (size_t i = 0; i < std::size(DebugTools::kEnemyButtons); ++i) {
        const DebugTools::EnemyButtonField& e = DebugTools::kEnemyButtons[i];
        const int column = static_cast<int>(i) % kDevColumns,
                  row = static_cast<int>(i) / kDevColumns;
        GameObject& cell =
            kit::Panel(panel, e.field.name, {0, 1}, {kDevCell, kDevCell},
                       {kDevGridLeft + column * kDevPitch, kDevGridTop - row * kDevPitch},
                       {row == 3 ? "ui/slot_boss" : "ui/slot"});
        auto& button = cell.AddComponent<Button>();
        button.colors.highlightedColor = Color::Rgb(255, 236, 200);
        button.colors.pressedColor = Color::Rgb(214, 190, 150);
        Image& art = kit::Picture(cell, "Picture", EnemyPicture(e.enemyType), {0.5f, 0.5f},
                                  {kDevCell - 12, kDevCell - 12});
        // The picture covers most of the cell; without this it would take the pointer instead of
        // the button beneath it.
        art.raycastTarget = false;
        // The table holds a pointer to a member, so this fills whichever DebugTools field the
        // entry names. A new enemy needs a field and a table entry, but no change here.
        tools.*(e.field.button) = button;
    }

    struct Action {
        Ref<Button> DebugTools::*field;
        const char* name;
        const char* label;
    };
    const Action actions[] = {
        {&DebugTools::giveMoney100000, "GiveMoney", "+1 000 000"},
        {&DebugTools::massAttack, "MassAttack", "Mass attack"},
        {&DebugTools::wipeEnemies, "WipeEnemies", "Wipe"},
        {&DebugTools::endRoundButton, "EndRound", "End round"},
        {&DebugTools::saveGame, "SaveGame", "Save"},
        {&DebugTools::loadGame, "LoadGame", "Load"},
    };
    // Even indices go left, odd ones right. Index 3 lands at x = 16 + 162 = 178 and y = -372 - 60
    // = -432, and its right edge at 324 leaves one pad.
    for (size_t i = 0; i < std::size(actions); ++i) {
        const float x = kDevPad + static_cast<float>(i % 2) * (kDevActionWidth + kDevPad);
        const float y = kDevActionsTop - static_cast<float>(i / 2) * kDevActionPitch;
        tools.*(actions[i].field) =
            kit::TextButton(panel, actions[i].name, actions[i].label, {0, 1},
                            {kDevActionWidth, kDevActionHeight}, {x, y}, 26);
    }

    RowLabel(panel, "GodModeLabel", "God mode", kDevRowsTop);
    tools.toggleGodMode = GodModeSwitch(panel, kDevRowsTop);
    RowLabel(panel, "RoundLabel", "Next round", kDevRowsTop - kDevRowPitch);
    tools.inputField = RoundField(panel, kDevRowsTop - kDevRowPitch);
    RowLabel(panel, "SpeedLabel", "Clock speed", kDevRowsTop - 2 * kDevRowPitch);
    // Starts with the text for speed 1, which must match the value given to the slider below, as
    // that value is set without a notification that could refresh the text.
    Text& speed = kit::Label(panel, "SliderText", DebugTools::ClockSpeedText(1), 28, {0, 1},
                             {100, kDevRowHeight},
                             {kDevPanelWidth - kDevPad - 100, kDevRowsTop - 2 * kDevRowPitch},
                             TextAlign::MiddleRight, kInk, true);
    tools.sliderText = speed;
    Slider& slider = kit::MakeSlider(panel, "Slider", {0, 1}, {kDevPanelWidth - 2 * kDevPad, 40},
                                     {kDevPad, kDevSliderTop});
    slider.SetMinValue(DebugTools::kMinClockSpeed);
    slider.SetMaxValue(DebugTools::kMaxClockSpeed);
    slider.SetValueWithoutNotify(1);
    tools.slider = slider;

    tools.gameController = gc;
    tools.roundController = gc.gameObject().GetComponent<RoundController>();
    // Stays after the assignments above, so that the component is wired with its widgets and both
    // controllers already set. The panel is hidden only afterwards.
    tools.Wire();
    panel.SetActive(false);
    gc.debugTools = panel;

    // The debug button, left of the pause button, reads whether the panel is shown.
    Button& toggle = kit::TextButton(canvas, "EnableDebugMenu", "Off", {0, 1}, {110, 64},
                                     {hud::kShopLeft - 320, -22}, 30);
    ui.enableDebugMenu = toggle;
    // Looked up before the caption is added, while the button's own "Off" text is the one to be
    // found; the caption is a Text under the same button.
    ui.debugButtonText = toggle.gameObject().GetComponentInChildren<Text>(true);
    Text& caption = kit::Label(toggle.gameObject(), "Caption", "Dev panel", 20, {0.5f, 0},
                               {140, 26}, {0, -28}, TextAlign::MiddleCenter, kInk, true);
    caption.raycastTarget = false;
}

// The kinds the automatic player buys: every built land tower, and the warship on water maps
// (standing on sand does it no harm; it only cannot be dropped there from the shop).
std::vector<std::string> AutomaticPlayerTowers(const GameController& gc) {
    std::vector<std::string> kinds;
    const bool water = gc.IsCurrentMapWaterMap();
    // Keeps the table's order. A kind without a template in this controller is left out, so the
    // list can be shorter than the table, or empty.
    for (const TowerKind& kind : TowerKinds())
        if ((!kind.water || water) && gc.TowerTemplate(kind.towerType))
            kinds.emplace_back(kind.towerType);
    return kinds;
}

const Prefab& AutomaticPlayerPrefab() {
    // Static, because the controller keeps a plain pointer to it. One prefab therefore serves
    // every map scene, and its builder must capture nothing that belongs to a single scene.
    static const Prefab prefab{
        "AIController", [](GameObject& root) {
            auto& ai = root.AddComponent<AIController>();
            ai.minX = kPlayLeft + kDropMargin;
            ai.maxX = kPlayRight - kDropMargin;
            ai.minY = kPlayBottom + kDropMargin;
            ai.maxY = kPlayTop - kDropMargin;
            // The controller is found through the new object's own scene. If the object or its
            // component is missing, the tower list keeps its default and only the rectangle is
            // set.
            GameObject* main = root.scene().Find("MainController");
            if (auto* gc = main ? main->GetComponent<GameController>() : nullptr)
                ai.availableTowers = AutomaticPlayerTowers(*gc);
        }};
    return prefab;
}

}  // namespace

void SetMapsPlayedByAutomaticPlayer(bool on) {
    automaticPlayerOn = on;
}

bool MapsPlayedByAutomaticPlayer() {
    return automaticPlayerOn;
}

void BuildDeveloperTools(Scene& scene, GameController& gc, UI& ui) {
    // Set before the editor test, so an automatic match also works in a normal run, where no panel
    // is built.
    gc.ai = automaticPlayerOn;
    gc.aiObject = &AutomaticPlayerPrefab();
    if (!Application::IsEditor()) return;
    if (GameObject* canvas = scene.Find("HUD")) BuildPanel(*canvas, gc, ui);
}

}  // namespace dw
