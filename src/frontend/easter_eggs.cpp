/*
 * Draws once per listed egg on waking and shows the winners; a losing egg keeps the state it had.
 */
#include "frontend/easter_eggs.h"

#include "platform/random.h"

namespace dw {

void EasterEggs::Awake() {
    for (const EasterEggProperty& property : easterEggs) EasterEggActivation(property);
}

void EasterEggs::EasterEggActivation(const EasterEggProperty& property) {
    if (Random::Range(property.nominator, property.denominator + 1) == property.nominator)
        SetShown(property.easterEgg, true);
}

}  // namespace dw
