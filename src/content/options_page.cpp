/*
 * Builds four parts of the main menu: the options page, the question before progress is deleted,
 * the tutorial hints and the statistics rows. The MainMenu object is the shared state: the
 * builders store references to the widgets in its fields and connect the presses mostly to its
 * methods, so that it can open, close and update what was built here. The listeners hold the menu
 * by reference, so it must outlive the widgets. The options page, the delete question and the
 * hints start hidden.
 */
#include "content/options_page.h"

#include <string>

#include "content/match_keys.h"
#include "content/ui_kit.h"
#include "frontend/main_menu.h"
#include "frontend/slider_end_listener.h"
#include "persistence/setting_keys.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "ui/key_bindings.h"

namespace dw {

namespace {

Button& OnClickDo(Button& b, std::function<void()> call) {
    b.onClick.AddListener(std::move(call));
    return b;
}

// A volume row: the on/off icon on the left, the name, and the slider on the right.
void OptionsVolumeRow(MainMenu& menu, GameObject& panel, const std::string& what, float y,
                      Ref<Button>& toggle, const Sprite& icon, Ref<Slider>& slider,
                      void (MainMenu::*onToggle)(), void (MainMenu::*onChange)()) {
    // toggle and slider are the menu's own fields, filled here so that it can reach the widgets
    // later.
    toggle =
        &kit::IconButton(panel, what + "ToggleButton", icon, {0.5f, 0.5f}, {120, 120}, {-440, y});
    OnClickDo(*toggle, [&menu, onToggle] { (menu.*onToggle)(); });
    // The same word names the objects and picks the label: "Music" gives Music, anything else
    // gives Sound effects.
    kit::Label(panel, what + "Label", what == "Music" ? "Music" : "Sound effects", 40, {0.5f, 0.5f},
               {360, 80}, {-170, y}, TextAlign::MiddleLeft, kit::kInk, true);
    Slider& s = kit::MakeSlider(panel, what + "VolumeSlider", {0.5f, 0.5f}, {480, 56}, {300, y});
    // The slider's new value is dropped here: onChange takes no argument, so the menu has to find
    // the value itself.
    s.onValueChanged.AddListener([&menu, onChange](float) { (menu.*onChange)(); });
    s.gameObject().AddComponent<SliderEndListener>().mainMenu = &menu;
    slider = &s;
}

// A start-up toggle: the switch picture and what it does.
Button& OptionsToggleRow(GameObject& panel, const std::string& name, const std::string& text,
                         float y, const Sprite& sprite) {
    // The row has no click action yet, and the sprite is just its starting picture; the caller
    // connects the press.
    Button& b = kit::IconButton(panel, name, sprite, {0.5f, 0.5f}, {150, 76}, {-420, y});
    kit::Label(panel, name + "Label", text, 36, {0.5f, 0.5f}, {800, 80}, {90, y},
               TextAlign::MiddleLeft, kit::kInk);
    return b;
}

// The screen and its backdrop are switched separately under a holder that stays active, so opening
// has to show both and closing has to hide both. The backdrop and "Keep it" take the same way out;
// only "Delete all" calls DeleteSave.
void BuildDeleteConfirmation(MainMenu& menu, GameObject& canvas) {
    GameObject& holder = kit::Group(canvas, "DeleteSave", {0.5f, 0.5f}, {1920, 1080});
    Button& backdrop = kit::Backdrop(holder, "DeleteBackBackground");
    menu.deleteBackBackground = &backdrop;
    OnClickDo(backdrop, [&menu] { menu.CloseDeleteSaveScreen(); });
    backdrop.gameObject().SetActive(false);

    GameObject& screen = kit::Panel(holder, "DeleteSaveScreen", {0.5f, 0.5f}, {1100, 600}, {0, 0});
    menu.deleteSaveScreen = &screen;
    kit::Label(screen, "Title", "Delete progress", 60, {0.5f, 1}, {900, 90}, {0, -50},
               TextAlign::MiddleCenter, kit::kInk, true);
    kit::Label(screen, "Question",
               "Delete all progress? Every won map, saved match and statistic will be lost. "
               "This cannot be undone.",
               38, {0.5f, 0.5f}, {960, 170}, {0, 80});
    // Starts empty; the reference lets the menu put text here.
    menu.deleteSaveMessage =
        &kit::Label(screen, "Message", "", 30, {0.5f, 0.5f}, {980, 90}, {0, -40},
                    TextAlign::MiddleCenter, Color::Rgb(160, 40, 24), true);
    menu.deleteSaveYesButton = &kit::TextButton(screen, "DeleteSaveYesButton", "Delete all",
                                                {0.5f, 0}, {340, 110}, {-210, 60}, 40);
    menu.deleteSaveNoButton = &kit::TextButton(screen, "DeleteSaveNoButton", "Keep it", {0.5f, 0},
                                               {340, 110}, {210, 60}, 40);
    OnClickDo(*menu.deleteSaveYesButton, [&menu] { menu.DeleteSave(); });
    OnClickDo(*menu.deleteSaveNoButton, [&menu] { menu.CloseDeleteSaveScreen(); });
    screen.SetActive(false);
}

}  // namespace

// The icons are set first because the rows below take their pictures from these fields. The page
// is returned hidden, and the key help and the delete question are built beside it on the canvas,
// not inside it.
GameObject& BuildOptionsPage(MainMenu& menu, GameObject& canvas) {
    menu.musicIcon = {"menu/music_on"};
    menu.muteMusicIcon = {"menu/music_off"};
    menu.soundIcon = {"menu/sound_on"};
    menu.muteSoundIcon = {"menu/sound_off"};
    menu.introToggleButtonOn = {"menu/toggle_on"};
    menu.introToggleButtonOff = {"menu/toggle_off"};

    GameObject& root = kit::Group(canvas, "OptionsMenu", {0.5f, 0.5f}, {1920, 1080});
    menu.optionsMenu = &root;
    Button& backdrop = kit::Backdrop(root, "OptionsBackBackground");
    menu.optionsBackBackground = &backdrop;
    OnClickDo(backdrop, [&menu] { menu.CloseOptions(); });

    // Built after the backdrop and so over it: a press beside the panel closes the page.
    GameObject& panel = kit::Panel(root, "Panel", {0.5f, 0.5f}, {1240, 900}, {0, 0});
    kit::Label(panel, "Title", "Options", 68, {0.5f, 1}, {800, 100}, {0, -55},
               TextAlign::MiddleCenter, kit::kInk, true);
    menu.optionsMenuBack =
        &kit::IconButton(panel, "OptionsMenuBack", {"ui/icon_close"}, {1, 1}, {90, 90}, {-50, -50});
    OnClickDo(*menu.optionsMenuBack, [&menu] { menu.CloseOptions(); });

    OptionsVolumeRow(menu, panel, "Music", 250, menu.musicToggleButton, menu.musicIcon,
                     menu.musicVolumeSlider, &MainMenu::ToggleMusic, &MainMenu::ChangeMusicVolume);
    OptionsVolumeRow(menu, panel, "Sound", 135, menu.soundToggleButton, menu.soundIcon,
                     menu.soundVolumeSlider, &MainMenu::ToggleSounds, &MainMenu::ChangeSoundVolume);

    // The four switch rows step down by 85, from 35 to -220, and their pictures are 76 high, which
    // leaves 9 between them. The lowest ends at -258, above the bottom buttons, whose top is at
    // -450 + 60 + 110 = -280.
    menu.toggleIntroButton = &OptionsToggleRow(
        panel, "ToggleIntroButton", "Play the intro at start-up", 35, menu.introToggleButtonOn);
    OnClickDo(*menu.toggleIntroButton, [&menu] { menu.ToggleIntro(); });
    menu.toggleLoadingScreenClickButton = &OptionsToggleRow(
        panel, "ToggleLoadingScreenClickButton", "After loading, wait for a press to begin", -50,
        menu.introToggleButtonOn);
    OnClickDo(*menu.toggleLoadingScreenClickButton, [&menu] { menu.ToggleLoadingScreenClick(); });
    // The match's pop-ups, the same stored switches as the pause menu's.
    const struct {
        const char* name;
        const char* text;
        // Points at the setting itself, whose address decides below which menu field gets the
        // button.
        const IntSetting* key;
        float y;
    } popups[] = {
        {"GoldPopupsButton", "Gold pop-ups where a kill pays", &settings::kGoldPopups, -135},
        {"DamageNumbersButton", "Damage numbers over each hit", &settings::kDamageNumbers, -220}};
    for (const auto& p : popups) {
        const IntSetting& key = *p.key;
        Button& toggle =
            OptionsToggleRow(panel, p.name, p.text, p.y,
                             key.Get() != 0 ? menu.introToggleButtonOn : menu.introToggleButtonOff);
        (p.key == &settings::kGoldPopups ? menu.goldPopupsButton : menu.damageNumbersButton) =
            &toggle;
        // These references stay good after the table is gone: key is bound to the setting that
        // p.key points at, and toggle to the button. Capturing p instead would leave the listener
        // with a dead array element.
        OnClickDo(toggle, [&menu, &key, &toggle] {
            // Any value but 0 counts as on, so 0 becomes 1 and everything else becomes 0. The
            // setting changes before the picture is chosen, because the choice reads it again.
            key.Set(key.Get() != 0 ? 0 : 1);
            toggle.gameObject().GetComponent<Image>()->sprite =
                key.Get() != 0 ? menu.introToggleButtonOn : menu.introToggleButtonOff;
        });
    }

    // The three 340-wide buttons at -380, 0 and 380 stand 40 apart and leave 70 free at each side
    // of the 1240-wide panel.
    menu.playTutorial =
        &kit::TextButton(panel, "PlayTutorial", "Tutorial", {0.5f, 0}, {340, 110}, {-380, 60}, 40);
    OnClickDo(*menu.playTutorial, [&menu] { menu.PlayTutorial(); });
    // The match's keys, as the bindings file of the data folder sets them.
    GameObject& keyHelp = BuildKeyHelp(canvas, KeyBindings::LoadFromDataFolder());
    // The bindings were read once, as the page was built, so the overlay does not follow later
    // changes to the file by itself.
    menu.keyHelpButton =
        &kit::TextButton(panel, "KeyHelpButton", "Keys", {0.5f, 0}, {340, 110}, {0, 60}, 40);
    OnClickDo(*menu.keyHelpButton, [&keyHelp] { keyHelp.SetActive(true); });
    menu.openDeleteSaveScreenButton =
        &kit::TextButton(panel, "OpenDeleteSaveScreenButton", "Delete progress", {0.5f, 0},
                         {340, 110}, {380, 60}, 36);
    OnClickDo(*menu.openDeleteSaveScreenButton, [&menu] { menu.OpenDeleteSaveScreen(); });
    root.SetActive(false);

    // Comes after the page on the same canvas, so that it lies over the page.
    BuildDeleteConfirmation(menu, canvas);
    return root;
}

// The catcher and the hints all go into menu.tutButtons, so that the menu can handle them as one
// set. A second call would append another set to the same list.
void BuildTutorialHints(MainMenu& menu, GameObject& canvas) {
    // A tap anywhere hides the hints again.
    Button& catcher = kit::Backdrop(canvas, "TutorialHints");
    OnClickDo(catcher, [&menu] { menu.HideTutorial(); });
    menu.tutButtons.emplace_back(&catcher.gameObject());
    struct Hint {
        const char* name;
        const char* text;
        Vector2 at;  // the arrow's tip, from the middle of the screen
    };
    // Right of the four main buttons of the title (460 wide, centred), pointing at them.
    const Hint hints[] = {
        {"PlayHint", "Pick a map and a game mode", {250, -20}},
        {"OptionsHint", "Sound, the intro, this tutorial", {250, -150}},
        {"JournalHint", "Towers, enemies, statistics", {250, -270}},
        {"QuitHint", "Leave the game", {250, -390}},
    };
    for (const Hint& h : hints) {
        // The group is 700 wide and placed by its middle, so adding 350 puts its left edge, where
        // the arrow begins, on the tip. PlayHint runs from 250 to 950, inside the half screen of
        // 960; the main buttons end at 230, 20 short of the arrow.
        GameObject& hint =
            kit::Group(canvas, h.name, {0.5f, 0.5f}, {700, 100}, {h.at.x + 350, h.at.y});
        kit::Picture(hint, "Arrow", Sprite{"menu/tut_arrow"}, {0, 0.5f}, {120, 80});
        GameObject& note = kit::Panel(hint, "Note", {0, 0.5f}, {520, 80}, {125, 0});
        kit::Label(note, "Text", h.text, 30, {0.5f, 0.5f}, {490, 70}, {}, TextAlign::MiddleCenter,
                   kit::kInk, true);
        menu.tutButtons.emplace_back(&hint);
    }
    // Over the left mummy's head.
    GameObject& mummy = kit::Panel(canvas, "MummyHint", {0.5f, 0.5f}, {380, 90}, {-590, 10});
    kit::Label(mummy, "Text", "Poke a mummy", 30, {0.5f, 0.5f}, {350, 80}, {},
               TextAlign::MiddleCenter, kit::kInk, true);
    menu.tutButtons.emplace_back(&mummy);
    // Runs last, once all the hints have their images. The catcher has to be hidden too, because
    // an active one would cover the menu and take its presses.
    for (const auto& o : menu.tutButtons) {
        // Only the catcher takes the tap; the hints let it through.
        if (o.Get() != &catcher.gameObject())
            for (Image* image : o->GetComponentsInChildren<Image>(true))
                image->raycastTarget = false;
        o->SetActive(false);
    }
}

// The table pairs each label with the address of a menu field; the value's text is stored through
// that address, so the menu can replace the starting text later.
void BuildStatisticsPage(MainMenu& menu, GameObject& page) {
    // The journal's page heading names the page; the rows stand clear of the book's spine.
    struct Row {
        const char* label;
        Ref<Text>* field;
        const char* start;  // the scene's text, kept while there are no statistics
    };
    const Row rows[] = {
        {"Time played", &menu.timePlayedText, "00:00:00"},
        {"Time in survival", &menu.survivalTimePlayedText, "00:00:00:00"},
        {"Enemies killed", &menu.enemiesKilledText, "0"},
        {"Money earned", &menu.totalMoneyEarnedText, "0"},
        {"Money spent", &menu.totalMoneySpentText, "0"},
        {"Maps completed", &menu.mapsCompletedText, "0"},
        {"Matches lost", &menu.timesFailedText, "0"},
        {"Sandstorms used", &menu.sandstormsUsedText, "0"},
        {"Iron maidens used", &menu.ironMaidensUsedText, "0"},
        {"Mummies bullied", &menu.mummiesBulliedText, "0"},
        {"Challenges won", &menu.challengesWonStat, "0/0"},
    };
    constexpr int kPerColumn = 6;
    constexpr float kRowHeight = 92, kColumnWidth = 620, kTop = -130;
    int i = 0;
    for (const Row& r : rows) {
        // Six rows fill the left column and the other five the right. For i = 7 that is column 1,
        // row 1: x is 310 + 40 = 350 and y is -130 - 92 = -222. The columns run from -660 to -40
        // and from 40 to 660, which keeps 80 free in the middle.
        const int column = i / kPerColumn, row = i % kPerColumn;
        const Vector2 at{(column == 0 ? -1.0f : 1.0f) * (kColumnWidth / 2 + 40),
                         kTop - static_cast<float>(row) * kRowHeight};
        GameObject& slot = kit::Panel(page, std::string("Stat") + std::to_string(i), {0.5f, 1},
                                      {kColumnWidth, 80}, at, {}, kit::kParchment);
        kit::Panel(slot, "Rule", {0.5f, 0}, {kColumnWidth, 4}, {}, {}, kit::kBronze);
        kit::Label(slot, "Label", r.label, 32, {0, 0.5f}, {400, 70}, {28, 0}, TextAlign::MiddleLeft,
                   kit::kInk, true);
        *r.field = &kit::Label(slot, "Value", r.start, 34, {1, 0.5f}, {260, 70}, {-28, 0},
                               TextAlign::MiddleRight, kit::kBronze, true);
        ++i;
    }
}

}  // namespace dw
