/*
 * Finds the towers in range and keeps `campsAffectedTowers` in step with the camp list each
 * handler holds. Both sides are listed before a handler recomputes, and both are cleared before it
 * recomputes on withdrawal. Upgrades charge first and stop there if refused, then apply their
 * effect and end in FinishUpgrade.
 */
#include "towers/camp.h"

#include <algorithm>

#include "data/attribute_manager.h"
#include "match/game_controller.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "towers/camp_effect_handler.h"
#include "towers/place_tower.h"

namespace dw {

namespace {
using AM = AttributeManager;
}

bool Camp::Survival() const {
    GameController* gc = gameController.Get();
    // Without a game controller the match counts as not survival.
    return gc && gc->survival;
}

void Camp::Awake() {
    campsAffectedTowers.clear();
    // Price and radius are set before Tower::Awake, so the base step already runs with the camp's
    // own figures.
    towerPrice = AM::campBasePrice;
    radius = AM::campBaseRange;
    Tower::Awake();
    if (Survival())
        if (SpriteRenderer* r = tentSpriteRenderer.Get()) r->sprite = brokenTent;
}

void Camp::Start() {
    Tower::Start();
    SearchForTowersInsideRadius();
}

std::vector<CampEffectHandler*> Camp::RefreshCampsAffectedTowersList() const {
    std::vector<CampEffectHandler*> found;
    Vector3 here = transform().position();
    for (GameObject* o : gameObject().scene().FindGameObjectsWithTag("tower")) {
        if (o == &gameObject()) continue;
        Vector3 there = o->transform().position();
        // Depth is ignored and the edge counts as inside: a tower offset by 3 and 4 is at distance
        // 5 and is reached with a radius of 5.
        float d = Vector2{there.x - here.x, there.y - here.y}.Magnitude();
        if (d > radius) continue;
        PlaceTower* place = o->GetComponent<PlaceTower>();
        if (!place || place->towerType == "Camp") continue;
        if (CampEffectHandler* h = o->GetComponent<CampEffectHandler>()) found.push_back(h);
    }
    return found;
}

void Camp::SearchForTowersInsideRadius() {
    for (CampEffectHandler* h : RefreshCampsAffectedTowersList()) {
        AddTowerToCampAffectionList(h);
        h->AddCampToTowersCampList(this);
        h->RefreshCampEffects();
    }
}

void Camp::AddTowerToCampAffectionList(CampEffectHandler* handler) {
    if (!handler) return;
    // Searches are repeated and find the same towers again, so a handler already listed is
    // skipped.
    for (const Ref<CampEffectHandler>& h : campsAffectedTowers)
        if (h == handler) return;
    campsAffectedTowers.emplace_back(handler);
}

void Camp::RemoveTowerFromCampAffectionList(CampEffectHandler* handler) {
    // Also drops entries whose handler no longer exists.
    std::erase_if(campsAffectedTowers,
                  [handler](const Ref<CampEffectHandler>& h) { return !h || h == handler; });
}

void Camp::RemoveThisCampFromAllAffectedTowersLists() {
    // The towers recompute without this camp; the list is emptied so that a second call (or
    // a later search of a camp about to go) changes nothing.
    std::vector<Ref<CampEffectHandler>> reached = std::move(campsAffectedTowers);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Looping over the
    // local list also keeps the loop valid if a handler calls back to change the member.
    campsAffectedTowers.clear();
    for (const Ref<CampEffectHandler>& ref : reached)
        if (CampEffectHandler* h = ref.Get()) {
            // The camp leaves the handler's list first, otherwise the recompute would still find
            // it there.
            h->RemoveCampFromTowersCampList(this);
            h->RefreshCampEffects();
        }
}

void Camp::RefreshAffectedTowers() {
    for (const Ref<CampEffectHandler>& ref : campsAffectedTowers)
        if (CampEffectHandler* h = ref.Get()) h->RefreshCampEffects();
}

void Camp::UpgradeFirstPath(int level) {
    if (level == 0) {
        // A refused charge returns before anything changes. `level` is the level already reached,
        // so 0 buys the first step, 1 the second, and other values do nothing.
        if (!ChargeUpgrade(AM::camp_P1U1_cost)) return;
        EnableUpgradeSprites({u1s1});
        // The level rises before the towers recompute, so the fire-rate factor applies at once.
        FinishUpgrade(AM::camp_P1U1_cost, firstUpgradePathLevel);
        RefreshAffectedTowers();
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::camp_P1U2_cost)) return;
        EnableUpgradeSprites({u2s1});
        // The range is set ahead of the search, which is what brings in towers between the old and
        // the new reach.
        SetRange(AM::camp_P1U2_range);
        saveRadius = AM::camp_P1U2_range;
        SearchForTowersInsideRadius();
        RefreshAffectedTowers();
        FinishUpgrade(AM::camp_P1U2_cost, firstUpgradePathLevel);
    }
}

void Camp::UpgradeSecondPath(int level) {
    // Returns before any charge, so a survival match takes no money for this path.
    if (Survival()) return;
    if (level == 0) {
        if (!ChargeUpgrade(AM::camp_P2U1_cost)) return;
        EnableUpgradeSprites({u3s1});
        UpgradeIronMaidenFromCamp();
        FinishUpgrade(AM::camp_P2U1_cost, secondUpgradePathLevel);
    } else if (level == 1) {
        if (!ChargeUpgrade(AM::camp_P2U2_cost)) return;
        EnableUpgradeSprites({u4s1});
        UpgradeHealthFromCamp();
        FinishUpgrade(AM::camp_P2U2_cost, secondUpgradePathLevel);
    }
}

}  // namespace dw
