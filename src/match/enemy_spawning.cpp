// The match controller's spawning: the one entry through which round scripts, spawners and the
// developer tools put enemies on the road.

#include "enemies/enemy.h"
#include "match/game_controller.h"
#include "waves/object_pooler.h"

namespace dw {

// The pool gets its position from the turn flag, and the nodes follow the same flag further down,
// so `alternating` must not change in between.
void GameController::SpawnEnemy(const std::string& enemyName) {
    if (enemyName.empty()) return;
    ++spawnRequests;
    ObjectPooler* pooler = ObjectPooler::Instance();
    if (!pooler) return;
    const bool roadB = alternatingMap && alternating;
    Enemy* enemy = pooler->SpawnFromPool(enemyName, roadB ? spawnPoint2 : spawnPoint, Quaternion{});
    if (!enemy) return;
    enemy->ResetEnemyAttributes();
    // Set after the reset, so that nothing the reset does can undo it.
    if (storm) enemy->storm = true;
    Transform& t = enemy->transform();
    if (alternatingMap) {
        enemy->SetNodes(alternating ? nodePositionsb : nodePositionsa);
        if (challengeId == 7) {
            t.SetPosition(alternating ? spawnB : spawnA);
            t.SetRotation(Quaternion::AngleZ(alternating ? angleB : angleA));
        }
        // Reached only when the pool has delivered an enemy; a failed request leaves the turn with
        // the same road.
        alternating = !alternating;
    } else {
        enemy->SetNodes(nodePositionsa);
        if (challengeId == 7) {
            t.SetPosition(spawnA);
            t.SetRotation(Quaternion::AngleZ(angleA));
        }
    }
}

Routine GameController::InitiateMassAttack() {
    co_await WaitSeconds(0.01f);
    for (int i = 0; i < 100; ++i) {
        SpawnEnemy("GoldenSkeleton");
        co_await WaitSeconds(0.01f);
    }
    for (int i = 0; i < 100; ++i) {
        SpawnEnemy("SkeletonWagon");
        SpawnEnemy("StoneMan");
        // No wait follows the last pair, so the routine ends with the spawn that makes 300
        // requests in all.
        if (i < 99) co_await WaitSeconds(0.01f);
    }
}

}  // namespace dw
