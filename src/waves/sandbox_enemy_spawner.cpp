/*
 * Turns a button press into a run of spawns. StartSpawningEnemies hands the SpawnEnemy routine to
 * the match controller; the routine reads both fields, passes their text through the two static
 * parsers and keeps the results in locals. Text the parsers cannot read counts as 1. The loop then
 * alternates a spawn and a wait until the count is reached or the controller is gone.
 */
#include "waves/sandbox_enemy_spawner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "match/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/input_field.h"
#include "ui/ui.h"

namespace dw {

namespace {

std::string_view Trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// A field that is not there reads as empty text, which both parsers turn into 1.
std::string FieldText(const Ref<InputField>& field) {
    InputField* f = field.Get();
    return f ? f->text() : std::string();
}

}  // namespace

void SandboxEnemySpawner::Awake() {
    if (gameController) return;
    if (GameObject* main = gameObject().scene().Find("MainController"))
        gameController = main->GetComponent<GameController>();
}

void SandboxEnemySpawner::StartSpawningEnemies() {
    GameController* gc = gameController.Get();
    if (!gc) return;
    if (UI* ui = gc->GetUI()) ui->CloseInfoScroll();
    gc->StartRoutine(SpawnEnemy());
}

int SandboxEnemySpawner::EnemyCount(std::string_view amountText) {
    std::string_view s = Trimmed(amountText);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A sign alone, "1.5" and "2 3" all end here as 1; only digits go on to from_chars.
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 1;
    // Digits beyond any count's range still say "as many as a press gives".
    int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // "1001" gives 1000, while a negative number too long for 64 bits gives 0 like any other.
    if (ec == std::errc::result_out_of_range || value > kMaxEnemiesPerPress)
        return negative ? 0 : kMaxEnemiesPerPress;
    // Tested before the sign counts, so "-0" gives 1 and not 0.
    if (value == 0) return 1;
    return negative ? 0 : static_cast<int>(value);
}

double SandboxEnemySpawner::SpawnInterval(std::string_view intervalText) {
    std::string text = GameController::DecimalCommaText(std::string(Trimmed(intervalText)));
    std::replace(text.begin(), text.end(), ',', '.');
    std::string_view s = text;
    // from_chars takes a leading minus but no plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    if (s.empty()) return 1;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Unreadable (also a number with anything after it) or too large to hold: 0, hence 1.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value) || value == 0)
        return 1;
    // "-2" becomes 0 and "5000" becomes 3600.
    return std::clamp(value, 0.0, kMaxInterval);
}

// Reads the fields when the press happens; the loop uses only its own copies, so it never
// touches the button again.
Routine SandboxEnemySpawner::SpawnEnemy() {
    Ref<GameController> owner = gameController;
    if (!owner || !enemy) co_return;
    SetShown(owner->mapRoadDirectionPointer, false);
    const int count = EnemyCount(FieldText(enemyAmountInputField));
    const auto interval = static_cast<float>(SpawnInterval(FieldText(enemyIntervalInputField)));
    const std::string kind = enemy->name;
    for (int i = 0; i < count; ++i) {
        // Looked up again after each wait, because the controller may have gone in the meantime;
        // the run then ends.
        GameController* gc = owner.Get();
        if (!gc) co_return;
        gc->SpawnEnemy(kind);
        co_await WaitSeconds(interval);
    }
}

}  // namespace dw
