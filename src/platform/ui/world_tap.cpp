/*
 * Picks one object among all colliders under a point and delivers the tap to it alone. TapWorld
 * does the conversion from screen to world and passes the result to FrontMostTapTarget.
 */
#include "platform/ui/world_tap.h"

#include <tuple>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/camera.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/renderer.h"

namespace dw {

GameObject* FrontMostTapTarget(Vector2 worldPoint) {
    GameObject* best = nullptr;
    std::tuple<int, int, uint64_t> bestKey{};
    for (Collider2D* c : Physics2D::OverlapPointAll(worldPoint)) {
        GameObject& o = c->gameObject();
        if (o.pendingDestroy() || !o.activeInHierarchy()) continue;
        int layer = 0, order = 0;
        if (const Renderer* r = o.GetComponent<Renderer>()) {
            layer = r->sortingLayer;
            order = r->sortingOrder;
        }
        // Tuples compare from left to right: layer 1, order 0 beats layer 0, order 9, and creation
        // order matters only when both are equal.
        std::tuple<int, int, uint64_t> key{layer, order, c->creationOrder()};
        // The first candidate is taken without comparing, since a negative layer would lose to the
        // zeroed bestKey.
        if (!best || key > bestKey) {
            best = &o;
            bestKey = key;
        }
    }
    return best;
}

bool TapWorld(Engine& engine, Vector2 screenPoint) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vector3 w = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    GameObject* target = FrontMostTapTarget({w.x, w.y});
    if (!target) return false;
    engine.DeliverTap(*target);
    return true;
}

}  // namespace dw
