/*
 * Runs a trap through two phases divided by `placed`. In hand, Update moves it with the pointer
 * while contacts with the road keep `validPlacement` current, and on release it is dropped, left
 * in hand or passed to Place. Place settles the price and the counts before SetPlaced arms the
 * trap. From then on Update does nothing, and the first enemy contact that qualifies deals the
 * damage and destroys the object.
 */
#include "towers/iron_maiden.h"

#include <algorithm>

#include "data/attribute_manager.h"
#include "enemies/enemy.h"
#include "match/game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "ui/ui.h"

namespace dw {

namespace {
using AM = AttributeManager;
constexpr Color kInvalidTint = Color::Rgb(255, 110, 95);
}  // namespace

// Finds the controller when first needed and keeps it. A failed search is repeated at the next
// call, so callers have to cope with null.
GameController* IronMaiden::Controller() {
    if (!gameController)
        if (GameObject* main = gameObject().scene().Find("MainController"))
            gameController = main->GetComponent<GameController>();
    return gameController.Get();
}

void IronMaiden::Start() {
    Controller();
    // Placement starts out invalid, so the trap is tinted until it first touches the road.
    ShowValidity();
}

bool IronMaiden::PrimaryPointerHeld() {
    GameController* gc = Controller();
    if (gc && gc->android) return Input::touchCount() > 0;
    return Input::GetMouseButton(0);
}

void IronMaiden::Update() {
    if (placed) return;
    GameController* gc = Controller();
    if (PrimaryPointerHeld()) {
        // Renewed on each held frame, so the release acts on the last answer: dragging over the
        // shop edge and back does not drop the trap.
        if (gc) destroyIronMaiden = gc->CancelTowerBuying(gameObject());
        Camera* cam = Camera::main();
        if (!cam) return;
        Vector2 screen = gc && gc->android && Input::touchCount() > 0 ? Input::GetTouch(0).position
                                                                      : Input::mousePosition();
        mousePosition = cam->ScreenToWorldPoint(screen);
        Vector3 here = transform().position();
        // The share of the gap closed per frame: 1 puts the trap on the pointer, while 0.5 takes
        // it from 0 towards 4 by way of 2, 3 and 3.5. The clamp stops it from overshooting.
        float share = std::clamp(moveSpeed, 0.0f, 1.0f);
        transform().SetPosition({here.x + (mousePosition.x - here.x) * share,
                                 here.y + (mousePosition.y - here.y) * share, 0});
        return;
    }
    if (gc) gc->initiateCancelBuying = false;
    // Tested before the placement, so a release over the shop edge drops the trap even where it
    // touches the road.
    if (destroyIronMaiden) {
        gameObject().scene().Destroy(gameObject());
        return;
    }
    if (!validPlacement) return;
    Place();
}

void IronMaiden::Place() {
    GameController* gc = Controller();
    if (gc) {
        // A free iron maiden is used up first, then the `free` flag is honoured, and money is
        // taken only if neither applies.
        if (gc->freeIronMaidens > 0) {
            gc->freeIronMaidens -= 1;
        } else if (!free && !gc->DecreaseMoney(AM::ironmaidenBasePrice)) {
            // The price was affordable when the trap was taken in hand; should the money have
            // gone meanwhile (spent while the trap waited in hand), it is dropped rather than
            // given away.
            gameObject().scene().Destroy(gameObject());
            // Leaving here keeps the unpaid trap out of the counts below and stops it from being
            // armed.
            return;
        }
        if (UI* ui = gc->ui.Get()) ui->UpdateTowerPriceTexts();
        gc->ironMaidensBought += 1;
        gc->ironMaidensUsed += 1;
        // Checked after the count has gone up: with an allowance of 5, laying the fifth trap shows
        // the indicator. Survival matches skip it.
        if (!gc->survival && gc->ironMaidensBought >= gc->IronMaidensAvailableToBuy())
            SetShown(gc->outOfIronMaidensIndicator, true);
    }
    SetPlaced();
    Play(placeSound);
}

void IronMaiden::SetPlaced() {
    placed = true;
    gameObject().SetTag("placedIronMaiden");
    if (SpriteRenderer* r = picture.Get()) {
        // Clears any tint left from dragging; ShowValidity no longer touches the colour once
        // `placed` is set.
        r->color = Color::White();
        r->sortingLayer = laidSortingLayer;
        r->sortingOrder = laidSortingOrder;
    }
}

void IronMaiden::ShowValidity() {
    if (SpriteRenderer* r = picture.Get(); r && !placed)
        r->color = validPlacement ? Color::White() : kInvalidTint;
}

// --- Contacts ---------------------------------------------------------------------------------

void IronMaiden::OnTriggerStay2D(Collider2D& other) {
    if (other.gameObject().name() != "mapPath") return;
    validPlacement = true;
    ShowValidity();
}

void IronMaiden::OnTriggerExit2D(Collider2D& other) {
    if (other.gameObject().name() != "mapPath") return;
    // Leaving one road collider while still on another marks the spot invalid only until the next
    // stay contact sets it again.
    validPlacement = false;
    ShowValidity();
}

// Kinds not listed spring the trap, so a new enemy that should pass over it has to be added here.
bool IronMaiden::Springs(EnemyKindId kind) {
    switch (kind) {
        case EnemyKindId::Sandman:
        case EnemyKindId::DarkSandman:
        case EnemyKindId::StoneMan:
        case EnemyKindId::Ibis:
        case EnemyKindId::MummyKing:
            return false;
        default:
            return true;
    }
}

int IronMaiden::DamageAgainst(const Enemy& enemy) const {
    // A const method cannot run the lookup, so this relies on the reference already stored;
    // OnTriggerEnter2D calls Controller first.
    const GameController* gc = gameController.Get();
    int damage = gc && gc->ironMaidenDamage > 0 ? gc->ironMaidenDamage : AM::ironmaidenBaseDamage;
    bool deity = enemy.IsKind(EnemyKindId::Anubis) || enemy.IsKind(EnemyKindId::Khnum) ||
                 enemy.IsKind(EnemyKindId::Sobek) || enemy.transformed;
    // A value of 50 with a multiplier of 1 deals 50 to an ordinary enemy and 100 to Anubis; a
    // transformed deity is still doubled only once.
    return damage * damageMultiplier * (deity ? 2 : 1);
}

void IronMaiden::OnTriggerEnter2D(Collider2D& other) {
    GameObject& o = other.gameObject();
    // Touching the road counts from the first step of the contact.
    if (o.name() == "mapPath") {
        OnTriggerStay2D(other);
        return;
    }
    // The pending-destroy test keeps a second enemy from setting off a trap that has already
    // sprung but is not yet removed.
    if (!placed || !o.CompareTag("enemy") || gameObject().pendingDestroy()) return;
    Enemy* enemy = o.GetComponent<Enemy>();
    if (!enemy || !Springs(enemy->kind)) return;
    Collider2D* body = enemy->enemyCollider.Get();
    // An enemy whose own collider is missing or switched off does not use up the trap.
    if (!body || !body->isActiveAndEnabled()) return;
    GameController* gc = Controller();
    if (gc) gc->GiveMoney(1, true);
    int damage = DamageAgainst(*enemy);
    Play(snapSound);
    enemy->TakeDamage(damage);
    gameObject().scene().Destroy(gameObject());
}

void IronMaiden::Play(const std::shared_ptr<const AudioClip>& clip) {
    GameController* gc = Controller();
    if (!clip || !gc) return;
    if (AudioSource* player = gc->soundPlayer.Get()) player->PlayOneShot(clip);
}

}  // namespace dw
