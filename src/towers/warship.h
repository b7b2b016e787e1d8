#pragma once
// The warship: the only water tower, a ship with three crossbows that shoot together; its last
// upgrade gives it six, three of them facing astern, and every shot becomes a six-arrow volley.
// The whole ship turns to its target. Its arrows never hurt a Sandman but hit an Ibis, and fly
// with the speed and lifetime an arrow has when it leaves its pool.

#include <array>

#include "platform/core/prefab.h"
#include "platform/render/painter.h"
#include "towers/tower.h"

namespace dw {

class Warship : public Tower {
  public:
    static constexpr int kBows = 9;
    static constexpr int kFirstGroup = 3;  // bows 1 to 3; 4 to 9 are the second group

    Ref<GameObject> edge;
    Ref<GameObject> u1s1, u2s1, u2s2, u3s1, u3s2;
    const Prefab* arrow = nullptr;  // "Arrow"
    // The picture of every arrow it fires: the arrows come from the pool the crossbows also
    // shoot from, and a crossbow's arrow keeps the picture it last flew with.
    Sprite arrowSprite;
    Ref<GameObject> initialCrossbows, upgradedCrossbows;
    // rotatingPart1 to rotatingPart9, bow1 to bow9 and their animators, by index 0 to 8.
    std::array<Ref<GameObject>, kBows> rotatingPart;
    std::array<Ref<GameObject>, kBows> bow;
    std::array<Ref<Animator>, kBows> bowAnimator;

    void Awake() override;
    // Three arrows from the first group, or the six-arrow DoubleShoot once P2U2 is bought.
    void Shoot() override;
    void DoubleShoot();
    void UpgradeFirstPath(int level) override;
    void UpgradeSecondPath(int level) override;

  private:
    void Volley(int first, int last);
};

}  // namespace dw
