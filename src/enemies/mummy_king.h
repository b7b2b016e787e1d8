#pragma once
// The Mummy King: a slow boss under a health bar that runs an endless curse cycle from each
// spawn: 16 s after it, a 6 s curse of immunity to slowdown, fire, sandstorm and poison (which
// also shakes off those effects), 16 s later a 1.2 s burst of healing (5 health per physics
// step, never above full), then 16 s until the next curse; a cycle lasts 39.2 s. It pays
// nothing per hit and a lump reward at death.

#include "enemies/enemy.h"
#include "platform/render/painter.h"

namespace dw {

class HealthBar;
class ParticleSystem;
class SpriteRenderer;

class MummyKing : public Enemy {
  public:
    Ref<GameObject> blackCurse, purpleCurse;
    Ref<SpriteRenderer> mummyKingHeadSpriteRenderer;
    Sprite head1, head2, head3;  // normal, cursed, healing
    Ref<HealthBar> healthBarComponent;
    Ref<ParticleSystem> particleSystem;  // the healing effect
    ClipList growls, deathSounds;
    // Heard when the immunity curse and the healing begin; either may be absent.
    std::shared_ptr<const AudioClip> curseSound, healSound;
    RoutineHandle curseCycle, growling;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    bool DamageEnemy(int damage) override;
    void ResetEnemyAttributes() override;

    bool IsHealing() const { return isHealing_; }

  private:
    void SetPurpleCurseVisuals(bool value);
    void SetPurpleCurse(bool value);
    Routine MummyKingCurseCycle();
    void ShowHead(const Sprite& head);
    void StopHealingEffect();

    bool isHealing_ = false;
};

}  // namespace dw
