#pragma once
// The pools of a map scene: per tag a queue of ready, deactivated objects made from a template
// before the pooler's first frame, lent out on request and taken back when an enemy dies or
// reaches the end of the road (or a projectile is spent). An empty pool makes an extra object
// that is not pooled and is destroyed when it is done, so a pool only ever holds its own
// objects in play.
//
// Enemy pools are tagged by the kind's `enemyType`; projectile pools by their template's name.
// Objects made here are named "<template>(Clone)" and kept under the pooler's object.
//
// The enemy side hands out `Enemy`s (SpawnFromPool, AddToPool). The projectile side works the
// same way on the generic TakeFromPool / ReturnToPool, which place an object before activating
// it; typed projectile operations sit on top of those.
//
// The pooler also keeps the registry of every enemy it made, in creation order, through which
// towers and the round controller find the enemies on the map (OnMap) instead of scanning the
// scene by tag. And it puts what it makes into contact groups: enemies never meet enemies nor
// projectiles projectiles, as no component of either takes a contact from its own kind; so a
// crowd on one spot makes no contact per pair.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"

namespace dw {

class Enemy;

class ObjectPooler : public Component {
  public:
    struct Pool {
        std::string tag;  // unique among the pools
        const Prefab* prefab = nullptr;
        int size = 0;  // objects made at set-up
    };

    // The scene's pooler (the last one created), or nullptr when there is none.
    static ObjectPooler* Instance() { return instance_.Get(); }

    // Contact groups (see Collider2D::SetContactGroups) of the enemies and projectiles made here.
    static constexpr uint16_t kEnemyContacts = 1u << 1, kProjectileContacts = 1u << 2;

    // The enemies on the map: what the scene's FindGameObjectsWithTag("enemy") gives, in the
    // same (creation) order. Through the scene's pooler, which made every enemy of a match;
    // a scene without one is scanned by tag.
    static std::vector<GameObject*> EnemiesOnMap(const Scene& scene);
    // Whether any enemy is on the map, as FindWithTag("enemy") would tell.
    static bool AnyEnemyOnMap(const Scene& scene);

    // The sixteen enemy templates, used for extras.
    const Prefab *stoneMan = nullptr, *mummyKing = nullptr, *scarredMummy = nullptr,
                 *mintMummy = nullptr, *armoredMummy = nullptr, *ibis = nullptr, *sandman = nullptr,
                 *darkSandman = nullptr, *skeleton = nullptr, *goldenSkeleton = nullptr,
                 *mummyWagon = nullptr, *skeletonWagon = nullptr, *undeadChariot = nullptr,
                 *anubis = nullptr, *khnum = nullptr, *sobek = nullptr;
    // The eight projectile templates, used for extras.
    const Prefab *arrow = nullptr, *catapultStone = nullptr, *catapultBigStone = nullptr,
                 *catapultStunningStone = nullptr, *minigunProjectile = nullptr,
                 *dualBlasterSpike = nullptr, *slingshotProjectile = nullptr, *fireball = nullptr;

    std::vector<Pool> pools;
    // The ready objects of each pool; built once, before the first frame.
    std::unordered_map<std::string, std::deque<Ref<GameObject>>> poolDictionary;

    void Awake() override;
    void Start() override;

    // An enemy of that tag, active, at the position and rotation; an extra when the pool is
    // empty; nullptr when no pool has that tag.
    Enemy* SpawnFromPool(const std::string& tag, Vector3 position, Quaternion rotation);
    // Puts the enemy back at the end of the pool `tag`, deactivated and reset to full health.
    // An enemy already waiting in a pool (inactive) is left as it is, so a second return of
    // the same death never queues it twice; one returned to a tag without a pool is destroyed.
    void AddToPool(Enemy& enemy, const std::string& tag);

    // Generic lending for the projectile pools: the object is placed, then activated. nullptr
    // when no pool has that tag; `extra` (may be null) makes the object for an empty pool.
    GameObject* TakeFromPool(const std::string& tag, Vector3 position, Quaternion rotation,
                             const Prefab* extra);
    // Back to the end of the pool `tag`, deactivated; false (nothing done) when there is no
    // such pool or the object already waits in one.
    bool ReturnToPool(GameObject& object, const std::string& tag);

    // The template an extra enemy of that kind is made from ("StoneMan" for any other name).
    const Prefab* EnemyTemplateFor(std::string_view enemyType) const;
    // Number of objects waiting in the pool `tag` (0 when there is none).
    int ReadyCount(const std::string& tag) const;

  private:
    // Registers a new enemy or projectile object and puts its colliders in their group.
    void Made(GameObject& o);
    template <class Visit>
    void ForEachEnemyOnMap(Visit&& visit);
    Enemy* SpawnNewEnemy(const std::string& enemyType, Vector3 position, Quaternion rotation);
    GameObject* TakeReady(const std::string& tag, bool* hasPool);

    static inline Ref<ObjectPooler> instance_;
    // Every enemy object made here, in creation order; ones destroyed are dropped on reading.
    std::vector<Ref<GameObject>> enemies_;
    // The last answer of EnemiesOnMap, good while the scene's hierarchy edits are `onMapEdits_`
    // and no enemy was made since (towers searching at one moment share one scan).
    std::vector<GameObject*> onMap_;
    uint64_t onMapEdits_ = 0;
    bool onMapValid_ = false;
};

}  // namespace dw
