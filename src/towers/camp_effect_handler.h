#pragma once
// The camp effects on one ranged tower: the camps that reach it, in the order they reached it,
// and the range and fire rate they give it. Several camps do not add up: any camp gives the
// range factor once, and a trained camp among them the fire-rate factor once. The handler
// always recomputes from the tower's own values (`saveRadius`, `saveFireRate`).

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace dw {

class Camp;
class Tower;

class CampEffectHandler : public Component {
  public:
    std::vector<Ref<Camp>> campsThatEffectThis;
    Ref<Tower> tower;

    void Awake() override;

    // Range := own range (x campBaseRangeBuff when any camp reaches the tower); fire rate :=
    // own fire rate (x camp_P1U1_firerate_buff when a reaching camp is trained).
    void RefreshCampEffects();
    // Appends the camp unless it is listed already.
    void AddCampToTowersCampList(Camp* camp);
    void RemoveCampFromTowersCampList(Camp* camp);
    // Withdraws the tower from every camp that reaches it (the tower is being sold).
    void RemoveThisTowerFromAllCampsAffectionLists();
};

}  // namespace dw
