/*
 * Acts out one press of a sandbox panel button: Check judges the argument's form before a script
 * runs, and Run finds the button for the kind, fills its two fields and starts the spawning. Both
 * split the argument through Words, so they agree on what its parts are.
 */
#include "devtools/sandbox_spawn_command.h"

#include <sstream>
#include <vector>

#include "enemies/enemy_templates.h"
#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/input_field.h"
#include "ui/ui.h"
#include "waves/sandbox_enemy_spawner.h"

namespace dw::sandbox_spawn_command {

namespace {

std::vector<std::string> Words(const std::string& argument) {
    std::istringstream in(argument);
    std::vector<std::string> words;
    // Reading by words can never yield an empty one, so the two quote marks stand in for it and
    // the count stays at three.
    for (std::string w; in >> w;) words.push_back(w == "\"\"" ? std::string() : w);
    return words;
}

void Type(const Ref<InputField>& field, const std::string& text) {
    if (InputField* f = field.Get()) f->SetText(text);
}

}  // namespace

std::string Check(const std::string& argument) {
    std::vector<std::string> words = Words(argument);
    // The two texts are not judged as numbers, since a script may type nonsense on purpose.
    if (words.size() != 3)
        return "'sandboxspawn' takes an enemy kind, an amount text and an interval text";
    if (!enemy_templates::FindKind(words[0]))
        return "'sandboxspawn' takes an enemy kind (ScarredMummy, ..., Sobek), not \"" + words[0] +
               "\"";
    return "";
}

bool Run(Engine& engine, const std::string& argument, std::string* error) {
    GameObject* main = engine.scene().Find("MainController");
    GameController* gc = main ? main->GetComponent<GameController>() : nullptr;
    UI* ui = main ? main->GetComponent<UI>() : nullptr;
    if (!gc || !ui) {
        *error = "no match is running";
        return false;
    }
    if (!gc->sandbox) {
        *error = "'sandboxspawn' works in a sandbox match only";
        return false;
    }
    // The words are indexed without a count, so the argument must have passed Check; error must
    // not be null either.
    std::vector<std::string> words = Words(argument);
    SandboxEnemySpawner* button = nullptr;
    if (GameObject* panel = ui->enemySpawnMenu.Get())
        for (SandboxEnemySpawner* s : panel->GetComponentsInChildren<SandboxEnemySpawner>(true))
            if (s->enemy && s->enemy->name == words[0]) button = s;
    if (!button) {
        *error = "the sandbox panel has no button for " + words[0];
        return false;
    }
    Type(button->enemyAmountInputField, words[1]);
    // Both fields are filled before the press.
    Type(button->enemyIntervalInputField, words[2]);
    button->StartSpawningEnemies();
    return true;
}

}  // namespace dw::sandbox_spawn_command
