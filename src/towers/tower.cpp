/*
 * Runs the behaviour that towers share: finding an enemy, turning to it, firing, upgrading,
 * reacting to taps and counting camp effects. Awake gathers the scene references and starts a
 * repeating search, which writes `target`; FixedUpdate reads `target` to turn and to call Shoot. A
 * subclass sets its range before calling Tower::Awake, and buys through ChargeUpgrade followed by
 * FinishUpgrade. Loading a save replays the same upgrade methods with `initiatingTowers` set, so
 * that ChargeUpgrade takes no money. The object's tag, "tower" or "modifying", records whether the
 * tower is selected.
 */
#include "towers/tower.h"

#include <cmath>
#include <limits>

#include "enemies/enemy.h"
#include "enemies/kill_credit.h"
#include "match/game_controller.h"
#include "persistence/tower_data.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/time/clock.h"
#include "towers/camp.h"
#include "towers/camp_effect_handler.h"
#include "towers/melee.h"
#include "towers/place_tower.h"
#include "ui/ui.h"
#include "waves/object_pooler.h"

namespace dw {

namespace {
constexpr float kSearchInterval = 0.5f;
// These names are the keys by which StopSearches cancels a repeating search, so each search must
// be started under its own entry here.
constexpr const char* kSearchNames[] = {"UpdateToFirstTarget", "UpdateToLastTarget",
                                        "UpdateToClosestTarget", "UpdateToStrongestTarget"};

// towerType() returns a reference, so its fallback must outlive the call.
const std::string kNoType;

bool IsDarkSandman(const Enemy* e) {
    return e && e->IsKind(EnemyKindId::DarkSandman);
}

// Burning and poison credit their kills to the tower on the object they came from.
void CreditTower(GameObject& source) {
    if (Tower* t = source.GetComponent<Tower>()) t->AddKill();
}

}  // namespace

const std::string& Tower::towerType() const {
    PlaceTower* p = placeTower.Get();
    // `placeTower` is filled in by Awake; before that the component is looked up directly.
    if (!p) p = gameObject().GetComponent<PlaceTower>();
    return p ? p->towerType : kNoType;
}

const TowerKind* Tower::Kind() const {
    // Only a found kind is cached; after a failed lookup the next call tries again.
    if (!kind_) kind_ = FindTowerKind(towerType());
    return kind_;
}

void Tower::Awake() {
    kill_credit::SetAddKillHandler(&CreditTower);
    campEffectHandler = gameObject().GetComponent<CampEffectHandler>();
    Scene& scene = gameObject().scene();
    mainController = scene.Find("MainController");
    if (GameObject* main = mainController.Get()) {
        ui = main->GetComponent<UI>();
        gameController = main->GetComponent<GameController>();
    }
    placeTower = gameObject().GetComponent<PlaceTower>();
    kind_ = FindTowerKind(towerType());
    // A tower of unknown kind sees neither Sandman nor Ibis, but still searches for other enemies.
    seesSandman = kind_ && kind_->seesSandman;
    seesIbis = kind_ && kind_->seesIbis;
    targetsEnemies = !kind_ || kind_->targetsEnemies;
    // Copies the range the subclass has just set; a range assigned after this call would not reach
    // `saveRadius`.
    saveRadius = radius;
    if (targetsEnemies)
        InvokeRepeating(
            kSearchNames[0], [this] { UpdateToFirstTarget(); }, 0, kSearchInterval);
}

void Tower::Start() {
    if (PlaceTower* p = placeTower.Get()) p->UpdateVisualRadius(radius);
    SetRange(radius);
}

void Tower::FixedUpdate() {
    if (!target) return;
    RotateComponent(rotationSpeed);
    if (fireCountdown <= 0) {
        Shoot();
        // A rate of 2 shots per second gives a countdown of 0.5 s. The countdown runs only while
        // there is a target, so a tower that loses its target keeps the remaining wait for the
        // next one.
        fireCountdown = 1.0f / fireRate;
    }
    fireCountdown -= Time::deltaTime();
}

void Tower::RotateComponent(float speed) {
    GameObject* t = target.Get();
    if (!t) return;
    Vector3 from = transform().position(), to = t->transform().position();
    // The angle is measured from the x axis, along which projectiles fly: a target straight above
    // gives 90 degrees.
    float angle = std::atan2(to.y - from.y, to.x - from.x) * kRad2Deg;
    Quaternion desired = Quaternion::AngleZ(angle);
    // The blend weight is speed times the time step: speed 10 at 0.02 s gives 0.2, a fifth of the
    // remaining turn, so the tower slows as it lines up.
    transform().SetRotation(
        Quaternion::Slerp(transform().rotation(), desired, speed * Time::deltaTime()));
}

// --- Target searches -------------------------------------------------------------------------

void Tower::StopSearches() {
    // Cancels by name whichever search is running, including the one Awake started, so that two
    // modes never compete for `target`.
    for (const char* name : kSearchNames) CancelInvoke(name);
}

void Tower::SetTargetingMode(int mode) {
    targetingMode = mode;
    StopSearches();
    switch (mode) {
        case 1:
            InvokeRepeating(
                kSearchNames[0], [this] { UpdateToFirstTarget(); }, 0, kSearchInterval);
            break;
        case 2:
            InvokeRepeating(
                kSearchNames[1], [this] { UpdateToLastTarget(); }, 0, kSearchInterval);
            break;
        case 3:
            InvokeRepeating(
                kSearchNames[2], [this] { UpdateToClosestTarget(); }, 0, kSearchInterval);
            break;
        case 4:
            InvokeRepeating(
                kSearchNames[3], [this] { UpdateToStrongestTarget(); }, 0, kSearchInterval);
            break;
        // Any other mode leaves the tower without a repeating search.
        default:
            break;
    }
}

bool Tower::TakeDarkSandman(GameObject& o, const Enemy* enemy, float distance) {
    // A Dark Sandman in range overrides the targeting mode: the caller ends its search on true,
    // with `target` already set. Melee towers are left out and weigh it like other enemies.
    if (IsKind(TowerKindId::Melee) || distance > radius || !IsDarkSandman(enemy)) return false;
    target = o;
    RotateComponent(1000);
    return true;
}

bool Tower::Sees(const Enemy* enemy) const {
    // An object without an Enemy component passes this filter, but of the four searches only the
    // closest one can pick it; the others need its distance travelled or health.
    if (!enemy) return true;
    if (!seesIbis && enemy->IsKind(EnemyKindId::Ibis)) return false;
    if (!seesSandman && enemy->IsKind(EnemyKindId::Sandman)) return false;
    return true;
}

bool Tower::Eligible(const Enemy* enemy, float distance) const {
    return distance <= radius && Sees(enemy);
}

void Tower::Choose(GameObject* chosen) {
    if (!chosen) {
        // Clearing the target is what makes FixedUpdate stop turning and firing.
        target.Reset();
        return;
    }
    target = chosen;
    // The first enemy found gets a fast turn so that the opening shot is not fired far off line;
    // later targets are followed at `rotationSpeed`.
    if (detectedIsFirstEnemy) {
        RotateComponent(1000);
        detectedIsFirstEnemy = false;
    }
}

void Tower::UpdateToFirstTarget() {
    // Awake starts this search, so it can run while the tower is still being placed and has to
    // wait for `placed`.
    if (!Searches() || !placed) return;
    Vector3 here = transform().position();
    GameObject* best = nullptr;
    float bestDistance = 0;
    for (GameObject* o : ObjectPooler::EnemiesOnMap(gameObject().scene())) {
        float d = Vector3::Distance(here, o->transform().position());
        Enemy* e = o->GetComponent<Enemy>();
        if (TakeDarkSandman(*o, e, d)) return;
        if (!Eligible(e, d)) continue;
        // The strict test keeps the earlier of two equals: distances 4, 9 and 9 choose the second
        // enemy. One that has travelled 0 is not chosen.
        if (e && e->distanceTravelled > bestDistance) {
            bestDistance = e->distanceTravelled;
            best = o;
        }
    }
    Choose(best);
}

void Tower::UpdateToLastTarget() {
    if (!Searches()) return;
    Vector3 here = transform().position();
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (GameObject* o : ObjectPooler::EnemiesOnMap(gameObject().scene())) {
        float d = Vector3::Distance(here, o->transform().position());
        Enemy* e = o->GetComponent<Enemy>();
        if (TakeDarkSandman(*o, e, d)) return;
        if (!Eligible(e, d)) continue;
        if (e && e->distanceTravelled < bestDistance) {
            bestDistance = e->distanceTravelled;
            best = o;
            // Only a Melee tower gets here with a Dark Sandman, since TakeDarkSandman has already
            // returned for the others. The break keeps a later enemy from replacing it.
            if (IsDarkSandman(e)) break;
        }
    }
    Choose(best);
}

void Tower::UpdateToClosestTarget() {
    if (!Searches()) return;
    Vector3 here = transform().position();
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (GameObject* o : ObjectPooler::EnemiesOnMap(gameObject().scene())) {
        float d = Vector3::Distance(here, o->transform().position());
        const Enemy* e = o->GetComponent<Enemy>();
        if (TakeDarkSandman(*o, e, d)) return;
        if (!Sees(e)) continue;
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    // The range is tested once, on the nearest visible enemy: if that one is out of reach, so are
    // those farther away.
    Choose(best && bestDistance <= radius ? best : nullptr);
}

void Tower::UpdateToStrongestTarget() {
    if (!Searches()) return;
    Vector3 here = transform().position();
    std::vector<GameObject*> enemies = ObjectPooler::EnemiesOnMap(gameObject().scene());
    // A pass of its own, so a Dark Sandman in range is taken before any health is compared.
    for (GameObject* o : enemies)
        if (TakeDarkSandman(*o, o->GetComponent<Enemy>(),
                            Vector3::Distance(here, o->transform().position())))
            return;
    GameObject* best = nullptr;
    int bestHealth = 0;
    for (GameObject* o : enemies) {
        float d = Vector3::Distance(here, o->transform().position());
        Enemy* e = o->GetComponent<Enemy>();
        if (!Eligible(e, d)) continue;
        // Starting from 0, this passes over enemies with no health left; among equals the earlier
        // one stays.
        if (e && e->health > bestHealth) {
            bestHealth = e->health;
            best = o;
            if (IsDarkSandman(e)) break;
        }
    }
    Choose(best);
}

// --- Range, price, kills ---------------------------------------------------------------------

void Tower::SetRange(float newRange) {
    // PlaceTower holds its own copy of the radius, so both change together. `saveRadius` is not
    // touched; a lasting change has to set it too.
    radius = newRange;
    if (PlaceTower* p = placeTower.Get()) {
        p->radius = newRange;
        p->UpdateVisualRadius(radius);
    }
}

void Tower::SetPrice(int price) {
    // The flag stays set when the price rises later: a free tower with an upgrade of 150 has price
    // 150 and is still free.
    if (price == 0) free = true;
    towerPrice = price;
    if (UI* u = ui.Get(); u && u->modifyingTower == &gameObject()) u->UpdateSellingPrice();
}

void Tower::AddKill() {
    killCount += 1;
    if (UI* u = ui.Get(); u && u->modifyingTower == &gameObject()) u->UpdateKillCount(killCount);
}

// --- Upgrades ---------------------------------------------------------------------------------

bool Tower::ChargeUpgrade(int cost) {
    // While a save is being loaded, upgrades are granted without payment. Otherwise a missing
    // controller or a refused payment returns false, and the caller must stop before changing
    // anything.
    if (initiatingTowers) return true;
    GameController* gc = gameController.Get();
    return gc && gc->DecreaseMoney(cost);
}

void Tower::FinishUpgrade(int cost, int& level) {
    // Upgrades add to the tower's price: 200 plus an upgrade of 120 gives 320. This also happens
    // during loading, which rebuilds the price. `level` refers to the path's counter, so the
    // caller's field is raised.
    SetPrice(towerPrice + cost);
    level += 1;
}

void Tower::RefreshCampEffects() {
    if (CampEffectHandler* h = campEffectHandler.Get()) h->RefreshCampEffects();
}

void Tower::InitiateAttributes(const TowerData& towerData) {
    if (towerData.free) {
        free = true;
        // Zeroed before the upgrades are replayed, so their costs add up from 0 instead of from
        // the base price.
        SetPrice(0);
    }
    if (PlaceTower* p = placeTower.Get()) p->loadedFromSave = true;
    firstUpgradePathLevel = 0;
    secondUpgradePathLevel = 0;
    killCount = towerData.killCount;
    SetTargetingMode(towerData.targetingMode);
    moneyMade = towerData.moneyMade;
    if (Melee* melee = dynamic_cast<Melee*>(this))
        melee->SetRotatingDirectionRight(towerData.meleeRotatingRight);
    initiatingTowers = true;
    // Each call gets the level owned so far, as in a purchase: a saved level of 2 runs level 0,
    // then level 1. The counters were zeroed above because FinishUpgrade raises them again.
    for (int level = 0; level < towerData.firstUpgradePathLevel; ++level) UpgradeFirstPath(level);
    for (int level = 0; level < towerData.secondUpgradePathLevel; ++level) UpgradeSecondPath(level);
    initiatingTowers = false;
}

void Tower::EnableUpgradeSprites(const std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& o : objects) SetShown(o, true);
}

void Tower::DisableUpgradeSprites(const std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& o : objects) SetShown(o, false);
}

// --- Taps -------------------------------------------------------------------------------------

void Tower::SetRangeVisible(bool visible) {
    SetShown(range, visible);
}

void Tower::PlayShotSound() const {
    GameController* gc = gameController.Get();
    if (!shotSound || !gc) return;
    if (AudioSource* player = gc->soundPlayer.Get()) player->PlayOneShot(shotSound);
}

void Tower::OnTapped() {
    GameController* gc = gameController.Get();
    UI* u = ui.Get();
    if (!gc || !u) return;
    Scene& scene = gameObject().scene();
    // A won match ignores taps unless it goes on in freeplay.
    if (gc->won && !gc->freeplay) return;
    if (scene.FindWithTag("placing") || !placed || gc->failed) return;
    if ((u->optionsMenu && u->optionsMenu->activeSelf()) || (u->chest && u->chest->activeSelf()))
        return;

    if (gameObject().CompareTag("tower")) {
        // Read before UnselectAllTowers, so that it still counts a tower that was selected until
        // this tap.
        bool anotherSelected = gc->GetModifyingTowersLength() > 0;
        u->CloseInfoScroll();
        gc->UnselectAllTowers();
        // Selecting a camp hides this text, so each new selection shows it again first.
        if (u->killCountText) u->killCountText->gameObject().SetActive(true);
        u->SetTowerToModify(&gameObject());
        if (IsKind(TowerKindId::Quarry)) {
            u->UpdateQuarryMoneyAmount(moneyMade);
            u->OpenUpgradeMenu(false, anotherSelected);
        } else if (IsKind(TowerKindId::Camp)) {
            u->OpenUpgradeMenu(false, anotherSelected);
            if (u->killCountText) u->killCountText->gameObject().SetActive(false);
        } else if (IsKind(TowerKindId::Melee)) {
            u->ShowMeleeUpgradeMenu(anotherSelected);
            u->UpdateKillCount(killCount);
        } else {
            const TowerKind* k = Kind();
            u->OpenUpgradeMenu(!k || k->targetingSwitch, anotherSelected);
            u->UpdateKillCount(killCount);
        }
        u->UpdateTargetingModeButtonText();
        u->UpdateUpgradePriceText();
        SetShown(gc->cancelModifyingTrigger, true);
        // The tag decides what the next tap does: "modifying" leads to the else branch, which
        // closes the menu and restores "tower".
        gameObject().SetTag("modifying");
        SetRangeVisible(true);
    } else {
        u->CloseUpgradeMenu();
        SetShown(gc->cancelModifyingTrigger, false);
        gameObject().SetTag("tower");
        SetRangeVisible(false);
    }
}

// --- Camps ------------------------------------------------------------------------------------

void Tower::UpdateCampProximity() {
    for (GameObject* o : gameObject().scene().FindGameObjectsWithTag("tower")) {
        // The tagged object may be a child, while the Tower component is looked for on the root,
        // so the parents are climbed first.
        Transform* t = &o->transform();
        while (t->parent()) t = t->parent();
        GameObject& root = t->gameObject();
        Tower* tower = root.GetComponent<Tower>();
        if (!tower || !tower->IsKind(TowerKindId::Camp)) continue;
        if (Camp* camp = dynamic_cast<Camp*>(tower)) camp->SearchForTowersInsideRadius();
    }
}

void Tower::UpgradeIronMaidenFromCamp() {
    // The flag lets a tower count once, however many camps reach it, and pairs each increment with
    // one decrement.
    if (campIronMaidenUpgrade) return;
    campIronMaidenUpgrade = true;
    GameController* gc = gameController.Get();
    if (!gc) return;
    gc->campIronMaidenUpgrades += 1;
    // Compared after the counter has changed. With 3 bought and 4 available the indicator is
    // hidden; in the downgrade, 3 bought and 3 available shows it.
    if (gc->ironMaidensBought < gc->IronMaidensAvailableToBuy())
        SetShown(gc->outOfIronMaidensIndicator, false);
}

void Tower::DowngradeIronMaidenFromCamp() {
    if (!campIronMaidenUpgrade) return;
    campIronMaidenUpgrade = false;
    GameController* gc = gameController.Get();
    if (!gc) return;
    gc->campIronMaidenUpgrades -= 1;
    if (gc->ironMaidensBought >= gc->IronMaidensAvailableToBuy())
        SetShown(gc->outOfIronMaidensIndicator, true);
}

void Tower::UpgradeHealthFromCamp() {
    // The same once-per-tower guard, here for the health counter.
    if (campHealthUpgrade) return;
    campHealthUpgrade = true;
    if (GameController* gc = gameController.Get()) gc->campHealthUpgrades += 1;
}

void Tower::DowngradeHealthFromCamp() {
    if (!campHealthUpgrade) return;
    campHealthUpgrade = false;
    if (GameController* gc = gameController.Get()) gc->campHealthUpgrades -= 1;
}

void Tower::ResetTowerCampEffects() {
    // Each call returns at once when its upgrade is not held, so a tower without camp effects
    // leaves the match counters unchanged.
    DowngradeIronMaidenFromCamp();
    DowngradeHealthFromCamp();
}

}  // namespace dw
