/*
 * Turns one script command for a tower into the mouse moves, presses and button clicks a player
 * would make. Check judges the command's text, Make builds the object and relies on that
 * judgement, and Tick is then called again for as long as it answers Wait. Placing and selecting
 * spread their input over several ticks and keep their progress in phase_, while upgrade, target
 * and sell act within one tick on the tower tagged "modifying", so a selection has to come first.
 * The static readers at the end report the scene's towers and iron maidens as JSON and tell what
 * is still in hand.
 */
#include "devtools/tower_commands.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "data/tower_kinds.h"
#include "match/game_controller.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/log.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/rect_transform.h"
#include "towers/iron_maiden.h"
#include "towers/melee.h"
#include "towers/place_tower.h"
#include "towers/tower.h"
#include "towers/tower_stats.h"
#include "ui/ui.h"

namespace dw {

namespace {
// Counted by ticks of phase 2 in Place: with 3, two ticks answer Wait and the third releases the
// button.
constexpr int kHeldFrames = 3;        // frames the tower is held over its spot before release
constexpr int kDecisionFrames = 600;  // a placement still pending after this is a fault
// How a script names the iron maiden, and its shop button.
constexpr const char* kIronMaidenWord = "IronMaiden";
constexpr const char* kIronMaidenButton = "IronMaidenButton";

// Accepts the text only if all of it is a number of at most a million either way: "12.5" passes,
// "12.5x" fails because parsing stops before the end. On failure out keeps its old value.
bool Number(const std::string& s, float& out) {
    if (s.empty()) return false;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan" as numbers, hence the separate test for a finite
    // value.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v) || std::fabs(v) > 1e6)
        return false;
    out = static_cast<float>(v);
    return true;
}

// Splits at any run of whitespace, so extra blanks between words do no harm and an empty argument
// gives an empty list.
std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The numbers are compared with the tower's own targeting mode and index the names in ModeName, so
// the two lists must stay in step. 0 means an unknown name, which Check turns into an error.
int ModeNumber(const std::string& name) {
    if (name == "First") return 1;
    if (name == "Last") return 2;
    if (name == "Closest") return 3;
    if (name == "Strong") return 4;
    return 0;
}

// A mode outside 1 to 4 reads as "none", which also keeps the index inside the array.
const char* ModeName(int mode) {
    static const char* names[] = {"none", "First", "Last", "Closest", "Strong"};
    return mode >= 1 && mode <= 4 ? names[mode] : names[0];
}

// Null when the scene has no MainController or that object carries no UI; Tick reports this the
// same way as a missing selection.
UI* MatchUI(Engine& engine) {
    GameObject* main = engine.scene().Find("MainController");
    return main ? main->GetComponent<UI>() : nullptr;
}

// Without a main camera the result is a default point, not an error.
Vector2 WorldToScreen(Vector2 world) {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// The screen point at the middle of an interface object.
Vector2 ScreenCentre(const GameObject& o) {
    Rect r = FrameOf(o).CanvasBounds();
    return CanvasToScreen({r.x + r.width / 2, r.y + r.height / 2});
}

Tower* SelectedTower(Engine& engine) {
    GameObject* o = engine.scene().FindWithTag("modifying");
    return o ? o->GetComponent<Tower>() : nullptr;
}
}  // namespace

// Three answers: nullopt when the name is no tower command, an empty string when the command is
// valid, and otherwise the message to show.
std::optional<std::string> TowerCommand::Check(const std::string& name,
                                               const std::string& argument) {
    std::vector<std::string> w = Words(argument);
    float x = 0, y = 0, angle = 0;
    if (name == "place") {
        // Told apart before the kind lookup and held to exactly three words: unlike a tower it
        // takes no angle, so "IronMaiden 3 4 90" is turned down.
        if (!w.empty() && w[0] == kIronMaidenWord) {
            if (w.size() != 3 || !Number(w[1], x) || !Number(w[2], y))
                return "'place IronMaiden' takes a world x and y";
            return "";
        }
        if (w.size() < 3 || w.size() > 4 || !Number(w[1], x) || !Number(w[2], y) ||
            (w.size() == 4 && !Number(w[3], angle)))
            return "'place' takes a tower kind, a world x and y and an optional angle";
        if (!FindTowerKindByScriptName(w[0]))
            return "'place': no tower kind is called \"" + w[0] + "\"";
        return "";
    }
    if (name == "select") {
        if (w.size() != 2 || !Number(w[0], x) || !Number(w[1], y))
            return "'select' takes a world x and y";
        return "";
    }
    if (name == "upgrade") {
        // Compared as raw text, not as words, so "1" followed by a blank is rejected.
        if (argument != "1" && argument != "2") return "'upgrade' takes 1 or 2";
        return "";
    }
    if (name == "target") {
        if (!ModeNumber(argument)) return "'target' takes First, Last, Closest or Strong";
        return "";
    }
    if (name == "sell") {
        if (!argument.empty()) return "'sell' takes no argument";
        return "";
    }
    return std::nullopt;
}

// Only for a name and argument Check has accepted: the words are indexed without a size test and
// the results of Number are ignored.
std::shared_ptr<TowerCommand> TowerCommand::Make(const std::string& name,
                                                 const std::string& argument) {
    auto c = std::make_shared<TowerCommand>();
    c->name_ = name;
    std::vector<std::string> w = Words(argument);
    if (name == "place") {
        // A kind of two words ("Dual Blaster") is written without the space.
        c->kind_ = FindTowerKindByScriptName(w[0]);
        c->ironMaiden_ = w[0] == kIronMaidenWord;
        Number(w[1], c->point_.x);
        Number(w[2], c->point_.y);
        if (w.size() == 4) Number(w[3], c->angle_);
    } else if (name == "select") {
        Number(w[0], c->point_.x);
        Number(w[1], c->point_.y);
    } else if (name == "upgrade") {
        // Check has left only "1" and "2", so whatever is not "1" is path 2.
        c->path_ = argument == "1" ? 1 : 2;
    } else if (name == "target") {
        c->mode_ = ModeNumber(argument);
    }
    return c;
}

// error is written only together with Failed and must not be null, since the failing branches
// write through it unasked.
TowerCommand::Step TowerCommand::Tick(Engine& engine, std::string* error) {
    if (name_ == "place") return Place(engine, error);
    if (name_ == "select") return Select(engine, error);
    UI* ui = MatchUI(engine);
    Tower* tower = SelectedTower(engine);
    // This is where an earlier select that hit nothing comes to light, because Select does not
    // look at its own outcome.
    if (!ui || !tower) {
        *error = "no tower is selected";
        return Step::Failed;
    }
    if (name_ == "upgrade") {
        const Ref<Button>& b = path_ == 1 ? ui->firstUpgradeButton : ui->secondUpgradeButton;
        if (!b) {
            *error = "the tower menu has no upgrade button";
            return Step::Failed;
        }
        // Done means the button was pressed; whether the upgrade was bought is not looked at here.
        b->Press();
    } else if (name_ == "target") {
        // The button steps through the modes and cannot pick one, so it is pressed until the
        // wanted mode shows. A tower already in that mode gets no press. Four presses bound the
        // loop, so a tower whose mode does not change ends in the error below and not in an
        // endless loop.
        for (int i = 0; i < 4 && tower->GetTargetingMode() != mode_ && ui->targetingModeButton; ++i)
            ui->targetingModeButton->Press();
        if (tower->GetTargetingMode() != mode_) {
            *error = "the tower's targeting mode cannot be changed";
            return Step::Failed;
        }
    } else if (name_ == "sell") {
        if (!ui->sellButton) {
            *error = "the tower menu has no sell button";
            return Step::Failed;
        }
        ui->sellButton->Press();
    }
    return Step::Done;
}

// The phases run 0 press the shop button, 1 carry the tower to its spot, 2 hold and release it, 3
// wait for the game's verdict; 4 replaces the last two when the shop refuses. Each returns Wait so
// that the engine can react to the input before the next phase reads the result.
TowerCommand::Step TowerCommand::Place(Engine& engine, std::string* error) {
    InputState& input = engine.input();
    switch (phase_) {
        case 0: {
            std::string buttonName = ironMaiden_ ? std::string(kIronMaidenButton)
                                     : kind_     ? std::string(kind_->shopButton)
                                                 : std::string();
            GameObject* button = buttonName.empty() ? nullptr : engine.scene().Find(buttonName);
            if (!button) {
                *error = "the shop has no button for \"" +
                         std::string(ironMaiden_ ? kIronMaidenWord
                                     : kind_     ? kind_->towerType
                                                 : "") +
                         "\"";
                return Step::Failed;
            }
            // The pointer has to be on the button before the press, or the press would land
            // wherever the mouse was last.
            input.MouseMove(ScreenCentre(*button));
            input.MouseButton(0, true);
            phase_ = 1;
            return Step::Wait;
        }
        case 1: {
            // The object in hand is the only sign that the press bought something, so this must
            // run a tick after phase 0.
            GameObject* tower =
                ironMaiden_ ? IronMaidenInHand(engine) : engine.scene().FindWithTag("placing");
            if (!tower) {  // refused: neither affordable nor free
                Log(PlaceDescription() + ": the shop refused it (neither affordable nor free)");
                input.MouseButton(0, false);
                phase_ = 4;  // the release gets a frame of its own
                return Step::Wait;
            }
            // Kept as a handle and fetched again in phase 3, because the game may destroy the
            // tower in between.
            tower_ = tower;
            input.MouseMove(WorldToScreen(point_));
            // Sent once here and not in phase 2, which runs several times and would repeat the
            // turn.
            if (angle_ != 0) input.Wheel(angle_ / (InputState::kWheelNotch * 100));
            phase_ = 2;
            frames_ = 0;
            return Step::Wait;
        }
        case 2:
            // Worked out afresh on every tick, so the tower stays over its world point even if the
            // camera moves meanwhile.
            input.MouseMove(WorldToScreen(point_));
            if (++frames_ < kHeldFrames) return Step::Wait;
            input.MouseButton(0, false);
            phase_ = 3;
            frames_ = 0;
            return Step::Wait;
        // A purchase the shop refused ends as Done, so it is logged but does not count as a failed
        // command.
        case 4:
            return Step::Done;
        default: {
            // An iron maiden is laid, dropped or left in hand at its release.
            if (ironMaiden_) return Step::Done;
            GameObject* t = tower_.Get();
            // The verdict is in when the tower is gone, is about to be destroyed, or carries the
            // tag "tower".
            if (!t || t->pendingDestroy() || t->CompareTag("tower")) return Step::Done;
            PlaceTower* p = t->GetComponent<PlaceTower>();
            // While the lock is set the decision is still pending; a tower not yet tagged "tower"
            // and without the lock has been turned down.
            if (!p || !p->lockTowerInitiateInvoke) {
                // The game turned the spot down; the player would see the tower stay in hand.
                Log(PlaceDescription() + ": the spot is refused, the tower stays in hand");
                return Step::Done;
            }
            // frames_ was reset at the release, so 600 ticks may pass undecided and the next one
            // fails.
            if (++frames_ > kDecisionFrames) {
                *error = "the placement was never decided";
                return Step::Failed;
            }
            return Step::Wait;
        }
    }
}

std::string TowerCommand::PlaceDescription() const {
    std::ostringstream out;
    out << "script: place "
        << (ironMaiden_ ? kIronMaidenWord
            : kind_     ? kind_->towerType
                        : "")
        << " " << point_.x << " " << point_.y;
    return out.str();
}

// Presses on one tick, releases on the next and answers Done on a third, so the engine has handled
// the release before another command starts. It ends as Done even if no tower was under the point.
TowerCommand::Step TowerCommand::Select(Engine& engine, std::string*) {
    InputState& input = engine.input();
    if (phase_ == 0) {
        input.MouseMove(WorldToScreen(point_));
        input.MouseButton(0, true);
        phase_ = 1;
        return Step::Wait;
    }
    if (phase_ == 1) {
        input.MouseButton(0, false);
        phase_ = 2;
        return Step::Wait;
    }
    return Step::Done;
}

// Gives an empty array, not null, when there is no match controller.
nlohmann::ordered_json TowerCommand::Towers(Engine& engine) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    GameObject* main = engine.scene().Find("MainController");
    GameController* gc = main ? main->GetComponent<GameController>() : nullptr;
    if (!gc) return list;
    // Rounds to three decimals in double precision, so 1.23456 is written as 1.235 without the
    // stray digits of a float.
    auto rounded = [](float v) { return std::round(v * 1000.0) / 1000.0; };
    for (Tower* t : gc->GetTowers()) {
        Vector3 p = t->transform().position();
        nlohmann::ordered_json j;
        j["type"] = t->towerType();
        j["x"] = rounded(p.x);
        j["y"] = rounded(p.y);
        j["levels"] = {t->firstUpgradePathLevel, t->secondUpgradePathLevel};
        // The range and fire rate in force, camp effects included.
        j["range"] = rounded(t->radius);
        j["fireRate"] = rounded(t->fireRate);
        // The damage of one hit at the tower's levels (0 for kinds that deal none).
        j["damage"] = LiveStats(*t).damage.value_or(0);
        j["kills"] = t->killCount;
        j["targetingMode"] = ModeName(t->targetingMode);
        j["price"] = t->towerPrice;
        j["moneyMade"] = t->moneyMade;
        j["free"] = t->free;
        j["selected"] = t->gameObject().CompareTag("modifying");
        // The key exists only for melee towers, so readers must allow for its absence.
        if (const Melee* melee = dynamic_cast<const Melee*>(t))
            j["spinning"] = melee->spinningRight ? "right" : "left";
        list.push_back(std::move(j));
    }
    return list;
}

// Skips maidens already placed or about to be destroyed; if several remain, the last one found
// wins. Null means none is in hand.
GameObject* TowerCommand::IronMaidenInHand(Engine& engine) {
    GameObject* inHand = nullptr;
    for (GameObject* o : engine.scene().FindGameObjectsWithTag("ironMaiden")) {
        const IronMaiden* trap = o->GetComponent<IronMaiden>();
        if (!o->pendingDestroy() && trap && !trap->placed) inHand = o;
    }
    return inHand;
}

// Laid maidens carry a different tag from the one IronMaidenInHand searches, so one still in hand
// is not listed.
nlohmann::ordered_json TowerCommand::IronMaidens(Engine& engine) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    auto rounded = [](float v) { return std::round(v * 1000.0) / 1000.0; };
    for (GameObject* o : engine.scene().FindGameObjectsWithTag("placedIronMaiden")) {
        Vector3 p = o->transform().position();
        list.push_back({{"x", rounded(p.x)}, {"y", rounded(p.y)}});
    }
    return list;
}

// Looks only for the tag "placing"; an iron maiden in hand is found through IronMaidenInHand
// instead.
bool TowerCommand::TowerInHand(Engine& engine) {
    return engine.scene().FindWithTag("placing") != nullptr;
}

}  // namespace dw
