#pragma once
// The camp: a tent that attacks nothing. Every tower within its reach that carries a camp-effect
// handler gets a longer range, and once the camp is trained ("Weapons training") a higher fire
// rate; "Farther reach" widens the reach. The second path works on the whole match: more iron
// maidens per round ("Stone crafting") and health regained at each round end ("Health
// Regeneration"); survival matches have no second path and show the broken tent.
//
// Bookkeeping is two-sided: the camp lists the handlers it reaches (`campsAffectedTowers`), each
// handler the camps that reach it. A camp only takes towers in (at its start, at "Farther reach"
// and whenever another tower is placed); towers leave the lists only when they or the camp are
// sold. Neither list is saved: a resumed match rebuilds them through the start steps.

#include <vector>

#include "platform/core/ref.h"
#include "platform/render/painter.h"
#include "towers/tower.h"

namespace dw {

class CampEffectHandler;
class SpriteRenderer;

class Camp : public Tower {
  public:
    std::vector<Ref<CampEffectHandler>> campsAffectedTowers;
    // Decorations shown by P1U1, P1U2, P2U1 and P2U2.
    Ref<GameObject> u1s1, u2s1, u3s1, u4s1;
    Ref<SpriteRenderer> tentSpriteRenderer;
    Sprite brokenTent;

    void Awake() override;
    // The range circle at the camp's range, then the first search.
    void Start() override;
    void UpgradeFirstPath(int level) override;
    void UpgradeSecondPath(int level) override;

    // Takes in every tower now within reach: listed on both sides and recomputed.
    void SearchForTowersInsideRadius();
    // The handlers of the placed towers (tagged "tower", not "modifying") within the camp's
    // range in the map plane, in the scene's order; camps are never reached.
    std::vector<CampEffectHandler*> RefreshCampsAffectedTowersList() const;
    void AddTowerToCampAffectionList(CampEffectHandler* handler);
    void RemoveTowerFromCampAffectionList(CampEffectHandler* handler);
    // Withdraws the camp from every tower it reaches, each recomputed (the camp is being sold).
    void RemoveThisCampFromAllAffectedTowersLists();

  private:
    void RefreshAffectedTowers();
    bool Survival() const;
};

}  // namespace dw
