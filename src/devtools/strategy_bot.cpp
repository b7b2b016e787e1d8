#include "devtools/strategy_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <utility>

#include "data/attribute_manager.h"
#include "devtools/click_command.h"
#include "devtools/match_script.h"
#include "devtools/tower_commands.h"
#include "enemies/enemy.h"
#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/raycaster.h"
#include "towers/tower.h"

namespace dw {

namespace {
using AM = AttributeManager;

constexpr float kRoadStep = 0.1f;              // road sample spacing
constexpr float kGridStep = 0.25f;             // candidate spot spacing
constexpr float kFootprint = 0.38f;            // a tower's collider, with a little room
constexpr float kShopEdgeX = 6.6f;             // the shop begins at 6.8
constexpr double kDecisionPeriod = 0.5;        // game seconds between plans
constexpr double kLongRound = 120;             // game seconds of a round worth a third mine
constexpr double kVeryLongRound = 180;         // and a fourth
constexpr int kToughHealth = 20;               // a front runner this tough gets a maiden laid
constexpr double kMaidenPeriod = 1.5;          // game seconds between emergency iron maidens
constexpr double kCrowding = 0.2;              // what each tower already covering road takes off
constexpr double kSurvivalCrowding = 0.5;      // the same in survival
constexpr int kSpotsCompared = 12;             // better free spots looked for after the first
constexpr int kSpotsScanned = 120;             // spots of a kind's order weighed at all
constexpr int kFirstGuns = 4;                  // the first guns are the cheapest at hand
constexpr int kHeavyHealth = 100;              // an enemy this strong is worth an ability
constexpr size_t kMaidensWaiting = 6;          // unstepped maidens on the road before laying more
constexpr double kMaxShopping = 60;            // game seconds of shopping between rounds at most
constexpr int kSandmenDueRound = 14;           // by then a player expects Sandmen any round
constexpr double kSandmanShare = 0.5;          // the share of firepower that should hurt Sandmen
constexpr double kSandmanBoost = 10.0;         // what hurting them is worth more until then
constexpr double kHeavyShare = 0.3;            // the share of firepower in heavy guns wanted
constexpr double kHeavyBoost = 2.5;            // what a heavy gun is worth more until then
constexpr int kWagonsDueRound = 20;            // by then a player expects wagons any round
constexpr float kStormHeavyShare = 0.2f;       // a wagon this far along is worth the storm
constexpr int kStormFast = 3;                  // fast enemies on the road worth the storm
constexpr int kMaidenRounds = 2;               // rounds after a loss that get maidens early
constexpr float kMaidenLead = 0.03f;           // iron maidens this far ahead of a wagon
constexpr int kStrongMode = 4;                 // the targeting mode "Strong"
constexpr double kEarlyRoadShare = 0.4;        // guns covering road this early on aim at wagons
constexpr double kSandmanUpgradeShare = 0.25;  // the Sandmen's share of a round's enemies
constexpr double kSameKind = 0.05;             // what each tower of the kind takes off the next one
constexpr int kSavingReach = 1400;             // gold short of the best the bot still saves for
constexpr int kLeakingReach = 400;             // the same while the road leaks
constexpr double kSavingRounds = 1.5;          // rounds of income the bot saves over at most
constexpr double kSavingGain = 1.2;  // how much better than what it can pay the best must be

// Firepower of one tower of a kind before upgrades, in the crossbow's damage per second (0.78)
// as the unit. Measured, not read off the values: four towers of a kind (two miniguns) on
// Cheops, each between two stretches of road, in a sandbox match with the invulnerability on,
// against a stream of 40 Mint Mummies (one each 0.4 s) and one of 30 Armoured Mummies (one each
// 0.6 s), counting kills against those of four crossbows with both second-path upgrades. Plain
// crossbow bolts do little against anything stronger than a Scarred Mummy; flames and stones
// hit a crowd at once; the dual blaster's spikes and the minigun's rocks go through armour. A
// planning estimate, not a rule of the game.
double BotBaseFirepower(TowerKindId id) {
    switch (id) {
        case TowerKindId::Crossbow:
            return AM::crossbowBaseDamage * AM::crossbowFirerate;
        case TowerKindId::Melee:
            return 0.3;  // its blades reached nothing from those spots
        case TowerKindId::Catapult:
            return 6.0;
        case TowerKindId::Minigun:
            return 18.0;
        case TowerKindId::Slingshot:
            return 0.6;
        case TowerKindId::Flamethrower:
            return 8.0;
        case TowerKindId::Warship:
            return AM::warshipBaseDamage * AM::warshipFirerate * 3;  // three bows
        case TowerKindId::DualBlaster:
            return 15.0;
        default:
            return 0;
    }
}

// The range an upgrade gives (0: it leaves the range alone).
float BotUpgradeRange(TowerKindId id, int path, int level) {
    if (path != 1) return 0;
    switch (id) {
        case TowerKindId::Crossbow:
            return level == 1 ? AM::crossbow_P1U1_range : 0;
        case TowerKindId::Catapult:
            return level == 1 ? AM::catapult_P1U1_range : AM::catapult_P1U2_range;
        case TowerKindId::Warship:
            return level == 1 ? AM::warship_P1U1_range : AM::warship_P1U2_range;
        case TowerKindId::Minigun:
            return level == 1 ? AM::minigun_P1U1_range : AM::minigun_P1U2_range;
        case TowerKindId::DualBlaster:
            return level == 1 ? AM::dualBlaster_P1U1_range : 0;
        case TowerKindId::Slingshot:
            return level == 2 ? AM::slingshot_P1U2_range : 0;
        case TowerKindId::Flamethrower:
            return level == 1 ? AM::flamethorwer_P1U1_range : 0;
        default:
            return 0;
    }
}

// The share of firepower an upgrade that does not change the range adds, read from its text;
// measured as above where the text misleads: the crossbow's heavy bolts (four such crossbows
// killed ten times what four plain ones did), the catapult's heavier stones and the
// flamethrower's hotter flame (each about three times the kills); and the dual blaster's
// burning spikes add at most seven points of fire to spikes of fifteen, nothing to what a spike
// kills outright.
double BotUpgradeGain(TowerKindId id, int path, int level) {
    const int key = path * 10 + level;
    switch (id) {
        case TowerKindId::Crossbow:
            return key == 12 ? 0.3 : key == 21 ? 0.6 : key == 22 ? 6.0 : 0;
        case TowerKindId::Catapult:
            return key == 21 ? 3.3 : key == 22 ? 0.3 : 0;
        case TowerKindId::Warship:
            return key == 21 ? 0.36 : key == 22 ? 1.0 : 0;
        case TowerKindId::Minigun:
            return key == 21 ? 0.28 : key == 22 ? 1.72 : 0;
        case TowerKindId::DualBlaster:
            return key == 12 ? 0.125 : key == 21 ? 0.3 : key == 22 ? 0.67 : 0;
        case TowerKindId::Slingshot:
            return key == 11 ? 0.25 : key == 21 ? 0.6 : key == 22 ? 0.4 : 0;
        case TowerKindId::Melee:
            return key == 11 ? 0.5 : key == 12 ? 0.3 : key == 21 ? 1.0 : key == 22 ? 0.5 : 0;
        case TowerKindId::Flamethrower:
            return key == 12 ? 0.21 : key == 21 ? 2.2 : key == 22 ? 1.0 : 0;
        default:
            return 0;
    }
}

// How far off the line of a road a tower of the kind may stand and still hit a Skeleton there:
// the enemy's sideways drift while the shot flies, v_enemy * offset / v_shot, must stay within
// the enemy's size. Kinds without flying shots have no such limit.
float BotAimLimit(TowerKindId id) {
    constexpr float kFastEnemy = 4.8f, kReach = 0.3f;
    switch (id) {
        case TowerKindId::Crossbow:
            return kReach * AM::crossbowProjectileBaseSpeed / kFastEnemy;
        case TowerKindId::Catapult:
            return kReach * AM::catapultProjectileSpeed / kFastEnemy;
        case TowerKindId::Slingshot:
            return kReach * AM::slingshotProjectileBaseSpeed / kFastEnemy;
        case TowerKindId::Minigun:
            return kReach * AM::minigunProjectileSpeed / kFastEnemy;
        case TowerKindId::DualBlaster:
            return kReach * AM::dualBlasterProjectileSpeed / kFastEnemy;
        case TowerKindId::Warship:
            return kReach * AM::crossbowProjectileBaseSpeed / kFastEnemy;
        default:
            return 99.0f;
    }
}

GameController* BotController(Engine& engine) {
    GameObject* main = engine.scene().Find("MainController");
    return main ? main->GetComponent<GameController>() : nullptr;
}

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

float Distance(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool ButtonShown(Engine& engine, const std::string& name) {
    Button* b = ClickCommand::Find(engine, name);
    return b && b->gameObject().activeInHierarchy();
}
}  // namespace

// One step of the bot's input: a tower command, a click, or carrying a refused tower back to
// the shop.
struct StrategyBot::Action {
    enum class Type { Tower, Click, BackToShop };
    Type type = Type::Tower;
    std::shared_ptr<TowerCommand> tower;
    std::shared_ptr<ClickCommand> click;
    bool placement = false;
    bool upgrade = false;
    bool aim = false;  // a change of targeting mode
    Vector2 point{};   // the tower an upgrade or a change of mode is for
    int frame = 0;
};

StrategyBot::StrategyBot(uint64_t seed)
    : rng_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

StrategyBot::~StrategyBot() = default;

double StrategyBot::Jitter() {
    // splitmix64: the same numbers on every platform.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return 0.97 + 0.06 * static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
}

void StrategyBot::Prepare(Engine& engine, GameController& gc) {
    prepared_ = true;
    startingHealth_ = gc.health;
    roads_.clear();
    for (const std::deque<Vector3>* nodes : {&gc.nodePositionsa, &gc.nodePositionsb}) {
        if (nodes->size() < 2) continue;
        std::vector<Vector2> line;
        for (const Vector3& p : *nodes) line.push_back(Flat(p));
        roads_.push_back(std::move(line));
    }
    for (const std::vector<Vector2>& line : roads_) {
        float total = 0;
        for (size_t i = 1; i < line.size(); ++i) total += Distance(line[i - 1], line[i]);
        roadLength_ = std::max(roadLength_, total);
        float along = 0;
        for (size_t i = 1; i < line.size(); ++i) {
            const float len = Distance(line[i - 1], line[i]);
            for (float s = 0; s < len; s += kRoadStep) {
                const float t = s / len;
                road_.push_back({line[i - 1].x + (line[i].x - line[i - 1].x) * t,
                                 line[i - 1].y + (line[i].y - line[i - 1].y) * t});
                roadShare_.push_back(total > 0 ? (along + s) / total : 0);
                roadOf_.push_back(static_cast<unsigned char>(&line - roads_.data()));
                roadDirection_.push_back(
                    {(line[i].x - line[i - 1].x) / len, (line[i].y - line[i - 1].y) / len});
            }
            along += len;
        }
    }
    // Candidate spots on a grid over the visible field left of the shop: where the map's road,
    // buildings and ground allow a tower (the towers and panels are judged at placement).
    Camera* cam = Camera::main();
    const float halfHeight = 4.8f;
    const float halfWidth = cam ? halfHeight * 16.0f / 9.0f : 8.5f;
    for (float y = -halfHeight; y <= halfHeight + 1e-3f; y += kGridStep) {
        for (float x = -halfWidth; x <= kShopEdgeX; x += kGridStep) {
            Candidate c;
            c.point = {x, y};
            bool path = false, hitbox = false, water = false, land = false;
            for (Collider2D* col : Physics2D::OverlapCircleAll(c.point, kFootprint)) {
                const GameObject& o = col->gameObject();
                if (o.name() == "mapPath")
                    path = true;
                else if (o.CompareTag("hitbox") || o.CompareTag("building"))
                    hitbox = true;
                else if (o.CompareTag("water"))
                    water = true;
                else if (o.CompareTag("land"))
                    land = true;
            }
            if (path || hitbox) continue;
            c.land = !water;
            c.water = water && !land;
            if (c.land || c.water) candidates_.push_back(c);
        }
    }
    (void)engine;
}

bool StrategyBot::CanStand(Engine& engine, Vector2 point, bool water) const {
    return GroundAllows(point, water) && !PanelCovers(engine, point);
}

bool StrategyBot::GroundAllows(Vector2 point, bool water) const {
    bool path = false, tower = false, hitbox = false, overWater = false, overLand = false;
    for (Collider2D* col : Physics2D::OverlapCircleAll(point, kFootprint)) {
        const GameObject& o = col->gameObject();
        if (o.name() == "mapPath")
            path = true;
        else if (o.CompareTag("tower") || o.CompareTag("modifying") || o.CompareTag("placing"))
            tower = true;
        else if (o.CompareTag("hitbox") || o.CompareTag("building"))
            hitbox = true;
        else if (o.CompareTag("water"))
            overWater = true;
        else if (o.CompareTag("land"))
            overLand = true;
    }
    if (path || tower || hitbox) return false;
    return water ? overWater && !overLand : !overWater;
}

bool StrategyBot::PanelCovers(Engine& engine, Vector2 point) const {
    Camera* cam = Camera::main();
    if (!cam) return true;
    Vector3 s = cam->WorldToScreenPoint(Vector3{point.x, point.y, 0});
    return RaycastCanvases(engine.scene(), ScreenToCanvas({s.x, s.y})) != nullptr;
}

double StrategyBot::Coverage(Vector2 point, float range, float aimLimit) const {
    // Towers stand still and ranges take few values: each pair is counted once.
    const auto key = std::make_tuple(
        static_cast<int>(std::lround(point.x * 1000)),
        static_cast<int>(std::lround(point.y * 1000)), static_cast<int>(std::lround(range * 1000)),
        static_cast<int>(std::lround(std::min(aimLimit, 99.0f) * 1000)));
    if (auto it = coverage_.find(key); it != coverage_.end()) return it->second;
    double sum = 0;
    const float r2 = range * range;
    for (size_t i = 0; i < road_.size(); ++i) {
        const float dx = point.x - road_[i].x, dy = point.y - road_[i].y;
        if (dx * dx + dy * dy > r2) continue;
        // Road covered late is worth a little more: what passes it reaches the end.
        const double weight = 0.8 + 0.4 * roadShare_[i];
        // A shot flies straight at where its target is: it catches a fast enemy only where
        // the enemy walks nearly along the line of fire, that is where the tower lies close to
        // the line the road runs on here.
        const float offset = std::fabs(roadDirection_[i].x * dy - roadDirection_[i].y * dx);
        sum += weight * (offset <= aimLimit ? 1.0 : 0.5);
    }
    sum *= kRoadStep;
    coverage_.emplace(key, sum);
    return sum;
}

double StrategyBot::KindValue(const TowerKind& kind, float range, Vector2 point, bool seesSandman,
                              bool seesIbis) const {
    double v = BotBaseFirepower(kind.id) * Coverage(point, range, BotAimLimit(kind.id));
    // What a tower cannot see it cannot stop; more so once such enemies have shown up.
    if (!seesSandman) v *= sawSandman_ ? 0.8 : 0.9;
    if (!seesIbis) v *= sawIbis_ ? 0.85 : 0.95;
    return v;
}

double StrategyBot::TowerBaseValue(const Tower& tower) const {
    const TowerKind* kind = FindTowerKind(tower.towerType());
    if (!kind) return 0;
    return KindValue(*kind, tower.radius, Flat(tower.transform().position()), tower.seesSandman,
                     tower.seesIbis);
}

double StrategyBot::TowerValue(const Tower& tower) const {
    const TowerKind* kind = FindTowerKind(tower.towerType());
    if (!kind) return 0;
    double levels = 1;
    for (int l = 1; l <= tower.firstUpgradePathLevel; ++l) levels += BotUpgradeGain(kind->id, 1, l);
    for (int l = 1; l <= tower.secondUpgradePathLevel; ++l)
        levels += BotUpgradeGain(kind->id, 2, l);
    return levels * TowerBaseValue(tower);
}

bool StrategyBot::ShopShows(Engine& engine, const TowerKind& kind) const {
    GameObject* button = engine.scene().Find(std::string(kind.shopButton));
    return button && button->activeInHierarchy();
}

int StrategyBot::PriceOf(const GameController& gc, const TowerKind& kind) const {
    return gc.FreeTowers(kind) > 0 ? 0 : kind.basePrice;
}

const std::vector<size_t>& StrategyBot::SpotsByCoverage(const TowerKind& kind) {
    std::vector<size_t>& order = spotOrder_[kind.index()];
    if (!order.empty() || candidates_.empty()) return order;
    std::vector<std::pair<double, size_t>> scored;
    for (size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        if (!(kind.water ? c.water : c.land)) continue;
        // A quarry takes the spot a gun would want least.
        const double v = kind.id == TowerKindId::Quarry
                             ? -Coverage(c.point, 2.5f, 99.0f)
                             : Coverage(c.point, kind.baseRange, BotAimLimit(kind.id));
        if (kind.id != TowerKindId::Quarry && v <= 0) continue;
        scored.push_back({v, i});
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& s : scored) order.push_back(s.second);
    return order;
}

bool StrategyBot::BestSpot(Engine& engine, const TowerKind& kind, Vector2& out, double& value) {
    GameController* gc = BotController(engine);
    const std::vector<Tower*> towers = gc ? gc->GetTowers() : std::vector<Tower*>{};
    std::vector<Vector2> standing;
    for (Tower* t : towers) standing.push_back(Flat(t->transform().position()));
    auto free = [&](Candidate& c) {
        if (c.refused || c.blocked) return false;
        // The bot never sells, so a spot a tower took stays taken.
        for (Vector2 p : standing)
            if (Distance(p, c.point) < 2 * kFootprint) {
                c.blocked = true;
                return false;
            }
        if (!GroundAllows(c.point, kind.water)) return false;
        if (PanelCovers(engine, c.point)) {
            // The bot closes the panels it can; one still over the spot after a few looks is
            // part of the screen (the money, round and shop panels).
            if (++c.coveredLooks >= 3) c.blocked = true;
            return false;
        }
        return true;
    };
    value = -1;
    if (kind.id == TowerKindId::Camp) {
        // Where it reaches the most firepower.
        std::vector<std::pair<Vector2, double>> guns;
        for (Tower* t : towers)
            if (!t->IsKind(TowerKindId::Camp) && !t->IsKind(TowerKindId::Quarry))
                guns.push_back({Flat(t->transform().position()), TowerValue(*t)});
        double best = 0;
        for (size_t i : SpotsByCoverage(TowerKindOf(TowerKindId::Crossbow))) {
            Candidate& c = candidates_[i];
            if (c.blocked || c.refused) continue;
            double v = 0;
            for (const auto& g : guns)
                if (Distance(g.first, c.point) <= kind.baseRange * 0.95f) v += g.second;
            if (v > best && free(c)) {
                best = v;
                out = c.point;
            }
        }
        value = best;
        return best > 0;
    }
    if (kind.id == TowerKindId::Quarry) {
        for (size_t i : SpotsByCoverage(kind))
            if (free(candidates_[i])) {
                out = candidates_[i].point;
                value = 1;
                return true;
            }
        return false;
    }
    // Among the first free spots of the kind's order, the one that adds most where the road is
    // still thinly covered: towers crowded on one stretch share the same enemies. The choice
    // holds until a tower is added, as long as its spot stays free.
    UpdateRoadCover(towers);
    SpotChoice& kept = spotChoice_[kind.index()];
    if (kept.towers == towers.size() + 1) {
        if (!kept.found) return false;
        Candidate probe;
        probe.point = kept.point;
        if (free(probe)) {
            out = kept.point;
            value = kept.value;
            return true;
        }
    }
    kept.towers = towers.size() + 1;
    kept.found = false;
    const float aim = BotAimLimit(kind.id);
    const float r2 = kind.baseRange * kind.baseRange;
    // Against the survival horde, which never pauses, guns spread wider hold longer.
    const double crowding = gc && gc->survival ? kSurvivalCrowding : kCrowding;
    int looked = 0, scanned = 0;
    double best = -1;
    for (size_t i : SpotsByCoverage(kind)) {
        Candidate& c = candidates_[i];
        if (c.refused || c.blocked) continue;
        if (++scanned > kSpotsScanned) break;
        double sum = 0;
        for (size_t k = 0; k < road_.size(); ++k) {
            const float dx = c.point.x - road_[k].x, dy = c.point.y - road_[k].y;
            if (dx * dx + dy * dy > r2) continue;
            const float offset = std::fabs(roadDirection_[k].x * dy - roadDirection_[k].y * dx);
            sum += roadWeight_[roadOf_[k]] * (0.8 + 0.4 * roadShare_[k]) *
                   (offset <= aim ? 1.0 : 0.5) / (1.0 + crowding * roadCover_[k]);
        }
        // The spot is checked only when it would win.
        if (sum <= best || !free(c)) continue;
        best = sum;
        out = c.point;
        if (++looked >= kSpotsCompared) break;
    }
    if (best <= 0) return false;
    const double full = Coverage(out, kind.baseRange, aim);
    value = full > 0 ? KindValue(kind, kind.baseRange, out, kind.seesSandman, kind.seesIbis) *
                           best * kRoadStep / full
                     : 0;
    kept.found = value > 0;
    kept.point = out;
    kept.value = value;
    return kept.found;
}

void StrategyBot::UpdateRoadCover(const std::vector<Tower*>& towers) {
    if (towers.size() == coveredBy_ && roadCover_.size() == road_.size()) return;
    coveredBy_ = towers.size();
    roadCover_.assign(road_.size(), 0.0f);
    double fire[2] = {0, 0}, points[2] = {0, 0};
    for (size_t k = 0; k < road_.size(); ++k) points[roadOf_[k]] += 1;
    for (Tower* t : towers) {
        if (t->IsKind(TowerKindId::Camp) || t->IsKind(TowerKindId::Quarry)) continue;
        const Vector2 at = Flat(t->transform().position());
        const float r2 = t->radius * t->radius;
        const double value = TowerValue(*t);
        for (size_t k = 0; k < road_.size(); ++k) {
            const float dx = at.x - road_[k].x, dy = at.y - road_[k].y;
            if (dx * dx + dy * dy > r2) continue;
            roadCover_[k] += 1.0f;
            fire[roadOf_[k]] += value;
        }
    }
    // Where enemies take turns on two roads, each road must stop its own half: the road whose
    // stretch of road holds less firepower is where the next gun helps most.
    if (roads_.size() == 2 && points[0] > 0 && points[1] > 0) {
        const double per0 = fire[0] / points[0], per1 = fire[1] / points[1];
        const double mean = (per0 + per1) / 2, floor = std::max(mean * 0.2, 1e-6);
        roadWeight_[0] = std::clamp((mean + floor) / (per0 + floor), 0.5, 3.0);
        roadWeight_[1] = std::clamp((mean + floor) / (per1 + floor), 0.5, 3.0);
    }
}

void StrategyBot::AddUpgradeOptions(const GameController& gc, std::vector<Option>& options) const {
    for (Tower* t : gc.GetTowers()) {
        const TowerKind* kind = FindTowerKind(t->towerType());
        if (!kind) continue;
        bool reachable = true;
        for (Vector2 p : unselectable_)
            if (Distance(p, Flat(t->transform().position())) < 1e-3f) reachable = false;
        if (!reachable) continue;
        const double value = TowerValue(*t);
        for (int path = 1; path <= 2; ++path) {
            const int level =
                (path == 1 ? t->firstUpgradePathLevel : t->secondUpgradePathLevel) + 1;
            if (level > 2) continue;
            const bool noSecondPath =
                kind->id == TowerKindId::Camp || kind->id == TowerKindId::Quarry;
            if (gc.survival && noSecondPath && path == 2) continue;
            const AM::Upgrade* u = AM::FindUpgrade(kind->towerType, path, level);
            if (!u || u->cost <= 0) continue;
            Option o;
            o.tower = t;
            o.path = path;
            o.hitsHard = kind->id == TowerKindId::DualBlaster || kind->id == TowerKindId::Minigun;
            o.cost = u->cost;
            if (kind->id == TowerKindId::Quarry) {
                // Income: a round's extra gold, worth about ten rounds of it. The mine pays
                // while a round runs (1 gold every 2 s, every 1 s, every 0.5 s), so its path-1
                // upgrades are worth as much as the rounds are long.
                const int left = std::max(0, 45 - gc.roundNumber);
                const double perRound =
                    path == 1 ? (level == 1 ? 0.5 * roundSeconds_ : 1.0 * roundSeconds_ + 50)
                              : (level == 1 ? 30 : 15);
                o.value = perRound * std::min(left, 12) * 0.004;
            } else if (kind->id == TowerKindId::Camp) {
                double reach = 0;
                for (Tower* other : gc.GetTowers()) {
                    if (other == t || other->IsKind(TowerKindId::Camp) ||
                        other->IsKind(TowerKindId::Quarry))
                        continue;
                    if (Distance(Flat(other->transform().position()),
                                 Flat(t->transform().position())) <= t->radius)
                        reach += TowerValue(*other);
                }
                const double share = path == 1 ? (level == 1 ? 0.15 : 0.08)
                                               : (level == 1 ? 0.02 : (gc.survival ? 0 : 0.06));
                o.value = reach * share;
            } else {
                const float newRange = BotUpgradeRange(kind->id, path, level);
                const Vector2 at = Flat(t->transform().position());
                double gained = TowerBaseValue(*t) * BotUpgradeGain(kind->id, path, level);
                if (newRange > 0 && t->radius > 0) {
                    // The range an upgrade sets, grown by a camp as the tower's is now.
                    const float base = kind->baseRange;
                    const float scale = base > 0 && t->radius > base ? t->radius / base : 1.0f;
                    const double now = Coverage(at, t->radius, BotAimLimit(kind->id));
                    const double then = Coverage(at, newRange * scale, BotAimLimit(kind->id));
                    if (now > 0) gained += value * (then / now - 1.0);
                }
                if (path == 1 && level == 2 && !t->seesSandman &&
                    (kind->id == TowerKindId::Crossbow || kind->id == TowerKindId::Melee ||
                     kind->id == TowerKindId::Minigun)) {
                    o.seesSandman = true;
                    // Its whole firepower turns on the Sandmen it let pass before.
                    gained += value * kSandmanUpgradeShare;
                }
                // More firepower in a tower that already kills Sandmen is more of what
                // stops them.
                if (t->seesSandman && !t->IsKind(TowerKindId::Slingshot)) o.seesSandman = true;
                o.value = gained;
                // A first level that opens a strong second one is worth the pair's rate: the
                // crossbow's quicker bow leads to its heavy bolts.
                const AM::Upgrade* next = AM::FindUpgrade(kind->towerType, path, level + 1);
                if (level == 1 && next && next->cost > 0 && newRange <= 0 &&
                    BotUpgradeRange(kind->id, path, 2) <= 0) {
                    const double both = TowerBaseValue(*t) * (BotUpgradeGain(kind->id, path, 1) +
                                                              BotUpgradeGain(kind->id, path, 2));
                    o.value = std::max(o.value, both * o.cost / (o.cost + next->cost));
                }
            }
            options.push_back(o);
        }
    }
}

void StrategyBot::QueuePlace(const TowerKind& kind, Vector2 point) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.3f %.3f", std::string(kind.scriptName).c_str(),
                  static_cast<double>(point.x), static_cast<double>(point.y));
    auto a = std::make_unique<Action>();
    a->tower = TowerCommand::Make("place", text);
    a->placement = true;
    queue_.push_back(std::move(a));
    lastPlaceTried_ = point;
    lastKindTried_ = &kind;
}

bool StrategyBot::ClearPoint(Engine& engine, Vector2& out) const {
    // Open ground in the upper half: the tower menu opens along the bottom edge.
    for (const Candidate& c : candidates_)
        if (c.land && c.point.y > 1.0f && CanStand(engine, c.point, false)) {
            out = c.point;
            return true;
        }
    return false;
}

void StrategyBot::QueueTap(Vector2 point) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %.3f", static_cast<double>(point.x),
                  static_cast<double>(point.y));
    auto a = std::make_unique<Action>();
    a->tower = TowerCommand::Make("select", text);
    queue_.push_back(std::move(a));
}

void StrategyBot::QueueUpgrade(Engine& engine, Vector2 towerPoint, int path) {
    QueueTap(towerPoint);
    auto a = std::make_unique<Action>();
    a->tower = TowerCommand::Make("upgrade", std::to_string(path));
    a->upgrade = true;
    a->point = towerPoint;
    queue_.push_back(std::move(a));
    // Closes the menu again with a tap on open ground (or on the tower itself).
    Vector2 clear{};
    QueueTap(ClearPoint(engine, clear) ? clear : towerPoint);
}

double StrategyBot::CoveredShare(Vector2 point, float range) const {
    double sum = 0;
    int count = 0;
    const float r2 = range * range;
    for (size_t i = 0; i < road_.size(); ++i) {
        const float dx = point.x - road_[i].x, dy = point.y - road_[i].y;
        if (dx * dx + dy * dy > r2) continue;
        sum += roadShare_[i];
        ++count;
    }
    return count > 0 ? sum / count : 1.0;
}

bool StrategyBot::AimAtWagons(Engine& engine, const GameController& gc) {
    if (gc.survival || !(sawHeavy_ || gc.roundNumber >= kWagonsDueRound)) return false;
    for (Tower* t : gc.GetTowers()) {
        const TowerKind* kind = FindTowerKind(t->towerType());
        if (!kind || !kind->targetingSwitch || t->GetTargetingMode() == kStrongMode) continue;
        const Vector2 at = Flat(t->transform().position());
        bool reachable = true;
        for (Vector2 p : unselectable_)
            if (Distance(p, at) < 1e-3f) reachable = false;
        if (!reachable) continue;
        const bool heavy = kind->id == TowerKindId::DualBlaster || kind->id == TowerKindId::Minigun;
        if (!heavy && CoveredShare(at, t->radius) > kEarlyRoadShare) continue;
        QueueTap(at);
        auto a = std::make_unique<Action>();
        a->tower = TowerCommand::Make("target", "Strong");
        a->aim = true;
        a->point = at;
        queue_.push_back(std::move(a));
        Vector2 clear{};
        QueueTap(ClearPoint(engine, clear) ? clear : at);
        return true;
    }
    return false;
}

void StrategyBot::QueueClick(const std::string& button) {
    auto a = std::make_unique<Action>();
    a->type = Action::Type::Click;
    a->click = std::make_shared<ClickCommand>(button);
    queue_.push_back(std::move(a));
}

bool StrategyBot::Emergency(Engine& engine, GameController& gc) {
    if (!gc.roundInProgress && !gc.survivalStarted) return false;
    const int lost = healthAtRoundStart_ - gc.health;
    const double now = engine.clock().GameTime();
    // The enemy nearest the end of the road, as seen on the map.
    float farthest = 0, heavyShare = 0;
    int farthestHealth = 0;
    int close = 0, fast = 0;
    bool heavy = false;
    for (GameObject* o : engine.scene().FindGameObjectsWithTag("enemy")) {
        const Enemy* e = o->GetComponent<Enemy>();
        if (!e) continue;
        if (e->IsKind(EnemyKindId::Sandman) || e->IsKind(EnemyKindId::DarkSandman))
            sawSandman_ = true;
        if (e->IsKind(EnemyKindId::Ibis)) sawIbis_ = true;
        // Skeletons and chariots outrun the shots; slowed by a storm they can be hit.
        if (e->IsKind(EnemyKindId::Skeleton) || e->IsKind(EnemyKindId::GoldenSkeleton) ||
            e->IsKind(EnemyKindId::UndeadChariot))
            ++fast;
        const float share = roadLength_ > 0 ? e->distanceTravelled / roadLength_ : 0;
        if (share > farthest) farthestHealth = e->health;
        farthest = std::max(farthest, share);
        if (share > 0.7f) ++close;
        // A wagon, a Stone Man, a king or a god: whatever of it gets through costs dearly.
        if (e->health >= kHeavyHealth) sawHeavy_ = true;
        if (e->health >= kHeavyHealth && share > heavyShare) {
            heavyShare = share;
            heavy = true;
        }
    }
    const int hurt = std::max(2, startingHealth_ / 25);
    // Fast enemies are worth the round's one storm only until wagons are due: a player who has
    // seen the rounds grow keeps it for them.
    const bool wagonsDue = sawHeavy_ || gc.roundNumber >= kWagonsDueRound;
    const bool losing = lost >= hurt || (gc.survival && close >= 4) ||
                        (heavy && heavyShare > kStormHeavyShare) ||
                        (!gc.survival && fast >= kStormFast && !wagonsDue);
    if (losing && gc.SandstormAvailable() && !gc.storm &&
        (gc.freeSandstorms > 0 || gc.money >= gc.sandstormPrice) &&
        ButtonShown(engine, "sandstormButton")) {
        QueueClick("sandstormButton");
        return true;
    }
    const int maidensLeft = gc.IronMaidensLeft();
    // After a round that cost health the next one gets its maidens before the front runners
    // reach the road's end: each one laid there takes its damage off an enemy that would leak.
    const bool recentLoss = !gc.survival && roundsSinceLoss_ < kMaidenRounds;
    // Maidens still lying unstepped on the road are enough: where the round allows any number
    // (survival), more of them would only sink the gold that towers need.
    const bool maidensWaiting =
        gc.survival &&
        engine.scene().FindGameObjectsWithTag("placedIronMaiden").size() >= kMaidensWaiting;
    // The front runner is one whose leak would cost a round's worth of gold or more.
    const bool toughAhead = !gc.survival && farthestHealth >= kToughHealth && farthest > 0.6f;
    if ((losing || lost > 0 || heavy || recentLoss || toughAhead) &&
        (close > 0 || heavy || toughAhead) && now >= nextMaiden_ && maidensLeft != 0 &&
        !maidensWaiting && (gc.freeIronMaidens > 0 || gc.money >= AM::ironmaidenBasePrice) &&
        engine.scene().Find("IronMaidenButton") && !roads_.empty()) {
        // On the road just before its end, where the front runners are about to pass.
        const std::vector<Vector2>& line =
            roads_[static_cast<size_t>(placed_ + upgrades_) % roads_.size()];
        // Ahead of the heavy one, or just before the road's end.
        float want = (heavy ? std::min(0.97f, heavyShare + kMaidenLead)
                            : std::min(0.97f, std::max(farthest + 0.06f, 0.8f))) *
                     roadLength_;
        Vector2 at = line.back();
        for (size_t i = 1; i < line.size(); ++i) {
            const float len = Distance(line[i - 1], line[i]);
            if (want <= len) {
                const float t = want / len;
                at = {line[i - 1].x + (line[i].x - line[i - 1].x) * t,
                      line[i - 1].y + (line[i].y - line[i - 1].y) * t};
                break;
            }
            want -= len;
        }
        Camera* cam = Camera::main();
        Vector3 s = cam ? cam->WorldToScreenPoint(Vector3{at.x, at.y, 0}) : Vector3{};
        const bool visible = cam && at.x < kShopEdgeX && std::fabs(at.y) < 4.9f &&
                             RaycastCanvases(engine.scene(), ScreenToCanvas({s.x, s.y})) == nullptr;
        if (visible) {
            char text[64];
            std::snprintf(text, sizeof text, "IronMaiden %.3f %.3f", static_cast<double>(at.x),
                          static_cast<double>(at.y));
            auto a = std::make_unique<Action>();
            a->tower = TowerCommand::Make("place", text);
            queue_.push_back(std::move(a));
            nextMaiden_ = now + kMaidenPeriod;
            return true;
        }
    }
    return false;
}

void StrategyBot::Decide(Engine& engine, GameController& gc) {
    // Panels that cover the field go first, as a player would close them.
    if (ButtonShown(engine, "closeTutorialButton")) {
        QueueClick("closeTutorialButton");
        return;
    }
    // A tower menu left open covers the field: closed first.
    if (engine.scene().FindWithTag("modifying")) {
        Vector2 clear{};
        if (ClearPoint(engine, clear)) {
            QueueTap(clear);
            return;
        }
    }
    // The hint scroll, once after every round end (as a player reads and closes it).
    if (scrollClosedFor_ != gc.roundNumber) {
        scrollClosedFor_ = gc.roundNumber;
        if (ButtonShown(engine, "closeInfoScrollButton")) {
            QueueClick("closeInfoScrollButton");
            return;
        }
    }
    if (Emergency(engine, gc)) return;
    if (AimAtWagons(engine, gc)) return;

    std::vector<Option> options;
    const std::vector<Tower*> towers = gc.GetTowers();
    int guns = 0, quarries = 0, camps = 0;
    for (Tower* t : towers) {
        if (t->IsKind(TowerKindId::Quarry))
            ++quarries;
        else if (t->IsKind(TowerKindId::Camp))
            ++camps;
        else
            ++guns;
    }
    for (const TowerKind& kind : TowerKinds()) {
        if (!ShopShows(engine, kind)) continue;
        const int price = PriceOf(gc, kind);
        Option o;
        o.kind = &kind;
        o.cost = price;
        double value = 0;
        if (kind.id == TowerKindId::Quarry) {
            // Income early, while it has rounds to pay itself back.
            // Long rounds keep a mine busy longer: one more for rounds of two and of three
            // minutes and more.
            const int wanted = gc.survival          ? 0
                               : gc.roundNumber < 4 ? 0
                               : gc.roundNumber < 8 ? 1
                                                    : 2 + (roundSeconds_ > kLongRound) +
                                                          (roundSeconds_ > kVeryLongRound);
            if (quarries >= wanted || gc.roundNumber > 30 || guns < 4 || roundsSinceLoss_ < 3)
                continue;
            if (!BestSpot(engine, kind, o.point, value)) continue;
            o.value = 1e9;  // taken as soon as it can be paid
        } else if (kind.id == TowerKindId::Camp) {
            if (guns < 5 || camps >= 1 + guns / 8) continue;
            if (!BestSpot(engine, kind, o.point, value)) continue;
            o.value = value * (AM::campBaseRangeBuff - 1.0) * 1.5;
        } else {
            if (!BestSpot(engine, kind, o.point, value)) continue;
            // A mix holds better than many of one kind: each tower of the kind already standing
            // makes the next one worth a little less.
            int same = 0;
            for (Tower* t : towers)
                if (t->IsKind(kind.id)) ++same;
            o.value = value / (1.0 + kSameKind * same);
            o.hitsHard = kind.id == TowerKindId::DualBlaster || kind.id == TowerKindId::Minigun;
            // A slingshot sees Sandmen but only slimes them: it kills none.
            o.seesSandman = kind.seesSandman && kind.id != TowerKindId::Slingshot;
            // The first guns are the cheapest that can be had at once.
            if (guns < kFirstGuns) o.value = price <= gc.money ? 1e8 - price : 0;
        }
        if (price == 0 && o.value > 0) o.value = 1e10;  // free towers are placed at once
        if (o.value > 0) options.push_back(o);
    }
    if (guns >= kFirstGuns) AddUpgradeOptions(gc, options);
    // Sandmen pass every tower that cannot aim at them: once they are about (or due, by the
    // look of the rounds so far), towers that see them come first until they hold a fair share
    // of the firepower.
    double all = 0, seeing = 0;
    for (Tower* t : towers) {
        const double v = TowerValue(*t);
        all += v;
        if (t->seesSandman && !t->IsKind(TowerKindId::Slingshot)) seeing += v;
    }
    // Sandmen walk past every tower that cannot hurt them, and a Dark Sandman in range draws
    // the fire of every tower, hurt or not: once they are about (or due, by the look of the
    // rounds so far), what kills them is worth more until it holds a fair share of the
    // firepower.
    const bool sandmenDue = sawSandman_ || gc.roundNumber >= kSandmenDueRound;
    if (sandmenDue && seeing < kSandmanShare * all)
        for (Option& o : options)
            if (o.seesSandman) o.value *= kSandmanBoost;
    // Wagons and bigger take hard hitters: they are worth a little more while the heavy guns
    // hold little of the firepower.
    double heavyGuns = 0;
    for (Tower* t : towers)
        if (t->IsKind(TowerKindId::DualBlaster) || t->IsKind(TowerKindId::Minigun))
            heavyGuns += TowerValue(*t);
    if (!gc.survival && (sawHeavy_ || gc.roundNumber >= kWagonsDueRound) &&
        heavyGuns < kHeavyShare * all)
        for (Option& o : options)
            if (o.hitsHard) o.value *= kHeavyBoost;
    if (options.empty()) return;

    double bestRatio = -1;
    const Option* best = nullptr;
    for (Option& o : options) {
        o.value *= Jitter();
        const double ratio = o.value / std::max(1, o.cost);
        if (ratio > bestRatio) {
            bestRatio = ratio;
            best = &o;
        }
    }
    // The best the purse pays now; saving up for a better option holds only while it is
    // clearly better and a few rounds' earnings bring it within reach; while the road leaks,
    // only when a few more kills pay it: gold in the purse stops nothing. Survival has no rounds
    // to save over and its horde never pauses, so there the bot always buys what it can.
    const Option* affordable = nullptr;
    double affordableRatio = -1;
    for (const Option& o : options) {
        if (o.cost > gc.money) continue;
        const double ratio = o.value / std::max(1, o.cost);
        if (ratio > affordableRatio) {
            affordableRatio = ratio;
            affordable = &o;
        }
    }
    const bool leaking = gc.roundInProgress && gc.health < healthAtRoundStart_;
    // Saving pays only if a round or two of income brings the better option in.
    const int earned =
        roundIncome_ > 0 ? static_cast<int>(kSavingRounds * roundIncome_) : kSavingReach;
    const int reach = std::min(leaking ? kLeakingReach : kSavingReach, earned);
    const bool saveUp = !gc.survival && best != affordable && best->cost - gc.money <= reach &&
                        affordableRatio * kSavingGain < bestRatio;
    const Option* chosen = saveUp ? nullptr : affordable;
    if (!chosen) return;
    if (chosen->kind) {
        QueuePlace(*chosen->kind, chosen->point);
    } else {
        QueueUpgrade(engine, Flat(chosen->tower->transform().position()), chosen->path);
    }
}

void StrategyBot::PlayQueued(Engine& engine) {
    while (current_ || !queue_.empty()) {
        if (!current_) {
            current_ = std::move(queue_.front());
            queue_.pop_front();
        }
        Action& a = *current_;
        std::string why;
        bool done = false, failed = false;
        if (a.type == Action::Type::Click) {
            ClickCommand::Step step = a.click->Tick(engine, &why);
            done = step != ClickCommand::Step::Wait;
            failed = step == ClickCommand::Step::Failed;
        } else if (a.type == Action::Type::Tower) {
            TowerCommand::Step step = a.tower->Tick(engine, &why);
            done = step != TowerCommand::Step::Wait;
            failed = step == TowerCommand::Step::Failed;
        } else {
            // A tower left in hand: pressed, carried over the shop's edge and let go there.
            InputState& input = engine.input();
            GameObject* inHand = engine.scene().FindWithTag("placing");
            Camera* cam = Camera::main();
            if (!inHand || !cam) {
                input.MouseButton(0, false);
                done = true;
            } else {
                Vector3 at = cam->WorldToScreenPoint(inHand->transform().position());
                Vector3 shop = cam->WorldToScreenPoint(Vector3{8.0f, 0, 0});
                switch (a.frame++) {
                    case 0:
                    case 1:
                        input.MouseMove({at.x, at.y});
                        input.MouseButton(0, true);
                        break;
                    case 2:
                    case 3:
                        input.MouseMove({shop.x, shop.y});
                        break;
                    default:
                        input.MouseButton(0, false);
                        if (a.frame > 8) done = true;
                        break;
                }
            }
        }
        if (!done) return;  // goes on next frame
        const bool wasPlacement = a.placement;
        const bool forTower = a.upgrade || a.aim;
        const Vector2 towerPoint = a.point;
        if (a.upgrade && !failed) ++upgrades_;
        current_.reset();  // `a` goes with it
        if (failed) {
            // A tap may land while another tower's menu is open, on the catcher that closes it;
            // the next decision closes menus first and tries again. A tower that a tap fails to
            // select twice (something lies over it) is left as it is.
            if (forTower) {
                size_t misses = 0;
                for (Vector2 p : missedTaps_)
                    if (Distance(p, towerPoint) < 1e-3f) ++misses;
                if (misses >= 1)
                    unselectable_.push_back(towerPoint);
                else
                    missedTaps_.push_back(towerPoint);
            }
            Log("bot: " + why);
            queue_.clear();
            return;
        }
        if (wasPlacement) {
            if (TowerCommand::TowerInHand(engine)) {
                ++refused_;
                for (Candidate& c : candidates_)
                    if (Distance(c.point, lastPlaceTried_) < 1e-3f) c.refused = true;
                auto back = std::make_unique<Action>();
                back->type = Action::Type::BackToShop;
                queue_.push_front(std::move(back));
            } else {
                ++placed_;
            }
        }
        // A command's last frame ends it; the next one starts in the coming frame.
        return;
    }
}

void StrategyBot::Finish(Engine& engine) {
    finished_ = true;
    if (output) output(MatchScript::StateJson(engine));
}

StrategyBot::Status StrategyBot::Tick(Engine& engine) {
    if (finished_) return Status::Done;
    // Act on a match whose objects have had their first frame.
    if (engine.clock().FrameCount() == 0) return Status::Running;
    GameController* gc = BotController(engine);
    if (!gc) return Status::Running;
    if (!prepared_) Prepare(engine, *gc);

    const bool campaignRound = !gc->survival;
    if (campaignRound && lastRoundInProgress_ && !gc->roundInProgress) {
        // A round has ended: its state line, and the end of the match after the last one.
        if (gc->failed || gc->won) {
            Finish(engine);
            return Status::Done;
        }
        roundsSinceLoss_ = gc->health < healthAtRoundStart_ ? 0 : roundsSinceLoss_ + 1;
        if (output) output(MatchScript::StateJson(engine));
    }
    lastRoundInProgress_ = gc->roundInProgress;
    if (gc->failed || (gc->won && !gc->roundInProgress) ||
        (gc->survival && gc->survivalTime >= kSurvivalLimit)) {
        Finish(engine);
        return Status::Done;
    }

    if (current_ || !queue_.empty()) {
        PlayQueued(engine);
        return Status::Running;
    }

    const double now = engine.clock().GameTime();
    const bool between = !gc->roundInProgress && !(gc->survival && gc->survivalStarted);
    if (!between) betweenSince_ = -1;
    if (between && betweenSince_ < 0) betweenSince_ = now;
    if (!gc->survival && between == (roundStart_ >= 0)) {
        // A round begins or ends. What it paid: the purse's growth plus what went into towers
        // meanwhile.
        int worth = gc->money;
        for (Tower* t : gc->GetTowers()) worth += t->GetTowerPrice();
        if (!between) {
            roundStart_ = now;
            roundStartWorth_ = worth;
        } else {
            roundSeconds_ = now - roundStart_;
            roundIncome_ = std::max(0, worth - roundStartWorth_);
            roundStart_ = -1;
        }
    }
    if (now < nextDecision_ && !between) return Status::Running;
    nextDecision_ = now + kDecisionPeriod;
    // Shopping between rounds has an end: a player who dithers this long starts the round.
    if (!between || now - betweenSince_ < kMaxShopping) Decide(engine, *gc);
    if (!queue_.empty()) {
        PlayQueued(engine);
        return Status::Running;
    }
    if (between) {
        // Nothing more to buy now: the next round (or the horde), at the bot's speed.
        if (gc->won) return Status::Running;
        healthAtRoundStart_ = gc->health;
        gc->PlayButtonClick();
        gc->SetTimeScale(speed);
        lastRoundInProgress_ = gc->roundInProgress;
        return Status::Running;
    }
    if (gc->GetTimeScale() != speed && (gc->roundInProgress || gc->survivalStarted))
        gc->SetTimeScale(speed);
    return Status::Running;
}

}  // namespace dw
