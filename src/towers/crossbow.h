#pragma once
// The crossbow: a stone base with a bow on top that alone turns to the target and shoots arrows.
// Upgrades: longer range, then the Arrow of Sutekh (it sees and hits both Sandman kinds); faster
// shooting, then the Warrior's Crossbow (faster still, and heavier, quicker arrows).

#include <vector>

#include "platform/core/prefab.h"
#include "platform/render/painter.h"
#include "towers/tower.h"

namespace dw {

class SpriteRenderer;

class Crossbow : public Tower {
  public:
    Ref<GameObject> rotatingPart;
    const Prefab* arrow = nullptr;  // its name is the pool tag
    Ref<GameObject> bow;
    Ref<SpriteRenderer> stoneBase;
    Sprite upgrade2Base;  // base picture after P1U1
    Sprite shadowBase;    // base picture after P1U2
    Ref<GameObject> u1s1, u2s1, u3s1;
    // The arrow's picture, and the dark one of the Arrow of Sutekh.
    Sprite arrowSprite, sutekhArrowSprite;

    void Awake() override;
    // Turns only the bow; the tower itself keeps its rotation.
    void RotateComponent(float speed) override;
    void Shoot() override;
    void UpgradeFirstPath(int level) override;
    void UpgradeSecondPath(int level) override;
};

}  // namespace dw
