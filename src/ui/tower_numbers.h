#pragma once
// The numbers of the tower menu: the selected tower's damage, fire rate and range in force, and
// under each upgrade what buying it changes. Written whenever the menu's upgrade texts are.

namespace dw {

class UI;

void ShowTowerNumbers(UI& ui);

}  // namespace dw
