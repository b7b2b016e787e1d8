#pragma once
// An iron maiden: a trap the player drags from the shop onto the road. In hand (tag "ironMaiden")
// it follows the pointer while the primary pointer is held; released on the road it is laid
// (tag "placedIronMaiden"), paid for with a free iron maiden or `ironmaidenBasePrice`, and
// counted against the round's allowance; released over the shop edge it is dropped unpaid;
// released anywhere else it stays in hand, unpaid, to be dragged again. One whose price can no
// longer be paid when it is released on the road (the money went while it waited in hand) is
// dropped, not laid for nothing.
//
// A laid maiden springs on the first enemy that walks into it and can be hurt by it: it pays the
// player 1, deals the match's iron-maiden damage (a challenge's value, else the balance value),
// twice that to a deity in either form, and is gone. The Sandman, the Dark Sandman, the Stone Man,
// the Ibis and the Mummy King pass over it and leave it armed.

#include <memory>

#include "enemies/enemy_kind.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace dw {

class AudioClip;
class Collider2D;
class Enemy;
class GameController;
class SpriteRenderer;

class IronMaiden : public Component {
  public:
    bool placed = false;
    float moveSpeed = 1;
    bool validPlacement = false;
    // Placing it costs nothing (template data).
    bool free = false;
    Vector3 mousePosition;
    Ref<GameController> gameController;
    bool destroyIronMaiden = false;
    int damageMultiplier = 1;
    // The trap's picture: tinted while it is in hand over a spot where it cannot be laid, and
    // moved from over the world to the ground beneath the enemies when laid (template data).
    Ref<SpriteRenderer> picture;
    int laidSortingLayer = 0, laidSortingOrder = 0;
    // Played when it is laid and when it snaps shut on an enemy (template data; may be none).
    std::shared_ptr<const AudioClip> placeSound, snapSound;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

    bool GetStatus() const { return placed; }
    // Armed where it lies, without charge: a maiden of a resumed match.
    void SetPlaced();
    // Whether an enemy of this kind springs the trap (the five kinds that pass over it do not).
    static bool Springs(EnemyKindId kind);
    // The damage dealt to `enemy`: the match's value (a challenge's when above 0, else
    // `ironmaidenBaseDamage`) times the multiplier, doubled for a deity or a transformed boss.
    int DamageAgainst(const Enemy& enemy) const;

  private:
    GameController* Controller();
    bool PrimaryPointerHeld();
    void Place();
    void ShowValidity();
    void Play(const std::shared_ptr<const AudioClip>& clip);
};

}  // namespace dw
