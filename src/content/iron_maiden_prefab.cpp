#include "content/iron_maiden_prefab.h"

#include "content/layers.h"
#include "content/tower_sounds.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "towers/iron_maiden.h"

namespace dw {

namespace {

// Sizes in world units: the trap fits inside the road (0.8 wide on most maps).
constexpr float kTrapSize = 0.62f;
constexpr float kTrapRadius = 0.22f;
// Laid, it lies on the ground over the road and under everything that walks.
constexpr int kLaidOrder = 1000;

void BuildIronMaiden(GameObject& root) {
    root.SetTag("ironMaiden");
    auto& picture = root.AddComponent<SpriteRenderer>();
    picture.sprite = Sprite{"towers/iron_maiden"};
    picture.size = {kTrapSize, kTrapSize};
    // In hand it is carried over the world.
    picture.sortingLayer = layers::kOverlay;
    root.AddComponent<CircleCollider2D>().radius = kTrapRadius;
    auto& trap = root.AddComponent<IronMaiden>();
    trap.picture = picture;
    trap.laidSortingLayer = layers::kGround;
    trap.laidSortingOrder = kLaidOrder;
    trap.placeSound = TowerSound("place_tower");
    trap.snapSound = TowerSound("iron_maiden_snap");
}

const Prefab kIronMaiden{"ironMaiden", BuildIronMaiden};

}  // namespace

const Prefab& IronMaidenPrefab() {
    return kIronMaiden;
}

}  // namespace dw
