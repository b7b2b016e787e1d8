#pragma once
// The Armoured Mummy: loses armour pieces as it is hit (each point of damage breaks one piece
// with probability 1/5, the piece drawn among head, right and left hand), pays nothing per hit
// and a lump reward when it dies. Its reset puts all the armour back.

#include "enemies/enemy.h"
#include "platform/render/painter.h"

namespace dw {

class ArmoredMummy : public Enemy {
  public:
    ClipList hits;
    std::shared_ptr<const AudioClip> deathsound;
    // Pictures of the three parts without armour and with it.
    Sprite head, rightHand, leftHand;
    Sprite helmet, rightHandArmor, leftHandArmor;
    // The parts, each drawn by a sprite renderer on its object.
    Ref<GameObject> headObject, rightHandObject, leftHandObject;

    void Awake() override;
    bool DamageEnemy(int damage) override;
    void ResetEnemyAttributes() override;
};

}  // namespace dw
