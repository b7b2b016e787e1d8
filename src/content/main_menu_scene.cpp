// The layout of the main-menu scene: every object MainMenu works on, built on the 1920x1080
// reference canvas.
#include "content/main_menu_scene.h"

#include <string>

#include "content/challenge_table.h"
#include "content/game_sounds.h"
#include "content/intro_scenes.h"
#include "content/journal_book.h"
#include "content/loading_picture.h"
#include "content/map_file.h"
#include "content/options_page.h"
#include "content/ui_kit.h"
#include "frontend/journal.h"
#include "frontend/loading_screen.h"
#include "frontend/main_menu.h"
#include "frontend/map_thumbnail.h"
#include "frontend/privacy_policy.h"
#include "persistence/setting_keys.h"
#include "platform/application.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/camera.h"
#include "platform/log.h"
#include "platform/render/animator.h"
#include "platform/render/camera_adjuster.h"
#include "platform/resources.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "ui/button_click.h"

namespace dw {

namespace {

constexpr Color kNight = Color::Rgb(33, 24, 40);
constexpr Color kDuneLight = Color::Rgb(226, 186, 116);
constexpr Color kDuneDark = Color::Rgb(190, 142, 80);
// An alpha of 170 out of 255 darkens a locked map but lets its picture show through.
constexpr Color kLockShade = Color::Rgb(30, 20, 12, 170);
constexpr Color kGold = Color::Rgb(236, 190, 70);

// Dereferences the lookup without a check, so pass only objects that have a RectTransform, such as
// those the kit builds.
RectTransform& RectOf(GameObject& o) {
    return *o.GetComponent<RectTransform>();
}

// Adds one more listener and hands the button back. The handlers passed in from this scene mostly
// capture the menu by reference, so the MainMenu component must live as long as its buttons can be
// pressed.
Button& Listen(Button& b, std::function<void()> call) {
    b.onClick.AddListener(std::move(call));
    return b;
}

// A strip of dunes along the bottom of a page content, so the pages read as one landscape.
void Landscape(GameObject& content, float width) {
    kit::Cover(content, "Sky", kDuneLight);
    // Dunes are 700 wide but stand 640 apart, so neighbours overlap by 60 units and leave no gap.
    // The last one may stick out past the content's width, where the viewport's mask cuts it off.
    for (float x = 0; x < width; x += 640) {
        kit::Picture(content, "Dune", {"maps/dune"}, {0, 0}, {700, 260}, {x, 0});
        // Every third dune, beginning with the second, gets a palm: dunes 1, 4 and 7 stand at x
        // 640, 2560 and 4480, which puts their palms at 940, 2860 and 4780.
        if (static_cast<int>(x / 640) % 3 == 1)
            kit::Picture(content, "Palm", {"maps/palm_cluster"}, {0, 0}, {200, 220}, {x + 300, 20});
    }
}

// The map's own picture on its button, drawn from the map's data (a pyramid for a map file that
// does not load, which the map's own match reports).
void MapPicture(GameObject& frame, const std::string& map) {
    // The null argument drops the loader's error text, because a map that fails to load still gets
    // a button, with the pyramid below as its picture.
    if (auto file = LoadMapFile(map, nullptr)) {
        GameObject& picture = kit::Group(frame, "Picture", {0.5f, 0.5f}, {250, 160});
        auto& thumbnail = picture.AddComponent<MapThumbnail>();
        thumbnail.Configure(*file);
        // Keeps the thumbnail out of the press tests, so the frame that carries the button is what
        // gets hit.
        thumbnail.raycastTarget = false;
        return;
    }
    kit::Picture(frame, "Picture", {"maps/pyramid"}, {0.5f, 0.5f}, {200, 150});
}

// One map button with its name, a lock and the campaign path mark.
void MapButton(MainMenu& menu, GameObject& content, const MapButtonName& m, Vector2 at) {
    // The holder is 300x250: the 190 high frame hangs from its top and the 50 high name stands at
    // its bottom, which leaves 10 units between them. MapPage relies on this size when it aims the
    // trail at the middle of a button.
    GameObject& holder = kit::Group(content, std::string(m.map) + "Map", {0, 0}, {300, 250}, at);
    GameObject& frame =
        kit::Panel(holder, m.field, {0.5f, 1}, {280, 190}, {0, 0}, Sprite{"menu/map_frame"});
    Button& b = frame.AddComponent<Button>();
    b.transition = Selectable::Transition::ColorTint;
    MapPicture(frame, m.map);
    Text& name = kit::Label(holder, "Name", m.map, 34, {0.5f, 0}, {300, 50}, {0, 0},
                            TextAlign::MiddleCenter, kit::kInk, true);
    // Without wrapping and with automatic sizing, a long map name stays on one line and shrinks to
    // the label's width.
    name.wrap = false;
    name.autoSize = true;
    // The handler captures its own copy of the name, which also serves as the key for the button
    // and its lock, so names in the table must differ or a later map replaces an earlier one.
    const std::string map = m.map;
    Listen(b, [&menu, map] { menu.StartGame(map); });
    menu.mapButtons[map] = &b;
    // Cheops is the open starting map and gets no lock object, so mapLocks has no entry for it.
    // Code that looks up a lock by map name has to allow for that.
    if (map != "Cheops") {
        GameObject& lock = kit::Cover(frame, "Lock", kLockShade);
        kit::Picture(lock, "LockIcon", Sprite{"menu/lock"}, {0.5f, 0.5f}, {110, 110});
        menu.mapLocks[map] = &lock;
    }
}

// Shared by the map pages, which scroll with it, and the game-mode prompt, which turns its pages
// with it. The caller attaches the action.
Button& Arrow(GameObject& parent, std::string name, bool right, Vector2 anchor, Vector2 at) {
    return kit::IconButton(parent, std::move(name),
                           right ? Sprite{"menu/page_arrow_right"} : Sprite{"menu/page_arrow_left"},
                           anchor, {120, 120}, at);
}

// A map page: a viewport that scrolls its wide content by drag and wheel, the map buttons, the
// arrows and the back button.
GameObject& MapPage(MainMenu& menu, GameObject& canvas, const std::string& name, int page,
                    float rightLimit, Ref<RectTransform>& contentField, Ref<Button>& back) {
    GameObject& root = kit::Group(canvas, name, {0.5f, 0.5f}, {1920, 1080});
    GameObject& view = kit::Group(root, "Viewport", {0.5f, 0.5f}, {1920, 1080});
    view.AddComponent<RectMask2D>();
    // Turns the distance between the two scroll limits into canvas units. The content is one
    // screen wider than that, so its travel equals the span: a span of 1000 gives a width of 2920,
    // and 2920 - 1920 leaves 1000 to scroll. The right limit must lie below the left one, or the
    // content would be no wider than the screen.
    const float span = (kMapPageLeftLimit - rightLimit) * kMapPagePixelsPerUnit;
    const float width = 1920 + span;
    GameObject& content =
        kit::Group(view, page == 1 ? "MapSelection1Content" : "MapSelection2Content", {0, 0.5f},
                   {width, 1080});
    RectTransform& crt = RectOf(content);
    // With the pivot on the left edge, the content's position is that of its left end, and
    // position 0 shows the start of the road.
    crt.pivot = {0, 0.5f};
    // The same RectTransform is shared by the menu's field, the ScrollRect and the two arrows, so
    // all of them move one object.
    contentField = &crt;
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &crt;
    scroll.horizontal = true;
    scroll.vertical = false;
    scroll.scrollSensitivity = 400;
    Landscape(content, width);

    // The buttons of this page are counted first, because the spacing depends on their number. The
    // index used later counts only this page's buttons, not the rows of the whole table.
    int index = 0, count = 0;
    for (const MapButtonName& m : MapButtonNames())
        if (m.page == page) ++count;
    // Page 1 keeps its right end for the pyramid that leads to page 2.
    const float road = width - (page == 1 ? 900.0f : 600.0f);
    // Divides the road by the gaps between buttons, and by 1 when there is a single button or
    // none. On a first page 5000 wide the road is 4100; five buttons get a step of 1025, so the
    // last one starts at x 4250 and leaves 750 units to the right end.
    const float step = road / static_cast<float>(count > 1 ? count - 1 : 1);
    // The road winds up and down across the page, marked by a trail of stones.
    auto spot = [&](int i) {
        // Even buttons sit low and odd ones high, with a shift of 0, 40 or 80 on top. The heights
        // run 200, 560, 280, 520, 240, 600 and then repeat, so the highest button ends at 850,
        // inside the 1080 high page.
        return Vector2{150 + static_cast<float>(i) * step,
                       (i % 2 == 0 ? 200.0f : 520.0f) + static_cast<float>(i % 3) * 40.0f};
    };
    // Runs over pairs of neighbours, so a page with one button or none gets no trail. The stones
    // are built before the buttons and therefore lie beneath them.
    for (int i = 0; i + 1 < count; ++i) {
        // Adding half of the 300x250 holder moves each end from the button's lower left corner to
        // its middle.
        const Vector2 a = spot(i) + Vector2{150, 125}, b = spot(i + 1) + Vector2{150, 125};
        constexpr int kStones = 7;
        // Starts at 1 and stops before 7, so six stones stand at 1/7 to 6/7 of the way and none
        // lands on a button's middle.
        for (int k = 1; k < kStones; ++k) {
            const float t = static_cast<float>(k) / kStones;
            // Half of the 18 unit stone is taken off, which centres it on its point of the line.
            GameObject& stone = kit::Panel(content, "Trail", {0, 0}, {18, 18},
                                           a + (b - a) * t - Vector2{9, 9}, {}, kit::kBronze);
            stone.GetComponent<Image>()->raycastTarget = false;
        }
    }
    for (const MapButtonName& m : MapButtonNames()) {
        if (m.page != page) continue;
        // Buttons use the same spot function in the same order as the trail, so the stones lead
        // from each map to the next one in the table.
        MapButton(menu, content, m, spot(index));
        ++index;
    }
    // The pyramid and its pointer belong to page 1, the falling mummy to the other page. The menu
    // has one field for each, so building a page twice would leave the field pointing at the later
    // object.
    if (page == 1) {
        Button& pyramid = kit::IconButton(content, "PyramidButton", {"maps/pyramid"}, {1, 0},
                                          {300, 260}, {-60, 330});
        menu.pyramidButton = &pyramid;
        Listen(pyramid, [&menu] { menu.ActivateSecondMapSelection(); });
        Image& pointer = kit::Picture(content, "PyramidPointer", Sprite{"menu/pyramid_pointer"},
                                      {1, 0}, {120, 120}, {-400, 360});
        menu.pyramidPointer = &pointer.gameObject();
        pointer.gameObject().SetActive(false);
    } else {
        Image& mummy = kit::Picture(content, "FallingMummy", Sprite{"menu/mummy_falling"},
                                    {0.5f, 1}, {140, 180}, {0, 0});
        menu.fallingMummy = &mummy.gameObject();
        mummy.gameObject().SetActive(false);
    }

    // The arrows hang on the root and not on the scrolling content, so they keep their place at
    // the screen's edges while the map moves beneath them.
    for (bool right : {false, true}) {
        Button& a = Arrow(root, right ? "ScrollRight" : "ScrollLeft", right,
                          {right ? 1.0f : 0.0f, 0.5f}, {right ? -70.0f : 70.0f, 0});
        auto& mover = a.gameObject().AddComponent<InfoScrollButtons>();
        mover.content = &crt;
        mover.directionRight = right;
    }
    // No action is attached here, since the two pages close through different methods. The button
    // goes into the caller's field through the reference, and BuildMainMenu adds the listener once
    // this function has returned.
    Button& b = kit::TextButton(root, page == 1 ? "BackButton" : "BackButton2", "Back", {0, 1},
                                {240, 90}, {140, -70}, 36);
    back = &b;
    kit::Label(root, "PageTitle", page == 1 ? "Choose a map" : "Beyond the pyramid", 56, {0.5f, 1},
               {1000, 90}, {0, -60}, TextAlign::MiddleCenter, kit::kInk, true);
    root.SetActive(false);
    return root;
}

// The game-mode prompt over the map pages.
void Prompt(MainMenu& menu, GameObject& canvas) {
    // Built before the prompt so that it lies behind it and catches presses beside the panel; such
    // a press closes the prompt just as the cancel button does. Backdrop and prompt are separate
    // children of the canvas, so each has to be shown and hidden on its own.
    Button& backdrop = kit::Backdrop(canvas, "MapSelectionBackBackground");
    menu.mapSelectionBackBackground = &backdrop;
    Listen(backdrop, [&menu] { menu.CloseSaveAndDifficultyPrompts(); });
    backdrop.gameObject().SetActive(false);

    GameObject& prompt = kit::Panel(canvas, "GameModePrompt", {0.5f, 0.5f}, {1200, 820}, {0, 0});
    menu.gameModePrompt = &prompt;
    menu.difficultyMapNameText = &kit::Label(prompt, "MapName", "", 60, {0.5f, 1}, {900, 90},
                                             {0, -50}, TextAlign::MiddleCenter, kit::kInk, true);
    menu.gameModeTitle = &kit::Label(prompt, "ModeTitle", "Campaign", 44, {0.5f, 1}, {600, 70},
                                     {0, -140}, TextAlign::MiddleCenter, kit::kBronze, true);
    menu.previousGameModePage =
        &Arrow(prompt, "PreviousGameModePage", false, {0.5f, 1}, {-380, -140});
    menu.nextGameModePage = &Arrow(prompt, "NextGameModePage", true, {0.5f, 1}, {380, -140});
    Listen(*menu.previousGameModePage, [&menu] { menu.PreviousGameModePage(); });
    Listen(*menu.nextGameModePage, [&menu] { menu.NextGameModePage(); });
    menu.cancelButton =
        &kit::IconButton(prompt, "CancelButton", {"ui/icon_close"}, {1, 1}, {90, 90}, {-50, -50});
    Listen(*menu.cancelButton, [&menu] { menu.CloseSaveAndDifficultyPrompts(); });

    // Page 0: the campaign.
    GameObject& campaign = kit::Group(prompt, "CampaignPage", {0.5f, 0}, {1100, 600}, {0, 20});
    // The slot numbers are the order in which the pages turn: campaign 0, survival 1, challenges
    // 2, sandbox 3. The slots are assigned and not appended, so the container must already have
    // room for four. The campaign page is the one left active; the other three are switched off at
    // the end of their blocks.
    menu.gameModePages[0] = &campaign;
    // Parent of the difficulty choice and the save prompt, which fill the same 1100x600 area and
    // would overlap if both were shown. The restart question hangs on the campaign page instead,
    // so hiding this group does not hide it.
    GameObject& back = kit::Group(campaign, "SavePromptBack", {0.5f, 0.5f}, {1100, 600});
    menu.savePromptBack = &back;
    GameObject& diff = kit::Group(back, "DifficultyPrompt", {0.5f, 0.5f}, {1100, 600});
    menu.difficultyPrompt = &diff;
    // These four arrays run in parallel, and the sandbox page reads the first two again, so a
    // change of order must be made in all of them and in sandboxFields. Index 0 gives the label
    // Easy, the argument easy and x -340; index 1 stands at 0 and index 2 at 340.
    const char* labels[] = {"Easy", "Medium", "Hard"};
    const char* kinds[] = {"easy", "medium", "hard"};
    Ref<Button>* fields[] = {&menu.easyButton, &menu.mediumButton, &menu.hardButton};
    Ref<GameObject>* heads[] = {&menu.easyHeads, &menu.mediumHeads, &menu.hardHeads};
    for (int i = 0; i < 3; ++i) {
        Button& b = kit::TextButton(diff, std::string(labels[i]) + "Button", labels[i],
                                    {0.5f, 0.5f}, {300, 100}, {(i - 1) * 340.0f, 60}, 40);
        *fields[i] = &b;
        const std::string kind = kinds[i];
        Listen(b, [&menu, kind] { menu.ChooseDifficulty(kind); });
        Image& h = kit::Picture(diff, std::string(labels[i]) + "Heads", Sprite{"menu/head"},
                                {0.5f, 0.5f}, {90, 90}, {(i - 1) * 340.0f, 170});
        *heads[i] = &h.gameObject();
        h.gameObject().SetActive(false);
    }
    menu.personalHighScoreText =
        &kit::Label(diff, "PersonalHighScore", "", 36, {0.5f, 0.5f}, {1000, 60}, {0, -100});
    GameObject& save = kit::Group(back, "SavePrompt", {0.5f, 0.5f}, {1100, 600});
    menu.savePrompt = &save;
    menu.saveMapNameText = &kit::Label(save, "SaveMapName", "", 40, {0.5f, 0.5f}, {1000, 60},
                                       {0, 190}, TextAlign::MiddleCenter, kit::kBronze, true);
    menu.saveProgressText =
        &kit::Label(save, "SaveProgress", "", 40, {0.5f, 0.5f}, {1000, 60}, {0, 120});
    menu.continueButton = &kit::TextButton(save, "ContinueButton", "Continue", {0.5f, 0.5f},
                                           {420, 110}, {-240, -20}, 42);
    menu.newSaveButton = &kit::TextButton(save, "NewSaveButton", "New game", {0.5f, 0.5f},
                                          {420, 110}, {240, -20}, 42);
    Listen(*menu.continueButton, [&menu] { menu.ContinueSavedMatch(); });
    // New game leads to the restart step and not straight to NewSave, which hangs on the Yes
    // button of the panel below, so the player is asked before the saved match is given up.
    Listen(*menu.newSaveButton, [&menu] { menu.RestartLevelPrompt(); });
    GameObject& restart =
        kit::Panel(campaign, "RestartMapPrompt", {0.5f, 0.5f}, {1000, 460}, {0, -40});
    menu.restartMapPrompt = &restart;
    kit::Label(restart, "Question", "Start a new game on this map? The saved match will be lost.",
               40, {0.5f, 0.5f}, {960, 160}, {0, 120});
    menu.restartMapYes = &kit::TextButton(restart, "RestartMapYes", "Yes", {0.5f, 0.5f}, {300, 100},
                                          {-200, -80}, 40);
    menu.restartMapNo =
        &kit::TextButton(restart, "RestartMapNo", "No", {0.5f, 0.5f}, {300, 100}, {200, -80}, 40);
    Listen(*menu.restartMapYes, [&menu] { menu.NewSave(); });
    Listen(*menu.restartMapNo, [&menu] { menu.CancelRestartMapFromRestartPrompt(); });
    restart.SetActive(false);

    // Page 1: survival.
    GameObject& survival = kit::Group(prompt, "SurvivalPage", {0.5f, 0}, {1100, 600}, {0, 20});
    menu.gameModePages[1] = &survival;
    kit::Label(survival, "SurvivalInfo",
               "Hold out against an endless horde for as long as you can.", 36, {0.5f, 0.5f},
               {1000, 100}, {0, 200});
    kit::Label(survival, "BestTimeLabel", "Best time", 34, {0.5f, 0.5f}, {500, 60}, {0, 110},
               TextAlign::MiddleCenter, kit::kBronze, true);
    menu.survivalHighScoreText =
        &kit::Label(survival, "SurvivalHighScore", "00:00:00", 56, {0.5f, 0.5f}, {500, 80}, {0, 50},
                    TextAlign::MiddleCenter, kit::kInk, true);
    menu.startSurvivalButton = &kit::TextButton(survival, "StartSurvivalButton", "Play survival",
                                                {0.5f, 0.5f}, {460, 110}, {0, -120}, 42);
    Listen(*menu.startSurvivalButton, [&menu] { menu.PlaySurvival(); });
    // Shares its centre with the start button at y -120, so one of the two should be visible at a
    // time. Both are left active here.
    GameObject& survivalLock =
        kit::Group(survival, "SurvivalModeLock", {0.5f, 0.5f}, {700, 140}, {0, -120});
    kit::Picture(survivalLock, "Lock", Sprite{"menu/lock"}, {0, 0.5f}, {110, 110});
    kit::Label(survivalLock, "Text", "Complete 1 map to unlock", 38, {1, 0.5f}, {560, 100});
    menu.survivalModeLock = &survivalLock;
    survival.SetActive(false);

    // Page 2: challenges.
    GameObject& challenges = kit::Group(prompt, "ChallengesPage", {0.5f, 0}, {1100, 600}, {0, 20});
    menu.gameModePages[2] = &challenges;
    // Needs challengeNames filled before this function runs; with an empty list the page simply
    // has no challenge buttons. Columns stand at x -375, -125, 125 and 375, so challenge 5 lands
    // in column 1 of the lower row at (-125, 55). The two rows have room for eight, and a ninth
    // would cover the fifth.
    for (size_t i = 0; i < menu.challengeNames.size(); ++i) {
        const float x = (static_cast<float>(i % 4) - 1.5f) * 250.0f;
        const float y = i < 4 ? 170.0f : 55.0f;
        Button& b = kit::TextButton(challenges, "Challenge" + std::to_string(i) + "Button",
                                    menu.challengeNames[i], {0.5f, 0.5f}, {236, 100}, {x, y}, 26);
        // The position in the list is the challenge's identity. Buttons, won marks and chosen
        // marks are appended once per pass, so the same number finds all three, as well as the
        // name and the description.
        const int id = static_cast<int>(i);
        Listen(b, [&menu, id] { menu.ChooseChallenge(id); });
        menu.challengeButtons.emplace_back(&b);
        Image& won = kit::Picture(b.gameObject(), "Won", Sprite{"menu/challenge_mark"}, {1, 1},
                                  {50, 50}, {10, 10});
        menu.wonChallengeIndicators.emplace_back(&won.gameObject());
        won.gameObject().SetActive(false);
        GameObject& chosen = kit::Panel(b.gameObject(), "Chosen", {0.5f, 0}, {200, 10}, {0, -12},
                                        {}, kit::kTurquoise);
        menu.chosenChallengeIndicators.emplace_back(&chosen);
        chosen.SetActive(false);
    }
    menu.challengeTitle =
        &kit::Label(challenges, "ChallengeTitle", "", 40, {0.5f, 0.5f}, {1000, 60}, {0, -30},
                    TextAlign::MiddleCenter, kit::kBronze, true);
    menu.challengeDescription = &kit::Label(challenges, "ChallengeDescription", "", 32,
                                            {0.5f, 0.5f}, {1000, 110}, {0, -110});
    menu.startChallengeButton = &kit::TextButton(challenges, "StartChallengeButton", "Start",
                                                 {0.5f, 0.5f}, {360, 100}, {0, -225}, 40);
    Listen(*menu.startChallengeButton, [&menu] { menu.StartChallenge(); });
    // Stands where the start button stands, at y -225, to be shown in its place while challenges
    // are locked.
    menu.challengeLockText =
        &kit::Label(challenges, "ChallengeLockText", "", 36, {0.5f, 0.5f}, {1000, 80}, {0, -225},
                    TextAlign::MiddleCenter, kit::kBronze, true);
    challenges.SetActive(false);

    // Page 3: sandbox.
    GameObject& sandbox = kit::Group(prompt, "SandboxPage", {0.5f, 0}, {1100, 600}, {0, 20});
    menu.gameModePages[3] = &sandbox;
    kit::Label(sandbox, "SandboxInfo",
               "A million in gold, any round on demand and enemies at will.", 36, {0.5f, 0.5f},
               {1000, 100}, {0, 200});
    // Groups the three buttons so that one switch hides them together; the lock notice below takes
    // the same centre at y 20.
    GameObject& sandboxButtons =
        kit::Group(sandbox, "SandboxButtons", {0.5f, 0.5f}, {1100, 200}, {0, 20});
    menu.sandboxButtons = &sandboxButtons;
    Ref<Button>* sandboxFields[] = {&menu.easySandboxButton, &menu.mediumSandboxButton,
                                    &menu.hardSandboxButton};
    for (int i = 0; i < 3; ++i) {
        Button& b = kit::TextButton(sandboxButtons, std::string(labels[i]) + "SandboxButton",
                                    labels[i], {0.5f, 0.5f}, {300, 100}, {(i - 1) * 340.0f, 0}, 40);
        *sandboxFields[i] = &b;
        const std::string kind = kinds[i];
        // Calls the same method with the same word as the campaign buttons. The argument does not
        // tell the modes apart, so that has to come from the menu's own state.
        Listen(b, [&menu, kind] { menu.ChooseDifficulty(kind); });
    }
    menu.personalHighScoreText2 =
        &kit::Label(sandbox, "PersonalHighScore2", "", 32, {0.5f, 0.5f}, {1000, 60}, {0, -160});
    GameObject& sandboxLock =
        kit::Group(sandbox, "SandboxModeLock", {0.5f, 0.5f}, {700, 140}, {0, 20});
    kit::Picture(sandboxLock, "Lock", Sprite{"menu/lock"}, {0, 0.5f}, {110, 110});
    kit::Label(sandboxLock, "Text", "Complete 1 map to unlock", 38, {1, 0.5f}, {560, 100});
    menu.sandboxModeLock = &sandboxLock;
    sandbox.SetActive(false);

    prompt.SetActive(false);
}

// Builds the scene in an order that matters. The MainMenu component comes before everything that
// fills its fields, and the challenge texts are loaded before the prompt that makes buttons from
// them. Objects built later on the canvas lie above earlier ones, so the prompt, journal and
// options come after the map pages. Click sounds are added last, when the canvas has its buttons.
void BuildMainMenu(Scene& scene) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<Camera>();
    cam.AddComponent<CameraAdjuster>();
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    BuildLoadingScreen(scene);
    GameObject& music = scene.CreateObject("Music");
    auto& source = music.AddComponent<AudioSource>();
    source.clip = GameSound("music_menu");
    source.loop = true;
    source.volume = 0.2f;

    // Order 0 puts the menu below the loading screen's canvas, which uses 100.
    GameObject& canvas = kit::CanvasRoot(scene, "Menu", 0);
    GameObject& holder = scene.CreateObject("MainMenu");
    MainMenu& menu = holder.AddComponent<MainMenu>();
    // The sound players: the music, the mummies' voice and the menu's effects and clicks.
    menu.musicController = &source;
    scene.CreateObject("kareSound").AddComponent<AudioSource>();
    menu.soundEffectPlayer = &scene.CreateObject("SoundEffectPlayer").AddComponent<AudioSource>();
    menu.soundEffects = {GameSound("menu_effect1"), GameSound("menu_effect2"),
                         GameSound("menu_effect3")};
    menu.pageSounds = {GameSound("page1"), GameSound("page2"), GameSound("page3")};
    menu.damageSound = GameSound("mummy_bullied");
    menu.mainMenuSoundtrack = GameSound("music_menu");
    menu.introSoundTrack = GameSound("music_intro");
    menu.outroSoundTrack = GameSound("music_outro");
    std::string error;
    // Names and descriptions are pushed in pairs, so one index serves both lists. If the texts
    // cannot be loaded, both stay empty and the rest of the menu is still built.
    if (auto texts = LoadChallengeTexts(&error)) {
        for (const ChallengeText& t : *texts) {
            menu.challengeNames.push_back(t.name);
            menu.challengeDescriptions.push_back(t.description);
        }
    }

    // The title screen.
    GameObject& title = kit::Group(canvas, "TitleScreen", {0.5f, 0.5f}, {1920, 1080});
    menu.titleScreen = &title;
    kit::Cover(title, "Sky", kNight);
    kit::Picture(title, "Background", Sprite{"menu/background"}, {0.5f, 0.5f}, {1920, 1080},
                 {0, 0});
    kit::Picture(title, "DuneLeft", {"maps/dune"}, {0, 0}, {900, 300}, {-100, 0});
    kit::Picture(title, "DuneRight", {"maps/dune"}, {1, 0}, {900, 300}, {100, 0});
    GameObject& logo = kit::Group(title, "Logo", {0.5f, 1}, {1400, 300}, {0, -60});
    kit::Picture(logo, "Picture", {"menu/title"}, {0.5f, 0.5f}, {1400, 300});
    menu.logo = &logo;
    // Has the size and place of the picture logo, so it can stand in for it; it begins hidden to
    // keep the two from overlapping.
    GameObject& staticLogo = kit::Group(title, "StaticLogo", {0.5f, 1}, {1400, 300}, {0, -60});
    kit::Label(staticLogo, "Text", "Dunewatch", 190, {0.5f, 0.5f}, {1400, 260}, {0, 0},
               TextAlign::MiddleCenter, kGold, true);
    staticLogo.SetActive(false);
    menu.staticLogo = &staticLogo;
    menu.startButton =
        &kit::TextButton(title, "StartButton", "Play", {0.5f, 0.5f}, {460, 110}, {0, -20}, 48);
    menu.optionsButton = &kit::TextButton(title, "OptionsButton", "Options", {0.5f, 0.5f},
                                          {460, 100}, {0, -150}, 40);
    menu.journalButton = &kit::TextButton(title, "JournalButton", "Journal", {0.5f, 0.5f},
                                          {460, 100}, {0, -270}, 40);
    menu.exitButton =
        &kit::TextButton(title, "ExitButton", "Quit", {0.5f, 0.5f}, {460, 100}, {0, -390}, 40);
    // Each main button pops in on its trigger, a little after the one above it.
    const std::pair<Button*, const char*> popping[] = {{menu.startButton.Get(), "startButton"},
                                                       {menu.optionsButton.Get(), "optionsButton"},
                                                       {menu.journalButton.Get(), "journalButton"},
                                                       {menu.exitButton.Get(), "quitButton"}};
    float delay = 0;
    // The delay grows by 0.08 for each button: 0, 0.08, 0.16 and 0.24 seconds, so the four clips
    // last 0.35, 0.43, 0.51 and 0.59. All can be triggered at the same moment and still appear one
    // after another.
    for (const auto& [button, trigger] : popping) {
        auto& animator = button->gameObject().AddComponent<Animator>();
        animator.AddClip({"Idle", 1, false, {}, {}, {}, {}});
        AnimationClip pop{trigger, delay + 0.35f, false, {}, {}, {}, {}};
        // Holds the scale at 0 through the delay, swells to 1.08 and settles at 1. For the second
        // button the keys fall at 0, 0.08, 0.33 and 0.43 seconds. Both axes get the same keys, so
        // the button keeps its proportions.
        const std::vector<Keyframe> scale = {
            {0, 0}, {delay, 0}, {delay + 0.25f, 1.08f}, {delay + 0.35f, 1}};
        pop.Track(AnimatedProperty::ScaleX, scale);
        pop.Track(AnimatedProperty::ScaleY, scale);
        animator.AddClip(std::move(pop));
        // The same string names the clip and the trigger that starts it. The code that sets the
        // triggers must use these exact words, and the last one is quitButton although the field
        // is exitButton.
        animator.AddTransition({"", trigger, trigger, {}, false});
        delay += 0.08f;
    }
    Listen(*menu.startButton, [&menu] { menu.OpenMapSelection(); });
    Listen(*menu.optionsButton, [&menu] {
        menu.OpenOptions();
        menu.PlayRandomPageSound();
    });
    Listen(*menu.journalButton, [&menu] { menu.OpenJournal(); });
    Listen(*menu.exitButton, [] { Application::Quit(); });
    // Places the two mummies as mirror images, 260 units in from the left and right edges.
    for (int i = 0; i < 2; ++i) {
        Button& kare = kit::IconButton(title, i == 0 ? "KareButton" : "KareButton2",
                                       Sprite{i == 0 ? "menu/mummy1" : "menu/mummy2"},
                                       {i == 0 ? 0.0f : 1.0f, 0}, {220, 300},
                                       {i == 0 ? 260.0f : -260.0f, 200});
        (i == 0 ? menu.kareButton : menu.kareButton2) = &kare;
        // Reads damageSound from the menu at each press, so a clip assigned later is the one that
        // plays.
        Listen(kare, [&menu] { menu.PlaySound(menu.damageSound); });
    }
    menu.outroButton =
        &kit::TextButton(title, "OutroButton", "Ending", {1, 0}, {260, 90}, {-160, 140}, 34);
    Listen(*menu.outroButton, [&menu] { menu.InitiateOutro(); });
    menu.outroButton->gameObject().SetActive(false);
    menu.privacyButton =
        &kit::TextButton(title, "PrivacyButton", "Privacy", {0, 0}, {200, 64}, {120, 44}, 26);
    Listen(*menu.privacyButton, [] { PrivacyPolicy::OpenPrivacyPolicyToBrowser(); });
    // These buttons exist only when running in the editor. Elsewhere their fields are not assigned
    // here, so code that uses them must check first.
    if (Application::IsEditor()) {
        menu.resetFirstStartup = &kit::TextButton(title, "ResetFirstStartup", "Reset first start",
                                                  {0, 1}, {360, 80}, {200, -60}, 28);
        Listen(*menu.resetFirstStartup, [] { StoredSettings::DeleteKey("firstStartup"); });
        menu.resetMapProgress = &kit::TextButton(title, "ResetMapProgress", "Reset map progress",
                                                 {0, 1}, {360, 80}, {200, -160}, 28);
        Listen(*menu.resetMapProgress, [] { Log("hi"); });
        menu.enableAllMapLocksButton = &kit::TextButton(title, "EnableAllMapLocks", "Lock the maps",
                                                        {0, 1}, {360, 80}, {200, -260}, 28);
        Listen(*menu.enableAllMapLocksButton, [&menu] { menu.EnableAllMapLocks(); });
    }
    // Hangs on the canvas and not on the title screen, so hiding the title does not hide it.
    menu.versionText = &kit::Label(canvas, "VersionText", "", 28, {1, 0}, {300, 50}, {-170, 30},
                                   TextAlign::MiddleRight, kit::kParchment);

    // The two map pages.
    GameObject& page1 = MapPage(menu, canvas, "MapSelection", 1, kMapPage1RightLimit,
                                menu.mapSelectionContent, menu.backButton);
    menu.mapSelection = &page1;
    GameObject& page2 = MapPage(menu, canvas, "MapSelection2", 2, kMapPage2RightLimit,
                                menu.mapSelection2Content, menu.backButton2);
    menu.mapSelection2 = &page2;
    // The back buttons are switched off separately from their pages, so showing a page is not
    // enough: its button must be switched on too. The fields can be used here because MapPage has
    // just filled them.
    menu.backButton->gameObject().SetActive(false);
    menu.backButton2->gameObject().SetActive(false);
    Listen(*menu.backButton, [&menu] { menu.CloseMapSelection(); });
    Listen(*menu.backButton2, [&menu] { menu.CloseSecondMapSelection(); });

    // The information scroll of page 1.
    GameObject& info = kit::Panel(page1, "InfoScroll", {0.5f, 0}, {760, 170}, {0, 30});
    menu.infoScroll = &info;
    Text& locked = kit::Label(info, "LockedText", "Win the first journey to open the lands beyond.",
                              30, {0.5f, 0.5f}, {700, 150});
    Text& unlocked = kit::Label(info, "UnlockedText",
                                "New lands are open: Giza, Covertion and "
                                "Rustic Reach await!",
                                30, {0.5f, 0.5f}, {700, 150});
    // Both texts fill the same place and are left active, so one must be hidden before the scroll
    // is shown.
    menu.lockedInfoScrollText = &locked.gameObject();
    menu.unlockedInfoScrollText = &unlocked.gameObject();
    info.SetActive(false);
    // A fully transparent cover over the map pages that catches presses while it is active. The
    // prompt and the journal are built after it and lie above it.
    GameObject& blocker = kit::Cover(canvas, "DlcCameraAnimBackgroundBlocker", Color{0, 0, 0, 0});
    menu.dlcCameraAnimBackroundBlocker = &blocker;
    blocker.SetActive(false);
    menu.dlcCameraAnimDisabledObjects = {&menu.backButton->gameObject()};

    // Must follow the loading of the challenge texts, and comes after both map pages so that it
    // can open over either.
    Prompt(menu, canvas);

    // The journal, with the statistics page; the options.
    Journal& journalBook = BuildMenuJournal(canvas);
    // The builder returns the journal component, whose own fields name the book and its backdrop.
    // The menu keeps those two objects for opening and closing.
    menu.journal = journalBook.journal;
    menu.journalBackBackground = journalBook.journalBackBackground;
    // The page is dereferenced without a check, so the journal must already contain its statistics
    // page when the menu's statistics are put into it.
    BuildStatisticsPage(menu, *StatisticsPage(journalBook));
    Listen(*menu.journalBackBackground, [&menu] { menu.CloseJournal(); });
    BuildOptionsPage(menu, canvas);
    BuildStoryScenes(menu, scene);
    BuildTutorialHints(menu, canvas);

    // Every button clicks, except the backdrops that only catch stray presses around a panel and
    // the mummies, which have a voice of their own.
    for (Button* b : canvas.GetComponentsInChildren<Button>(true)) {
        // A transition of None doubles as the mark of a silent button, so giving an ordinary
        // button that transition would also take away its click.
        if (b == menu.kareButton.Get() || b == menu.kareButton2.Get() ||
            b->transition == Selectable::Transition::None)
            continue;
        auto& click = b->gameObject().AddComponent<ButtonClick>();
        // All clicks share the menu's effect player, so they follow whatever volume is set on that
        // one source.
        click.soundPlayer = menu.soundEffectPlayer;
        click.sounds = ButtonClickSounds();
    }
    (void)kDuneDark;
}

}  // namespace

// Hands over the builder under the scene's name without running it, so this must be called before
// the scene MainMenu is first loaded.
void RegisterMainMenu() {
    Engine::RegisterScene("MainMenu", BuildMainMenu);
}

}  // namespace dw
