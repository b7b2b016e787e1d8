/*
 * Connects the panel's controls to static operations that act on the match controller, the round
 * controller, the enemy pool and the game clock. Wire attaches listeners to the buttons, the
 * slider and the toggle; they read the panel's references when they fire, so wiring may come
 * before Start has filled those in. Two tables pair button names with members, for lookup by name
 * and for spawning the right enemy. Speed and god mode are read back from their controls, so a
 * control must hold its new value before its handler runs.
 */
#include "devtools/debug_tools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

#include "enemies/enemy.h"
#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "waves/object_pooler.h"
#include "waves/round_controller.h"

namespace dw {

// Builds the name from the member's own identifier, so the two cannot drift apart. It is undefined
// again after the tables.
#define DW_PANEL_BUTTON(f)    \
    DebugTools::ButtonField { \
#f, &DebugTools::f    \
    }

// Each string is handed unchanged to SpawnEnemy when its button is clicked, so it must be spelled
// as the enemy kind is there.
const DebugTools::EnemyButtonField DebugTools::kEnemyButtons[16] = {
    {DW_PANEL_BUTTON(scarredMummyButton), "ScarredMummy"},
    {DW_PANEL_BUTTON(mintMummyButton), "MintMummy"},
    {DW_PANEL_BUTTON(armoredMummyButton), "ArmoredMummy"},
    {DW_PANEL_BUTTON(ibisButton), "Ibis"},
    {DW_PANEL_BUTTON(wagonButton), "MummyWagon"},
    {DW_PANEL_BUTTON(skeletonWagonButton), "SkeletonWagon"},
    {DW_PANEL_BUTTON(skeletonButton), "Skeleton"},
    {DW_PANEL_BUTTON(goldenSkeletonButton), "GoldenSkeleton"},
    {DW_PANEL_BUTTON(sandmanButton), "Sandman"},
    {DW_PANEL_BUTTON(darkSandmanButton), "DarkSandman"},
    {DW_PANEL_BUTTON(stoneManButton), "StoneMan"},
    {DW_PANEL_BUTTON(undeadChariotButton), "UndeadChariot"},
    {DW_PANEL_BUTTON(mummyKingButton), "MummyKing"},
    {DW_PANEL_BUTTON(anubisButton), "Anubis"},
    {DW_PANEL_BUTTON(khnumButton), "Khnum"},
    {DW_PANEL_BUTTON(sobekButton), "Sobek"},
};

// The first sixteen rows copy the field part of kEnemyButtons and six operation buttons follow.
// The size is fixed, so a row left out would leave a null name, which the comparisons in
// KnownButton and FindButton cannot take; a new enemy button needs a row in both tables and both
// sizes raised.
const DebugTools::ButtonField DebugTools::kButtons[22] = {
    kEnemyButtons[0].field,          kEnemyButtons[1].field,           kEnemyButtons[2].field,
    kEnemyButtons[3].field,          kEnemyButtons[4].field,           kEnemyButtons[5].field,
    kEnemyButtons[6].field,          kEnemyButtons[7].field,           kEnemyButtons[8].field,
    kEnemyButtons[9].field,          kEnemyButtons[10].field,          kEnemyButtons[11].field,
    kEnemyButtons[12].field,         kEnemyButtons[13].field,          kEnemyButtons[14].field,
    kEnemyButtons[15].field,         DW_PANEL_BUTTON(giveMoney100000), DW_PANEL_BUTTON(wipeEnemies),
    DW_PANEL_BUTTON(endRoundButton), DW_PANEL_BUTTON(saveGame),        DW_PANEL_BUTTON(loadGame),
    DW_PANEL_BUTTON(massAttack),
};

#undef DW_PANEL_BUTTON

bool DebugTools::KnownButton(std::string_view name) {
    return std::any_of(std::begin(kButtons), std::end(kButtons),
                       [name](const ButtonField& f) { return name == f.name; });
}

// Follows the controller's own reference to the panel; a break at any link, from the main object
// to the component, gives nullptr.
DebugTools* DebugTools::Find(Scene& scene) {
    GameObject* main = scene.Find("MainController");
    GameController* gc = main ? main->GetComponent<GameController>() : nullptr;
    GameObject* panel = gc ? gc->debugTools.Get() : nullptr;
    return panel ? panel->GetComponent<DebugTools>() : nullptr;
}

Button* DebugTools::FindButton(Scene& scene, std::string_view name) {
    DebugTools* tools = Find(scene);
    if (!tools) return nullptr;
    for (const ButtonField& f : kButtons)
        if (name == f.name) return (tools->*f.button).Get();
    return nullptr;
}

void DebugTools::Start() {
    pooler = ObjectPooler::Instance();
    if (GameObject* main = gameObject().scene().Find("MainController")) {
        gameController = main->GetComponent<GameController>();
        roundController = main->GetComponent<RoundController>();
    }
    Wire();
}

// Both the scene builder and Start may call this. Without the flag a second call would add every
// listener twice, and one click would spawn two enemies.
void DebugTools::Wire() {
    if (wired_) return;
    wired_ = true;
    for (const EnemyButtonField& e : kEnemyButtons)
        if (Button* b = (this->*e.field.button).Get())
            b->onClick.AddListener([this, kind = std::string(e.enemyType)] {
                if (GameController* gc = gameController.Get()) gc->SpawnEnemy(kind);
            });
    // Skips a button that is not there, as massAttack may not be.
    auto bind = [](const Ref<Button>& button, std::function<void()> action) {
        if (Button* b = button.Get()) b->onClick.AddListener(std::move(action));
    };
    bind(giveMoney100000, [this] {
        if (GameController* gc = gameController.Get()) GiveDebugMoney(*gc);
    });
    bind(massAttack, [this] {
        if (GameController* gc = gameController.Get()) StartMassAttack(*gc);
    });
    bind(wipeEnemies, [this] { DestroyAllEnemies(); });
    bind(endRoundButton, [this] { EndRound(); });
    bind(saveGame, [this] { DebugSave(); });
    bind(loadGame, [this] { DebugLoad(); });
    if (Slider* s = slider.Get())
        s->onValueChanged.AddListener([this](float) { ChangeTimeScale(); });
    // The passed value is ignored and the toggle read again, so a click and a script's godmode
    // command go through the same ToggleChanged.
    if (Toggle* t = toggleGodMode.Get())
        t->onValueChanged.AddListener([this](bool) {
            if (Toggle* toggle = toggleGodMode.Get()) ToggleChanged(*toggle);
        });
}

void DebugTools::SaveSurvival() {
    if (GameController* gc = gameController.Get()) gc->SaveSurvival();
}

void DebugTools::LoadSurvival() {
    if (GameController* gc = gameController.Get()) LoadSurvival(*gc);
}

// Like DebugLoad and EndRound below, the member form only resolves the panel's reference and hands
// on to the static form; with an empty reference it does nothing.
void DebugTools::DebugSave() {
    if (GameController* gc = gameController.Get()) DebugSave(*gc);
}

void DebugTools::DebugLoad() {
    if (GameController* gc = gameController.Get()) DebugLoad(*gc);
}

void DebugTools::EndRound() {
    if (RoundController* rounds = roundController.Get()) EndRound(*rounds);
}

void DebugTools::ToggleChanged(const Toggle& toggle) {
    if (GameController* gc = gameController.Get()) gc->SetGodMode(toggle.isOn());
}

// Without a slider there is no speed to read, so the clock keeps the one it has.
void DebugTools::ChangeTimeScale() {
    const Slider* s = slider.Get();
    if (!s) return;
    SetClockSpeed(s->value());
    if (Text* t = sliderText.Get()) t->text = ClockSpeedText(s->value());
}

void DebugTools::DestroyAllEnemies() {
    DestroyAllEnemies(gameObject().scene());
}

int DebugTools::GetInputFieldRound() const {
    const InputField* field = inputField.Get();
    return field ? RoundFromText(field->text()) : 0;
}

void DebugTools::GiveDebugMoney(GameController& gc) {
    gc.GiveMoney(kDebugMoney, true);
}

void DebugTools::StartMassAttack(GameController& gc) {
    gc.StartRoutine(gc.InitiateMassAttack());
}

void DebugTools::DestroyAllEnemies(Scene& scene) {
    ObjectPooler* pools = ObjectPooler::Instance();
    for (GameObject* o : scene.FindGameObjectsWithTag("enemy")) {
        Enemy* enemy = o->GetComponent<Enemy>();
        // An enemy goes back under its own enemyType. Destroying is left for a tagged object
        // without an Enemy component, or for when no pooler exists.
        if (enemy && pools) {
            pools->AddToPool(*enemy, enemy->enemyType);
        } else {
            scene.Destroy(*o);
        }
    }
}

void DebugTools::EndRound(RoundController& rounds) {
    rounds.StopRoundFromDebug();
}

void DebugTools::SetClockSpeed(float speed) {
    // std::clamp would let a NaN through, since every comparison with it is false, so it is
    // stopped here. Infinity is refused as well rather than becoming 20. Finite values are
    // clamped: 25 gives 20 and -1 gives 0.
    if (!std::isfinite(speed)) return;
    Time::SetTimeScale(std::clamp(speed, kMinClockSpeed, kMaxClockSpeed));
}

// Must branch on the same flag as DebugLoad, or a match would be saved one way and loaded the
// other.
void DebugTools::DebugSave(GameController& gc) {
    if (gc.survival) {
        gc.SaveSurvival();
    } else {
        gc.Save();
    }
}

void DebugTools::DebugLoad(GameController& gc) {
    if (gc.survival) {
        LoadSurvival(gc);
    } else {
        gc.LoadGameData();
    }
}

void DebugTools::LoadSurvival(GameController& gc) {
    // The replay runs on the controller: hiding the panel halfway must not leave the match
    // invulnerable at twenty times speed.
    gc.StartRoutine(gc.LoadSurvival());
}

// 0 stands for no round, which is free to use because rounds start at 1. "12" gives 12 and "007"
// gives 7; empty text, "12a", " 5", "101" and a number too big for an int all give 0, since
// from_chars skips no spaces and must reach the end.
int DebugTools::RoundFromText(const std::string& text) {
    int round = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, round);
    if (ec != std::errc() || p != end || round < 1 || round > 100) return 0;
    return round;
}

// One decimal is kept, so 1.5 reads "x1.5" and 20 reads "x20.0". For a huge value snprintf cuts
// the text to fit the buffer and still ends it properly.
std::string DebugTools::ClockSpeedText(float speed) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "x%.1f", static_cast<double>(speed));
    return buffer;
}

}  // namespace dw
