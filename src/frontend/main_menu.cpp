/*
 * Drives the menu scene: Start loads progress and statistics, opens the locks they have earned and
 * chooses between the intro, the title and the map selection as it was left before a match.
 * Choosing a map goes through StartGame, which fills and opens the prompt; the handlers for
 * difficulty, survival, challenge and continue then set what the match needs and end in
 * StartSelectedScene. Whether a map page, the options or the journal is open is read from which
 * objects are shown, so GoBack, MovePage and the script state follow the scene itself. Settings
 * carry the scroll positions over a match, and the progress handler carries the chosen mode.
 */
#include "frontend/main_menu.h"

#include <algorithm>
#include <cmath>

#include "content/challenge_table.h"
#include "data/attribute_manager.h"
#include "frontend/loading_screen.h"
#include "frontend/map_unlocks.h"
#include "persistence/progress_handler.h"
#include "persistence/record_checks.h"
#include "persistence/save_load.h"
#include "persistence/setting_keys.h"
#include "platform/application.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/animator.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"

namespace dw {

namespace {

// Where the later maps' camera animation leaves page 1: the new maps in view.
constexpr float kDlcCameraAnimSeconds = 4.5f;
constexpr float kOutroSleepRestore1 = 65.0f, kOutroSleepRestore2 = 70.0f;
constexpr float kIntroSleepRestore = 70.0f;
constexpr int kFallingMummyOdds = 128;
constexpr const char* kGameModeTitles[] = {"Campaign", "Survival", "Challenges", "Sandbox"};
constexpr float kFallingMummySpeed = 600;   // interface units per second
constexpr float kFallingMummyFloor = -760;  // below the top of the page

// The page is told by its object's name; content with another name gets the limit of page 1, but
// Limited keeps that limit from being applied to it.
float RightLimitOf(const RectTransform& content) {
    return content.gameObject().name() == "MapSelection2Content" ? kMapPage2RightLimit
                                                                 : kMapPage1RightLimit;
}

// Only the two map pages stop at limits, and other content scrolls on without end. The match is by
// object name, so a renamed page would lose its limits.
bool Limited(const RectTransform& content) {
    const std::string& n = content.gameObject().name();
    return n == "MapSelection1Content" || n == "MapSelection2Content";
}

void ShowRef(const Ref<GameObject>& o, bool shown) {
    SetShown(o, shown);
}

template <class T>
void ShowComponent(const Ref<T>& c, bool shown) {
    // The test is on the object's own active flag, so SetActive is called only when that flag has
    // to change.
    if (T* p = c.Get()) {
        if (p->gameObject().activeSelf() != shown) p->gameObject().SetActive(shown);
    }
}

void SetText(const Ref<Text>& t, std::string text) {
    if (Text* p = t.Get()) p->text = std::move(text);
}

// Puts a track on the music player and plays it; false when either is missing.
bool PlayMusicTrack(const Ref<AudioSource>& player, const std::shared_ptr<const AudioClip>& clip) {
    AudioSource* source = player.Get();
    if (!source || !clip) return false;
    source->clip = clip;
    source->Play();
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Page positions

float MapPageWorldX(const RectTransform& content) {
    // An anchored x of 0 gives kMapPageLeftLimit, and scrolling right moves the content left,
    // which lowers the value. The left limit is therefore the larger number, which is why "x >
    // rightLimit" means that there is still room on the right.
    return kMapPageLeftLimit + content.anchoredPosition.x / kMapPagePixelsPerUnit;
}

// Exact inverse of MapPageWorldX, so callers can read a position, change it in world units and
// write it back without handling the pixel scale.
void SetMapPageWorldX(RectTransform& content, float worldX) {
    content.anchoredPosition.x = (worldX - kMapPageLeftLimit) * kMapPagePixelsPerUnit;
}

// The pointer events only flip held_; the movement happens in Update, so the content keeps
// scrolling for as long as the button is down.
void InfoScrollButtons::Start() {
    if (Button* b = gameObject().GetComponent<Button>()) {
        b->onPointerDown.AddListener([this] { held_ = true; });
        b->onPointerUp.AddListener([this] { held_ = false; });
    }
}

void InfoScrollButtons::Update() {
    if (!held_) return;
    // Unscaled time keeps the scrolling at the same speed whatever the game's time scale is.
    if (directionRight) {
        MoveRight(Time::unscaledDeltaTime());
    } else {
        MoveLeft(Time::unscaledDeltaTime());
    }
}

void InfoScrollButtons::MoveRight(float seconds) {
    RectTransform* c = content.Get();
    if (!c) return;
    // The test comes before the step, so a page already past its right limit stays where it is and
    // can still be moved left. MoveLeft does the same at the other end.
    if (Limited(*c) && MapPageWorldX(*c) < RightLimitOf(*c)) return;
    SetMapPageWorldX(*c, MapPageWorldX(*c) - speed * seconds);
}

void InfoScrollButtons::MoveLeft(float seconds) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (Limited(*c) && MapPageWorldX(*c) > kMapPageLeftLimit) return;
    SetMapPageWorldX(*c, MapPageWorldX(*c) + speed * seconds);
}

// ---------------------------------------------------------------------------------------------
// Start-up

MainMenu* MainMenu::Find(Scene& scene) {
    return scene.FindObjectOfType<MainMenu>();
}

// The order of the steps matters. HandleWonMapData needs the map list and ApplyGameModeLocks needs
// the statistics. Both come before the map selection is opened, because OpenMapSelection reads the
// flags for the camera glide and the pyramid pointer that HandleWonMapData sets.
void MainMenu::Start() {
    // 1-2: game speed, the handler and the loading screen, the counters.
    Time::SetTimeScale(1);
    // FindOrCreate hands back a reference, so from here on the steps of Start use the handler
    // without a null check. Members that can be called apart from Start test it first where they
    // can do without it.
    progressHandler_ = &ProgressHandler::FindOrCreate(gameObject().scene());
    if (GameObject* ls = gameObject().scene().Find("LoadingScreen"))
        loadingScreen_ = ls->GetComponent<LoadingScreen>();
    mummiesBullied = settings::kMummiesBullied.Get();
    secondsPlayed = settings::kSecondsPlayed.Get();

    // 4: the ending when a won final round asked for it, else the menu's music.
    if (GameObject* notifier = gameObject().scene().Find("OutroNotifier")) {
        Invoke(
            "InitiateOutro", [this] { InitiateOutro(); }, 1.0f);
        // The notifier is a one-time request: it is destroyed as soon as it has been read, while
        // the ending starts a second later. No menu music is started in this branch because
        // InitiateOutro puts on its own track.
        gameObject().scene().Destroy(*notifier);
    } else {
        PlayMainMenuMusic();
    }

    // 6: the version.
    SetText(versionText, "v." + Application::Version());

    // 8: the progress; a missing or unreadable maps file is a fresh game.
    std::optional<MapDataList> list = SaveLoad::LoadMapData();
    progressHandler_->SetMapData(list ? std::move(list) : MapDataList{});
    HandleWonMapData();

    // 9: the statistics.
    stats = SaveLoad::LoadStats();
    UpdateChallengesWonStat();
    StartOptionsAndStatistics();

    // 10-11: the stored start-up keys.
    loadingScreenClickReady = settings::kLoadingScreenClickReady.Get() != 0;
    firstStartup = settings::kFirstStartup.Get() != 0;
    playIntroOnStartup = settings::kPlayIntroOnStartup.Get() != 0;
    // Decided from the value read before the key is cleared on the next line. The first start
    // plays the intro whatever the stored wish says; later starts play it only when the wish is
    // on.
    const bool playIntro = firstStartup || playIntroOnStartup;
    settings::kFirstStartup.Set(0);

    // 12: a menu start chooses no survival match and no challenge.
    progressHandler_->SetSurvivalMode(false);
    progressHandler_->SetChallengeId(-1);

    // 13: the game-mode locks.
    ApplyGameModeLocks();

    // logoPlayed is kept in memory and not in the settings, so it tells a return from a match
    // apart from a fresh start of the program.
    if (AttributeManager::logoPlayed) {
        // 14: back from a match: the map selection as it was left.
        ShowRef(logo, false);
        ShowRef(introObject, false);
        ShowRef(staticLogo, true);
        if (RectTransform* c = mapSelectionContent.Get())
            c->anchoredPosition.x = settings::kMap1x.Get();
        if (RectTransform* c = mapSelection2Content.Get())
            c->anchoredPosition.x = settings::kMap2x.Get();
        if (settings::kMap2Visible.Get() != 0) ActivateSecondMapSelection();
        OpenMapSelection();
    } else {
        // 15: the first menu of this run.
        settings::kMap1x.Set(0);
        settings::kMap2x.Set(0);
        settings::kMap2Visible.Set(0);
        AttributeManager::logoPlayed = true;
        // The wish is switched off after the very first start. playIntro was worked out above and
        // is still true, so the intro runs this once.
        if (firstStartup) {
            settings::kPlayIntroOnStartup.Set(0);
            playIntroOnStartup = false;
        }
        if (playIntro && introObject) {
            // The intro sequence runs on its own and hands over to the title at its end.
            Application::SetKeepAwake(true);
            Invoke(
                "ResetSleepTimeout", [this] { ResetSleepTimeout(); }, kIntroSleepRestore);
            PlayMusicTrack(musicController, introSoundTrack);
            // The early return skips the title's animations, so the stored toggles have to be
            // applied here as well.
            ApplyStoredOptions();
            return;
        }
        ShowRef(introObject, false);
        ShowRef(logo, true);
        PlayMainMenuButtonAnimations();
        ShowRef(staticLogo, false);
    }
    // 16: the toggles and the stored mute states.
    ApplyStoredOptions();
}

void MainMenu::Update() {
    // While the glide runs, the return below keeps Escape and the arrow keys from acting. The
    // glide ends when ExitDlcCameraAnim clears the flag, not when the page reaches its limit.
    if (dlcCameraAnimPlaying) {
        // The camera glides over page 1 to show the maps just opened.
        if (RectTransform* c = mapSelectionContent.Get()) {
            // Moves right at twice the speed of the arrow keys; the max below holds the page at
            // the limit until the time is up.
            const float x = MapPageWorldX(*c) - 2 * kMapPageScrollSpeed * Time::deltaTime();
            SetMapPageWorldX(*c, std::max(x, kMapPage1RightLimit));
        }
        return;
    }
    if (Shown(fallingMummy)) {
        // The mummy tumbles from the top of page 2 to the sand and lies there.
        if (auto* rt = fallingMummy->GetComponent<RectTransform>()) {
            // From 0 down to the floor at -760 with 600 units per second takes about 1.27 seconds.
            // After that the max keeps the value at the floor, so the mummy lies still although
            // this runs every frame.
            rt->anchoredPosition.y =
                std::max(kFallingMummyFloor,
                         rt->anchoredPosition.y - kFallingMummySpeed * Time::deltaTime());
        }
    }
    if (Input::GetKeyDown(KeyCode::Escape)) GoBack();
    if (Input::GetKey(KeyCode::RightArrow)) MovePage(Time::deltaTime(), true);
    if (Input::GetKey(KeyCode::LeftArrow)) MovePage(Time::deltaTime(), false);
}

RectTransform* MainMenu::ShownContent(float& rightLimit) const {
    // Page 2 is asked for first because page 1 can be active at the same time: after a match,
    // Start activates page 2 and then calls OpenMapSelection, which shows page 1 too.
    if (Shown(mapSelection2)) {
        rightLimit = kMapPage2RightLimit;
        return mapSelection2Content.Get();
    }
    if (Shown(mapSelection)) {
        rightLimit = kMapPage1RightLimit;
        return mapSelectionContent.Get();
    }
    return nullptr;
}

void MainMenu::MovePage(float seconds, bool right) {
    // The prompts are over the page; the page stays put while one is open.
    if (Shown(gameModePrompt)) return;
    float rightLimit = 0;
    RectTransform* c = ShownContent(rightLimit);
    if (!c) return;
    const float x = MapPageWorldX(*c);
    // Right lowers the world x and left raises it. Each result is clamped to its limit, so one
    // long frame cannot carry the page beyond the edge.
    if (right && x > rightLimit)
        SetMapPageWorldX(*c, std::max(rightLimit, x - kMapPageScrollSpeed * seconds));
    if (!right && x < kMapPageLeftLimit)
        SetMapPageWorldX(*c, std::min(kMapPageLeftLimit, x + kMapPageScrollSpeed * seconds));
}

// ---------------------------------------------------------------------------------------------
// Map selection and prompts

void MainMenu::OpenMapSelection() {
    ShowRef(mapSelection, true);
    ShowComponent(backButton, true);
    ShowRef(titleScreen, false);
    // The glide needs a won Paradise or Nekhen, noted by HandleWonMapData, and it runs once, since
    // TriggerDlcCamerAnim stores that it was played.
    if (settings::kDlcCameraAnimPlayed.Get() == 0 && dlcCameraAnimAvailable) TriggerDlcCamerAnim();
    ShowComponent(mapSelectionBackBackground, false);
    UpdatePyramidPointer();
}

void MainMenu::CloseMapSelection() {
    ShowRef(infoScroll, false);
    // The flag has to be cleared together with the object, because OpenInfoScroll does nothing
    // while it is set.
    infoScrollOpen = false;
    ShowRef(mapSelection, false);
    ShowComponent(backButton, false);
    ShowRef(titleScreen, true);
}

void MainMenu::ActivateSecondMapSelection() {
    ShowRef(fallingMummy, false);
    CloseInfoScroll();
    ShowRef(mapSelection2, true);
    ShowComponent(backButton2, true);
    ShowRef(mapSelection, false);
    if (gizaCompleted) {
        ShowRef(pyramidPointer, false);
        // The value -1 retires the pointer for good: once the player has visited page 2 with Giza
        // won, UpdatePyramidPointer no longer shows it.
        settings::kPyramidPointerEnabled.Set(-1);
        // On about one visit in 128 the mummy appears. Its height is put back to 0, because Update
        // left it at the floor after an earlier fall.
        if (Random::Range(1, kFallingMummyOdds + 1) == 1) {
            ShowRef(fallingMummy, true);
            if (GameObject* m = fallingMummy.Get())
                if (auto* rt = m->GetComponent<RectTransform>()) rt->anchoredPosition.y = 0;
        }
    }
}

void MainMenu::CloseSecondMapSelection() {
    ShowRef(mapSelection2, false);
    ShowComponent(backButton2, false);
    ShowRef(mapSelection, true);
    ShowComponent(backButton, true);
    UpdatePyramidPointer();
}

// Prepares and opens the prompt for a map; nothing is loaded yet. selectedScene is what
// StartSelectedScene, NewSave and the game-mode pages work with afterwards, and it is kept when
// the prompt is closed. The scroll positions and the open page are stored here so that the menu's
// next Start can restore them after the match.
void MainMenu::StartGame(const std::string& sceneName) {
    CloseInfoScroll();
    UpdateMapSelectionIndicators(sceneName);
    selectedScene = sceneName;
    ShowComponent(mapSelectionBackBackground, true);
    // The prompt opens on the game-mode page shown last.
    SetText(gameModeTitle, kGameModeTitles[currentGameModePage]);
    ActivateDifficultyOrSavePrompt(sceneName);
    if (RectTransform* c = mapSelectionContent.Get()) settings::kMap1x.Set(c->anchoredPosition.x);
    if (RectTransform* c = mapSelection2Content.Get()) settings::kMap2x.Set(c->anchoredPosition.x);
    settings::kMap2Visible.Set(Shown(mapSelection2) ? 1 : 0);
}

// A usable saved match offers the save prompt; without one the difficulty is asked for at once.
// The two exclude each other, so each branch hides the prompt of the other.
void MainMenu::ActivateDifficultyOrSavePrompt(const std::string& sceneName) {
    if (MapSaveExists(sceneName)) {
        ShowRef(gameModePrompt, true);
        ShowRef(difficultyPrompt, false);
        ShowRef(savePrompt, true);
        ShowRef(savePromptBack, true);
    } else {
        AskForDifficulty();
    }
}

void MainMenu::AskForDifficulty() {
    ShowRef(gameModePrompt, true);
    ShowRef(savePrompt, false);
    ShowRef(savePromptBack, true);
    ShowRef(difficultyPrompt, true);
}

bool MainMenu::MapSaveExists(const std::string& mapName) {
    if (!progressHandler_) return false;
    const std::optional<MapDataList>& list = progressHandler_->GetAllMapsData();
    if (!list) return false;
    for (const auto& record : *list) {
        if (!record || !record->GetMapName() || *record->GetMapName() != mapName) continue;
        // A snapshot the match would refuse is no saved match: the player starts anew.
        if (const MapProgressData* p = record->GetMapProgressData(); p && SnapshotFault(*p).empty())
            return true;
    }
    return false;
}

void MainMenu::RestartLevelPrompt() {
    ShowRef(savePrompt, false);
    ShowRef(restartMapPrompt, true);
}

void MainMenu::NewSave() {
    CancelRestartMap();
    if (progressHandler_) progressHandler_->DeleteMapSave(selectedScene);
    // StartGame filled this text before the save was deleted and does not run again for the new
    // match, so it is emptied by hand.
    SetText(saveProgressText, "");
    AskForDifficulty();
}

void MainMenu::CancelRestartMap() {
    ShowRef(restartMapPrompt, false);
}

// The variant that returns to the save prompt. Plain CancelRestartMap also serves NewSave and
// TurnGameModePage, where the save prompt must not come back.
void MainMenu::CancelRestartMapFromRestartPrompt() {
    CancelRestartMap();
    ShowRef(savePrompt, true);
}

void MainMenu::CloseSaveAndDifficultyPrompts() {
    // The restart question is closed here because opening the prompt does not reset it. savePrompt
    // and difficultyPrompt can keep their state, since ActivateDifficultyOrSavePrompt sets both at
    // the next opening.
    ShowRef(restartMapPrompt, false);
    ShowRef(gameModePrompt, false);
    ShowRef(savePromptBack, false);
    ShowComponent(mapSelectionBackBackground, false);
}

void MainMenu::OpenInfoScroll() {
    if (infoScrollOpen) return;
    ShowRef(lockedInfoScrollText, !dlcCameraAnimAvailable);
    ShowRef(unlockedInfoScrollText, dlcCameraAnimAvailable);
    ShowRef(infoScroll, true);
    infoScrollOpen = true;
}

void MainMenu::CloseInfoScroll() {
    if (!infoScrollOpen) return;
    ShowRef(infoScroll, false);
    infoScrollOpen = false;
}

// Closes one layer of the map selection for each call, topmost first: prompt, page 2, page 1. From
// the restart question it closes the whole prompt and does not step back to the save prompt. The
// delete screen is tested before the options so that one press does not close both. These two and
// the journal stand outside the first chain, so they close even when a map page was handled in the
// same call.
void MainMenu::GoBack() {
    if (Shown(restartMapPrompt)) {
        CloseSaveAndDifficultyPrompts();
        return;
    }
    if (Shown(gameModePrompt)) {
        CloseSaveAndDifficultyPrompts();
    } else if (Shown(mapSelection2)) {
        CloseSecondMapSelection();
    } else if (Shown(mapSelection)) {
        CloseMapSelection();
    }
    if (Shown(deleteSaveScreen)) {
        CloseDeleteSaveScreen();
    } else if (Shown(optionsMenu)) {
        CloseOptions();
    }
    if (Shown(journal)) CloseJournal();
}

void MainMenu::ChooseDifficulty(const std::string& difficulty) {
    // The match gets its difficulty through this shared value, so it has to be set before the
    // scene is started.
    AttributeManager::difficulty = difficulty;
    StartSelectedScene();
}

// Leaves AttributeManager::difficulty as it is; the snapshot has a difficulty field of its own.
void MainMenu::ContinueSavedMatch() {
    StartSelectedScene();
}

void MainMenu::StartSelectedScene() {
    if (selectedScene.empty()) return;
    // StartScene ignores a request while its picture is showing, so a double press starts one
    // load. Without a loading screen in the scene the map is loaded directly, with nothing
    // covering the change.
    if (loadingScreen_) {
        loadingScreen_->StartScene(selectedScene);
    } else {
        SceneManager::LoadScene(selectedScene);
    }
}

// ---------------------------------------------------------------------------------------------
// Game modes

void MainMenu::NextGameModePage() {
    TurnGameModePage(1);
}

void MainMenu::PreviousGameModePage() {
    // Three steps forward in a ring of four are one step back, and the sum never becomes negative:
    // from page 0, (0 + 3) % 4 gives 3.
    TurnGameModePage(3);
}

// Shows the page `step` after the current one (of four, wrapping); page 3 is the sandbox's and
// page 0 the campaign's, whose prompt it opens.
void MainMenu::TurnGameModePage(int step) {
    ShowRef(gameModePages[static_cast<size_t>(currentGameModePage)], false);
    currentGameModePage = (currentGameModePage + step) % 4;
    ShowRef(gameModePages[static_cast<size_t>(currentGameModePage)], true);
    // The sandbox mode follows the page, so turning away from page 3 switches it off again, on the
    // handler too.
    sandbox = currentGameModePage == 3;
    if (progressHandler_) progressHandler_->SetSandboxMode(sandbox);
    SetText(gameModeTitle, kGameModeTitles[currentGameModePage]);
    // Page 0 needs its save or difficulty prompt worked out again for the selected map. The other
    // pages only have to drop the restart question, which would otherwise stay shown.
    if (currentGameModePage == 0) {
        ActivateDifficultyOrSavePrompt(selectedScene);
    } else {
        CancelRestartMap();
    }
}

void MainMenu::ToggleSandboxOn() {
    sandbox = true;
    if (progressHandler_) progressHandler_->SetSandboxMode(true);
}

void MainMenu::ToggleSandboxOff() {
    sandbox = false;
    if (progressHandler_) progressHandler_->SetSandboxMode(false);
}

void MainMenu::PlaySurvival() {
    // Survival asks for no difficulty: it is set to hard along with the mode, before the load. The
    // mode stays on the handler until the next start of the menu clears it.
    if (progressHandler_) progressHandler_->SetSurvivalMode(true);
    AttributeManager::difficulty = "hard";
    StartSelectedScene();
}

void MainMenu::ChooseChallenge(int id) {
    // An id outside the list of names changes nothing. The descriptions and the markers are
    // checked against their own sizes further down, because those lists may be shorter than the
    // names.
    if (id < 0 || id >= static_cast<int>(challengeNames.size())) return;
    chosenChallenge = id;
    SetText(challengeTitle, challengeNames[static_cast<size_t>(id)]);
    ShowComponent(challengeTitle, true);
    // While the mode is locked the player can still read the title and the description of a
    // challenge, but gets no button to start it.
    if (!challengeModeLocked) ShowComponent(startChallengeButton, true);
    if (id < static_cast<int>(challengeDescriptions.size()))
        SetText(challengeDescription, challengeDescriptions[static_cast<size_t>(id)]);
    for (const auto& o : chosenChallengeIndicators) ShowRef(o, false);
    if (id < static_cast<int>(chosenChallengeIndicators.size()))
        ShowRef(chosenChallengeIndicators[static_cast<size_t>(id)], true);
}

void MainMenu::StartChallenge() {
    if (progressHandler_) progressHandler_->SetChallengeId(chosenChallenge);
    AttributeManager::difficulty = "hard";
    StartSelectedScene();
}

// ---------------------------------------------------------------------------------------------
// Title screen and the rest

void MainMenu::OpenJournal() {
    ShowRef(journal, true);
    ShowComponent(journalBackBackground, true);
}

void MainMenu::CloseJournal() {
    ShowRef(journal, false);
    ShowComponent(journalBackBackground, false);
}

void MainMenu::OpenOptions() {
    // Counted again at every opening, so a change in the map list since Start shows up in the
    // statistics.
    UpdateChallengesWonStat();
    ShowRef(optionsMenu, true);
}

void MainMenu::CloseOptions() {
    ShowRef(optionsMenu, false);
}

void MainMenu::PlayMainMenuButtonAnimations() {
    // Each name must match a trigger of that button's animator. The exit button's trigger is
    // "quitButton", unlike the name of its field.
    const std::pair<const Ref<Button>*, const char*> buttons[] = {{&startButton, "startButton"},
                                                                  {&optionsButton, "optionsButton"},
                                                                  {&journalButton, "journalButton"},
                                                                  {&exitButton, "quitButton"}};
    for (const auto& [button, trigger] : buttons)
        if (Button* b = button->Get())
            if (auto* animator = b->gameObject().GetComponent<Animator>())
                animator->SetTrigger(trigger);
}

void MainMenu::PlayMainMenuMusic() {
    // Without a player or a track, the source on the object named "Music" is played with whatever
    // clip it already holds.
    if (PlayMusicTrack(musicController, mainMenuSoundtrack)) return;
    if (GameObject* music = gameObject().scene().Find("Music"))
        if (auto* source = music->GetComponent<AudioSource>()) source->Play();
}

void MainMenu::InitiateOutro() {
    // Keeps the device awake, since the player may touch nothing while the ending runs. Two timed
    // calls, after 65 and 70 seconds, allow sleep again; the second changes nothing if the first
    // has run, as both just set the flag to false.
    Application::SetKeepAwake(true);
    Invoke(
        "ResetSleepTimeout", [this] { ResetSleepTimeout(); }, kOutroSleepRestore1);
    Invoke(
        "ResetSleepTimeout2", [this] { ResetSleepTimeout(); }, kOutroSleepRestore2);
    ShowRef(outroObject, true);
    PlayMusicTrack(musicController, outroSoundTrack);
}

void MainMenu::ResetSleepTimeout() {
    Application::SetKeepAwake(false);
}

void MainMenu::TriggerDlcCamerAnim() {
    // Stored at the beginning of the glide, so leaving the menu halfway does not make it play
    // again.
    settings::kDlcCameraAnimPlayed.Set(1);
    Invoke(
        "ExitDlcCameraAnim", [this] { ExitDlcCameraAnim(); }, kDlcCameraAnimSeconds);
    dlcCameraAnimPlaying = true;
    SetDlcCameraAnimObjectsActive(false);
    ShowRef(dlcCameraAnimBackroundBlocker, true);
    // The info scroll opens with the glide and stays open after it, because ExitDlcCameraAnim does
    // not close it.
    OpenInfoScroll();
}

void MainMenu::ExitDlcCameraAnim() {
    dlcCameraAnimPlaying = false;
    SetDlcCameraAnimObjectsActive(true);
    ShowRef(dlcCameraAnimBackroundBlocker, false);
}

void MainMenu::SetDlcCameraAnimObjectsActive(bool value) {
    for (const auto& o : dlcCameraAnimDisabledObjects) ShowRef(o, value);
}

// ---------------------------------------------------------------------------------------------
// Unlocking and progress

void MainMenu::HandleWonMapData() {
    const std::optional<MapDataList>& list = progressHandler_->GetAllMapsData();
    if (!list || list->empty()) return;
    for (const auto& record : *list) {
        if (!record || !record->GetMapWon() || !record->GetMapName()) continue;
        const std::string& name = *record->GetMapName();
        for (const std::string& opened : MapsOpenedBy(name)) unlockedMaps.push_back(opened);
        if (name == "Paradise" || name == "Nekhen") dlcCameraAnimAvailable = true;
        if (name == "Giza") {
            // The flag has to be set first, because UpdatePyramidPointer does nothing without it.
            gizaCompleted = true;
            UpdatePyramidPointer();
        }
        if (name == "Treasury") ShowComponent(outroButton, true);
    }
    DisableUnlockedMapLocks();
}

// A name without an entry in mapLocks is passed over, so MapsOpenedBy may name maps for which the
// scene has no lock.
void MainMenu::DisableUnlockedMapLocks() {
    for (const std::string& name : unlockedMaps)
        if (auto it = mapLocks.find(name); it != mapLocks.end()) ShowRef(it->second, false);
}

// Changes only what is on screen: unlockedMaps and the saved progress keep their contents. The
// locks of the four excepted maps are left as they are.
void MainMenu::EnableAllMapLocks() {
    for (auto& [name, lock] : mapLocks)
        if (name != "Covertion" && name != "Rustic Reach" && name != "Nathifa" && name != "Village")
            ShowRef(lock, true);
}

// This only ever shows the pointer; hiding it is left to ActivateSecondMapSelection. Any stored
// value other than -1 lets it appear once Giza is won.
void MainMenu::UpdatePyramidPointer() {
    if (gizaCompleted && settings::kPyramidPointerEnabled.Get() != -1) {
        ShowRef(pyramidPointer, true);
        settings::kPyramidPointerEnabled.Set(1);
    }
}

void MainMenu::ApplyGameModeLocks() {
    // Missing statistics count as no completed map, so the locks are then worked out as for a new
    // player.
    const int completed = stats ? stats->mapsCompleted : 0;
    const bool open = SurvivalAndSandboxOpen(completed);
    ShowRef(survivalModeLock, !open);
    ShowRef(sandboxModeLock, !open);
    ShowComponent(startSurvivalButton, open);
    ShowRef(sandboxButtons, open);
    challengeModeLocked = !ChallengesOpen(completed);
    SetText(challengeLockText, ChallengeLockText(completed));
    ShowComponent(challengeLockText, challengeModeLocked);
    // The challenge buttons are drawn at half opacity but not switched off here, which is why
    // ChooseChallenge tests the lock itself before it shows the start button.
    if (challengeModeLocked) {
        ShowComponent(startChallengeButton, false);
        for (const auto& b : challengeButtons)
            if (Button* button = b.Get())
                if (auto* img = button->gameObject().GetComponent<Image>())
                    img->color = Color{1, 1, 1, 0.5f};
    }
}

// Refreshes the whole prompt for one map. The record may be null for a map never played, so each
// text starts from its default and is replaced only when the record has something to show. It uses
// progressHandler_ without a check and therefore must not run before Start.
void MainMenu::UpdateMapSelectionIndicators(const std::string& sceneName) {
    std::shared_ptr<MapData> map = progressHandler_->GetMapsData(sceneName);
    UpdateChallengeCompletionIndicators(map.get());
    for (const auto& o : chosenChallengeIndicators) ShowRef(o, false);
    SetText(challengeDescription,
            "Challenges are short but action-packed scenarios that put your skills to the test.");
    ShowComponent(challengeTitle, false);
    // chosenChallenge still holds the id picked for the previous map, so the start button stays
    // hidden until ChooseChallenge is called again.
    ShowComponent(startChallengeButton, false);

    std::string highScore = "Finish this map to get a High Score";
    std::string survivalBest = "00:00:00";
    if (map) {
        // The survival time is shown for a map that was never finished too, while the high score
        // needs a finished one.
        survivalBest = SurvivalTimeText(map->GetSurvivalHighScore());
        if (map->GetMapFinished())
            highScore = "Personal high score: " +
                        std::to_string(progressHandler_->GetMapsHighScore(sceneName));
    }
    SetText(survivalHighScoreText, survivalBest);
    SetText(personalHighScoreText, highScore);
    SetText(personalHighScoreText2, highScore);
    SetText(difficultyMapNameText, sceneName);
    SetText(saveMapNameText, sceneName);

    // The saved match, read afresh from the file.
    std::shared_ptr<MapProgressData> save = progressHandler_->GetMapsProgressData(sceneName);
    // The same test as in MapSaveExists, so a snapshot that is not offered for continuing leaves
    // no progress text either.
    if (save && SnapshotFault(*save).empty()) {
        SetText(saveProgressText,
                SaveProgressText(save->roundNumber, save->difficulty ? *save->difficulty : ""));
    } else {
        SetText(saveProgressText, "");
    }

    // All three are hidden first, because those of the previous map may still be shown. A stored
    // difficulty other than the three names leaves none visible.
    ShowRef(easyHeads, false);
    ShowRef(mediumHeads, false);
    ShowRef(hardHeads, false);
    if (map && map->GetMapWon() && map->GetDifficultyWon()) {
        const std::string& d = *map->GetDifficultyWon();
        if (d == "easy") ShowRef(easyHeads, true);
        if (d == "medium") ShowRef(mediumHeads, true);
        if (d == "hard") ShowRef(hardHeads, true);
    }
}

// A null map, or one without a list of won challenges, ends with all indicators hidden. The ids
// come from saved data, so each is checked against the number of indicators before it is used as
// an index.
void MainMenu::UpdateChallengeCompletionIndicators(const MapData* map) {
    for (const auto& o : wonChallengeIndicators) ShowRef(o, false);
    if (!map || !map->GetChallengesWon()) return;
    for (int32_t id : *map->GetChallengesWon())
        if (id >= 0 && id < static_cast<int32_t>(wonChallengeIndicators.size()))
            ShowRef(wonChallengeIndicators[static_cast<size_t>(id)], true);
}

void MainMenu::UpdateChallengesWonStat() {
    // Adds up the lengths of the won lists of all maps, so a challenge won on two maps counts
    // twice. The total takes each description 22 times: three descriptions would give 66.
    size_t won = 0;
    if (progressHandler_)
        if (const auto& list = progressHandler_->GetAllMapsData())
            for (const auto& record : *list)
                if (record && record->GetChallengesWon()) won += record->GetChallengesWon()->size();
    SetText(challengesWonStat,
            std::to_string(won) + "/" + std::to_string(challengeDescriptions.size() * 22));
}

// ---------------------------------------------------------------------------------------------
// Scripts

std::string MainMenu::ShownPage() const {
    // The first match wins, so the journal or the options are reported even when a map page is
    // shown as well, and page 2 comes before page 1.
    if (Shown(journal)) return "journal";
    if (Shown(optionsMenu)) return "options";
    if (Shown(mapSelection2)) return "map2";
    if (Shown(mapSelection)) return "map1";
    return "title";
}

// On pages 1 to 3 the page number alone gives the answer. Only on the campaign page do the inner
// prompts decide, with "difficulty" as the answer when neither the restart question nor the save
// prompt is shown.
std::string MainMenu::ShownPrompt() const {
    if (!Shown(gameModePrompt)) return "";
    switch (currentGameModePage) {
        case 1:
            return "survival";
        case 2:
            return "challenges";
        case 3:
            return "sandbox";
        default:
            break;
    }
    if (Shown(restartMapPrompt)) return "restart";
    if (Shown(savePrompt)) return "save";
    return "difficulty";
}

std::vector<std::string> MainMenu::OpenMaps() const {
    std::vector<std::string> open;
    for (const MapButtonName& m : MapButtonNames()) {
        auto it = mapLocks.find(m.map);
        // A map without an entry in mapLocks counts as open, just like one whose lock is hidden.
        // The result keeps the order of the table.
        if (it == mapLocks.end() || !Shown(it->second)) open.emplace_back(m.map);
    }
    return open;
}

void MainMenu::AddState(nlohmann::ordered_json& state) const {
    state["scene"] = "MainMenu";
    state["page"] = ShownPage();
    state["prompt"] = ShownPrompt();
    state["selected"] = selectedScene;
    state["unlocked"] = OpenMaps();
    // Rounded to thousandths to keep the output short and steady: 1.23456 becomes 1235 / 1000 =
    // 1.235. A page without content leaves its key out of the state.
    if (const RectTransform* c = mapSelectionContent.Get())
        state["map1x"] = std::round(MapPageWorldX(*c) * 1000.0) / 1000.0;
    if (const RectTransform* c = mapSelection2Content.Get())
        state["map2x"] = std::round(MapPageWorldX(*c) * 1000.0) / 1000.0;
    state["saveProgress"] = saveProgressText ? saveProgressText->text : "";
    state["highScore"] = personalHighScoreText ? personalHighScoreText->text : "";
    state["challengeLock"] = challengeModeLocked;
    AddOptionsState(state);
}

namespace {
using ButtonField = Ref<Button> MainMenu::*;
// Pairs a name with a pointer to a member, not to a button, so one constant table serves every
// MainMenu: KnownButton reads just the names, and FindButton applies the pointer to its own
// object.
struct NamedField {
    const char* name;
    ButtonField field;
};
// Takes the string and the member pointer from the same token, so a renamed field cannot drift
// apart from its name in the table.
#define DW_FIELD(f)      \
    NamedField {         \
#f, &MainMenu::f \
    }
// Scripts can reach a button field by name only when it is listed here; map and challenge buttons
// are looked up separately.
constexpr NamedField kButtonFields[] = {
    DW_FIELD(startButton),
    DW_FIELD(optionsButton),
    DW_FIELD(journalButton),
    DW_FIELD(exitButton),
    DW_FIELD(backButton),
    DW_FIELD(backButton2),
    DW_FIELD(pyramidButton),
    DW_FIELD(easyButton),
    DW_FIELD(mediumButton),
    DW_FIELD(hardButton),
    DW_FIELD(easySandboxButton),
    DW_FIELD(mediumSandboxButton),
    DW_FIELD(hardSandboxButton),
    DW_FIELD(continueButton),
    DW_FIELD(newSaveButton),
    DW_FIELD(restartMapYes),
    DW_FIELD(restartMapNo),
    DW_FIELD(cancelButton),
    DW_FIELD(mapSelectionBackBackground),
    DW_FIELD(nextGameModePage),
    DW_FIELD(previousGameModePage),
    DW_FIELD(startSurvivalButton),
    DW_FIELD(startChallengeButton),
    DW_FIELD(optionsMenuBack),
    DW_FIELD(optionsBackBackground),
    DW_FIELD(journalBackBackground),
    DW_FIELD(outroButton),
    DW_FIELD(resetFirstStartup),
    DW_FIELD(resetMapProgress),
    DW_FIELD(enableAllMapLocksButton),
    DW_FIELD(musicToggleButton),
    DW_FIELD(soundToggleButton),
    DW_FIELD(toggleIntroButton),
    DW_FIELD(toggleLoadingScreenClickButton),
    DW_FIELD(goldPopupsButton),
    DW_FIELD(damageNumbersButton),
    DW_FIELD(playTutorial),
    DW_FIELD(keyHelpButton),
    DW_FIELD(openDeleteSaveScreenButton),
    DW_FIELD(deleteSaveNoButton),
    DW_FIELD(deleteSaveYesButton),
    DW_FIELD(deleteBackBackground),
    DW_FIELD(kareButton),
    DW_FIELD(kareButton2),
    DW_FIELD(privacyButton),
};
#undef DW_FIELD

// "challenge3Button" names the challenge button of id 3.
bool ChallengeButtonIndex(std::string_view field, size_t& index) {
    constexpr std::string_view kHead = "challenge", kTail = "Button";
    // Exactly one character may stand between head and tail: "challenge3Button" has 9 + 1 + 6 = 16
    // characters, while "challenge12Button" has 17 and is refused. The size is tested first
    // because substr would throw on a name shorter than the position asked for.
    if (field.size() != kHead.size() + 1 + kTail.size() || field.substr(0, kHead.size()) != kHead ||
        field.substr(kHead.size() + 1) != kTail)
        return false;
    const char digit = field[kHead.size()];
    if (digit < '0' || digit > '9') return false;
    index = static_cast<size_t>(digit - '0');
    return index < kChallengeCount;
}
}  // namespace

// Says whether a name is valid at all and needs no menu object. FindButton can still return null
// for such a name when the scene has not set the reference.
bool MainMenu::KnownButton(std::string_view field) {
    for (const NamedField& f : kButtonFields)
        if (field == f.name) return true;
    for (const MapButtonName& m : MapButtonNames())
        if (field == m.field) return true;
    size_t index = 0;
    return ChallengeButtonIndex(field, index);
}

Button* MainMenu::FindButton(std::string_view field) const {
    for (const NamedField& f : kButtonFields)
        if (field == f.name) return (this->*f.field).Get();
    // A map name whose button is not in mapButtons falls through to the challenge test, fails
    // there and ends as null.
    for (const MapButtonName& m : MapButtonNames())
        if (field == m.field)
            if (auto it = mapButtons.find(m.map); it != mapButtons.end()) return it->second.Get();
    size_t index = 0;
    // The name may be valid while the scene has fewer challenge buttons, so the index is checked
    // against the actual list too.
    if (ChallengeButtonIndex(field, index) && index < challengeButtons.size())
        return challengeButtons[index].Get();
    return nullptr;
}

// The table is built at the first call and then shared by reference. The second string of each
// entry is the key into mapButtons and mapLocks, so it must be spelled exactly as there; where it
// has a space, the button name has an underscore, as in "stead_osirisButton" for "Stead Osiris".
const std::vector<MapButtonName>& MapButtonNames() {
    // Page 1 runs from Cheops to the later maps of the first journey; page 2 is the land behind
    // the great pyramid.
    static const std::vector<MapButtonName> kNames = {
        {"cheopsButton", "Cheops", 1},         {"kaneferButton", "Kanefer", 1},
        {"khafraButton", "Khafra", 1},         {"saharaButton", "Sahara", 1},
        {"oasisButton", "Oasis", 1},           {"thinisButton", "Thinis", 1},
        {"promenadeButton", "Promenade", 1},   {"stead_osirisButton", "Stead Osiris", 1},
        {"memphisButton", "Memphis", 1},       {"paradiseButton", "Paradise", 1},
        {"nekhenButton", "Nekhen", 1},         {"gizaButton", "Giza", 1},
        {"covertionButton", "Covertion", 1},   {"rustic_reachButton", "Rustic Reach", 1},
        {"nathifaButton", "Nathifa", 1},       {"villageButton", "Village", 1},
        {"sinecosineButton", "Sinecosine", 2}, {"ominous_tombButton", "Ominous Tomb", 2},
        {"avarisButton", "Avaris", 2},         {"mazeButton", "Maze", 2},
        {"genesisButton", "Genesis", 2},       {"treasuryButton", "Treasury", 2},
    };
    return kNames;
}

}  // namespace dw
