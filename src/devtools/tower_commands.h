#pragma once
// The match script's tower commands, each played through the input as a player would:
//
//   place KIND X Y [ANGLE]  presses the kind's shop button, drags the tower to the world point
//                           (turned by ANGLE degrees with the mouse wheel) and releases it; done
//                           once the placement is decided (placed after its delayed initiation,
//                           cancelled, or left in hand on an invalid spot)
//   place IronMaiden X Y    the same with an iron maiden: laid on the road at its release, or
//                           left in hand anywhere else
//   select X Y              a tap on the world point (selects or deselects a tower there)
//   upgrade 1|2             the selected tower's first or second upgrade button
//   target MODE             the targeting button until the mode is First, Last, Closest or Strong
//   sell                    the sell button
//
// A kind is written as the game spells it or in one word ("DualBlaster"); a word that is no kind
// is refused before the script runs. The commands that need a selected tower fail without one.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace dw {

class Engine;
struct TowerKind;

class TowerCommand {
  public:
    enum class Step { Wait, Done, Failed };

    // Nothing when `name` is no tower command; otherwise "" for a good argument or what is wrong
    // with it.
    static std::optional<std::string> Check(const std::string& name, const std::string& argument);
    // A checked command, ready to run.
    static std::shared_ptr<TowerCommand> Make(const std::string& name, const std::string& argument);

    // Plays the command's part of this frame (input for the coming engine step). Failed sets
    // `error`.
    Step Tick(Engine& engine, std::string* error);

    // The placed towers of the match for the state line: type, x, y, levels, kills, targeting
    // mode, price, whether it is the selected one, and a melee tower's spinning direction.
    static nlohmann::ordered_json Towers(Engine& engine);
    // Whether a tower is in hand.
    static bool TowerInHand(Engine& engine);
    // The laid iron maidens for the state line, each with its x and y.
    static nlohmann::ordered_json IronMaidens(Engine& engine);
    // The iron maiden in hand (not laid), or nullptr.
    static GameObject* IronMaidenInHand(Engine& engine);

  private:
    Step Place(Engine& engine, std::string* error);
    Step Select(Engine& engine, std::string* error);

    // "script: place Crossbow -5.4 0.8", how the log names a placement the game refused.
    std::string PlaceDescription() const;

    std::string name_;
    const TowerKind* kind_ = nullptr;
    bool ironMaiden_ = false;
    Vector2 point_{};
    float angle_ = 0;
    int path_ = 0;
    int mode_ = 0;
    int phase_ = 0;
    int frames_ = 0;
    Ref<GameObject> tower_;
};

}  // namespace dw
