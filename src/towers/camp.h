#pragma once
// Stand-in for the camp tower until it is built: what the other towers and their camp-effect
// handlers call on a camp. A camp reaches no tower yet, so it adds no effect.

#include "towers/tower.h"

namespace dw {

class CampEffectHandler;

class Camp : public Tower {
  public:
    // Takes in every tower now within reach (none while this stands in).
    void SearchForTowersInsideRadius() {}
    void AddTowerToCampAffectionList(CampEffectHandler* handler) { (void)handler; }
    void RemoveTowerFromCampAffectionList(CampEffectHandler* handler) { (void)handler; }
    void RemoveThisCampFromAllAffectedTowersLists() {}
};

}  // namespace dw
