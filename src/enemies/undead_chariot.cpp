#include "enemies/undead_chariot.h"

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/audio/audio_source.h"

namespace dw {

namespace {
void Gallop(AudioSource* gallop) {
    if (gallop && gallop->clip && !gallop->isPlaying()) gallop->Play();
}
}  // namespace

void UndeadChariot::Awake() {
    Enemy::Awake();
    SetKindValues(AttributeManager::undeadChariotHealth, AttributeManager::undeadChariotSpeed);
}

void UndeadChariot::Start() {
    Enemy::Start();
    Gallop(gallopingAudioSource.Get());
}

void UndeadChariot::OnEnable() {
    // The gallop stops whenever the chariot goes back to its pool; every later spawn starts it
    // again (the first one through Start, so that the pool's set-up stays silent).
    if (started()) Gallop(gallopingAudioSource.Get());
}

void UndeadChariot::Update() {
    if (AudioSource* gallop = gallopingAudioSource.Get())
        if (GameController* gc = gameController.Get()) gallop->volume = gc->GetSoundEffectVolume();
}

bool UndeadChariot::DamageEnemy(int damage) {
    if (hit) return false;
    hit = true;
    PlaySound(hits);
    health -= damage;
    if (health <= 0 && !died) {
        died = true;
        PlaySound(deathSounds);
        GiveMoney(AttributeManager::undeadChariotDeathReward);
        SpawnSkeleton();
        ReturnToPool("UndeadChariot");
    }
    hit = false;
    return true;
}

void UndeadChariot::SpawnSkeleton() {
    Enemy* passenger = ReleasePassenger("GoldenSkeleton", transform().position(), Quaternion{});
    if (passenger) passenger->distanceTravelled = distanceTravelled;
}

}  // namespace dw
