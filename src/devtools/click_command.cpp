/*
 * Turns a button's name into a live button and plays a click on it across several frames. Known
 * checks the name alone, while Find looks through the scene: story buttons first, then the main
 * menu, the journal, the match interface and the developer panel. Tick, to be called once a frame
 * until it stops returning Wait, keeps its progress in phase_: 0 presses, 1 releases, 2 watches
 * for a scene change, 3 ends the click. AddScreens stands apart and only reads the interface.
 */
#include "devtools/click_command.h"

#include "devtools/story_commands.h"
#include "frontend/journal.h"
#include "frontend/main_menu.h"

#include <utility>

#include "devtools/debug_tools.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/rect_transform.h"
#include "towers/treasure.h"
#include "ui/ui.h"

namespace dw {

namespace {
struct Field {
    const char* name;
    Ref<Button> UI::*button;
};

// One identifier supplies both the string and the member pointer, so the name a script writes is
// exactly the field's name in UI; renaming that field changes the script's word too.
#define DW_FIELD(f) \
    Field {         \
#f, &UI::f  \
    }
constexpr Field kFields[] = {
    DW_FIELD(startRoundButton),
    DW_FIELD(treasureButton),
    DW_FIELD(exitButton),
    DW_FIELD(freePlayButton),
    DW_FIELD(optionsButton),
    DW_FIELD(closeOptionsButton),
    DW_FIELD(optionsMenuBackround),
    DW_FIELD(failRestart),
    DW_FIELD(winningScreenRestartButton),
    DW_FIELD(failMainMenu),
    DW_FIELD(pauseReturnToMainMenu),
    DW_FIELD(restartLevel),
    DW_FIELD(restartMapNo),
    DW_FIELD(restartMapBack),
    DW_FIELD(restartMapIgnore),
    DW_FIELD(restartMapYes),
    DW_FIELD(closeInfoScrollButton),
    DW_FIELD(sandboxEnemySpawnMenuButton),
    DW_FIELD(sandboxGodModeButton),
    DW_FIELD(sandboxNextRoundButton),
    DW_FIELD(sandboxPreviousRoundButton),
    DW_FIELD(autoPlayButton),
    DW_FIELD(toggleRoundInfoButton),
    DW_FIELD(closeChestButton),
    DW_FIELD(addTreasuresButton),
    DW_FIELD(sandboxGuideButton),
    DW_FIELD(musicToggleButton),
    DW_FIELD(soundToggleButton),
    DW_FIELD(sellButton),
    DW_FIELD(firstUpgradeButton),
    DW_FIELD(secondUpgradeButton),
    DW_FIELD(targetingModeButton),
    DW_FIELD(meleeDirectionButton),
    DW_FIELD(sandstormButton),
    DW_FIELD(enableDebugMenu),
    DW_FIELD(journalButton),
    DW_FIELD(closeTutorialButton),
    DW_FIELD(keyHelpButton),
    DW_FIELD(closeKeyHelpButton),
};
#undef DW_FIELD

UI* MatchUI(Engine& engine) {
    GameObject* main = engine.scene().Find("MainController");
    return main ? main->GetComponent<UI>() : nullptr;
}

bool OnScreen(const Ref<GameObject>& o) {
    return o && o->activeInHierarchy();
}
}  // namespace

bool ClickCommand::Known(const std::string& name) {
    if (name == "rollTreasure") return true;
    if (story_commands::Known(name)) return true;
    if (MainMenu::KnownButton(name)) return true;
    if (DebugTools::KnownButton(name)) return true;
    if (Journal::KnownButton(name)) return true;
    for (const Field& f : kFields)
        if (name == f.name) return true;
    return false;
}

Button* ClickCommand::Find(Engine& engine, const std::string& name) {
    // The waiting loading screen's continue is over the menu's own continue button.
    if (Button* b = story_commands::Find(engine, name)) return b;
    MainMenu* menu = MainMenu::Find(engine.scene());
    if (menu && MainMenu::KnownButton(name)) return menu->FindButton(name);
    // The journal's buttons, in the menu and in a match alike.
    if (Journal::KnownButton(name)) {
        Journal* journal = Journal::Find(engine.scene());
        return journal ? journal->FindButton(name) : nullptr;
    }
    // The names left from here on belong to a match, so with the main menu in the scene there is
    // nothing to find.
    if (menu) return nullptr;
    UI* ui = MatchUI(engine);
    if (!ui) return nullptr;
    // The chest's roll button lives on the chest itself.
    if (name == "rollTreasure") {
        Treasure* chest = ui->chest ? ui->chest->GetComponent<Treasure>() : nullptr;
        return chest ? chest->rollTreasure.Get() : nullptr;
    }
    for (const Field& f : kFields)
        if (name == f.name) return (ui->*f.button).Get();
    return DebugTools::FindButton(engine.scene(), name);
}

// Failure can come only in phase 0, before any input is sent, so a failed click never leaves the
// mouse button down. A click that loads nothing returns Wait, Wait, Done.
ClickCommand::Step ClickCommand::Tick(Engine& engine, std::string* error) {
    InputState& input = engine.input();
    if (phase_ == 0) {
        Button* b = Find(engine, name_);
        if (!b || !b->gameObject().activeInHierarchy()) {
            *error = "\"" + name_ + "\" is not shown";
            return Step::Failed;
        }
        // The middle is taken in canvas units and then converted: bounds at (100, 50) sized 40 by
        // 20 give (120, 60).
        Rect r = FrameOf(b->gameObject()).CanvasBounds();
        input.MouseMove(CanvasToScreen({r.x + r.width / 2, r.y + r.height / 2}));
        input.MouseButton(0, true);
        // Noted before the engine step that acts on the press, for the comparison in phase 2.
        scene_ = engine.activeSceneName();
        phase_ = 1;
        return Step::Wait;
    }
    if (phase_ == 1) {
        input.MouseButton(0, false);
        phase_ = 2;
        return Step::Wait;
    }
    // A press that opened another scene (a map from the menu, the menu from a match) ends
    // once that scene's objects have had their first frame; behind the loading screen, once
    // the screen has brought the scene in.
    if (phase_ == 2 && story_commands::SceneLoading()) {
        sawLoading_ = true;
        return Step::Wait;
    }
    // sawLoading_ covers a load that ends in a scene of the same name, where comparing names shows
    // no change. Phase 3 exists to give one extra Wait.
    if (phase_ == 2 && (engine.activeSceneName() != scene_ || sawLoading_)) {
        phase_ = 3;
        return Step::Wait;
    }
    return Step::Done;
}

void ClickCommand::AddScreens(Engine& engine, nlohmann::ordered_json& state) {
    UI* ui = MatchUI(engine);
    // Outside a match no key is added, so a reader of the state must accept their absence.
    if (!ui) return;
    bool won = OnScreen(ui->winningScreen), failed = OnScreen(ui->failMenu);
    state["winningScreen"] = won;
    state["failMenu"] = failed;
    state["optionsMenu"] = ui->IsPauseMenuDisplayed();
    // Victory takes precedence if both screens are up; with neither, the defeat text is picked but
    // the test below writes an empty string.
    const Ref<Text>& score = won ? ui->winningScreenScoreText : ui->losingScreenScoreText;
    state["scoreText"] =
        (won || failed) && score && score->gameObject().activeInHierarchy() ? score->text : "";
}

}  // namespace dw
