/*
 * Switches one title text between an enemy's name and a default, doing nothing without a title.
 */
#include "ui/sandbox_enemy_name_displayer.h"

#include "platform/ui/text.h"

namespace dw {

void SandboxEnemyNameDisplayer::DisplayEnemyName() {
    if (Text* t = enemyNameText.Get()) t->text = enemyName;
}

void SandboxEnemyNameDisplayer::DisplayDefaultText() {
    if (Text* t = enemyNameText.Get()) t->text = defaultEnemyText;
}

}  // namespace dw
