#pragma once
// Places a tower: while the tower is in hand it follows the pointer (a fast drag that jumps
// under the pointer, or a relative drag that moves it by the pointer's movement), turns with
// the mouse wheel or a second finger, shows its range circle in the normal colour on a valid
// spot and in the invalid colour elsewhere, and judges the spot from the colliders it touches
// (road, placed towers, buildings and hitboxes, water, land) and from the interface: no tower
// may stand where an interface panel covers the map (the health, money and round panels, the
// shop), since a tower there could never be tapped, upgraded or sold. Released over the shop edge
// it is cancelled; released on a valid spot it is initiated 0.1 s of real time later, provided the
// spot is still valid then: charged (or a free tower of its kind used), tagged "tower" and its
// tower behaviour switched on.
//
// Nothing is charged for a tower that was not placed.

#include <memory>
#include <string>
#include <vector>

#include "data/tower_kinds.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace dw {

class AudioClip;
class Camp;
class Collider2D;
class GameController;
class GameObject;
class Tower;
class UI;

class PlaceTower : public Component {
  public:
    bool placed = false;
    bool validPlacement = false;
    bool overPath = false;
    bool overTower = false;
    bool overHitbox = false;
    bool overWater = false;
    bool overLand = false;
    // The tower's position lies under an interface panel; judged with the contacts.
    bool overInterface = false;
    bool waterTower = false;
    bool loadedFromSave = false;
    Vector3 mousePosition;
    Ref<GameObject> range;
    Ref<GameObject> invalidRange;
    // Shown over the tower exactly while the invalid-range circle is (may be none); kept
    // upright whatever way the tower is turned.
    Ref<GameObject> invalidMark;
    Ref<Tower> thisTower;
    std::vector<Ref<Camp>> campObjects;
    float radius = 0;
    std::string towerType;
    float moveSpeed = 1;
    bool destroyTower = false;
    Ref<GameController> gameController;
    Ref<UI> ui;
    Vector3 inputPosition1, inputPosition2, targetVector;
    bool fastManouvering = true;
    bool firstInputFrame = true;
    bool lockTowerInitiateInvoke = false;
    RoutineHandle initiateRoutine;
    // Played when the tower is placed, and when it is released on a spot where it may not
    // stand (template data; may be none).
    std::shared_ptr<const AudioClip> placeSound, invalidSound;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    // Pressing the tower in hand makes it jump under the pointer again.
    void OnTapped() override;

    // Places the tower for good. `initiatingTowers`: a saved tower is being rebuilt (nothing is
    // charged). A tower whose price is refused at this point is not placed but cancelled.
    void InitiateTower(bool initiatingTowers);
    // The kind's base range (0 for the quarry and unknown kinds).
    static float GetRange(const std::string& towerType);
    // The range circles drawn for `radius` (scale radius x 0.4; the circles are 5 units
    // across at scale 1). Nothing for a kind whose circles keep their template's size (the
    // melee tower and the quarry).
    void UpdateVisualRadius(float newRadius);
    Vector3 GetMouseOrTouchPosition();
    void AskForCampRangeUpdates();
    void UpdatePosition();
    void UpdatePositionPrecisely();
    void CheckPlacementValidity();
    Routine InitiateTowerWithDelay();
    void SetDirectionIndicatorVisible(bool visible);
    void SetPlaced(bool value) { placed = value; }
    void CancelPlacement();
    // The kind table's row of `towerType` (nullptr for no known kind), resolved once.
    const TowerKind* Kind() const;

  private:
    // A camp is not boosted by the other camps and searches its reach by itself once placed.
    bool IsCamp() const {
        const TowerKind* k = Kind();
        return k && k->id == TowerKindId::Camp;
    }
    void Touching(Collider2D& other, bool touching);
    Tower* TowerComponent();
    // Whether the world point, converted to the screen, lies on it (edges included).
    static bool OnScreen(Vector3 world);
    // Whether an interface panel (any graphic that catches the pointer) covers the world point.
    bool CoveredByInterface(Vector3 world) const;
    bool PrimaryPointerHeld() const;
    void Play(const std::shared_ptr<const AudioClip>& clip) const;
    bool directionIndicatorWanted_ = false;
    bool wasHeld_ = false;
    mutable const TowerKind* kind_ = nullptr;
};

}  // namespace dw
