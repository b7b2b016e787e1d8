/*
 * Turns a script's text into checked commands, then plays them against the running engine frame by
 * frame. Parse stops at the first bad line and reads plain numbers into the command, so Tick can
 * cast them without checking their ranges again. Tick keeps its place in next_ and runs commands
 * back to back until one needs frames to pass; that one leaves its state in the members, and later
 * Tick calls finish it before going on. StateJson reads the scene by itself and needs no script
 * object.
 */
#include "devtools/match_script.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "devtools/click_command.h"
#include "devtools/debug_commands.h"
#include "devtools/debug_tools.h"
#include "devtools/sandbox_spawn_command.h"
#include "devtools/story_commands.h"
#include "devtools/tower_commands.h"
#include "enemies/enemy.h"
#include "enemies/enemy_templates.h"
#include "frontend/journal.h"
#include "frontend/main_menu.h"
#include "frontend/slider_end_listener.h"
#include "match/game_controller.h"
#include "persistence/progress_handler.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/ui/button.h"
#include "ui/key_bindings.h"
#include "waves/object_pooler.h"
#include "waves/round_controller.h"
#include "waves/survival_spawner.h"

namespace dw {

namespace {
// The whole text must be a number: "1.5" passes, while "1.5x" stops short of the end and is
// refused. from_chars also reads "inf" and "nan", which isfinite turns away. On false, out may
// already hold a partly read value (1.5 for "1.5x"), so callers must test the result first.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// The most a `damage` command deals: far above any enemy's health, and a sum of many such hits
// stays far inside the counters' range.
constexpr double kMaxDamage = 1e6;
// The longest `wait`: a script that waits longer is stuck, not playing.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;

// Survival only: the clock (to the millisecond), the map's best time and the horde's lines.
void AddSurvivalState(const GameController& gc, nlohmann::ordered_json& j) {
    // Widened to double before scaling, so the JSON shows 0.1 and not the longer decimal a float
    // 0.1 becomes as a double.
    auto ms = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    j["survivalTime"] = ms(gc.survivalTime);
    j["survivalRecord"] = ms(gc.survivalTimeRecord);
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    // Without a spawner the array stays empty, but the key is still written.
    if (const SurvivalSpawner* spawner = gc.survivalSpawner.Get())
        for (const SurvivalSpawner::SurvivalEnemyProperty& line : spawner->enemyProperties)
            lines.push_back({{"enemy", line.enemyName},
                             {"interval", ms(line.spawnInterval)},
                             {"started", line.spawned}});
    j["survivalLines"] = std::move(lines);
}

// Looked up on every use rather than kept, because `reopen` loads the scene again and would leave
// a stored pointer dangling. The result is null when the scene has no such object or the object
// has no GameController, so callers check it.
GameController* Controller(Engine& engine) {
    GameObject* main = engine.scene().Find("MainController");
    return main ? main->GetComponent<GameController>() : nullptr;
}
}  // namespace

std::optional<MatchScript> MatchScript::Parse(const std::string& text, std::string* error) {
    MatchScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // getline removes only the newline. With Windows line ends, "speed 2" would keep a
        // carriage return in its argument and fail as a number, and a blank line would not count
        // as blank.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        size_t first = raw.find_first_not_of(" \t");
        // A '#' opens a comment only as the first non-blank character; later in the line it
        // belongs to the argument, so `screenshot a#1.png` keeps its full name.
        if (first == std::string::npos || raw[first] == '#') continue;
        std::istringstream words(raw.substr(first));
        Command c;
        c.line = lineNo;
        words >> c.name;
        // The rest of the line is one argument, inner spaces included, so `press` can name an
        // object whose name has several words. Commands with several values split it again below.
        std::getline(words >> std::ws, c.argument);
        while (!c.argument.empty() && (c.argument.back() == ' ' || c.argument.back() == '\t'))
            c.argument.pop_back();
        // Returns nullopt, so a bad line discards the commands read before it. lineNo also counts
        // blank and comment lines, which makes the number match the script as an editor shows it.
        auto fail = [&](const std::string& why) {
            if (error) *error = "line " + std::to_string(lineNo) + ": " + why + ": \"" + raw + "\"";
            return std::nullopt;
        };
        if (c.name == "play" || c.name == "state" || c.name == "quit" || c.name == "endround" ||
            c.name == "wipe" || c.name == "reopen" || c.name == "waitround" ||
            c.name == "sandstorm") {
            if (!c.argument.empty()) return fail("'" + c.name + "' takes no argument");
        } else if (c.name == "speed") {
            // The parse comes first, so the comparisons see a number that was really read. The
            // floor test refuses fractions (2.5 against 2), which makes the later cast to int
            // exact.
            if (!ParseNumber(c.argument, c.number) || c.number < 0 || c.number > 3 ||
                c.number != std::floor(c.number))
                return fail("'speed' takes a whole number from 0 to 3");
        } else if (c.name == "round") {
            if (!ParseNumber(c.argument, c.number) || c.number < 1 || c.number > 100 ||
                c.number != std::floor(c.number))
                return fail("'round' takes a whole number from 1 to 100");
        } else if (c.name == "wait" || c.name == "waitreal") {
            // Zero is allowed and still costs a frame: Tick returns after setting the target and
            // goes on at its next call.
            if (!ParseNumber(c.argument, c.number) || c.number < 0)
                return fail("'" + c.name + "' takes a number of seconds");
            if (c.number > kMaxWaitSeconds)
                return fail("'" + c.name + "' waits at most a day (86400 seconds)");
        } else if (c.name == "screenshot" || c.name == "press") {
            if (c.argument.empty()) return fail("'" + c.name + "' takes a name");
        } else if (c.name == "click") {
            if (!ClickCommand::Known(c.argument))
                return fail("'click' takes the name of a button of the interface");
        } else if (c.name == "slide") {
            std::istringstream parts(c.argument);
            std::string field, value, rest;
            parts >> field >> value >> rest;
            // rest catches a surplus word: `slide musicVolumeSlider 0.5 x` is refused because rest
            // holds "x". A missing value leaves an empty string, which ParseNumber refuses.
            if (!rest.empty() || !MainMenu::KnownSlider(field) || !ParseNumber(value, c.number) ||
                !std::isfinite(c.number) || c.number < 0 || c.number > 1)
                return fail(
                    "'slide' takes musicVolumeSlider or soundVolumeSlider and a value "
                    "from 0 to 1");
        } else if (c.name == "spawn") {
            if (c.argument.empty()) return fail("'spawn' takes an enemy kind");
            if (!enemy_templates::FindKind(c.argument))
                return fail("'spawn' takes an enemy kind (ScarredMummy, ..., Sobek), not \"" +
                            c.argument + "\"");
        } else if (c.name == "sandboxspawn") {
            if (std::string why = sandbox_spawn_command::Check(c.argument); !why.empty())
                return fail(why);
        } else if (c.name == "hover") {
            std::istringstream parts(c.argument);
            std::string x, y, rest;
            parts >> x >> y >> rest;
            // number holds x and number2 holds y; both may be negative, so the limit is on their
            // size.
            if (!ParseNumber(x, c.number) || !ParseNumber(y, c.number2) || !rest.empty() ||
                std::abs(c.number) > 20 || std::abs(c.number2) > 20)
                return fail("'hover' takes a world x and y (each within 20 of the middle)");
        } else if (c.name == "damage") {
            std::istringstream parts(c.argument);
            std::string index, amount, rest;
            parts >> index >> amount >> rest;
            // `damage 2 50` stores index 2 in number and amount 50 in number2. The upper limit on
            // the index keeps its later cast in range; whether an enemy stands at that index can
            // only be known when the command runs.
            if (!ParseNumber(index, c.number) || !ParseNumber(amount, c.number2) || !rest.empty() ||
                c.number < 0 || c.number > 1e9 || c.number != std::floor(c.number) ||
                c.number2 != std::floor(c.number2))
                return fail("'damage' takes an enemy index and a whole amount");
            if (c.number2 < 0 || c.number2 > kMaxDamage)
                return fail("'damage' deals from 0 to 1000000");
        } else if (c.name == "key") {
            if (!ParseKeyName(c.argument))
                return fail(
                    "'key' takes a key name: a letter, a digit, F1 to F12 but F11, space, "
                    "escape, delete, enter, tab, backspace, left, right, up or down");
        } else if (auto dev = debug_commands::Check(c.name, c.argument)) {
            // Check has three answers: no value means the name is not its command and the next
            // branch is tried, an empty text means the command is well formed, and any other text
            // is the error. TowerCommand::Check below is used in the same way.
            if (!dev->empty()) return fail(*dev);
        } else if (auto why = TowerCommand::Check(c.name, c.argument)) {
            if (!why->empty()) return fail(*why);
        } else {
            return fail("not a command");
        }
        // Must come before the move below, which empties c. One such click anywhere in the script
        // is enough, since Tick decides about the intro before it runs the first command.
        if (c.name == "click" && c.argument == "skipButton") script.watchesIntro_ = true;
        script.commands_.push_back(std::move(c));
    }
    return script;
}

// Finishes what an earlier call left open, then releases held keys, then runs new commands. At
// most one wait, click or tower command is open at a time, because starting one ends the call. The
// caller should stop after Done or Failed: next_ is already past that command, so another call
// would go on with the one after it.
MatchScript::Status MatchScript::Tick(Engine& engine) {
    Clock& clock = engine.clock();
    // Commands act on a match that has started: its objects have had their first frame.
    if (clock.FrameCount() == 0) return Status::Running;
    // Decided once, on the first frame that gets here; an intro that starts later in the script is
    // left alone.
    if (!introChecked_) {
        introChecked_ = true;
        if (!watchesIntro_) story_commands::SkipPlayingIntro(engine);
    }
    if (waiting_) {
        // Must be the clock the target was computed from. `wait 2.5` begun at game time 10 ends in
        // the first Tick where game time has reached 12.5.
        double now = waitIsReal_ ? clock.RealTime() : clock.GameTime();
        // A small tolerance: frame lengths are floats, the target a sum of them.
        if (now + 1e-6 < waitUntil_) return Status::Running;
        // No return here: the commands after the wait run in this same frame.
        waiting_ = false;
    }
    if (waitingRound_) {
        GameController* gc = Controller(engine);
        // A round counts as running while enemies are still being spawned, even if roundInProgress
        // is false. If the controller is gone, there is no round to wait for and the wait ends.
        RoundController* rounds = gc ? gc->roundController.Get() : nullptr;
        // A lost match ends the wait too: its round never ends.
        if (gc && !gc->failed && (gc->roundInProgress || (rounds && rounds->isSpawningEnemies))) {
            // Here waitUntil_ is the deadline that `waitround` set, not the time the wait is meant
            // to last.
            if (clock.GameTime() < waitUntil_) return Status::Running;
            error_ = "line " + std::to_string(waitRoundLine_) + ": the round did not end in a day";
            return Status::Failed;
        }
        waitingRound_ = false;
    }
    if (clickCommand_) {
        std::string why;
        ClickCommand::Step step = clickCommand_->Tick(engine, &why);
        if (step == ClickCommand::Step::Wait) return Status::Running;
        // Dropped before the result is judged, so a finished or failed click is not ticked again.
        // After success the call goes on to the next command in this frame.
        clickCommand_.reset();
        if (step == ClickCommand::Step::Failed) {
            error_ = "line " + std::to_string(clickCommandLine_) + ": " + why;
            return Status::Failed;
        }
    }
    if (towerCommand_) {
        std::string why;
        TowerCommand::Step step = towerCommand_->Tick(engine, &why);
        if (step == TowerCommand::Step::Wait) return Status::Running;
        towerCommand_.reset();
        if (step == TowerCommand::Step::Failed) {
            error_ = "line " + std::to_string(towerCommandLine_) + ": " + why;
            return Status::Failed;
        }
    }
    // The key went down in the previous Tick, so the engine has stepped once with it held.
    // Releasing before the loop means that two `key` lines for the same key send down, up, down
    // and not two downs in a row.
    for (KeyCode k : pendingKeyUp_) engine.input().KeyUp(k);
    pendingKeyUp_.clear();
    while (next_ < commands_.size()) {
        // Advanced before the command runs, so one that returns Running is not started again next
        // frame. The reference stays valid because Tick does not change commands_.
        const Command& c = commands_[next_++];
        auto fail = [&](const std::string& why) {
            error_ = "line " + std::to_string(c.line) + ": " + why;
            return Status::Failed;
        };
        // May be null without ending the script: commands such as `click`, `slide` and `key` do
        // not need a match, and those that do check gc themselves.
        GameController* gc = Controller(engine);
        if (c.name == "quit") return Status::Done;

        if (c.name == "reopen") {
            if (!gc) return fail("no match is running");
            // As leaving for the main menu and opening the map again: the new scene rebuilds the
            // match saved at its last round end. Its objects start in the coming frame, so the
            // next command waits for it.
            engine.clock().SetTimeScale(1);
            if (!engine.LoadScene(engine.activeSceneName()))
                return fail("the map cannot be opened again");
            return Status::Running;
        }
        if (c.name == "play") {
            if (!gc) return fail("no match is running");
            gc->PlayButtonClick();
        } else if (c.name == "speed") {
            if (!gc) return fail("no match is running");
            gc->SetTimeScale(static_cast<int>(c.number));
        } else if (c.name == "spawn") {
            if (!gc) return fail("no match is running");
            gc->SpawnEnemy(c.argument);
        } else if (c.name == "sandboxspawn") {
            std::string why;
            if (!sandbox_spawn_command::Run(engine, c.argument, &why)) return fail(why);
        } else if (c.name == "round") {
            RoundController* rounds = gc ? gc->roundController.Get() : nullptr;
            if (!rounds) return fail("no match is running");
            if (gc->roundInProgress || rounds->isSpawningEnemies)
                return fail("'round' chooses the next round, between rounds");
            // This is the round to be started next, shown as "nextRound" in the state; the
            // controller's own roundNumber is shown as "round" and is not changed here.
            rounds->roundNumber = static_cast<int>(c.number);
        } else if (c.name == "endround") {
            RoundController* rounds = gc ? gc->roundController.Get() : nullptr;
            if (!rounds) return fail("no match is running");
            DebugTools::EndRound(*rounds);
        } else if (c.name == "wipe") {
            DebugTools::DestroyAllEnemies(engine.scene());
        } else if (debug_commands::Check(c.name, c.argument)) {
            std::string why;
            // The branch tests only whether the name belongs to the developer commands; a
            // malformed argument was already refused by Parse. An error here comes from the
            // running game.
            if (!debug_commands::Run(engine, c.name, c.argument, &why)) return fail(why);
        } else if (c.name == "damage") {
            std::vector<GameObject*> enemies = engine.scene().FindGameObjectsWithTag("enemy");
            size_t index = static_cast<size_t>(c.number);
            // The list is fetched afresh, so an index taken from an older `state` line may now
            // mean another enemy. With two enemies on the map, index 2 is out of range and the
            // command fails.
            Enemy* enemy = index < enemies.size() ? enemies[index]->GetComponent<Enemy>() : nullptr;
            if (!enemy) return fail("no enemy at index " + std::to_string(index));
            enemy->DamageEnemy(static_cast<int>(c.number2));
        } else if (c.name == "state") {
            // With no output set, `state` does nothing, whereas `screenshot` fails when its
            // callback is not set.
            if (output) output(StateJson(engine));
        } else if (c.name == "screenshot") {
            if (!screenshot || !screenshot(c.argument))
                return fail("could not write " + c.argument);
        } else if (c.name == "press") {
            GameObject* o = engine.scene().Find(c.argument);
            Button* b = o ? o->GetComponent<Button>() : nullptr;
            if (!b) return fail("no active button named \"" + c.argument + "\"");
            // Calls the button directly and goes on in the same frame, while `click` is played
            // over frames by a ClickCommand.
            b->Press();
        } else if (c.name == "click" || c.name == "sandstorm") {
            // The sandstorm command is a click on the shop's sandstorm button.
            clickCommand_ =
                std::make_shared<ClickCommand>(c.name == "click" ? c.argument : "sandstormButton");
            // Kept for a failure in a later Tick, when c already refers to another command.
            clickCommandLine_ = c.line;
            std::string why;
            if (clickCommand_->Tick(engine, &why) == ClickCommand::Step::Failed) {
                clickCommand_.reset();
                return fail(why);
            }
            return Status::Running;
        } else if (c.name == "slide") {
            MainMenu* menu = MainMenu::Find(engine.scene());
            std::string field;
            // Only the field name is read again; Parse has already put the value into number.
            std::istringstream(c.argument) >> field;
            if (std::string why = SlideMenuSlider(menu, field, static_cast<float>(c.number));
                !why.empty())
                return fail(why);
        } else if (c.name == "hover") {
            // The pointer rests there from the coming frame on, nothing pressed.
            if (Camera* cam = Camera::main()) {
                // Converted when the command runs, because the result depends on the camera at
                // that moment.
                Vector3 p = cam->WorldToScreenPoint(
                    {static_cast<float>(c.number), static_cast<float>(c.number2), 0});
                engine.input().MouseMove({p.x, p.y});
            }
            return Status::Running;
        } else if (c.name == "key") {
            // Parse accepted only names that ParseKeyName knows, so the fallback is not expected
            // to be used.
            KeyCode k = ParseKeyName(c.argument).value_or(KeyCode::None);
            // Down for the coming frame; released at the start of the next command batch.
            engine.input().KeyDown(k);
            pendingKeyUp_.push_back(k);
            return Status::Running;
        } else if (TowerCommand::Check(c.name, c.argument)) {
            towerCommand_ = TowerCommand::Make(c.name, c.argument);
            towerCommandLine_ = c.line;
            std::string why;
            TowerCommand::Step step = towerCommand_->Tick(engine, &why);
            // A tower command that finishes in its first step does not return here, so the next
            // command follows in the same frame.
            if (step == TowerCommand::Step::Wait) return Status::Running;
            towerCommand_.reset();
            if (step == TowerCommand::Step::Failed) return fail(why);
        } else if (c.name == "waitround") {
            if (!gc) return fail("no match is running");
            if (clock.TimeScale() == 0)
                return fail("'waitround' at game speed 0 would never end; use 'speed'");
            waitingRound_ = true;
            waitRoundLine_ = c.line;
            // A deadline in game time: begun at 100, the wait is given up at 86500. It can share
            // waitUntil_ with `wait` because the two are never open together.
            waitUntil_ = clock.GameTime() + kMaxWaitSeconds;
            return Status::Running;
        } else if (c.name == "wait" || c.name == "waitreal") {
            waitIsReal_ = c.name == "waitreal";
            if (!waitIsReal_ && clock.TimeScale() == 0)
                return fail("'wait' at game speed 0 would never end; use 'waitreal' or 'speed'");
            // The loop has no branch for unknown names, since Parse lets none through.
            waitUntil_ = (waitIsReal_ ? clock.RealTime() : clock.GameTime()) + c.number;
            waiting_ = true;
            return Status::Running;
        }
    }
    return Status::Done;
}

// The ordered JSON type keeps keys in the order they are added, so equal states give equal text.
// dump() without an indent puts everything on one line, as the script's output needs.
std::string MatchScript::StateJson(Engine& engine) {
    nlohmann::ordered_json j;
    // The page of the journal, while it is open.
    const Journal* journal = Journal::Find(engine.scene());
    const bool journalOpen = journal && journal->IsOpen();
    if (MainMenu* menu = MainMenu::Find(engine.scene())) {
        // With a main menu in the scene the state ends here, without the match's keys.
        menu->AddState(j);
        if (journalOpen) j["journalPage"] = journal->infoPageNumber;
        story_commands::AddState(j);
        return j.dump();
    }
    GameController* gc = Controller(engine);
    j["map"] = engine.activeSceneName();
    j["time"] = std::round(engine.clock().GameTime() * 1000.0) / 1000.0;
    if (gc) {
        j["difficulty"] = gc->difficulty;
        // The first flag that is set wins, so a sandbox match reads "sandbox" even if survival or
        // a challenge is set too.
        j["mode"] = gc->sandbox              ? "sandbox"
                    : gc->survival           ? "survival"
                    : gc->challengeActivated ? "challenge"
                                             : "campaign";
        if (gc->challengeActivated && gc->challenge)
            j["challenge"] = {{"id", gc->challengeId}, {"name", gc->challenge->name}};
        j["round"] = gc->roundNumber;
        // 0 stands for no round controller; `round` itself accepts nothing below 1.
        j["nextRound"] = gc->roundController ? gc->roundController->roundNumber : 0;
        j["roundInProgress"] = gc->roundInProgress;
        j["money"] = gc->money;
        j["health"] = gc->health;
        j["failed"] = gc->failed;
        j["won"] = gc->won;
        j["spawned"] = gc->spawnRequests;
        j["enemies"] = engine.scene().FindGameObjectsWithTag("enemy").size();
        j["speed"] = gc->timeScale;
        j["storm"] = gc->storm;
        j["free"] = {{"crossbows", gc->freeCrossbows},
                     {"catapults", gc->freeCatapults},
                     {"melees", gc->freeMelees},
                     {"quarries", gc->freeQuarries},
                     {"flamethrowers", gc->freeFlamethrowers},
                     {"miniguns", gc->freeMiniguns},
                     {"slingshots", gc->freeSlingshots},
                     {"warships", gc->freeWarships},
                     {"dualBlasters", gc->freeDualBlasters},
                     {"camps", gc->freeCamps},
                     {"sandstorms", gc->freeSandstorms},
                     {"ironMaidens", gc->freeIronMaidens}};
        j["treasures"] = gc->treasuresFound;
        j["towers"] = TowerCommand::Towers(engine);
        j["towerInHand"] = TowerCommand::TowerInHand(engine);
        j["ironMaidens"] = TowerCommand::IronMaidens(engine);
        j["ironMaidensLeft"] = gc->IronMaidensLeft();
        auto rounded = [](float v) { return std::round(v * 1000.0) / 1000.0; };
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (GameObject* o : engine.scene().FindGameObjectsWithTag("enemy")) {
            Enemy* e = o->GetComponent<Enemy>();
            // Such an object still counts in "enemies" above but gets no entry in the list.
            if (!e) continue;
            Vector3 p = o->transform().position();
            list.push_back({{"type", e->enemyType},
                            {"x", rounded(p.x)},
                            {"y", rounded(p.y)},
                            {"health", e->health},
                            {"distance", rounded(e->distanceTravelled)}});
        }
        j["enemyList"] = std::move(list);
        if (gc->survival) AddSurvivalState(*gc, j);
        ClickCommand::AddScreens(engine, j);
    }
    if (journalOpen) j["journalPage"] = journal->infoPageNumber;
    story_commands::AddState(j);
    return j.dump();
}

}  // namespace dw
