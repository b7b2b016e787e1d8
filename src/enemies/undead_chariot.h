#pragma once
// The Undead Chariot: a fast chariot that gallops audibly (its own looping sound, at the
// match's sound-effect volume), ignores slime, and releases the Golden Skeleton it carries
// where it dies. It pays nothing per hit and a lump reward at death.

#include "enemies/enemy.h"

namespace dw {

class UndeadChariot : public Enemy {
  public:
    ClipList deathSounds, hits;
    Ref<AudioSource> gallopingAudioSource;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    bool DamageEnemy(int damage) override;
    // One Golden Skeleton at the chariot's position, with its nodes, target and distance.
    void SpawnSkeleton();
};

}  // namespace dw
