/*
 * Handles a press on a shop button, from emptying the player's hand to putting a new object in it.
 * Awake finds the match and the UI on "MainController"; SpawnTower then clears the hand, checks
 * the purchase against the match's money and free counters, and instantiates the template at the
 * pointer. The money and the free counters are only read here, not lowered.
 */
#include "towers/tower_spawner.h"

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "ui/ui.h"

namespace dw {

namespace {
using AM = AttributeManager;

// The pointer's world position: the first finger on a touch device, else the mouse.
Vector3 PointerWorld(const GameController* gc) {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Vector2 screen = gc && gc->android && Input::touchCount() > 0 ? Input::GetTouch(0).position
                                                                  : Input::mousePosition();
    return cam->ScreenToWorldPoint(screen);
}
}  // namespace

void TowerSpawner::Awake() {
    if (GameObject* main = gameObject().scene().Find("MainController")) {
        gameController = main->GetComponent<GameController>();
        ui = main->GetComponent<UI>();
    }
}

int TowerSpawner::BasePrice(const std::string& t) {
    const TowerKind* kind = FindTowerKind(t);
    return kind ? kind->basePrice : 0;
}

int TowerSpawner::GetTowerPrice() const {
    return BasePrice(towerType);
}

bool TowerSpawner::GetFreeTowers() const {
    const GameController* gc = gameController.Get();
    if (!gc) return false;
    const TowerKind* kind = Kind();
    return kind && gc->FreeTowers(*kind) > 0;
}

void TowerSpawner::SetTowerNameIndicatorActive(bool value) {
    if (UI* u = ui.Get())
        u->UpdateBuyMenuTitle(value ? std::string_view(towerType) : std::string_view());
}

void TowerSpawner::DestroyPlaceableCurrentlyInHand() {
    Scene& scene = gameObject().scene();
    for (GameObject* o : scene.FindGameObjectsWithTag("placing")) scene.Destroy(*o);
    for (GameObject* o : scene.FindGameObjectsWithTag("ironMaiden")) scene.Destroy(*o);
}

void TowerSpawner::SpawnTower() {
    // Runs before the checks below, so a press that is then refused still leaves the hand empty.
    DestroyPlaceableCurrentlyInHand();
    GameController* gc = gameController.Get();
    if (UI* u = ui.Get()) u->CloseInfoScroll();
    if (!gc || !towerToPlace) return;
    // The object placed in hand is gone; until its replacement exists nothing is in hand.
    gc->placingTower = false;
    Vector3 at = PointerWorld(gc);
    if (towerToPlace->name == "ironMaiden") {
        // Outside survival the number bought is capped. A free iron maiden only replaces the money
        // check on the next line; it does not lift this cap.
        if (!gc->survival && gc->ironMaidensBought >= gc->IronMaidensAvailableToBuy()) return;
        if (gc->money < AM::ironmaidenBasePrice && gc->freeIronMaidens <= 0) return;
        gameObject().scene().Instantiate(*towerToPlace, at, Quaternion::Identity());
        return;
    }
    // A free tower of the kind wins over the price, so it can be taken in hand with no money at
    // all. The tower is set at depth 0, whatever depth the camera conversion gave.
    if (GetFreeTowers() || GetTowerPrice() <= gc->money)
        gameObject().scene().Instantiate(*towerToPlace, {at.x, at.y, 0}, Quaternion::Identity());
    gc->initiateCancelBuying = true;
}

}  // namespace dw
