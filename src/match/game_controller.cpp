/*
 * Brings a match up and handles its input, pausing and played-time counter. Awake takes the mode
 * from the progress object, lets the matching set-up routine fix money and health, and then builds
 * the roads, so later steps rely on the mode flags set by earlier ones. Start follows with what
 * depends on those flags: the labels, the buttons shown and the spawn points that SpawnEnemy
 * reads. From then on Update and the focus handler decide when open panels close and the pause
 * menu appears, while a routine adds up the seconds played in real time.
 */
#include "match/game_controller.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/attribute_manager.h"
#include "devtools/ai_controller.h"
#include "persistence/progress_handler.h"
#include "persistence/setting_keys.h"
#include "platform/application.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/random.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/ui.h"
#include "waves/round_controller.h"

namespace dw {

namespace {
// Both lists are compared whole and case-sensitively with the active scene's name, so a renamed
// scene drops out of its list without any error.
constexpr std::string_view kAlternatingMaps[] = {"Memphis",  "Avaris",       "Maze",   "Nekhen",
                                                 "Treasury", "Rustic Reach", "Village"};
constexpr std::string_view kWaterMaps[] = {"Nile",      "Oasis",        "Paradise",
                                           "Genesis",   "Stead Osiris", "Thinis",
                                           "Promenade", "Covertion",    "Nathifa"};

}  // namespace

bool GameController::IsWaterMap(std::string_view mapName) {
    return std::find(std::begin(kWaterMaps), std::end(kWaterMaps), mapName) != std::end(kWaterMaps);
}

bool GameController::IsAlternatingMap(std::string_view mapName) {
    return std::find(std::begin(kAlternatingMaps), std::end(kAlternatingMaps), mapName) !=
           std::end(kAlternatingMaps);
}

std::string GameController::GetMapName() const {
    return SceneManager::GetActiveSceneName();
}
bool GameController::IsCurrentMapWaterMap() const {
    return IsWaterMap(GetMapName());
}

// The cast matters because toupper is undefined for negative values, which a plain char can hold.
// Only the first byte changes: "easy" becomes "Easy".
std::string GameController::Capitalised(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// The order of the steps counts: references first, then the mode, then the saved match, and the
// roads last, since they depend on `alternatingMap` and on the challenge.
void GameController::Awake() {
    Scene& scene = gameObject().scene();
    ui = gameObject().GetComponent<UI>();
    if (ui) ui->AssignGameController(this);
    musicObject = scene.Find("Music");
    if (musicObject) musicSource = musicObject->GetComponent<AudioSource>();
    roundController = gameObject().GetComponent<RoundController>();
    if (GameObject* p = scene.Find("Progress"))
        progressHandler = p->GetComponent<ProgressHandler>();
    quarryList.clear();
    // The counter adds to this total and writes it back, so it has to begin from the stored value;
    // from zero it would overwrite the player's time.
    secondsPlayed = settings::kSecondsPlayed.Get();
    survivalTimePlayed = settings::kSurvivalTimePlayed.Get();
    StartRoutine(SecondsCounter());
    if (ai) {
        if (aiObject) aiController = Instantiate(*aiObject).GetComponent<AIController>();
    } else {
        LoadStats();
    }
    // From here on the progress object is used without a null check, so one is created when the
    // scene has none.
    if (!progressHandler) progressHandler = &ProgressHandler::FindOrCreate(scene);
    if (progressHandler->GetSurvivalValue()) InitiateSurvivalSettings();
    if (progressHandler->GetSandboxValue()) InitiateSandboxSettings();
    challengeId = progressHandler->GetChallengeId();
    // The set-up may put `challengeId` back to -1 for an id it does not know, so the tests below
    // read the member again instead of relying on this one.
    if (challengeId != -1) InitiateChallengeSettings(challengeId);
    if (survival) {
        if (auto record = progressHandler->GetMapsData(GetMapName()))
            survivalTimeRecord = record->GetSurvivalHighScore();
    }
    // A saved match is resumed only in the plain campaign; the other modes keep the money and
    // health their own set-up has just given.
    if (!sandbox && !survival && challengeId == -1) LoadGameData();
    // Must come before PrepareNodeQueues, which fills road b only when this is set.
    alternatingMap = IsAlternatingMap(GetMapName());
    PrepareNodeQueues();
    // A reversed challenge runs the same nodes from the far end, so the start position and heading
    // are taken after the queues are turned round.
    if (challengeId != -1 && challenge && challenge->reverse) {
        SetShown(mapRoadDirectionPointer, false);
        std::reverse(nodePositionsa.begin(), nodePositionsa.end());
        std::reverse(nodePositionsb.begin(), nodePositionsb.end());
        // The angle points from the first node to the second, in degrees: from (0,0) to (0,5) it
        // is atan2(5, 0), that is 90. A road of one node sets the position but leaves the angle
        // alone, and an empty road changes neither.
        auto heading = [](const std::deque<Vector3>& road, Vector3& spawn, float& angle) {
            if (road.empty()) return;
            spawn = road[0];
            if (road.size() < 2) return;
            angle = std::atan2(road[1].y - road[0].y, road[1].x - road[0].x) * kRad2Deg;
        };
        heading(nodePositionsa, spawnA, angleA);
        if (alternatingMap) heading(nodePositionsb, spawnB, angleB);
    }
}

void GameController::Start() {
    Scene& scene = gameObject().scene();
    if (ui) ui->UpdateBuyMenuTitle(nullptr);
    android = Application::IsAndroid();
    // The setting is written as soon as the tutorial is shown, so it appears once and not again in
    // later matches.
    if (tutorialObject && !survival && !sandbox && settings::kTutorialPlayed.Get() == 0) {
        tutorialObject->SetActive(true);
        settings::kTutorialPlayed.Set(1);
    }
    if (GameObject* node = scene.Find("node")) spawnPoint = node->transform().position();
    // The listener holds a plain `this`, so the controller must still exist whenever the field
    // reports a change.
    if (InputField* field = enemySpawnDurationInputField.Get())
        field->onValueChanged.AddListener(
            [this](const std::string& s) { HandleInputFieldDecimalComma(s); });
    if (ui) ui->UpdatePriceTextColors(money);
    ShowText(moneyText, std::to_string(money));

    std::string label = ModeLabel();
    std::string mapName = GetMapName();
    if (ui && (!difficulty.empty() || challengeActivated)) {
        ui->UpdateWinnigScreenText(mapName + " - " + label);
        ui->UpdateLosingScreenText(mapName + " - " + label);
        ui->UpdateWinningScreenDifficultyIndicators(difficulty);
    }
    if (ui)
        ui->UpdateMenuTexts(
            mapName, challengeActivated && challenge ? challenge->name : Capitalised(difficulty));
    if (ui && ui->sandboxGodModeButton) ui->sandboxGodModeButton->SetInteractable(sandbox);
    // A challenge has no treasures; the match opens with the chest's button hidden there.
    if (ui && challengeActivated) ui->SetTreasureButtonVisible(false);
    if (sandbox) {
        if (Text* t = roundText.Get()) {
            Vector3 p = t->transform().localPosition();
            t->transform().SetLocalPosition(p + Vector3{-2, 12, 0});
            t->alignment = TextAlign::MiddleCenter;
            if (auto* rt = t->gameObject().GetComponent<RectTransform>()) rt->sizeDelta = {148, 40};
        }
        if (ui && ui->sandboxNextRoundButton)
            ui->sandboxNextRoundButton->gameObject().SetActive(true);
        if (ui && ui->sandboxPreviousRoundButton)
            ui->sandboxPreviousRoundButton->gameObject().SetActive(true);
    }
    if (survival) {
        SetShown(timeIcon, true);
        if (Text* t = roundText.Get())
            t->transform().SetLocalPosition(t->transform().localPosition() + Vector3{45, 0, 0});
    }
    // Objects tagged "waterTower" are active in the scene by default as far as this code is
    // concerned; a map outside the water list switches them off here.
    if (!IsCurrentMapWaterMap())
        for (GameObject* o : scene.FindGameObjectsWithTag("waterTower")) o->SetActive(false);
    if (alternatingMap)
        if (GameObject* nodeB = scene.Find("nodeB")) spawnPoint2 = nodeB->transform().position();
}

// The first match wins, so a challenge shows its own name whatever the other flags say. A hard
// sandbox gives "Sandbox - Hard", which Start puts after the map's name and " - ".
std::string GameController::ModeLabel() const {
    if (challengeActivated && challenge) return challenge->name;
    if (sandbox) return "Sandbox - " + Capitalised(difficulty);
    if (survival) return "Survival";
    return Capitalised(difficulty);
}

void GameController::Update() {
    UpdateSurvivalTimer();
    float dt = Time::unscaledDeltaTime();
    // Unscaled time keeps the figure independent of the game speed: a frame of 0.02 s reads 50 at
    // any time scale. A zero step gives 0 instead of a division by zero.
    fpsCount = dt > 0 ? 1.0f / dt : 0.0f;
    ShowText(multiTouchIndicator, indicator());
    if (!android && Input::GetMouseButtonDown(1)) {
        UnselectAllTowers();
        initiateCancelBuying = false;
        if (ui) ui->CloseUpgradeMenu();
        SetShown(cancelModifyingTrigger, false);
    }
    // The press that dismisses the loading picture is the picture's alone.
    if (ui && ui->LoadingScreenShown()) return;
    // One press closes one layer: each of the panels tested first returns at once, so the pause
    // menu stays untouched until they are all shut. Those returns also skip the sell key for that
    // frame.
    if (ui && ui->hotkeys.bindings.Pressed(HotkeyAction::Pause)) {
        if (ui->hotkeys.CloseKeyHelp()) return;
        if (Shown(ui->sandboxGuide)) {
            CloseSandboxGuide();
            return;
        }
        if (Shown(ui->journal)) {
            ui->CloseJournal();
            return;
        }
        if (Shown(ui->chestBackround)) {
            ui->CloseChest();
            return;
        }
        if (Shown(ui->restartMapPrompt)) {
            ui->CancelRestartMap();
            return;
        }
        if (Shown(ui->upgradeMenu)) ui->CloseUpgradeMenu();
        ui->CloseInfoScroll();
        initiateCancelBuying = false;
        SetShown(cancelModifyingTrigger, false);
        // UnselectAllTowers stands first because it must run on every such press; when it did drop
        // something, the press is used up and no menu opens. After a victory the menu is available
        // only in freeplay.
        if (!UnselectAllTowers() && !failed && (!won || freeplay)) {
            if (ui->IsPauseMenuDisplayed())
                ui->CloseOptions();
            else
                ui->PauseMenu();
        }
    }
    if (ui && ui->hotkeys.bindings.Pressed(HotkeyAction::Sell)) ui->SellTower();
}

void GameController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || Application::IsEditor()) return;
    auto typing = [](const Ref<InputField>& f) { return f && f->isFocused(); };
    if (typing(enemyAmountInputField) || typing(enemySpawnDurationInputField)) return;
    // Saved before the interface is checked, so a survival score is kept even when there is no
    // `ui`.
    if (survival) SaveSurvivalScore();
    if (!ui) return;
    if (Shown(ui->upgradeMenu)) ui->CloseUpgradeMenu();
    if (Shown(ui->sandboxGuide)) CloseSandboxGuide();
    ui->CloseInfoScroll();
    initiateCancelBuying = false;
    SetShown(cancelModifyingTrigger, false);
    // Deselecting comes first so that it happens whatever the other tests say. The winning screen
    // is tested here rather than `won`, so a match continued in freeplay still pauses.
    if (UnselectAllTowers() || failed || Shown(ui->winningScreen) || ui->IsPauseMenuDisplayed() ||
        Shown(ui->chest))
        return;
    ui->PauseMenu();
}

// Waits in real time, so neither pausing nor the game speed alters the count. Awake starts this
// before the sandbox flag is set, which works because the flag is read after each wait; sandbox
// seconds are skipped, but the loop goes on.
Routine GameController::SecondsCounter() {
    while (!ai) {
        co_await WaitRealtime(1.0f);
        if (!sandbox) {
            ++secondsPlayed;
            settings::kSecondsPlayed.Set(secondsPlayed);
            // A headless run writes them once, when the match ends (OnDestroy).
            if (!gameObject().scene().engine().headless()) SaveStats();
        }
    }
}

void GameController::OnDestroy() {
    if (!ai && gameObject().scene().engine().headless()) SaveStats();
}

// An empty name counts as "easy", and any name other than "easy" or "medium" gets the hard values
// for money and health.
void GameController::InitiateDifficulty() {
    difficulty = AttributeManager::difficulty.empty() ? "easy" : AttributeManager::difficulty;
    InitiateSandstormPrice(difficulty);
    if (ui) ui->UpdateTowerPriceTexts();
    if (difficulty == "easy") {
        money = AttributeManager::easyStartingMoney;
        health = AttributeManager::easyStartingHealth;
    } else if (difficulty == "medium") {
        money = AttributeManager::mediumStartingMoney;
        health = AttributeManager::mediumStartingHealth;
    } else {
        money = AttributeManager::hardStartingMoney;
        health = AttributeManager::hardStartingHealth;
    }
    ShowText(healthText, std::to_string(health));
}

// No value or an unknown name leaves the price as it was; unlike money and health, it does not
// fall back to hard.
void GameController::InitiateSandstormPrice(const std::optional<std::string>& d) {
    if (!d) return;
    if (*d == "easy")
        sandstormPrice = AttributeManager::sandstormEasyPrice;
    else if (*d == "medium")
        sandstormPrice = AttributeManager::sandstormMediumPrice;
    else if (*d == "hard")
        sandstormPrice = AttributeManager::sandstormHardPrice;
}

void GameController::InitiateSurvivalSettings() {
    survival = true;
    InitiateDifficulty();
    ShowText(roundText, "00:00:00");
    if (ui) ui->SetTreasureButtonVisible(false);
    // InitiateDifficulty has already set campaign money, so the difference to the survival amount
    // is passed: with 650 in hand and 1000 wanted, 350. It is negative when the difficulty gave
    // more.
    GiveMoney(AttributeManager::survivalStartingMoney - money, false);
    health = AttributeManager::survivalStartingHealth;
    ShowText(healthText, std::to_string(health));
}

void GameController::InitiateSandboxSettings() {
    sandbox = true;
    InitiateDifficulty();
    if (ui && ui->sandboxEnemySpawnMenuButton)
        ui->sandboxEnemySpawnMenuButton->gameObject().SetActive(true);
    if (Text* t = roundText.Get()) t->margins = {-160, 0, 155, 0};
    // Also a difference, so it has to follow InitiateDifficulty: 650 in hand makes it 999350.
    GiveMoney(1000000 - money, true);
}

// The order of the child objects is the order of the road. Each queue is emptied first, so a
// second call rebuilds the roads instead of lengthening them, and it also undoes the reversal made
// in Awake.
void GameController::PrepareNodeQueues() {
    auto fill = [](const Ref<GameObject>& parent, std::deque<Vector3>& queue) {
        queue.clear();
        if (!parent) return;
        for (Transform* child : parent->transform().children()) queue.push_back(child->position());
    };
    fill(aNodes, nodePositionsa);
    if (alternatingMap)
        fill(bNodes, nodePositionsb);
    else
        nodePositionsb.clear();
}

void GameController::SetTimeScale(int value) {
    if (ui) ui->SetPlayButtonSprite(value);
    timeScale = value;
    Time::SetTimeScale(static_cast<float>(value));
}

bool GameController::IsDebugMenuActive() const {
    return debugTools && debugTools->activeSelf();
}
void GameController::SetDebugMenuActive(bool active) {
    SetShown(debugTools, active);
}
void GameController::ToggleDebugMenu() {
    SetDebugMenuActive(!IsDebugMenuActive());
}

void GameController::DisableStartRoundButton() {
    if (ui && ui->startRoundButton) ui->startRoundButton->gameObject().SetActive(false);
}
void GameController::EnableStartRoundButton() {
    if (ui && ui->startRoundButton) ui->startRoundButton->gameObject().SetActive(true);
}

void GameController::UpdateMeleeMenu() {
    if (!autoPlay && ui) ui->UpdateMeleeMenu();
}

void GameController::PlayRandomPageSound() {
    if (pageSounds.empty() || !soundPlayer) return;
    // The result is used directly as an index, so this relies on the upper bound being excluded;
    // the empty list has already returned above.
    int i = Random::Range(0, static_cast<int>(pageSounds.size()));
    if (pageSounds[i]) soundPlayer->PlayOneShot(pageSounds[i]);
}

void GameController::SetSoundEffectVolume(float volume) {
    if (soundPlayer) soundPlayer->volume = volume;
    if (sandstormSoundPlayer) sandstormSoundPlayer->volume = volume;
}

// Reads one player for both, which holds as long as volumes are changed through
// SetSoundEffectVolume. The sandstorm's player may differ while its sound fades.
float GameController::GetSoundEffectVolume() const {
    return soundPlayer ? soundPlayer->volume : 0.0f;
}

// Turns points into commas, keeps the first and removes the rest: "1.2,3.4" becomes "1,2,3,4", is
// split into "1," and "2,3,4", and comes back as "1,234".
std::string GameController::DecimalCommaText(std::string text) {
    if (text.find_first_of(".,") == std::string::npos) return text;
    std::replace(text.begin(), text.end(), '.', ',');
    size_t comma = text.find(',');
    std::string front = text.substr(0, comma + 1);
    std::string rest = text.substr(comma + 1);
    std::erase(rest, ',');
    return front + rest;
}

void GameController::HandleInputFieldDecimalComma(const std::string&) {
    InputField* field = enemySpawnDurationInputField.Get();
    if (!field) return;
    std::string cleaned = DecimalCommaText(field->text());
    // Writing only on a difference keeps the change listener from triggering itself endlessly:
    // cleaned text passes through the rule unchanged, so a second call stops here.
    if (cleaned != field->text()) field->SetText(cleaned);
}

std::string GameController::indicator() const {
    return std::to_string(Input::touchCount()) + " " + Application::PlatformName();
}

}  // namespace dw
