#pragma once
// The strategy bot: plays a whole match (campaign, survival or a challenge) through the same
// player actions the match scripts use: the shop and the world taps of the tower commands
// (`place`, `select`, `upgrade`), the interface buttons of `click` (the sandstorm, closing the
// tutorial and the hint scroll), and the play button and game speed of `play` and `speed`.
//
// It knows only what a player sees: money, health, the round number, the map (its road, its
// buildings, water and land), the shop's items, prices and free counts, the towers' ranges and
// upgrade texts, and the enemies on the road. It never reads the round list.
//
// Its plan, re-made twice a second of game time: between rounds and during them it buys the
// option worth most per gold among a new tower of every kind the shop shows, at the spot whose
// range covers most road, and the next upgrade of every placed tower; it saves up for the best
// only when it is clearly better than what the purse pays now and within a few rounds' reach
// (less while the road leaks), else buys the best it can pay; towers that kill Sandmen and
// heavy guns weigh more until they hold a fair share of the firepower; quarries early for
// income; a camp where it reaches most firepower; once wagons are due, its heavy guns and the
// guns on the first stretch of road aim at the strongest enemy; sandstorms and iron maidens
// when a round costs health (the maidens early in the round after one that did); then it
// starts the next round at speed 3. Spots are checked against the same colliders and panels the
// placement judges, so the game turns none down; should it turn one down all the same, the tower
// goes back to the shop and the spot is not tried again.
//
// Deterministic for a seed: its only randomness is a small jitter of scores from its own seeded
// generator, and it acts through the input in whole frames.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/tower_kinds.h"
#include "platform/core/math.h"

namespace dw {

class Engine;
class GameController;
class Tower;
class TowerCommand;
class ClickCommand;

class StrategyBot {
  public:
    enum class Status { Running, Done };

    explicit StrategyBot(uint64_t seed);
    ~StrategyBot();
    StrategyBot(const StrategyBot&) = delete;
    StrategyBot& operator=(const StrategyBot&) = delete;

    // Called once per frame before the engine steps: plays this frame's input, and between
    // actions decides what to do next. Done once the match is won (a campaign stops at the win
    // and never goes on into free play), lost, or a survival match has lasted `kSurvivalLimit`.
    Status Tick(Engine& engine);

    // Where the state lines go: one at every round end and one at the end of the match (the
    // match scripts' `state` line).
    std::function<void(const std::string&)> output;

    // The game speed the bot plays its rounds at (1 to 3).
    int speed = 3;

    // What the bot did, for tests and the log.
    int towersPlaced() const { return placed_; }
    int upgradesBought() const { return upgrades_; }
    int refusedPlacements() const { return refused_; }

    // A survival match the bot still holds after this many seconds is stopped there.
    static constexpr float kSurvivalLimit = 3600;

  private:
    struct Action;
    struct Candidate {
        Vector2 point;
        bool land = false;   // a land tower may stand here
        bool water = false;  // a warship may stand here
        bool refused = false;
        bool blocked = false;  // a tower stands too close, or a panel lies over it for good
        int coveredLooks = 0;  // times a panel lay over the spot
    };
    struct SpotChoice {
        size_t towers = 0;  // the tower count it was made for, plus one (0: none yet)
        bool found = false;
        Vector2 point{};
        double value = 0;
    };
    struct Option {
        double value = 0;  // firepower gained (or its equal in income)
        int cost = 0;
        const TowerKind* kind = nullptr;  // a new tower
        Vector2 point{};
        Tower* tower = nullptr;  // an upgrade
        int path = 0;
        bool seesSandman = false;  // the option kills Sandmen
        bool hitsHard = false;     // the option is a heavy gun (wagons, Stone Men, kings)
    };

    void Prepare(Engine& engine, GameController& gc);
    void Decide(Engine& engine, GameController& gc);
    // Whether a tower may stand at the point now: the ground (road, buildings, water, towers)
    // and the interface panels, as the placement judges them.
    bool CanStand(Engine& engine, Vector2 point, bool water) const;
    bool GroundAllows(Vector2 point, bool water) const;
    bool PanelCovers(Engine& engine, Vector2 point) const;
    // Road in range, weighted by how late it lies and by how well shots flying no faster than
    // `aimLimit` allows catch fast enemies there.
    double Coverage(Vector2 point, float range, float aimLimit) const;
    double KindValue(const TowerKind& kind, float range, Vector2 point, bool seesSandman,
                     bool seesIbis) const;
    double TowerBaseValue(const Tower& tower) const;
    double TowerValue(const Tower& tower) const;
    bool ShopShows(Engine& engine, const TowerKind& kind) const;
    int PriceOf(const GameController& gc, const TowerKind& kind) const;
    // The candidate spots a kind may stand on, best road coverage first (a quarry: least).
    const std::vector<size_t>& SpotsByCoverage(const TowerKind& kind);
    // How many placed guns cover each road point (kept until a tower is added).
    void UpdateRoadCover(const std::vector<Tower*>& towers);
    bool BestSpot(Engine& engine, const TowerKind& kind, Vector2& out, double& value);
    void AddUpgradeOptions(const GameController& gc, std::vector<Option>& options) const;
    bool Emergency(Engine& engine, GameController& gc);
    void QueuePlace(const TowerKind& kind, Vector2 point);
    bool ClearPoint(Engine& engine, Vector2& out) const;
    void QueueTap(Vector2 point);
    void QueueUpgrade(Engine& engine, Vector2 towerPoint, int path);
    void QueueClick(const std::string& button);
    // Once wagons are due, sets the heavy guns and the guns that cover the first part of the
    // road to aim at the strongest enemy, so wagons break open far from the road's end; true
    // when it queued such a change.
    bool AimAtWagons(Engine& engine, const GameController& gc);
    // How far along its road the road a tower covers lies on average (0 to 1; 1 when none).
    double CoveredShare(Vector2 point, float range) const;
    void PlayQueued(Engine& engine);
    double Jitter();
    void Finish(Engine& engine);

    uint64_t rng_;
    bool prepared_ = false;
    bool finished_ = false;
    bool lastRoundInProgress_ = false;
    int healthAtRoundStart_ = 0;
    int roundsSinceLoss_ = 100;
    int scrollClosedFor_ =
        -1;  // the round whose hint scroll the bot closed  // rounds ended since one cost health
    double nextDecision_ = 0;
    double betweenSince_ = -1;  // when the bot began shopping between rounds
    double roundStart_ = -1;    // when the running round began (-1: none runs)
    double roundSeconds_ = 40;  // how long the last round ran, the quarries' working time
    int roundStartWorth_ = 0;   // gold in the purse and in towers when the round began
    int roundIncome_ = 0;       // what the last round paid (0: none played yet)
    double nextMaiden_ = 0;
    int startingHealth_ = 0;
    float roadLength_ = 0;
    bool sawSandman_ = false, sawIbis_ = false, sawHeavy_ = false;
    std::vector<Vector2> road_;                // points along the roads, 0.1 apart
    std::vector<float> roadShare_;             // how far along its road each point lies (0 to 1)
    std::vector<Vector2> roadDirection_;       // the direction the road runs at each point
    std::vector<float> roadCover_;             // guns covering each road point
    std::vector<unsigned char> roadOf_;        // the road (0 or 1) each point lies on
    double roadWeight_[2] = {1.0, 1.0};        // the thinner defended road counts more
    size_t coveredBy_ = 0;                     // the tower count roadCover_ was made for
    std::vector<std::vector<Vector2>> roads_;  // the road polylines
    std::vector<Candidate> candidates_;
    std::vector<Vector2> unselectable_;  // towers a tap did not select
    std::vector<Vector2> missedTaps_;    // towers a tap missed once
    std::array<std::vector<size_t>, kTowerKindCount> spotOrder_;
    std::array<SpotChoice, kTowerKindCount> spotChoice_{};
    mutable std::map<std::tuple<int, int, int, int>, double> coverage_;
    std::deque<std::unique_ptr<Action>> queue_;
    std::unique_ptr<Action> current_;
    Vector2 lastPlaceTried_{};
    const TowerKind* lastKindTried_ = nullptr;
    int placed_ = 0, upgrades_ = 0, refused_ = 0;
};

}  // namespace dw
