#pragma once
// The base of every enemy kind, and the Scarred Mummy itself.
//
// An enemy walks its own copy of a road (a queue of node positions) one physics step at a
// time, either smoothly along its facing, turning gradually (the maps with curved roads), or
// straight from node to node. It measures the distance it walked, which towers rank targets
// by; at the end of the road it costs the player health and goes back to its pool.
//
// Everything that hurts or hinders an enemy goes through DamageEnemy and the four effect
// operations (SlimeSlowdown, SetEnemyOnFire, SetEnemyOnPoison, StunEnemy); each effect runs as
// a timed routine owned by the enemy, so all of them end when the enemy is deactivated on its
// way into the pool. Fire and poison remember the tower that caused them and credit it with a
// kill their tick deals.
//
// Kinds override the creation set-up (their health and speed), DamageEnemy, the reset and
// PlaySound. Pooled enemies are reset when they go into the pool and again when they are
// spawned; an extra enemy (`enemyInPool` false) is destroyed instead of pooled.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/enemy_kind.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace dw {

class AudioClip;
class AudioSource;
class Collider2D;
class GameController;
class ObjectPooler;

using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

class HitFeedback;

class Enemy : public Component {
  public:
    // Enemies are hit by projectiles and flames, which take the contacts; an enemy has no
    // contact moments of its own, so the crowds touching each other cost no calls.
    Enemy() { SetReceivesContacts(false); }
    int health = 0;
    float speed = 0;
    float saveSpeed = 0;
    bool smoothRotation = false;
    float distanceTravelled = 0;
    bool died = false;
    bool storm = false;
    std::string enemyType = "ScarredMummy";
    // The id of `enemyType`, resolved in the creation set-up; a type the kind table does not
    // know counts as an ordinary kind (the Scarred Mummy).
    EnemyKindId kind = EnemyKindId::ScarredMummy;
    Vector3 target;
    std::deque<Vector3> nodes;
    Ref<AudioSource> soundPlayer;
    Vector2 dir;
    float angle = 0;
    float step = 0;
    std::string mapName;
    std::shared_ptr<const AudioClip> meatHit, damageSound;
    Ref<GameObject> fireSource, poisonSource;
    Ref<GameObject> headFlame, bodyFlame;
    RoutineHandle burningRoutine, poisonRoutine, slowdownRoutine, stunRoutine;
    Ref<GameController> gameController;
    bool immuneToSlowDown = false, immuneToFlames = false, immuneToStorm = false,
         immuneToPoison = false;
    bool enemyIsSlowedDown = false;
    int saveHealth = 0;
    bool stun = false;
    Ref<ObjectPooler> pooler;
    bool enemyInPool = true;
    float xtraSlowdown = 1;
    Ref<Collider2D> enemyCollider;
    bool hit = false;
    bool ignoreNodeInitiation = false;
    bool transformed = false;
    // Told of hits and kills (may be none); found on "MainController" at creation.
    Ref<HitFeedback> hitFeedback;

    // Creation set-up: resolves `kind` from `enemyType`, finds the match, takes road a,
    // chooses the movement mode, and gives the enemy its kind's full health and speed (kinds
    // set theirs here), so that an enemy lent out by its pool is whole from its first moment,
    // before its first frame: a passenger released in the middle of a frame can be hit in the
    // physics steps before that frame ends.
    void Awake() override;
    // First-frame set-up: the first node becomes the target, unless a wagon gave one. It
    // changes neither health nor speed, so damage or slowdown taken before it stays.
    void Start() override;
    // One step of walking (nothing while stunned, but the distance still grows).
    void FixedUpdate() override;

    bool IsKind(EnemyKindId id) const { return kind == id; }
    // The Sandman, the Dark Sandman and the Ibis: the kinds that only some hitters may touch.
    bool IsSpecialKind() const {
        return kind == EnemyKindId::Sandman || kind == EnemyKindId::DarkSandman ||
               kind == EnemyKindId::Ibis;
    }

    // Takes the damage, pays the player and handles death. False when refused because a damage
    // call on this enemy is still running.
    virtual bool DamageEnemy(int damage);
    // DamageEnemy as the hitters call it: a hit taken is also told to `hitFeedback`.
    bool TakeDamage(int damage);
    // Full health, no effects, distance 0, and the first node of the road chosen by the match's
    // `alternating` flag as target.
    virtual void ResetEnemyAttributes();
    // Plays one of the clips, chosen uniformly, on the shared enemy sound player.
    virtual void PlaySound(const ClipList& clips);
    void PlaySoundFromElsewhere(const ClipList& clips) { PlaySound(clips); }

    // The four effects. Each does nothing on an enemy that is not active.
    void SlimeSlowdown(float extraSlowdown, int extraSlowDownDuration);
    void SetEnemyOnFire(int damagePerSecond, int duration);
    void SetEnemyOnPoison(int damagePerSecond, int duration);
    void StunEnemy(float duration);
    void SetFireSource(GameObject* source) { fireSource = source; }
    void SetPoisonSource(GameObject* source) { poisonSource = source; }

    // Replaces `nodes` by a copy of the given queue, which is left untouched.
    void SetNodes(const std::deque<Vector3>& newNodes) { nodes = newNodes; }
    void SetEnemyInPool(bool value) { enemyInPool = value; }
    float GetDistanceTraveled() const { return distanceTravelled; }
    void SetDistanceTraveled(float d) { distanceTravelled = d; }
    int GetHealth() const { return health; }
    int GetSavedHealth() const { return saveHealth; }
    void SetHealth(int h) { health = h; }

    // A passenger of the pool `tag` joins this enemy's road where it is: it keeps the position
    // and rotation given, takes this enemy's remaining nodes and target, and the match's
    // sandstorm. nullptr (nothing released) when there is no pool for the tag.
    Enemy* ReleasePassenger(const std::string& tag, Vector3 position, Quaternion rotation);

    // The factors and amounts of the kinds, by `enemyType`.
    static float SandstormFactor(std::string_view enemyType);
    static float SlimeFactor(std::string_view enemyType);
    // What an enemy of that kind with `health` left costs the player at the end of the road.
    static int EndOfRoadDamage(std::string_view enemyType, int health);
    // Whether the map's roads are walked smoothly.
    static bool IsSmoothMap(std::string_view mapName);

  protected:
    // Full health and speed of the kind, saved as the values a reset restores.
    void SetKindValues(int fullHealth, float kindSpeed);
    // Takes the next node as target, or handles the end of the road.
    void GetNextNodePos();
    // Back to the pool under `tag`, or destroyed when this is an extra.
    void ReturnToPool(const std::string& tag);
    // AddKill on the tower carried by `source`, if any (see kill_credit.h).
    static void CreditKill(const Ref<GameObject>& source);
    void ShowFlames(bool shown);
    // Active and not being destroyed: effects and timers act only then.
    bool IsOnMap() const;
    // A growl from `growls` with probability `growlPropability` every
    // `timeBetweenPossibleGrowls` seconds, for as long as the enemy is active. `growls` must
    // outlive the routine (a field of the kind).
    Routine InitiateGrowling(float timeBetweenPossibleGrowls, float growlPropability,
                             const ClipList* growls);
    // Pays the player through the match (counted as money earned).
    void GiveMoney(int amount);

  private:
    // What this enemy's hits have paid since it was lent out, and whether its kill was told.
    int goldPaid_ = 0;
    bool killTold_ = false;
    Vector3 killAt_;  // where the kill was told
    void SetRotationBasedOnMap();
    Routine SpeedTimer(float time);
    Routine FireTimer(int damagePerSecond, int duration);
    Routine PoisonTimer(int damagePerSecond, int duration);
    Routine StunTimer(float duration);
};

}  // namespace dw
