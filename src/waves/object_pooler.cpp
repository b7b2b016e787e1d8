/*
 * Lends enemies and projectiles from per-tag queues and answers which enemies are on the map.
 * Start fills the queues; SpawnFromPool and TakeFromPool pull from the front through TakeReady and
 * may make a new object when a queue is empty, while AddToPool and ReturnToPool append to the
 * back. Being inactive marks an object as waiting, so both return paths refuse one that is already
 * inactive. Made runs on every object instantiated here, which keeps the enemy registry complete
 * for EnemiesOnMap and AnyEnemyOnMap.
 */
#include "waves/object_pooler.h"

#include <algorithm>
#include <cassert>

#include "enemies/enemy.h"
#include "platform/core/scene.h"
#include "platform/physics/collider_2d.h"

namespace dw {

void ObjectPooler::Awake() {
    instance_ = this;
}

void ObjectPooler::Made(GameObject& o) {
    const bool enemy = o.GetComponent<Enemy>() != nullptr;
    if (enemy) {
        enemies_.emplace_back(o);
        // The enemy enters the registry only after Instantiate has returned, so an answer cached
        // in between could lack it while the edit count still matches.
        onMapValid_ = false;
    }
    const uint16_t group = enemy ? kEnemyContacts : kProjectileContacts;
    // The mask leaves out only the object's own group: for enemies, group 0x0002 gives 0xFFFD.
    for (Collider2D* c : o.GetComponentsInChildren<Collider2D>(true))
        c->SetContactGroups(group, static_cast<uint16_t>(0xFFFFu & ~group));
}

template <class Visit>
void ObjectPooler::ForEachEnemyOnMap(Visit&& visit) {
    // Dead entries are erased after the walk, since erasing inside it would invalidate the loop's
    // iterators. If a visitor stops before a dead entry is met, those further on stay until a
    // later walk.
    bool gone = false;
    for (const Ref<GameObject>& ref : enemies_) {
        GameObject* o = ref.Get();
        if (!o) {
            gone = true;
            continue;
        }
        if (!o->pendingDestroy() && o->activeInHierarchy() && o->CompareTag("enemy"))
            if (!visit(*o)) break;
    }
    if (gone)
        enemies_.erase(std::remove_if(enemies_.begin(), enemies_.end(),
                                      [](const Ref<GameObject>& r) { return !r; }),
                       enemies_.end());
}

// Scans by tag when there is no pooler or it belongs to another scene. Otherwise the list is
// rebuilt only after a new enemy or a hierarchy edit. The caller gets a copy, so a later rebuild
// cannot change a list it is walking.
std::vector<GameObject*> ObjectPooler::EnemiesOnMap(const Scene& scene) {
    ObjectPooler* pooler = Instance();
    if (!pooler || &pooler->gameObject().scene() != &scene)
        return scene.FindGameObjectsWithTag("enemy");
    if (!pooler->onMapValid_ || pooler->onMapEdits_ != scene.hierarchyEdits()) {
        pooler->onMap_.clear();
        pooler->ForEachEnemyOnMap([pooler](GameObject& o) {
            pooler->onMap_.push_back(&o);
            return true;
        });
        pooler->onMapEdits_ = scene.hierarchyEdits();
        pooler->onMapValid_ = true;
    }
#ifndef NDEBUG
    // The cache must always be what a scan finds now.
    std::vector<GameObject*> scan;
    pooler->ForEachEnemyOnMap([&scan](GameObject& o) {
        scan.push_back(&o);
        return true;
    });
    assert(scan == pooler->onMap_);
#endif
    return pooler->onMap_;
}

bool ObjectPooler::AnyEnemyOnMap(const Scene& scene) {
    ObjectPooler* pooler = Instance();
    if (!pooler || &pooler->gameObject().scene() != &scene)
        return scene.FindWithTag("enemy") != nullptr;
    bool any = false;
    // Returning false ends the walk at the first enemy; the cache is neither read nor filled.
    pooler->ForEachEnemyOnMap([&any](GameObject&) {
        any = true;
        return false;
    });
    return any;
}

void ObjectPooler::Start() {
    poolDictionary.clear();
    Scene& scene = gameObject().scene();
    for (const Pool& pool : pools) {
        std::deque<Ref<GameObject>> queue;
        if (pool.prefab)
            for (int i = 0; i < pool.size; ++i) {
                GameObject& o = scene.Instantiate(*pool.prefab, &gameObject());
                Made(o);
                o.SetActive(false);
                queue.emplace_back(o);
            }
        // A pool without a prefab still gets its empty queue, so its tag counts as known and
        // requests for it go on to the extras.
        poolDictionary.emplace(pool.tag, std::move(queue));
    }
}

// hasPool tells two null results apart: false means the tag has no pool and the caller gives up,
// true means the pool is empty and the caller may make an extra.
GameObject* ObjectPooler::TakeReady(const std::string& tag, bool* hasPool) {
    auto it = poolDictionary.find(tag);
    *hasPool = it != poolDictionary.end();
    if (!*hasPool) return nullptr;
    auto& queue = it->second;
    while (!queue.empty()) {
        Ref<GameObject> next = queue.front();
        queue.pop_front();
        // An object destroyed while it waited (only tools do that) is dropped.
        if (GameObject* o = next.Get(); o && !o->pendingDestroy()) return o;
    }
    return nullptr;
}

Enemy* ObjectPooler::SpawnFromPool(const std::string& tag, Vector3 position, Quaternion rotation) {
    bool hasPool = false;
    GameObject* o = TakeReady(tag, &hasPool);
    if (!hasPool) return nullptr;
    if (!o) return SpawnNewEnemy(tag, position, rotation);
    o->SetActive(true);
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
    return o->GetComponent<Enemy>();
}

const Prefab* ObjectPooler::EnemyTemplateFor(std::string_view t) const {
    if (t == "SkeletonWagon") return skeletonWagon;
    if (t == "MintMummy") return mintMummy;
    if (t == "UndeadChariot") return undeadChariot;
    if (t == "GoldenSkeleton") return goldenSkeleton;
    if (t == "MummyKing") return mummyKing;
    if (t == "Skeleton") return skeleton;
    if (t == "DarkSandman") return darkSandman;
    if (t == "Sandman") return sandman;
    if (t == "ScarredMummy") return scarredMummy;
    if (t == "ArmoredMummy") return armoredMummy;
    if (t == "Sobek") return sobek;
    if (t == "Anubis") return anubis;
    if (t == "MummyWagon") return mummyWagon;
    if (t == "Khnum") return khnum;
    if (t == "Ibis") return ibis;
    return stoneMan;
}

Enemy* ObjectPooler::SpawnNewEnemy(const std::string& enemyType, Vector3 position,
                                   Quaternion rotation) {
    const Prefab* prefab = EnemyTemplateFor(enemyType);
    if (!prefab) return nullptr;
    GameObject& o = gameObject().scene().Instantiate(*prefab, position, rotation, &gameObject());
    Made(o);
    Enemy* enemy = o.GetComponent<Enemy>();
    if (enemy) enemy->SetEnemyInPool(false);
    return enemy;
}

void ObjectPooler::AddToPool(Enemy& enemy, const std::string& tag) {
    GameObject& o = enemy.gameObject();
    if (!o.activeSelf() || o.pendingDestroy()) return;
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        gameObject().scene().Destroy(o);
        return;
    }
    it->second.emplace_back(o);
    o.SetActive(false);
    enemy.ResetEnemyAttributes();
    // Health is written after the reset so that saveHealth has the last word, whatever the reset
    // did.
    enemy.health = enemy.saveHealth;
}

GameObject* ObjectPooler::TakeFromPool(const std::string& tag, Vector3 position,
                                       Quaternion rotation, const Prefab* extra) {
    bool hasPool = false;
    GameObject* o = TakeReady(tag, &hasPool);
    if (!hasPool) return nullptr;
    if (!o) {
        if (!extra) return nullptr;
        GameObject& made =
            gameObject().scene().Instantiate(*extra, position, rotation, &gameObject());
        Made(made);
        return &made;
    }
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
    o->SetActive(true);
    return o;
}

// Unlike AddToPool, an unknown tag leaves the object active and alive, so the caller must look at
// the result.
bool ObjectPooler::ReturnToPool(GameObject& object, const std::string& tag) {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end() || !object.activeSelf() || object.pendingDestroy()) return false;
    it->second.emplace_back(object);
    object.SetActive(false);
    return true;
}

// Counts queue entries, so objects destroyed while waiting are included until TakeReady reaches
// and drops them.
int ObjectPooler::ReadyCount(const std::string& tag) const {
    auto it = poolDictionary.find(tag);
    return it == poolDictionary.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace dw
