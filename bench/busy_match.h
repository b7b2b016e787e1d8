#pragma once
// The busy match the benchmarks measure: a map scene built as in the game on a serpentine road
// over the whole play field; 60 towers of the four built kinds (15 each, all four targeting
// modes, every upgrade bought) stand between the road's rows, 300 enemies of eight kinds walk
// the road (too healthy to die), and TopUp() keeps 200 projectiles in flight (the towers' own
// shots included). Randomness is seeded, so every run builds the same match.

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench_support.h"
#include "content/map_file.h"
#include "content/map_scene.h"
#include "content/tower_prefabs.h"
#include "enemies/enemy.h"
#include "match/game_controller.h"
#include "platform/application.h"
#include "platform/core/engine.h"
#include "platform/random.h"
#include "platform/store/data_folder.h"
#include "platform/time/clock.h"
#include "towers/place_tower.h"
#include "towers/projectile.h"
#include "towers/projectile_pools.h"
#include "towers/tower.h"
#include "waves/object_pooler.h"

namespace dw::bench {

inline constexpr int kTowers = 60;
inline constexpr int kEnemies = 300;
inline constexpr int kProjectiles = 200;
inline constexpr float kRoadWidth = 0.8f;
inline constexpr float kEnemySpeed = 1.2f;
inline constexpr float kProjectileSpeed = 14;

// The serpentine road: ten rows one unit apart, walked east and west in turn, closed by a
// return along the west edge.
inline std::vector<dw::Vector2> SerpentineCorners() {
    std::vector<dw::Vector2> c;
    for (int row = 0; row < 10; ++row) {
        float y = -4.5f + static_cast<float>(row);
        bool east = row % 2 == 0;
        c.push_back({east ? -8.0f : 6.0f, y});
        c.push_back({east ? 6.0f : -8.0f, y});
    }
    c.push_back({-8.6f, 4.5f});
    c.push_back({-8.6f, -4.5f});
    return c;
}

struct SerpentineRoad : ClosedRoad {
    SerpentineRoad() : ClosedRoad(SerpentineCorners()) {}
};

// The towers stand halfway between two rows of the road.
inline dw::Vector2 TowerSpot(int i) {
    int column = i % 7, gap = i / 7;
    return {-7.0f + 2.0f * static_cast<float>(column) + (gap % 2 ? 1.0f : 0.0f),
            -4.0f + static_cast<float>(gap)};
}

// Where an ambient projectile starts and which way it flies (world units, degrees).
struct Launch {
    dw::Vector2 at;
    float heading;
};
inline Launch RandomLaunch() {
    return {{dw::Random::Range(-8.0f, 6.0f), dw::Random::Range(-4.5f, 4.5f)},
            dw::Random::Range(0.0f, 360.0f)};
}

// A data folder of its own under the system's temporary folder, removed afterwards.
struct TempData {
    std::filesystem::path path;
    explicit TempData(const std::string& name) {
        path = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(path);
        dw::store::SetDataFolder(path);
    }
    ~TempData() {
        dw::store::SetDataFolder({});
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempData(const TempData&) = delete;
    TempData& operator=(const TempData&) = delete;
};

// A fresh engine with the map scene "Benchmap" built as in the game on the closed road through
// `corners`, loaded, on a screen of `width` x `height` pixels, randomness seeded.
inline std::unique_ptr<dw::Engine> OpenLoopMap(const std::vector<dw::Vector2>& corners, int width,
                                               int height) {
    dw::Random::InitState(1);
    dw::Application::SetScreenSize(width, height);
    auto engine = std::make_unique<dw::Engine>();
    std::vector<dw::Vector2> roadA = corners;
    roadA.push_back(corners[0]);
    dw::Engine::RegisterScene("Benchmap", [roadA](dw::Scene& s) {
        dw::MapFile map;
        map.name = "Benchmap";
        map.roadA = roadA;
        map.roadWidth = kRoadWidth;
        map.arrowPosition = {-8, -3.4f};
        dw::BuildMapScene(s, map);
    });
    engine->LoadScene("Benchmap");
    return engine;
}

inline const char* const kEnemyMix[] = {"ScarredMummy", "MintMummy",      "ArmoredMummy",
                                        "Skeleton",     "GoldenSkeleton", "Sandman",
                                        "Ibis",         "DarkSandman"};
inline const char* const kTowerKinds[] = {"Crossbow", "Slingshot", "Catapult", "Flamethrower"};

struct BusyMatch {
    TempData data;
    SerpentineRoad road;
    std::unique_ptr<dw::Engine> engine;
    std::vector<dw::Enemy*> enemies;
    // The spots of the towers whose two blades turn without pause (none in the plain match).
    std::vector<int> spinners;
    std::vector<dw::Tower*> towers;

    // The match on a screen of `width` x `height` pixels, its data in the temporary folder
    // `dataName`. With `keepUpgradable` >= 0 that tower is left without upgrades, so that its
    // tower menu offers both paths.
    BusyMatch(int width, int height, const std::string& dataName, int keepUpgradable = -1)
        : data(dataName) {
        engine = OpenLoopMap(road.corners, width, height);
        dw::Scene& scene = engine->scene();
        // Pools large enough that no shot makes an extra: the ambient arrows and the towers'.
        auto* pooler = scene.Find("ObjectPooler")->GetComponent<dw::ObjectPooler>();
        for (auto& pool : pooler->pools)
            if (dw::ProjectilePrefab(pool.tag)) pool.size = pool.tag == "Arrow" ? 320 : 60;
        engine->Step(1.0f / 60);
        auto* gc = scene.Find("MainController")->GetComponent<dw::GameController>();
        gc->godMode = true;
        gc->money = 10000000;

        for (int i = 0; static_cast<int>(enemies.size()) < kEnemies; ++i) {
            const char* kind = kEnemyMix[i % 8];
            if (pooler->ReadyCount(kind) == 0) continue;
            dw::Enemy* e = pooler->SpawnFromPool(kind, {}, dw::Quaternion::Identity());
            e->ResetEnemyAttributes();
            enemies.push_back(e);
        }
        for (int i = 0; i < kTowers; ++i) {
            dw::GameObject& o =
                scene.Instantiate(*dw::TowerPrefab(kTowerKinds[i % 4]), dw::Vector3(TowerSpot(i)),
                                  dw::Quaternion::Identity());
            o.GetComponent<dw::PlaceTower>()->InitiateTower(true);
            towers.push_back(o.GetComponent<dw::Tower>());
        }
        engine->Step(1.0f / 60);  // first frames
        for (size_t i = 0; i < enemies.size(); ++i) {
            dw::Enemy& e = *enemies[i];
            int next = 0;
            dw::Vector2 at = road.Point(road.length * static_cast<float>(i) / kEnemies, &next);
            e.transform().SetPosition(at);
            e.target = road.Corner(next);
            e.nodes.clear();
            for (int lap = 0; lap < 200; ++lap)
                for (int k = 1; k <= road.size(); ++k) e.nodes.push_back(road.Corner(next + k));
            e.smoothRotation = false;
            e.speed = e.saveSpeed = kEnemySpeed;
            e.immuneToSlowDown = true;  // every enemy keeps the same pace in both worlds
            e.distanceTravelled = static_cast<float>(i) + 1;
            e.health = e.saveHealth = 100000000;
        }
        for (size_t i = 0; i < towers.size(); ++i) {
            dw::Tower& t = *towers[i];
            t.SetTargetingMode(static_cast<int>(i / 4) % 4 + 1);
            if (static_cast<int>(i) == keepUpgradable) continue;
            // Every upgrade bought, so that every kind of shot and the fireballs fly.
            t.initiatingTowers = true;
            for (int level = 0; level < 2; ++level) {
                t.UpgradeFirstPath(level);
                t.UpgradeSecondPath(level);
            }
            t.initiatingTowers = false;
        }
        dw::Time::SetTimeScale(1);
    }

    // The projectiles in flight. The pools are large enough never to make extras, so their
    // objects are listed once and only their activity is read after that.
    int Flying() {
        if (projectileObjects.empty())
            for (dw::Transform* t : dw::ObjectPooler::Instance()->transform().children())
                if (t->gameObject().GetComponent<dw::Projectile>())
                    projectileObjects.emplace_back(t->gameObject());
        int n = 0;
        for (const dw::Ref<dw::GameObject>& o : projectileObjects) n += o && o->activeSelf();
        return n;
    }
    std::vector<dw::Ref<dw::GameObject>> projectileObjects;
    // Ambient arrows until 200 projectiles fly.
    void TopUp() {
        for (int n = Flying(); n < kProjectiles; ++n) {
            Launch l = RandomLaunch();
            dw::Projectile* p =
                dw::SpawnProjectile("Arrow", dw::Vector3(l.at), dw::Quaternion::AngleZ(l.heading));
            if (!p) return;
            p->speed = kProjectileSpeed;
            p->canHitIbis = true;
        }
    }
};

}  // namespace dw::bench
