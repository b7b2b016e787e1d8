#pragma once
// A headless match (the small test map: road a from (-9.5, 0) through (0, 0) and (6, 0) to
// (6, 6)) with helpers to spawn enemies through the match controller, step physics by hand and
// count kills credited to sources.

#include <map>
#include <string>

#include "enemies/enemy.h"
#include "enemies/kill_credit.h"
#include "match/match_fixture.h"
#include "platform/core/engine.h"
#include "waves/object_pooler.h"

namespace dw::testing {

class EnemyMatch : public MatchFixture {
  public:
    explicit EnemyMatch(const MatchOptions& o = {}) : MatchFixture(o) {
        kills().clear();
        kill_credit::SetAddKillHandler([](GameObject& source) { ++kills()[&source]; });
    }
    ~EnemyMatch() { kill_credit::SetAddKillHandler(nullptr); }

    static std::map<GameObject*, int>& kills() {
        static std::map<GameObject*, int> k;
        return k;
    }

    ObjectPooler& pooler() { return *ObjectPooler::Instance(); }

    // SpawnEnemy(type) and the enemy it put on the road (pooled, or the extra it made). The
    // enemy has not had its first frame yet; Settle() gives it one.
    Enemy& Spawn(const std::string& type) {
        auto& queue = pooler().poolDictionary.at(type);
        GameObject* next = queue.empty() ? nullptr : queue.front().Get();
        gc().SpawnEnemy(type);
        if (!next)
            next =
                &pooler().transform().GetChild(pooler().transform().childCount() - 1).gameObject();
        return *next->GetComponent<Enemy>();
    }
    template <class Kind>
    Kind& SpawnAs(const std::string& type) {
        return dynamic_cast<Kind&>(Spawn(type));
    }

    // Sends the enemy on a straight road far past the map, so that it stays on it for minutes.
    static void FarRoad(Enemy& e) {
        e.target = {e.transform().position().x + 1000, e.transform().position().y, 0};
        e.nodes.clear();
    }
    double Now() { return game.engine().clock().GameTime(); }
    // Steps until the game time is at least `time`.
    void Until(double time) {
        while (Now() + 1e-9 < time) game.Frame(Clock::kFixedStep);
    }

    // The enemies on the map of one kind ("" for all).
    std::vector<Enemy*> OnMap(const std::string& type = "") {
        std::vector<Enemy*> out;
        for (GameObject* o : game.scene().FindGameObjectsWithTag("enemy"))
            if (Enemy* e = o->GetComponent<Enemy>(); e && (type.empty() || e->enemyType == type))
                out.push_back(e);
        return out;
    }
};

}  // namespace dw::testing
