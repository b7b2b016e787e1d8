#pragma once
// Hidden scene objects shown by chance: each time the scene is built, every egg is drawn once,
// a whole number uniformly from `nominator` to `denominator` (both included), and shown when the
// draw equals `nominator`. The chance is 1 in (denominator - nominator + 1): with 1 and 20 an
// egg turns up one time in twenty. Draws go through the game's seeded random source.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace dw {

struct EasterEggProperty {
    Ref<GameObject> easterEgg;
    int nominator = 1;
    int denominator = 1;
};

class EasterEggs : public Component {
  public:
    std::vector<EasterEggProperty> easterEggs;

    void Awake() override;

  private:
    void EasterEggActivation(const EasterEggProperty& property);
};

}  // namespace dw
