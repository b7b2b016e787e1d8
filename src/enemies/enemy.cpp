/*
 * Moves an enemy along its road and carries it from creation through damage and timed effects back
 * to its pool. Awake finds the match objects and copies the road; each physics step then heads for
 * `target`, and GetNextNodePos supplies the next node or ends the road. Damage and road end both
 * finish in ReturnToPool, where remaining health tells an arrival from a kill. The effects share
 * `speed`, `saveSpeed` and `stun` with the walking code, so the order in which these are saved and
 * restored matters.
 */
#include "enemies/enemy.h"

#include <algorithm>
#include <cmath>

#include "data/attribute_manager.h"
#include "enemies/enemy_templates.h"
#include "enemies/hit_feedback.h"
#include "enemies/kill_credit.h"
#include "match/game_controller.h"
#include "persistence/record_checks.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/random.h"
#include "waves/object_pooler.h"

namespace dw {

namespace {
using AM = AttributeManager;

// The Scarred Mummy's speed, the default of every kind that has none of its own.
constexpr float kBaseSpeed = 1.2f;

// Names are matched exactly; a map not listed here is walked straight from node to node.
constexpr std::string_view kSmoothMaps[] = {"Oasis",   "Sinecosine",   "Sahara",   "Avaris",
                                            "Thinis",  "Genesis",      "Paradise", "Ominous Tomb",
                                            "Kanefer", "Rustic Reach", "Village"};

}  // namespace

bool Enemy::IsSmoothMap(std::string_view mapName) {
    return std::find(std::begin(kSmoothMaps), std::end(kSmoothMaps), mapName) !=
           std::end(kSmoothMaps);
}

// Scales the length of a step, not `speed`, so a storm leaves the slime check and the turning rate
// alone.
float Enemy::SandstormFactor(std::string_view t) {
    if (t == "MummyWagon") return AM::mummyWagonSandstormSlowDownMultiplier;
    if (t == "SkeletonWagon") return AM::skeletonWagonSandstormSlowDownMultiplier;
    if (t == "StoneMan") return AM::stonemanSandstormSlowDownMultiplier;
    if (t == "Sandman") return AM::sandmanSandstormSlowDownMultiplier;
    if (t == "UndeadChariot") return AM::undeadChariotSandstormSlowDownMultiplier;
    if (t == "Anubis" || t == "Khnum" || t == "Sobek") return AM::deitySandstormSlowDownMultiplier;
    return AM::sandstormSlowDownMultiplier;
}

float Enemy::SlimeFactor(std::string_view t) {
    if (t == "MummyWagon") return AM::mummyWagonSlimeSlowDownMultiplier;
    if (t == "SkeletonWagon") return AM::skeletonWagonSlimeSlowDownMultiplier;
    if (t == "StoneMan") return AM::stonemanSlimeSlowDownMultiplier;
    if (t == "MummyKing") return AM::mummyKingSlimeSlowDownMultiplier;
    if (t == "Anubis" || t == "Khnum" || t == "Sobek") return AM::deitySlimeSlowDownMultiplier;
    return AM::slimeBallSlowDownMultiplier;
}

// Wagons and the chariot cost more than their own health: a mummy wagon with 10 health left costs
// 10 plus six armoured mummies' full health. Deities cost half, rounded down, so 7 left costs 3
// and 1 left costs nothing.
int Enemy::EndOfRoadDamage(std::string_view t, int health) {
    if (t == "UndeadChariot") return health + AM::goldenSkeletonHealth;
    if (t == "MummyWagon") return health + 6 * AM::armoredMummyHealth;
    if (t == "SkeletonWagon") return health + 3 * (AM::skeletonHealth + AM::goldenSkeletonHealth);
    if (t == "Anubis" || t == "Khnum" || t == "Sobek") return health / 2;
    return health;
}

// The controller has to be found first, since the road and the map name come from it. Without one
// the road stays empty and the enemy walks in the straight mode. Kinds call this and then set
// their own health and speed over the defaults given last.
void Enemy::Awake() {
    const enemy_templates::KindTemplate* row = enemy_templates::FindKind(enemyType);
    kind = row ? row->id : EnemyKindId::ScarredMummy;
    pooler = ObjectPooler::Instance();
    Scene& scene = gameObject().scene();
    if (GameObject* main = scene.Find("MainController")) {
        gameController = main->GetComponent<GameController>();
        hitFeedback = main->GetComponent<HitFeedback>();
    }
    if (GameObject* sound = scene.Find("damageSound"))
        soundPlayer = sound->GetComponent<AudioSource>();
    GameController* gc = gameController.Get();
    if (!ignoreNodeInitiation && gc) SetNodes(gc->nodePositionsa);
    mapName = gc ? gc->GetMapName() : "";
    SetRotationBasedOnMap();
    SetKindValues(AM::scarredMummyHealth, kBaseSpeed);
}

void Enemy::SetKindValues(int fullHealth, float kindSpeed) {
    health = saveHealth = fullHealth;
    speed = saveSpeed = kindSpeed;
}

void Enemy::SetRotationBasedOnMap() {
    smoothRotation = IsSmoothMap(mapName);
}

void Enemy::Start() {
    if (!ignoreNodeInitiation && !nodes.empty()) GetNextNodePos();
}

bool Enemy::IsOnMap() const {
    const GameObject& o = gameObject();
    return o.activeInHierarchy() && !o.pendingDestroy();
}

void Enemy::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    step = speed * dt;
    // Added before the storm factor and the stun check, so neither holds the distance back: at
    // speed 1.2 and a 0.02 second step it grows by 0.024 either way.
    distanceTravelled += step;
    if (storm && !immuneToStorm) step *= SandstormFactor(enemyType);
    Transform& t = transform();
    Vector3 position = t.position();
    dir = {target.x - position.x, target.y - position.y};
    angle = std::atan2(dir.y, dir.x) * kRad2Deg;
    if (stun) return;
    const float toTarget = dir.Magnitude();
    if (smoothRotation) {
        // Smooth walking follows the facing and may never touch a node exactly, so half a unit
        // counts as reached. Ending the road takes the enemy off the map, hence the check before
        // it is moved any further.
        if (toTarget < 0.5f) {
            GetNextNodePos();
            if (!IsOnMap()) return;
        }
        t.SetPosition(position + t.right() * step);
        // Closes a share of the remaining angle on each step: at speed 1.2 and a 0.02 second step,
        // 1.2 * 3 * 0.02 = 0.072 of it. Faster enemies therefore turn faster.
        t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::AngleZ(angle), speed * 3 * dt));
    } else {
        // MoveTowards stops at the target instead of passing it, so a tiny radius is enough here.
        if (toTarget < 0.01f) {
            GetNextNodePos();
            if (!IsOnMap()) return;
        }
        Vector3 moved = Vector3::MoveTowards(Vector3(position.XY()), Vector3(target.XY()), step);
        t.SetPosition({moved.x, moved.y, 0});
        t.SetRotation(Quaternion::AngleZ(angle));
    }
}

// Consumes this enemy's own queue, so other enemies on the same road are unaffected. With no node
// left, the cost is worked out from the current health before the return to the pool, where a
// reset would refill it.
void Enemy::GetNextNodePos() {
    if (!nodes.empty()) {
        target = nodes.front();
        nodes.pop_front();
        return;
    }
    // The end of the road: no reward, no kill.
    if (GameController* gc = gameController.Get())
        gc->DealDamage(EndOfRoadDamage(enemyType, health));
    ReturnToPool(enemyType);
}

void Enemy::ReturnToPool(const std::string& tag) {
    // Back to the pool without health left is a kill; at the end of the road health is left.
    if (health <= 0 && !killTold_) {
        // Keeps one life's kill from being told twice. The place is stored because a reward paid
        // later is reported there.
        killTold_ = true;
        killAt_ = transform().position();
        if (HitFeedback* f = hitFeedback.Get(); f && goldPaid_ > 0)
            f->EnemyKilled(killAt_, goldPaid_);
    }
    ObjectPooler* owner = pooler.Get();
    if (enemyInPool && owner)
        owner->AddToPool(*this, tag);
    else
        gameObject().scene().Destroy(gameObject());
}

void Enemy::ResetEnemyAttributes() {
    xtraSlowdown = 1;
    speed = saveSpeed;
    // A stopped timer never reaches its closing lines, so the flames, `stun` and
    // `enemyIsSlowedDown` are cleared by hand below.
    StopRoutine(slowdownRoutine);
    StopRoutine(poisonRoutine);
    StopRoutine(burningRoutine);
    StopRoutine(stunRoutine);
    ShowFlames(false);
    stun = false;
    stunRoutine = {};
    enemyIsSlowedDown = false;
    distanceTravelled = 0;
    died = false;
    storm = false;
    // Drops the mark a released passenger carries, so that its next life starts on the match's
    // road.
    ignoreNodeInitiation = false;
    goldPaid_ = 0;
    killTold_ = false;
    health = saveHealth;
    if (GameController* gc = gameController.Get()) {
        // Road b only where there is one: a flag restored on a one-road map must not leave the
        // enemy without a road.
        bool roadB = gc->alternating && !gc->nodePositionsb.empty();
        SetNodes(roadB ? gc->nodePositionsb : gc->nodePositionsa);
        // An empty road has no first node; taking one would end the road at once, forever.
        if (!nodes.empty()) GetNextNodePos();
    }
}

void Enemy::GiveMoney(int amount) {
    if (GameController* gc = gameController.Get()) gc->GiveMoney(amount, true);
    if (amount <= 0) return;
    goldPaid_ = SaturatingAdd(goldPaid_, amount);
    // A death reward paid after the enemy went back to its pool belongs to its kill.
    if (killTold_)
        if (HitFeedback* f = hitFeedback.Get()) f->EnemyKilled(killAt_, amount);
}

bool Enemy::TakeDamage(int damage) {
    // Read before the damage, because a fatal hit may already have sent the enemy to its pool.
    Vector3 at = transform().position();
    bool took = DamageEnemy(damage);
    if (took && damage > 0)
        if (HitFeedback* f = hitFeedback.Get()) f->EnemyHit(at, damage);
    return took;
}

// `hit` blocks a nested damage call until this one ends. With 3 health left, a hit of 5 pays 3
// gold, adds 5 to the damage total and leaves health at -2. The payment comes before the
// subtraction because it depends on the health left, and before ReturnToPool so that the kill
// report includes it.
bool Enemy::DamageEnemy(int damage) {
    if (hit) return false;
    hit = true;
    // One gold per point, never more than the health left (and never a negative payment).
    GiveMoney(std::max(0, std::min(health, damage)));
    if (meatHit) PlaySound({meatHit});
    health -= damage;
    GameController* gc = gameController.Get();
    if (gc) gc->damageDealt = SaturatingAdd(gc->damageDealt, damage);
    if (health <= 0) {
        if (damageSound) PlaySound({damageSound});
        if (gc) gc->enemiesKilled = SaturatingAdd(gc->enemiesKilled, 1);
        ReturnToPool(enemyType);
    }
    hit = false;
    return true;
}

Enemy* Enemy::ReleasePassenger(const std::string& tag, Vector3 position, Quaternion rotation) {
    ObjectPooler* owner = pooler.Get();
    Enemy* passenger = owner ? owner->SpawnFromPool(tag, position, rotation) : nullptr;
    if (!passenger) return nullptr;
    passenger->goldPaid_ = 0;
    passenger->killTold_ = false;
    // Keeps Start from taking another node, which would skip the target copied below. The road and
    // target are written after the spawn because a reset there assigns the match's own road.
    passenger->ignoreNodeInitiation = true;
    passenger->SetNodes(nodes);
    passenger->target = target;
    if (GameController* gc = gameController.Get(); gc && gc->storm) passenger->storm = true;
    return passenger;
}

void Enemy::PlaySound(const ClipList& clips) {
    // An empty list has no valid index to draw.
    if (clips.empty()) return;
    const auto& clip = clips[Random::Range(0, static_cast<int>(clips.size()))];
    AudioSource* player = soundPlayer.Get();
    if (!player || !clip) return;
    // The shared player follows the match's sound-effect volume.
    if (GameController* gc = gameController.Get()) player->volume = gc->GetSoundEffectVolume();
    player->PlayOneShot(clip);
}

void Enemy::ShowFlames(bool shown) {
    SetShown(headFlame, shown);
    SetShown(bodyFlame, shown);
}

void Enemy::CreditKill(const Ref<GameObject>& source) {
    if (GameObject* s = source.Get()) kill_credit::AddKill(*s);
}

// A speed that differs from saveSpeed means a slowdown is already running, so slows do not stack
// or extend each other. With a kind factor of 0.5 and an extra of 0.8, speed 2 drops to 0.8.
void Enemy::SlimeSlowdown(float extraSlowdown, int extraSlowDownDuration) {
    if (!IsOnMap() || immuneToSlowDown || speed != saveSpeed || enemyType == "UndeadChariot")
        return;
    xtraSlowdown = extraSlowdown;
    speed *= SlimeFactor(enemyType) * extraSlowdown;
    slowdownRoutine = StartRoutine(
        SpeedTimer(static_cast<float>(extraSlowDownDuration + AM::slimeBallSlowDownDuration)));
}

Routine Enemy::SpeedTimer(float time) {
    enemyIsSlowedDown = true;
    co_await WaitSeconds(time);
    // Restores the saved value rather than dividing the factor out, so a deity that changed form
    // meanwhile gets its spirit speed.
    speed = saveSpeed;
    enemyIsSlowedDown = false;
}

void Enemy::SetEnemyOnFire(int damagePerSecond, int duration) {
    if (!IsOnMap() || immuneToFlames) return;
    if (enemyType == "StoneMan" || enemyType == "Sandman" || enemyType == "DarkSandman") return;
    // A new burn replaces the running one; their ticks never add up.
    StopRoutine(burningRoutine);
    // The flames go up before the timer starts, so that a burn of no ticks, which ends at once,
    // takes them down again.
    ShowFlames(true);
    burningRoutine = StartRoutine(FireTimer(damagePerSecond, duration));
}

// The first tick comes after one second: 2 damage for a duration of 3 deals 6 in all. Credit is
// given before the damage because a fatal tick takes the enemy off the map.
Routine Enemy::FireTimer(int damagePerSecond, int duration) {
    for (int i = 0; i < duration; ++i) {
        co_await WaitSeconds(1);
        if (fireSource && health - damagePerSecond <= 0) CreditKill(fireSource);
        TakeDamage(damagePerSecond);
    }
    ShowFlames(false);
}

void Enemy::SetEnemyOnPoison(int damagePerSecond, int duration) {
    if (!IsOnMap() || immuneToPoison) return;
    if (enemyType == "StoneMan" || enemyType == "MummyWagon" || enemyType == "SkeletonWagon")
        return;
    if (poisonSource && health - 1 <= 0) CreditKill(poisonSource);
    // The first point lands at once and goes straight to DamageEnemy, so hitFeedback hears of no
    // hit. It can kill, which is why IsOnMap is asked again before the timer starts.
    DamageEnemy(1);
    StopRoutine(poisonRoutine);
    if (IsOnMap()) poisonRoutine = StartRoutine(PoisonTimer(damagePerSecond, duration));
}

// `duration` counts ticks, not seconds: a duration of 3 hurts after 2, 4 and 6 seconds.
Routine Enemy::PoisonTimer(int damagePerSecond, int duration) {
    for (int i = 0; i < duration; ++i) {
        co_await WaitSeconds(2);
        if (poisonSource && health - damagePerSecond <= 0) CreditKill(poisonSource);
        TakeDamage(damagePerSecond);
    }
}

void Enemy::StunEnemy(float duration) {
    if (!IsOnMap()) return;
    // A stun does not extend a running one. A handle whose routine was stopped from outside
    // counts as none.
    if (stunRoutine && Engine::Current().scheduler().IsRunning(stunRoutine)) return;
    stunRoutine = StartRoutine(StunTimer(duration));
}

Routine Enemy::StunTimer(float duration) {
    stun = true;
    co_await WaitSeconds(duration);
    stun = false;
    // Empties the handle so that the next stun is accepted.
    stunRoutine = {};
}

Routine Enemy::InitiateGrowling(float timeBetweenPossibleGrowls, float growlPropability,
                                const ClipList* growls) {
    while (IsOnMap()) {
        // Waits before drawing, so no growl comes at the moment of activation. At 1.8 seconds and
        // a chance of 0.33, one follows about every 5.5 seconds on average.
        co_await WaitSeconds(timeBetweenPossibleGrowls);
        if (Random::Value() <= growlPropability) PlaySound(*growls);
    }
}

}  // namespace dw
