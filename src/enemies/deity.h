#pragma once
// Anubis, Khnum and Sobek: one class told apart by `enemyType` and template values. A deity
// walks in its divine form until it has lost half its health, then turns (one way, within one
// life) into a faster spirit with a longer collision box. It pays nothing per hit, a lump
// reward at death, and half its health left at the end of the road.

#include "enemies/enemy.h"

namespace dw {

class BoxCollider2D;
class ParticleSystem;

class Deity : public Enemy {
  public:
    // The spirit's collision box, in the object's own units.
    static constexpr float colliderOffsetX = -0.8789011f, colliderOffsetY = -0.01835489f;
    static constexpr float colliderSizeX = 4.499652f, colliderSizeY = 2.048382f;

    int deityHealth = 0;
    int deathReward = 0;
    float deitySpeed = 0;
    Ref<GameObject> deity, spirit;
    std::shared_ptr<const AudioClip> transformationSound;
    ClipList deityHits, deityGrowls, deathSounds;
    Ref<ParticleSystem> poof;
    Ref<BoxCollider2D> boxCollider;
    RoutineHandle growling;

    // Also takes the template's full health and divine speed, and saves the divine form's box.
    void Awake() override;
    // Takes the first node; it does not use the base default speed.
    void Start() override;
    void OnEnable() override;
    bool DamageEnemy(int damage) override;
    void ResetEnemyAttributes() override;

  private:
    Routine TransformToSpirit();
    void SetBox(float offsetX, float offsetY, float sizeX, float sizeY);

    float saveColliderOffsetX_ = 0, saveColliderOffsetY_ = 0;
    float saveColliderSizeX_ = 0, saveColliderSizeY_ = 0;
};

}  // namespace dw
