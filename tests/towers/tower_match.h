#pragma once
// A headless match on the small test map (road a from (-9.5, 0) through (0, 0) and (6, 0) to
// (6, 6)) with helpers to put towers and enemies where a test wants them, step physics by hand
// and play the pointer as a player would.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/tower_prefabs.h"
#include "devtools/match_script.h"
#include "enemies/enemy.h"
#include "match/match_fixture.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/rect_transform.h"
#include "towers/place_tower.h"
#include "towers/projectile.h"
#include "towers/projectile_pools.h"
#include "towers/tower.h"
#include "waves/object_pooler.h"

namespace dw::testing {

class TowerMatch : public MatchFixture {
  public:
    explicit TowerMatch(const MatchOptions& o = {}) : MatchFixture(o) {}

    ObjectPooler& pooler() { return *ObjectPooler::Instance(); }

    // A tower of the kind made at the point and placed at once, without charge, as a resumed
    // tower is; it has had its first frame (Start) when this returns.
    template <class Kind = Tower>
    Kind& PlaceAt(const std::string& kind, Vector2 at, float degrees = 0) {
        GameObject& o =
            game.scene().Instantiate(*TowerPrefab(kind), at, Quaternion::AngleZ(degrees));
        o.GetComponent<PlaceTower>()->InitiateTower(true);
        Settle();
        return dynamic_cast<Kind&>(*o.GetComponent<Tower>());
    }

    // An enemy of the kind, active and past its first frame, standing still at the point (it
    // walks towards a node far away at speed 0) with the given distance travelled.
    Enemy& EnemyAt(const std::string& type, Vector2 at, float distance = 1) {
        Enemy* e = pooler().SpawnFromPool(type, at, Quaternion::Identity());
        e->ResetEnemyAttributes();
        Settle();
        e->transform().SetPosition(at);
        Hold(*e);
        e->distanceTravelled = distance;
        return *e;
    }
    static void Hold(Enemy& e) {
        e.nodes.clear();
        e.target = e.transform().position() + Vector3{1000, 0, 0};
        e.speed = e.saveSpeed = 0;
    }

    // The pointer on the world point, and on the middle of an interface object.
    static Vector2 Screen(Vector2 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vector2 ScreenOf(const std::string& objectName) {
        Rect r = FrameOf(*game.scene().Find(objectName)).CanvasBounds();
        return CanvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
    }
    void PointerTo(Vector2 screen) { game.input().MouseMove(screen); }
    void Press() { game.input().MouseButton(0, true); }
    void Release() { game.input().MouseButton(0, false); }
    // A tap (press, then release a frame later) on the world point.
    void Tap(Vector2 world) { game.Click(Screen(world)); }

    // A tower of the kind at `at`, facing +x, placed but switched off: it fires only when the
    // test calls its operations.
    template <class Kind>
    Kind& Shooter(const std::string& kind, Vector2 at = {0, 2}) {
        Kind& t = PlaceAt<Kind>(kind, at);
        t.SetEnabled(false);
        return t;
    }
    // Every flying projectile removed, every enemy back in its pool, every tower destroyed.
    void ClearField() {
        for (Projectile* p : Flying()) p->Destroy();
        for (GameObject* o : Tagged("enemy"))
            if (Enemy* e = o->GetComponent<Enemy>()) pooler().AddToPool(*e, e->enemyType);
        for (Tower* t : gc().GetTowers()) game.scene().Destroy(t->gameObject());
        Settle();
    }

    // Runs a match script to its end (at most two minutes of frames); the `state` lines it
    // printed. `error` receives the script's error ("" when it ended well).
    std::vector<nlohmann::json> Script(const std::string& text, std::string* error) {
        std::string why;
        auto script = MatchScript::Parse(text, &why);
        std::vector<nlohmann::json> states;
        if (!script) {
            *error = why;
            return states;
        }
        script->output = [&](const std::string& line) {
            states.push_back(nlohmann::json::parse(line));
        };
        MatchScript::Status status = MatchScript::Status::Running;
        for (int frame = 0; frame < 60 * 120 && status == MatchScript::Status::Running; ++frame) {
            status = script->Tick(game.engine());
            game.Frame();
        }
        *error = status == MatchScript::Status::Done ? "" : script->error();
        return states;
    }

    std::vector<GameObject*> Tagged(const std::string& tag) {
        return game.scene().FindGameObjectsWithTag(tag);
    }
    GameObject* InHand() { return game.scene().FindWithTag("placing"); }

    // The projectiles flying now (active objects carrying a Projectile).
    std::vector<Projectile*> Flying() {
        std::vector<Projectile*> out;
        for (Transform* t : pooler().transform().children())
            if (t->gameObject().activeSelf())
                if (Projectile* p = t->gameObject().GetComponent<Projectile>()) out.push_back(p);
        return out;
    }
};

}  // namespace dw::testing
