/*
 * Carries a tower from the pointer to its final place. Update moves and turns it while the pointer
 * is held, the trigger callbacks keep the contact flags from which CheckPlacementValidity works
 * out validPlacement, and an unheld frame either destroys the tower or starts
 * InitiateTowerWithDelay. InitiateTower then charges for it and switches on its Tower component.
 * Once placed is set, Update and the contact handling do nothing more.
 */
#include "towers/place_tower.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/application.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/raycaster.h"
#include "platform/ui/text.h"
#include "towers/camp.h"
#include "towers/tower.h"
#include "ui/ui.h"

namespace dw {

namespace {
using AM = AttributeManager;

std::string VectorText(Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}
}  // namespace

float PlaceTower::GetRange(const std::string& t) {
    const TowerKind* kind = FindTowerKind(t);
    return kind ? kind->baseRange : 0;
}

const TowerKind* PlaceTower::Kind() const {
    // The row is looked up until one is found and then kept, so a later change of towerType has no
    // effect.
    if (!kind_) kind_ = FindTowerKind(towerType);
    return kind_;
}

Tower* PlaceTower::TowerComponent() {
    if (!thisTower) thisTower = gameObject().GetComponent<Tower>();
    return thisTower.Get();
}

void PlaceTower::Awake() {
    if (GameObject* main = gameObject().scene().Find("MainController")) {
        gameController = main->GetComponent<GameController>();
        ui = main->GetComponent<UI>();
    }
    if (GameController* gc = gameController.Get()) gc->placingTower = true;
}

void PlaceTower::Start() {
    // A loaded tower keeps the radius and circles it already has.
    if (!loadedFromSave) {
        radius = GetRange(towerType);
        UpdateVisualRadius(radius);
    }
    const TowerKind* kind = Kind();
    waterTower = kind && kind->water;
    thisTower = gameObject().GetComponent<Tower>();
    // The camps are gathered once here; one that disappears later is passed over by the null check
    // in AskForCampRangeUpdates.
    campObjects.clear();
    if (IsCamp()) return;
    for (GameObject* o : gameObject().scene().FindGameObjectsWithTag("tower")) {
        PlaceTower* p = o->GetComponent<PlaceTower>();
        if (!p || !p->IsCamp()) continue;
        if (Camp* camp = o->GetComponent<Camp>()) campObjects.emplace_back(camp);
    }
}

bool PlaceTower::PrimaryPointerHeld() const {
    GameController* gc = gameController.Get();
    if (gc && gc->android) return Input::touchCount() > 0;
    return Input::GetMouseButton(0);
}

void PlaceTower::Update() {
    if (placed) return;
    float wheel = Input::mouseScrollDelta();
    if (wheel != 0)
        transform().SetRotation(transform().rotation() * Quaternion::AngleZ(wheel * 100));
    if (!IsCamp()) AskForCampRangeUpdates();

    Vector3 p = GetMouseOrTouchPosition();
    inputPosition1 = p;
    // An unheld frame sets this flag again, so a new drag starts with a movement of zero. If the
    // pointer was last at x = 2 and presses at x = 7, a relative drag would otherwise jump by 5.
    if (firstInputFrame) {
        firstInputFrame = false;
        inputPosition2 = p;
    }
    targetVector = p - inputPosition2;
    inputPosition2 = p;

    GameController* gc = gameController.Get();
    if (Input::touchCount() > 1) {
        Camera* cam = Camera::main();
        Vector2 second = Input::GetTouch(1).position;
        Vector3 here = cam ? cam->WorldToScreenPoint(transform().position()) : Vector3{};
        float dx = second.x - here.x, dy = second.y - here.y;
        // The angle runs from the tower's screen position to the second finger: straight above it,
        // dx = 0 and dy = 100 give 90 degrees, or 0 for a kind with quarterTurnBack.
        float angle = std::atan2(dy, dx) * kRad2Deg;
        if (gc && gc->multiTouchIndicator)
            gc->multiTouchIndicator->text = "touch1: " + VectorText(Input::GetTouch(0).position) +
                                            " touch2: " + VectorText(second) +
                                            " dir: " + VectorText(Vector3{dx, dy, 0});
        const TowerKind* kind = Kind();
        bool turnedBack = kind && kind->quarterTurnBack;
        transform().SetRotation(Quaternion::AngleZ(turnedBack ? angle - 90 : angle));
        directionIndicatorWanted_ = true;
    } else {
        directionIndicatorWanted_ = false;
    }
    SetDirectionIndicatorVisible(directionIndicatorWanted_);
    // This has to follow both rotations above to leave the mark upright at the end of the frame.
    if (GameObject* mark = invalidMark.Get()) mark->transform().SetRotation(Quaternion::Identity());

    if (PrimaryPointerHeld()) {
        wasHeld_ = true;
        // Asked anew in each held frame, so the last answer decides whether the release cancels
        // the purchase.
        if (gc) destroyTower = gc->CancelTowerBuying(gameObject());
        if (fastManouvering)
            UpdatePosition();
        else
            UpdatePositionPrecisely();
        return;
    }
    // True only in the first frame after a hold, so the invalid sound plays once per release and
    // not in every idle frame.
    bool released = wasHeld_;
    wasHeld_ = false;
    fastManouvering = false;
    firstInputFrame = true;
    if (gc) gc->initiateCancelBuying = false;
    if (destroyTower) {
        if (UI* u = ui.Get()) u->UpdateBuyMenuTitle(nullptr);
        if (gc) gc->placingTower = false;
        gameObject().scene().Destroy(gameObject());
        return;
    }
    // No release is required in this very frame: a spot that becomes valid in a later unheld frame
    // still starts the placement. The lock keeps a second routine from starting while the first
    // one waits.
    if (!validPlacement || lockTowerInitiateInvoke) {
        if (released && !validPlacement) Play(invalidSound);
        return;
    }
    if (UI* u = ui.Get()) u->UpdateBuyMenuTitle(nullptr);
    lockTowerInitiateInvoke = true;
    initiateRoutine = StartRoutine(InitiateTowerWithDelay());
}

void PlaceTower::OnTapped() {
    if (!placed) fastManouvering = true;
}

Vector3 PlaceTower::GetMouseOrTouchPosition() {
    Camera* cam = Camera::main();
    GameController* gc = gameController.Get();
    if (gc && gc->android) {
        if (Input::touchCount() == 0 || !cam) return {};
        return cam->ScreenToWorldPoint(Input::GetTouch(0).position);
    }
    if (!cam) return mousePosition;
    Vector3 w = cam->ScreenToWorldPoint(Input::mousePosition());
    mousePosition = {w.x, w.y, 0};
    return mousePosition;
}

bool PlaceTower::OnScreen(Vector3 world) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vector3 s = cam->WorldToScreenPoint(world);
    return s.x >= 0 && s.x <= static_cast<float>(Application::ScreenWidth()) && s.y >= 0 &&
           s.y <= static_cast<float>(Application::ScreenHeight());
}

void PlaceTower::UpdatePosition() {
    Camera* cam = Camera::main();
    if (!cam) return;
    GameController* gc = gameController.Get();
    Vector2 screen = gc && gc->android && Input::touchCount() > 0 ? Input::GetTouch(0).position
                                                                  : Input::mousePosition();
    mousePosition = cam->ScreenToWorldPoint(screen);
    Vector3 here = transform().position();
    // With moveSpeed 1 the tower lands on the pointer at once; with 0.25, a tower at x = 2 and a
    // pointer at x = 10 give x = 4.
    float share = std::clamp(moveSpeed, 0.0f, 1.0f);
    Vector3 next{here.x + (mousePosition.x - here.x) * share,
                 here.y + (mousePosition.y - here.y) * share, 0};
    if (OnScreen(next)) transform().SetPosition(next);
}

void PlaceTower::UpdatePositionPrecisely() {
    // A step that would leave the screen is dropped whole and not made up later, so the distance
    // between pointer and tower can change.
    Vector3 next = transform().position() + targetVector;
    if (OnScreen(next)) transform().SetPosition(next);
}

void PlaceTower::AskForCampRangeUpdates() {
    Vector3 here = transform().position();
    // The first camp in reach ends the search, so the factor is applied once however many camps
    // overlap. Only the drawn circle grows; radius keeps its value. A distance equal to the camp's
    // radius counts as inside.
    for (const Ref<Camp>& c : campObjects) {
        Camp* camp = c.Get();
        if (!camp) continue;
        Vector3 there = camp->transform().position();
        float d = Vector2{here.x - there.x, here.y - there.y}.Magnitude();
        if (d <= camp->radius) {
            UpdateVisualRadius(radius * AM::campBaseRangeBuff);
            return;
        }
        UpdateVisualRadius(radius);
    }
}

void PlaceTower::UpdateVisualRadius(float newRadius) {
    if (const TowerKind* kind = Kind(); kind && kind->fixedRangeCircle) return;
    float s = newRadius * 0.4f;
    if (GameObject* r = range.Get()) r->transform().SetLocalScale({s, s, s});
    if (GameObject* r = invalidRange.Get()) r->transform().SetLocalScale({s, s, s});
}

void PlaceTower::SetDirectionIndicatorVisible(bool visible) {
    Tower* t = TowerComponent();
    if (t) SetShown(t->directionPointer, visible);
}

// --- Contacts ---------------------------------------------------------------------------------

void PlaceTower::Touching(Collider2D& other, bool touching) {
    if (placed) return;
    GameObject& o = other.gameObject();
    // A contact sets at most one flag, and the name is tested before the tags, so the path counts
    // as path whatever its tag is.
    if (o.name() == "mapPath")
        overPath = touching;
    else if (o.CompareTag("tower"))
        overTower = touching;
    else if (o.CompareTag("hitbox") || o.CompareTag("building"))
        overHitbox = touching;
    else if (o.CompareTag("water"))
        overWater = touching;
    else if (o.CompareTag("land"))
        overLand = touching;
    CheckPlacementValidity();
}

void PlaceTower::OnTriggerEnter2D(Collider2D& other) {
    Touching(other, true);
}
// Each kind of obstacle has a single flag. Leaving one of two touched towers clears it, and the
// contact that remains sets it again here.
void PlaceTower::OnTriggerStay2D(Collider2D& other) {
    Touching(other, true);
}
void PlaceTower::OnTriggerExit2D(Collider2D& other) {
    Touching(other, false);
}

bool PlaceTower::CoveredByInterface(Vector3 world) const {
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vector3 s = cam->WorldToScreenPoint(world);
    return RaycastCanvases(gameObject().scene(), ScreenToCanvas({s.x, s.y})) != nullptr;
}

void PlaceTower::CheckPlacementValidity() {
    overInterface = CoveredByInterface(transform().position());
    bool valid = !overTower && !overPath && !overHitbox && !overInterface;
    // A water tower needs water under it and no land at all, so a spot touching both is refused.
    // Other towers are refused on water but need no contact with land.
    if (waterTower)
        valid = valid && overWater && !overLand;
    else
        valid = valid && !overWater;
    validPlacement = valid;
    SetShown(invalidRange, !valid);
    SetShown(invalidMark, !valid);
    SetShown(range, valid);
}

// --- Initiation -------------------------------------------------------------------------------

Routine PlaceTower::InitiateTowerWithDelay() {
    // Validity is tested at 0 s and 0.05 s, and the tower is placed at 0.1 s. Giving up frees the
    // lock so that Update can try again; after a success it stays set, as placed ends Update
    // anyway.
    for (int i = 0; i < 2; ++i) {
        if (!validPlacement) {
            lockTowerInitiateInvoke = false;
            co_return;
        }
        co_await WaitRealtime(0.05f);
    }
    InitiateTower(false);
    if (GameController* gc = gameController.Get()) gc->placingTower = false;
}

void PlaceTower::InitiateTower(bool initiatingTowers) {
    // The tower may have been destroyed while the routine was waiting.
    if (destroyRequested() || gameObject().pendingDestroy()) return;
    if (GameObject* main = gameObject().scene().Find("MainController")) {
        gameController = main->GetComponent<GameController>();
        ui = main->GetComponent<UI>();
    }
    GameController* gc = gameController.Get();
    Tower* tower = TowerComponent();
    if (!initiatingTowers && gc && tower) {
        // A free tower takes the same path as a paid one, with a price of 0.
        if (gc->GetFreeTower(towerType)) tower->SetPrice(0);
        // The price was affordable when the tower was taken in hand; should the money have
        // gone meanwhile, the purchase is cancelled rather than the tower given away.
        if (!gc->DecreaseMoney(tower->towerPrice)) {
            if (UI* u = ui.Get()) u->UpdateBuyMenuTitle(nullptr);
            gc->placingTower = false;
            gameObject().scene().Destroy(gameObject());
            return;
        }
    }
    // Set only after the charge has gone through, so a refused tower never counts as placed.
    placed = true;
    SetShown(range, false);
    // With this tag the tower counts as an obstacle in Touching for the next tower in hand.
    gameObject().SetTag("tower");
    if (tower) {
        tower->SetEnabled(true);
        tower->placed = true;
    }
    SetShown(invalidRange, false);
    SetShown(invalidMark, false);
    if (UI* u = ui.Get()) u->UpdateTowerPriceTexts();
    if (gc) gc->placingTower = false;
    if (!initiatingTowers) Play(placeSound);
    if (!IsCamp() && tower) tower->UpdateCampProximity();
}

void PlaceTower::Play(const std::shared_ptr<const AudioClip>& clip) const {
    GameController* gc = gameController.Get();
    if (!clip || !gc) return;
    if (AudioSource* player = gc->soundPlayer.Get()) player->PlayOneShot(clip);
}

void PlaceTower::CancelPlacement() {
    gameObject().scene().Destroy(gameObject());
}

}  // namespace dw
