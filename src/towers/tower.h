#pragma once
// The base of every tower kind: range and fire rate (own and in force), total price, kills and
// money made, the two upgrade-path levels, the targeting mode and the current target.
//
// A tower object is made from its kind's template with this component switched off: while the
// tower is in hand only the creation step (Awake) and the repeating target search run, and the
// search does nothing until the tower is placed. PlaceTower::InitiateTower switches it on; then
// Start shows the range and the physics step aims and fires.
//
// Every 0.5 s of game time the search of the current mode ("First", "Last", "Closest",
// "Strong") picks a target among the live objects tagged "enemy", in the scene's stable order
// (ties go to the earlier enemy). Between two searches the target stays, even when that enemy
// has meanwhile gone back to its pool; only the next search, or the enemy object ceasing to
// exist, clears it.
//
// Upgrades follow one contract for every kind: a level other than 0 or 1 does nothing; the cost
// is charged unless saved upgrades are being replayed (`initiatingTowers`), and a refused charge
// changes nothing; the effect is applied, the cost added to `towerPrice` and the level raised.

#include <memory>
#include <string>
#include <vector>

#include "data/tower_kinds.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace dw {

class Animator;
class AudioClip;
class CampEffectHandler;
class Enemy;
class GameController;
class PlaceTower;
class UI;
struct TowerData;

class Tower : public Component {
  public:
    float saveFireRate = 0;
    float fireRate = 0;
    float fireCountdown = 0;
    float rotationSpeed = 100;
    float saveRadius = 0;
    float radius = 0;
    int killCount = 0;
    bool detectedIsFirstEnemy = true;
    int towerPrice = 0;
    bool initiatingTowers = false;
    Ref<GameObject> directionPointer;
    Ref<GameObject> target;
    Ref<GameObject> range;
    Ref<GameObject> mainController;
    Ref<UI> ui;
    Ref<GameController> gameController;
    bool placed = false;
    bool campIronMaidenUpgrade = false;
    bool campHealthUpgrade = false;
    int firstUpgradePathLevel = 0;
    int secondUpgradePathLevel = 0;
    int targetingMode = 1;
    int moneyMade = 0;
    Ref<PlaceTower> placeTower;
    bool seesSandman = false;
    bool seesIbis = false;
    bool targetsEnemies = false;
    bool free = false;
    Ref<Animator> animator, animator2, animator3;
    Ref<CampEffectHandler> campEffectHandler;
    // Played on the match's sound player at each shot (template data; may be none).
    std::shared_ptr<const AudioClip> shotSound;

    // Creation step: wiring, the kind's flags and the "First" search. Kinds set their base
    // values first and then call this.
    void Awake() override;
    // Start step: the range circle at the current range.
    void Start() override;
    // Physics step: aim at the target and fire on the cadence. The countdown stands still
    // while there is no target.
    void FixedUpdate() override;
    // A tap on the placed tower selects it (opening the tower menu) or, when it is the
    // selected tower, deselects it.
    void OnTapped() override;

    // Stores the mode and restarts the search of that mode, the first run at once. A mode
    // outside 1 to 4 leaves no search running.
    void SetTargetingMode(int mode);
    int GetTargetingMode() const { return targetingMode; }

    // One run of each search.
    void UpdateToFirstTarget();
    void UpdateToLastTarget();
    void UpdateToClosestTarget();
    void UpdateToStrongestTarget();

    // Turns the tower towards the target: spherical interpolation at fraction
    // speed x duration of the current step, clamped to 1 (1000 turns it at once).
    virtual void RotateComponent(float speed);
    virtual void Shoot() {}
    virtual void UpgradeFirstPath(int level) { (void)level; }
    virtual void UpgradeSecondPath(int level) { (void)level; }

    // Range in force; also resizes the range circles through the placement component.
    void SetRange(float newRange);
    float GetRange() const { return radius; }
    float GetRadius() const { return radius; }
    // A price of 0 also marks the tower free. Refreshes the sell button when this tower is
    // the one shown in the tower menu.
    void SetPrice(int price);
    int GetTowerPrice() const { return towerPrice; }
    int GetKillCount() const { return killCount; }
    int GetMoneyMade() const { return moneyMade; }
    GameController* GetGameController() const { return gameController.Get(); }
    UI* GetUI() const { return ui.Get(); }
    // One more kill, shown at once when this tower is the one in the tower menu.
    void AddKill();

    // Rebuilds a tower of a resumed match from its record, replaying its upgrades free.
    void InitiateAttributes(const TowerData& towerData);

    static void EnableUpgradeSprites(const std::vector<Ref<GameObject>>& objects);
    static void DisableUpgradeSprites(const std::vector<Ref<GameObject>>& objects);

    // Every placed camp searches its reach again (a non-camp tower was just placed).
    void UpdateCampProximity();
    // A camp's contributions to the match: two more iron maidens per round, two health at
    // each round end. Each is counted at most once per camp.
    void UpgradeIronMaidenFromCamp();
    void DowngradeIronMaidenFromCamp();
    void UpgradeHealthFromCamp();
    void DowngradeHealthFromCamp();
    void ResetTowerCampEffects();

    // The kind string of the placement component ("" without one).
    const std::string& towerType() const;
    // The kind table's row of this tower (nullptr for an object that is no known kind), resolved
    // once from the kind string; ResolveKind resolves it again after that string changed.
    const TowerKind* Kind() const;
    void ResolveKind() { kind_ = FindTowerKind(towerType()); }
    bool IsKind(TowerKindId id) const {
        const TowerKind* k = Kind();
        return k && k->id == id;
    }

  protected:
    // Charges an upgrade's cost (nothing while replaying); false when the money is refused.
    bool ChargeUpgrade(int cost);
    // Completes a bought upgrade: the tower is worth `cost` more and `level` rises by one.
    void FinishUpgrade(int cost, int& level);
    // The camp effects on this tower computed again (after a range or fire-rate change).
    void RefreshCampEffects();
    void PlayShotSound() const;
    // The range circle's parts of the template, shown or hidden.
    void SetRangeVisible(bool visible);
    // Stops whichever search is repeating.
    void StopSearches();

  private:
    mutable const TowerKind* kind_ = nullptr;
    // The dark sandman rule, for one enemy object `o` (`enemy` its Enemy, if any): a non-melee
    // tower takes a Dark Sandman in range at once. True when it did.
    bool TakeDarkSandman(GameObject& o, const Enemy* enemy, float distance);
    // The Sandman and Ibis filters of the tower's kind and upgrades; an object without an Enemy
    // passes them.
    bool Sees(const Enemy* enemy) const;
    bool Eligible(const Enemy* enemy, float distance) const;
    void Choose(GameObject* chosen);
    // Quarries and camps never search.
    bool Searches() const {
        const TowerKind* k = Kind();
        return !k || k->targetsEnemies;
    }
};

}  // namespace dw
