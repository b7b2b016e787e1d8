#pragma once
// A headless match on a small hand-made map: one straight road (two for the alternating map
// names), started in the mode and difficulty the test asks for, as the main menu would.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/map_file.h"
#include "content/map_scene.h"
#include "data/attribute_manager.h"
#include "devtools/match_script.h"
#include "match/game_controller.h"
#include "persistence/progress_handler.h"
#include "testkit/headless_game.h"
#include "ui/ui.h"
#include "waves/round_controller.h"

namespace dw::testing {

struct MatchOptions {
    std::string map = "Testmap";
    std::string difficulty = "medium";
    bool survival = false;
    bool sandbox = false;
    int challengeId = -1;
    bool withHandler = true;
    // The map's challenge table: TestChallenges() in a challenge, none otherwise, unless the test
    // gives one. (A second live match falls back to a handler of its own, whose challenge is 0.)
    std::optional<std::vector<Challenge>> challenges = std::nullopt;
    // Runs in the match's own data folder before the map loads (stored settings, save files).
    std::function<void()> beforeLoad = nullptr;
};

// A small challenge table: every id of the shipped tables, each with one Scarred Mummy.
//   0  500 gold; crossbows at their price, the first two melee towers free, no catapults; one
//      free iron maiden, no sandstorm
//   1  starts by itself after 3 s; every tower at its price
//   2  no towers; iron maidens of 40 damage (three free) and a free sandstorm
//   7  the road walked backwards
// The others are like 1 without the automatic start.
inline std::vector<Challenge> TestChallenges() {
    std::vector<Challenge> table(8);
    for (size_t id = 0; id < table.size(); ++id) {
        Challenge& c = table[id];
        c.name = "Test " + std::to_string(id);
        c.description = "What test " + std::to_string(id) + " asks";
        c.money = 300 + static_cast<int>(id);
        c.wave = "1A10";
        for (const TowerKind& kind : TowerKinds()) c.Tower(kind.id) = 0;
    }
    Challenge& prices = table[0];
    prices.money = 500;
    for (const TowerKind& kind : TowerKinds()) prices.Tower(kind.id) = -1;
    prices.crossbow = 0;
    prices.melee = 2;
    prices.ironMaiden = 1;
    table[1].autoStart = 3;
    Challenge& traps = table[2];
    for (const TowerKind& kind : TowerKinds()) traps.Tower(kind.id) = -1;
    traps.ironMaiden = 3;
    traps.ironMaidenDmg = 40;
    traps.sandstorm = 1;
    table[7].reverse = true;
    return table;
}

inline MapFile TestMapFile(const std::string& name) {
    MapFile m;
    m.name = name;
    m.roadA = {{-9.5f, 0}, {0, 0}, {6, 0}, {6, 6}};
    if (GameController::IsAlternatingMap(name)) m.roadB = {{-9.5f, 3}, {0, 3}, {6, 3}, {6, 6}};
    if (GameController::IsWaterMap(name)) m.water = {{{-3, -4}, {-1, -4}, {-1, -2}, {-3, -2}}};
    m.arrowPosition = {-8, 0.6f};
    return m;
}

// One match at a time: the progress handler of a second live match would give way to the first.
class MatchFixture {
  public:
    explicit MatchFixture(const MatchOptions& o = {}) {
        AttributeManager::difficulty = o.difficulty;
        std::string name = o.map;
        std::vector<Challenge> table =
            o.challenges.value_or(o.challengeId >= 0 ? TestChallenges() : std::vector<Challenge>{});
        Engine::RegisterScene(name, [name, table](Scene& s) {
            MapFile map = TestMapFile(name);
            map.challenges = table;
            BuildMapScene(s, map);
        });
        if (o.withHandler) {
            GameObject& p = game.scene().CreateObject("Progress");
            auto& handler = p.AddComponent<ProgressHandler>();
            handler.SetChallengeId(o.challengeId);
            handler.SetSurvivalMode(o.survival);
            handler.SetSandboxMode(o.sandbox);
            game.scene().DontDestroyOnLoad(p);
        }
        if (o.beforeLoad) o.beforeLoad();
        game.engine().LoadScene(name);
        game.Frame();  // Start of everything
    }
    ~MatchFixture() { AttributeManager::difficulty = ""; }

    GameController& gc() {
        return *game.scene().Find("MainController")->GetComponent<GameController>();
    }
    RoundController& rounds() {
        return *game.scene().Find("MainController")->GetComponent<RoundController>();
    }
    UI& ui() { return *game.scene().Find("MainController")->GetComponent<UI>(); }
    std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }

    // The test kit's time steps (HeadlessGame), for the match's tests to call directly.
    void Settle() { game.Settle(); }
    void Steps(int count) { game.Steps(count); }
    void Seconds(float seconds) { game.Seconds(seconds); }

    HeadlessGame game;

    // A key pressed for one frame and let go in the next, as a player taps it.
    void PressKey(KeyCode k) {
        game.input().KeyDown(k);
        game.Frame();
        game.input().KeyUp(k);
        game.Frame();
    }

    // A match script played on this match frame by frame (at most a minute of frames): its
    // `state` lines as JSON, how it ended and its error, if any.
    struct ScriptRun {
        std::vector<nlohmann::json> states;
        MatchScript::Status status = MatchScript::Status::Failed;
        std::string error;
    };
    ScriptRun PlayScript(const std::string& text) {
        ScriptRun run;
        auto script = MatchScript::Parse(text, &run.error);
        if (!script) return run;
        script->output = [&](const std::string& line) {
            run.states.push_back(nlohmann::json::parse(line));
        };
        run.status = MatchScript::Status::Running;
        for (int frame = 0; frame < 60 * 60 && run.status == MatchScript::Status::Running;
             ++frame) {
            run.status = script->Tick(game.engine());
            game.Frame();
        }
        run.error = script->error();
        return run;
    }
};

}  // namespace dw::testing
