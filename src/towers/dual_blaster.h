#pragma once
// The dual blaster: a slow, heavy tower firing two spikes at once, 0.05 s after it decides to
// shoot (the shot goes in the direction it then faces, also when the target has gone). Like the
// flamethrower its countdown runs down with or without a target. Upgrades: range, then faster
// loading; burning spikes (a red-hot body), then heavier spikes.

#include "platform/core/prefab.h"
#include "platform/render/painter.h"
#include "towers/tower.h"

namespace dw {

class DualBlaster : public Tower {
  public:
    static constexpr float kShotDelay = 0.05f;
    static constexpr float kSpikeLifetime = 1;

    const Prefab* spikeProjectile = nullptr;  // "Spike"
    Ref<GameObject> u1s1, u2s1, u3s1, u4s1;
    Ref<GameObject> spikeSpawn1, spikeSpawn2;
    Ref<GameObject> body, fireBody;
    Ref<Animator> fireBodyAnimator;
    // The plain spike's picture. A spike made to burn keeps the burning picture in its pool, so
    // every plain shot puts this one back.
    Sprite spikeSprite;

    void Awake() override;
    void FixedUpdate() override;
    // Both spikes at once.
    void Shoot() override;
    void UpgradeFirstPath(int level) override;
    void UpgradeSecondPath(int level) override;
};

}  // namespace dw
